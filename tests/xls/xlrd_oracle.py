#!/usr/bin/python3
"""Oracle for the corpus test: prints the text cells (XL_CELL_TEXT) of a workbook's active sheet
as xlrd reads them (formula cells excluded: xlrd gives their cached result), one per line: row TAB col TAB text, the text with the reader's output rule
(line breaks to CR LF, U+0000..U+0020 trimmed) and escaped (\\ \\n \\r \\t).

The active tab comes from the first WINDOW1 record (itabCur), found by a scan of the globals in
xlrd's copy of the workbook stream, and is mapped through xlrd's tab -> sheet map (xlrd keeps
worksheets only). Out-of-range itabCur: the first tab; no WINDOW1: the first worksheet; a tab
that is not a worksheet: no cells.
Exit status 0 with the cells, 2 when xlrd refuses the file (message on stderr).
Usage: xlrd_oracle.py FILE
"""
import re
import struct
import sys

import xlrd


def clean(text):
    text = re.sub(r"\r\n|\r|\n", "\r\n", text)
    return text.strip("".join(chr(c) for c in range(0x21)))


def escape(text):
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def first_itab_cur(mem, base):
    pos = base
    while pos + 4 <= len(mem):
        rid, length = struct.unpack_from("<HH", mem, pos)
        body = mem[pos + 4 : pos + 4 + length]
        pos += 4 + length
        if rid == 0x000A:
            return None
        if rid == 0x003D and len(body) >= 12:
            return struct.unpack_from("<H", body, 10)[0]
    return None


def formula_cells(mem, pos):
    """(row, col) of the FORMULA records of the sheet substream at pos: xlrd reports a formula's
    cached string result as a text cell, which the reader does not show (it shows the formula)."""
    cells = set()
    depth = 0
    while pos + 4 <= len(mem):
        rid, length = struct.unpack_from("<HH", mem, pos)
        body = mem[pos + 4 : pos + 4 + length]
        pos += 4 + length
        if rid == 0x0809:
            depth += 1
        elif rid == 0x000A:
            depth -= 1
            if depth <= 0:
                break
        elif rid in (0x0006, 0x0206, 0x0406) and depth == 1 and len(body) >= 4:
            cells.add(struct.unpack_from("<HH", body, 0))
    return cells


def main():
    path = sys.argv[1]
    try:
        book = xlrd.open_workbook(path, on_demand=True, ragged_rows=True)
        itab = first_itab_cur(book.mem, book.base)
        tabs = book._all_sheets_map
        if not tabs:
            return 0
        if itab is None:
            index = 0
        else:
            index = tabs[itab] if itab < len(tabs) else tabs[0]
            if index < 0:
                return 0
        if index >= book.nsheets:
            return 0
        sheet = book.sheet_by_index(index)
        formulas = formula_cells(book.mem, book._sh_abs_posn[index])
        out = []
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_TEXT and (r, c) not in formulas:
                    text = clean(cell.value)
                    if text:
                        out.append("%d\t%d\t%s" % (r, c, escape(text)))
    except Exception as e:  # xlrd refuses the file
        print("xlrd: %s: %s" % (type(e).__name__, e), file=sys.stderr)
        return 2
    sys.stdout.write("".join(line + "\n" for line in out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
