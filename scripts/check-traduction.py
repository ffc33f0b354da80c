#!/usr/bin/python3
"""Checks the shipped translation workbook resources/traduction.xls.

The program imports the sheet that was active at the last save, skips its first
row and matches keys exactly, so a misspelt key, a stray key under the status
row or a lost accent would go unnoticed at run time: this script catches them.
Usage: scripts/check-traduction.py [path/to/traduction.xls]
"""

import os
import re
import struct
import sys

import xlrd
import xlrd.compdoc

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
XLS = os.path.join(ROOT, "resources", "traduction.xls")
TSV = os.path.join(ROOT, "resources", "traduction.tsv")

HEADINGS = ["Key", "English", "Français", "Nederlands"]

CAPTIONS = os.path.join(ROOT, "src", "form", "captions.cpp")


def caption_rows():
    """The rows of the window's caption table: (key, how its text is set, from the status row)."""
    with open(CAPTIONS, encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"captionTable\[\] = \{(.*?)\n\};", text, re.S)
    rows = re.findall(r'^\s*\{u"([^"]+)", (\w+)<[^>]*>(, true)?\},$', table.group(1) if table else "", re.M)
    if not rows:
        sys.exit("FAIL: no caption rows found in %s" % CAPTIONS)
    return [(key, how, bool(status)) for key, how, status in rows]


# Every key the language choice applies, in the order it tests them.
ROWS = caption_rows()
KEYS = [key for key, _, _ in ROWS]
# The key of the status label, whose text stands in the row below its own.
STATUS_KEYS = [key for key, _, status in ROWS if status]

# The window's own French captions: the French column must repeat them exactly,
# so that choosing French leaves the window as it was designed.
FRENCH = {
    "Prefix_edit.LabelCaption": "Prefix: Quel est le préfixe des fichiers .tra?",
    "extention_edit.LabelCaption": "Extension: Quelle est l'extension des fichiers .tra?",
    "Cycle.LabelCaption": "Cycle de lecture des fichiers tra (en secondes)",
    "GridDest.LabelCaption": "Destination des images de grilles non résolues",
    "ResolvDest.LabelCaption": "Destination des images de grilles résolues",
    "DAT_Source.LabelCaption": "Grilles brutes en provenance de OCD (.DAT)",
    "Source.LabelCaption": "Fichiers xml en provenance de Vision Image (RAI_POS)",
    "Label1.Caption": "Uniquement pour Glims:",
    "Label2.Caption": (
        'Configuration par défaut; complétez les champs vides. Quand le bouton '
        '"Validez" est présent en bas de page, vous pouvez générer le fichier config.ini.'
    ),
    "InfoToLISPrefix_Edit.LabelCaption": "InfoToLisPrefix: Préfixe attendu par GLIMS",
    "InfoToLis_Edit.LabelCaption": "InfoToLis: Fichiers d'information envoyés à GLIMS",
    "Label5.Caption": "Chemins corrects, validez...",
    "Button3.Caption": "Validez",
}

# Labels stand at fixed places beside their boxes: the other languages must not
# outgrow the French text there.
FIXED_PLACE = [key for key, how, status in ROWS if how in ("labelCaption", "caption") and not status]

errors = []


def fail(msg):
    errors.append(msg)


def active_tab(path):
    """Index of the active sheet from the WINDOW1 record (xlrd does not read it)."""
    with open(path, "rb") as f:
        doc = xlrd.compdoc.CompDoc(f.read(), logfile=open(os.devnull, "w"))
    mem, base, size = doc.locate_named_stream("Workbook")
    pos, end = base, base + size
    while pos + 4 <= end:
        rc, ln = struct.unpack("<HH", mem[pos:pos + 4])
        if rc == 0x003D:
            return struct.unpack("<H", mem[pos + 4 + 10:pos + 4 + 12])[0]
        if rc == 0x000A:  # EOF of the globals
            break
        pos += 4 + ln
    return None


def cell(sheet, r, c):
    if r >= sheet.nrows or c >= sheet.ncols:
        return xlrd.empty_cell
    return sheet.cell(r, c)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else XLS
    book = xlrd.open_workbook(path, formatting_info=True)

    if book.biff_version != 80:
        fail("not a BIFF8 workbook (BIFF version %s)" % book.biff_version)
    if book.nsheets != 1:
        fail("expected one worksheet, found %d" % book.nsheets)
    tab = active_tab(path)
    if tab != 0:
        fail("the active sheet is %r, not the first one" % tab)
    sheet = book.sheet_by_index(0)
    if book._sheet_visibility[0] != 0:
        fail("the worksheet is hidden")
    if not sheet.sheet_visible:
        fail("the worksheet is not the one shown")

    # Every used cell must be plain text with nothing the import would trim.
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            x = sheet.cell(r, c)
            if x.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                continue
            if x.ctype != xlrd.XL_CELL_TEXT:
                fail("cell %s is not text (type %d)" % (xlrd.cellname(r, c), x.ctype))
            elif x.value != x.value.strip(" \t\r\n") or any(ord(ch) < 0x20 for ch in x.value):
                fail("cell %s has blanks at its ends or control characters" % xlrd.cellname(r, c))
    if sheet.ncols > 4:
        fail("columns beyond D are used (%d columns)" % sheet.ncols)

    got = [cell(sheet, 0, c).value for c in range(4)]
    if got != HEADINGS:
        fail("row 1 headings are %r, expected %r" % (got, HEADINGS))

    rows = {}
    for r in range(1, sheet.nrows):
        k = cell(sheet, r, 0).value
        if k:
            rows.setdefault(k, []).append(r)
    for k in KEYS:
        n = len(rows.get(k, []))
        if n != 1:
            fail("key %r appears %d times" % (k, n))
    for k in rows:
        if k not in KEYS:
            fail("unknown key %r in row %d" % (k, rows[k][0] + 1))

    status = None
    if len(STATUS_KEYS) != 1:
        fail("the caption table has %d status keys, expected one" % len(STATUS_KEYS))
    elif len(rows.get(STATUS_KEYS[0], [])) == 1:
        status = rows[STATUS_KEYS[0]][0] + 1
        if status >= sheet.nrows:
            fail("no status row below %s" % STATUS_KEYS[0])
        elif cell(sheet, status, 0).value != "":
            fail("the status row %d has a key" % (status + 1))

    # Every row but the heading is either a key row or the status row.
    for r in range(1, sheet.nrows):
        if not cell(sheet, r, 0).value and r != status:
            fail("row %d has no key and is not the status row" % (r + 1))

    def texts(r):
        return [cell(sheet, r, c).value for c in (1, 2, 3)]

    for k, rs in rows.items():
        for r in rs:
            for c, t in zip(HEADINGS[1:], texts(r)):
                if not t:
                    fail("%s text of %r is empty" % (c, k))
    if status is not None and status < sheet.nrows:
        for c, t in zip(HEADINGS[1:], texts(status)):
            if not t:
                fail("%s text of the status row is empty" % c)

    for k, fr in FRENCH.items():
        if len(rows.get(k, [])) == 1:
            got = cell(sheet, rows[k][0], 2).value
            if got != fr:
                fail("French text of %r is %r, expected %r" % (k, got, fr))

    for k in FIXED_PLACE:
        if len(rows.get(k, [])) == 1:
            en, fr, nl = texts(rows[k][0])
            for lang, t in (("English", en), ("Dutch", nl)):
                if len(t) > len(fr):
                    fail("%s text of %r is longer than the French" % (lang, k))

    # The workbook must be the one made from the text source kept beside it.
    if path == XLS and os.path.exists(TSV):
        with open(TSV, encoding="utf-8") as f:
            want = [line.rstrip("\n").split("\t") for line in f if line.strip("\n")]
        have = [[cell(sheet, r, c).value for c in range(4)] for r in range(sheet.nrows)]
        want = [w + [""] * (4 - len(w)) for w in want]
        if have != want:
            fail("traduction.xls differs from traduction.tsv: run scripts/make-traduction.sh")

    if errors:
        for e in errors:
            print("FAIL:", e)
        return 1
    print("OK: %s (%d keys, status row %d)" % (path, len(KEYS), (status or 0) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
