#!/bin/sh
# Rebuilds the reader fixtures in tests/data/xls that come from Gnumeric sources kept beside
# them, with ssconvert (package gnumeric): cell records continued in CONTINUE records, a sheet
# cut off before its EOF, names scoped to sheets, sheet names with symbols.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$here/../tests/data/xls" && pwd)
convert() { # source, target, biff8|biff7
  ssconvert --export-type="Gnumeric_Excel:excel_$3" "$dir/$1.gnumeric" "$2"
}
convert continued_cells "$dir/continued_cells.xls" biff8
convert continued_cells "$dir/continued_cells_biff5.xls" biff7
convert scoped_names "$dir/scoped_names.xls" biff8
convert scoped_names "$dir/scoped_names_biff5.xls" biff7
convert sheet_symbols "$dir/sheet_symbols.xls" biff8
# The sheet's stream cut inside its rows (before its first DBCELL, after 32 rows) and right
# before its EOF.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert cut_sheet "$tmp/cut_sheet.xls" biff8
"$here/cut-workbook-stream.py" "$tmp/cut_sheet.xls" "$dir/cut_sheet_rows.xls" 00D7
"$here/cut-workbook-stream.py" "$tmp/cut_sheet.xls" "$dir/cut_sheet_eof.xls" 000A
