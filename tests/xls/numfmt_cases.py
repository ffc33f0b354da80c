#!/usr/bin/python3
"""Writes tests/data/xls/numfmt_corpus_cases.tsv: number cells of corpus workbooks that carry
their own expected display text, with value and format code read by xlrd.

Run with the system Python (Debian's python3-xlrd): /usr/bin/python3 tests/xls/numfmt_cases.py
"""
import fractions
import math
import os
import sys

import xlrd

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.normpath(os.path.join(HERE, "..", "..", "..", "shared", "xls-corpus"))
OUT = os.path.normpath(os.path.join(HERE, "..", "data", "xls", "numfmt_corpus_cases.tsv"))

COLUMNS = ["file", "sheet", "cell", "date1904", "value", "code", "expected", "match"]


def cell_name(row, col):
    letters = ""
    col += 1
    while col:
        col, rem = divmod(col - 1, 26)
        letters = chr(ord("A") + rem) + letters
    return "%s%d" % (letters, row + 1)


def format_code(book, cell):
    fmt = book.format_map.get(book.xf_list[cell.xf_index].format_key)
    return fmt.format_str if fmt else "General"


def row(path, book, sheet, r, c, expected, match="exact", code=None):
    cell = sheet.cell(r, c)
    return [path, sheet.name, cell_name(r, c), str(book.datemode), repr(float(cell.value)),
            code if code is not None else format_code(book, cell), expected, match]


def is_number(cell):
    return cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE)


def implied_sheets(path):
    """number_format*.xls: column B holds the value under the format, column D the VBA Format() text."""
    book = xlrd.open_workbook(os.path.join(CORPUS, path), formatting_info=True)
    rows = []
    for name in ("Implied", "ImpliedNegative"):
        sheet = book.sheet_by_name(name)
        for r in range(1, sheet.nrows):
            expected = sheet.cell(r, 3)
            if is_number(sheet.cell(r, 1)) and expected.ctype == xlrd.XL_CELL_TEXT and expected.value:
                rows.append(row(path, book, sheet, r, 1, expected.value))
    return rows


def format_choice(path):
    """FormatChoiceTests.xls: expected text, format code, value per row."""
    book = xlrd.open_workbook(os.path.join(CORPUS, path), formatting_info=True)
    sheet = book.sheet_by_name("Tests")
    rows = []
    for r in range(1, sheet.nrows):
        expected, code, value = sheet.cell(r, 0), sheet.cell(r, 1), sheet.cell(r, 2)
        if is_number(value) and code.ctype == xlrd.XL_CELL_TEXT and code.value:
            rows.append(row(path, book, sheet, r, 2, expected.value, code=code.value))
    return rows


def format_km(path):
    """FormatKM.xls: value in B and D, the text shown for it in C and E."""
    book = xlrd.open_workbook(os.path.join(CORPUS, path), formatting_info=True)
    sheet = book.sheet_by_index(0)
    rows = []
    for r in range(1, sheet.nrows):
        for c in (1, 3):
            if is_number(sheet.cell(r, c)):
                rows.append(row(path, book, sheet, r, c, sheet.cell(r, c + 1).value))
    return rows


def fraction_text(value, code):
    """The whole part and best fraction as a spreadsheet picks them; spacing is not compared."""
    fraction_code = code.replace("\\", "").split(" ")[-1]
    num_part, den_part = fraction_code.split("/")
    sign = "-" if value < 0 else ""
    a = fractions.Fraction("%.15g" % abs(value))  # the 15 digits the spreadsheet keeps
    whole = math.floor(a)
    rest = a - whole
    if den_part.isdigit():
        den = int(den_part)
        num = int(math.floor(rest * den + fractions.Fraction(1, 2)))
    else:
        best = rest.limit_denominator(10 ** len(den_part) - 1)
        num, den = best.numerator, best.denominator
    if num == den:
        whole, num = whole + 1, 0
    if num == 0:
        return sign + str(whole)
    return sign + ("%d " % whole if whole else "") + "%d/%d" % (num, den)


def fraction_formats(path):
    """54686_fraction_formats.xls stores values under fraction formats but no texts: the expected
    fraction is computed here (best approximation within the denominator's digits)."""
    book = xlrd.open_workbook(os.path.join(CORPUS, path), formatting_info=True)
    sheet = book.sheet_by_index(0)
    rows = []
    for r in range(1, sheet.nrows):
        for c in range(3, sheet.ncols):
            cell = sheet.cell(r, c)
            if is_number(cell):
                code = format_code(book, cell)
                rows.append(row(path, book, sheet, r, c, fraction_text(cell.value, code), match="fraction"))
    return rows


def main():
    rows = []
    for path in ("sheetjs/number_format.xls", "sheetjs/biff5/number_format.xls", "sheetjs/number_format_russian.xls"):
        rows += implied_sheets(path)
    rows += format_choice("poi/FormatChoiceTests.xls")
    rows += format_km("poi/FormatKM.xls")
    rows += fraction_formats("poi/54686_fraction_formats.xls")
    with open(OUT, "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(COLUMNS) + "\n")
        for fields in rows:
            for f in fields:
                if "\t" in f or "\n" in f:
                    sys.exit("tab or line break in %r" % (fields,))
            out.write("\t".join(fields) + "\n")
    print("%d rows -> %s" % (len(rows), OUT))


if __name__ == "__main__":
    main()
