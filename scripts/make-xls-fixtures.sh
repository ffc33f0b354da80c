#!/usr/bin/env bash
# Regenerates the workbook reader's fixtures in tests/data/xls with gnumeric's ssconvert
# (Debian package gnumeric): each workbook is written as Gnumeric XML here, then converted to
# BIFF8 (Gnumeric_Excel:excel_biff8) or BIFF5 (Gnumeric_Excel:excel_biff7). The error fixtures
# (empty, text, truncated) are made from those. See tests/data/xls/README.md.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/tests/data/xls"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# gnumeric XML header/footer; $1 = selected tab (0-based), $2 = extra workbook elements
head_xml() {
  cat <<XML
<?xml version="1.0" encoding="UTF-8"?>
<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">
$2
XML
}

sheet() { # name, cells xml
  cat <<XML
<gnm:Sheet><gnm:Name>$1</gnm:Name><gnm:Cells>
$2
</gnm:Cells></gnm:Sheet>
XML
}

book() { # file, selected tab, extra, sheet names..., then "--", sheets xml
  local file=$1 tab=$2 extra=$3
  shift 3
  {
    head_xml "$tab" "$extra"
    echo "<gnm:SheetNameIndex>"
    while [[ $1 != -- ]]; do echo "<gnm:SheetName>$1</gnm:SheetName>"; shift; done
    shift
    echo "</gnm:SheetNameIndex><gnm:Sheets>"
    printf '%s\n' "$@"
    echo "</gnm:Sheets><gnm:UIData SelectedTab=\"$tab\"/></gnm:Workbook>"
  } >"$work/$file.gnumeric"
}

convert() { # file, biff8|biff7
  ssconvert --export-type="Gnumeric_Excel:excel_$2" "$work/$1.gnumeric" "$out/$1.xls"
}

s() { echo "<gnm:Cell Row=\"$1\" Col=\"$2\" ValueType=\"60\">$3</gnm:Cell>"; }
n() { echo "<gnm:Cell Row=\"$1\" Col=\"$2\" ValueType=\"40\"${4:+ ValueFormat=\"$4\"}>$3</gnm:Cell>"; }
f() { echo "<gnm:Cell Row=\"$1\" Col=\"$2\">$3</gnm:Cell>"; }

# Active sheet is the third of three tabs.
book active_third 2 "" One Two Three -- \
  "$(sheet One "$(s 0 0 'on one')")" \
  "$(sheet Two "$(s 0 0 'on two')")" \
  "$(sheet Three "$(s 0 0 'key'; s 0 1 'English'; s 1 0 'hello'; s 1 1 'Hello'; s 4 2 'last')")"
convert active_third biff8
book active_third_biff5 1 "" One Two -- \
  "$(sheet One "$(s 0 0 'on one')")" \
  "$(sheet Two "$(s 0 0 'on two'; s 2 3 'Grüße')")"
convert active_third_biff5 biff7

# Shared strings past 8224 bytes: 60 distinct strings of 300 characters, some UTF-16.
cells=""
for i in $(seq 0 59); do
  if ((i % 3 == 0)); then ch="é"; elif ((i % 3 == 1)); then ch="Ж"; else ch="x"; fi
  text="$(printf "%03d" "$i")$(printf "${ch}%.0s" $(seq 1 297))"
  cells+="$(s "$i" 0 "$text")"
done
book sst_continue 0 "" Strings -- "$(sheet Strings "$cells")"
convert sst_continue biff8

# Numbers under several formats.
book numbers 0 "" Numbers -- "$(sheet Numbers "$(
  n 0 0 1234.5; n 0 1 1234.5 '0.00'; n 0 2 1234.5 '#,##0.00'; n 0 3 0.25 '0%'
  n 1 0 -7; n 1 1 1E-05; n 1 2 123456789012; n 1 3 0.1 '0.000E+00'
  n 2 0 3; n 2 1 2.5 '# ?/?'; n 2 2 100 '&quot;EUR &quot;0'
)")"
convert numbers biff8

# Dates in both date systems (the same serial numbers).
dates="$(n 0 0 45000 'yyyy-mm-dd'; n 1 0 45000.5 'yyyy-mm-dd hh:mm'; n 2 0 0.75 'hh:mm:ss'; s 3 0 'dates')"
book dates1900 0 "" Dates -- "$(sheet Dates "$dates")"
convert dates1900 biff8
book dates1904 0 "<gnm:Calculation ManualRecalc=\"0\" EnableIteration=\"1\" DateConvention=\"Apple:1904\"/>" Dates -- \
  "$(sheet Dates "$dates")"
convert dates1904 biff8

# Line breaks and blanks around texts; a text of blanks only.
book linebreaks 0 "" Text -- "$(sheet Text "$(
  s 0 0 '  padded  '; s 0 1 'two&#10;lines'; s 1 0 '&#10;&#9; lead and trail &#10;'
  s 1 1 'cr&#13;only'; s 2 0 'crlf&#13;&#10;kept'; s 3 3 '   '
)")"
convert linebreaks biff8

# A one-row sheet.
book one_row 0 "" Row -- "$(sheet Row "$(s 0 0 'a'; s 0 1 'b'; n 0 2 3)")"
convert one_row biff8

# A formula or two (the formula helper has its own detailed fixtures).
book formulas 0 "" Calc -- "$(sheet Calc "$(n 0 0 2; n 0 1 3; f 1 0 '=A1+B1'; f 1 1 '=SUM(A1:B1)*2')")"
convert formulas biff8

# Both streams ("Workbook" BIFF8 and "Book" BIFF5) in one file: the reader takes "Workbook".
book dual 0 "" Both -- "$(sheet Both "$(s 0 0 'dual')")"
ssconvert --export-type=Gnumeric_Excel:excel_dsf "$work/dual.gnumeric" "$out/dual.xls"

# Hand-built record streams for the decisions no spreadsheet program writes on demand.
/usr/bin/python3 "$(dirname "$0")/make-synthetic-xls.py" "$out"

# Error fixtures.
: >"$out/empty.xls"
printf 'key;English\nhello;Hello\n' >"$out/text.xls"
head -c 3000 "$out/sst_continue.xls" >"$out/truncated.xls"
echo "fixtures written to $out"
