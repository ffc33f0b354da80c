#!/bin/sh
# Rebuilds the formula fixtures in tests/data/xls from their Gnumeric source with ssconvert
# (package gnumeric): one BIFF8 and one BIFF5 workbook of the same formulas.
set -eu
dir=$(cd "$(dirname "$0")/../tests/data/xls" && pwd)
src="$dir/formula_kinds.gnumeric"
ssconvert --export-type=Gnumeric_Excel:excel_biff8 "$src" "$dir/formula_kinds.xls"
ssconvert --export-type=Gnumeric_Excel:excel_biff7 "$src" "$dir/formula_kinds_biff5.xls"
