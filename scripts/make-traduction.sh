#!/usr/bin/env bash
# Regenerates resources/traduction.xls (BIFF8, one sheet) from resources/traduction.tsv
# with gnumeric's ssconvert. Check the result with scripts/check-traduction.py.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/resources/traduction.tsv"
out="$root/resources/traduction.xls"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The sheet is named after the input file, so feed it under the name "traduction"
# (no extension) and name the tab-separated importer explicitly; a fixed locale and
# encoding keep the guessing of the importer from depending on the machine.
cp "$src" "$tmp/traduction"
LC_ALL=C.UTF-8 ssconvert -E UTF-8 -I Gnumeric_stf:stf_csvtab \
  -T Gnumeric_Excel:excel_biff8 "$tmp/traduction" "$tmp/traduction.xls"
mv "$tmp/traduction.xls" "$out"
echo "wrote $out"
