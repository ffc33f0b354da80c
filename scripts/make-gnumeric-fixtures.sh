#!/bin/sh
# Rebuilds the reader fixtures in tests/data/xls that come from Gnumeric sources kept beside
# them, with ssconvert (package gnumeric): names scoped to sheets, sheet names with symbols.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir=$(cd "$here/../tests/data/xls" && pwd)
convert() { # source, target, biff8|biff7
  ssconvert --export-type="Gnumeric_Excel:excel_$3" "$dir/$1.gnumeric" "$2"
}
convert scoped_names "$dir/scoped_names.xls" biff8
convert scoped_names "$dir/scoped_names_biff5.xls" biff7
convert sheet_symbols "$dir/sheet_symbols.xls" biff8
