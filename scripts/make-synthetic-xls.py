#!/usr/bin/python3
"""Writes the synthetic workbooks of tests/data/xls (names syn_*.xls): hand-built BIFF record
streams in a minimal compound document, for the reader's decisions that no spreadsheet program
writes on demand (active tab on a chart, two WINDOW1 records, damaged sheet offsets, nested
substreams, odd record shapes, SST pieces and cell records across CONTINUE, cut tab names,
formulas that cannot be text, both workbook streams). Usage: make-synthetic-xls.py OUTDIR"""
import os
import struct
import sys

FREE, END, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


def cfb(stream, name="Workbook", other=None):
    """A version-3 compound document holding one stream, or two when other is a (name, stream)
    pair; each padded to 4096 bytes so that none needs the mini stream."""
    streams = [(name, stream)] + ([other] if other else [])
    data, fat, starts = b"", [FATSECT, END], []
    for _, s in streams:
        block = s + b"\0" * max(0, 4096 - len(s))
        block += b"\0" * (-len(block) % 512)
        first, nsec = 2 + len(data) // 512, len(block) // 512
        starts.append(first)
        fat += [first + i + 1 for i in range(nsec - 1)] + [END]
        data += block
    fat += [FREE] * (128 - len(fat))
    header = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + b"\0" * 16
    header += struct.pack("<HHHHH6xIIIIIIIII", 0x3E, 3, 0xFFFE, 9, 6, 0, 1, 1, 0, 4096, END, 0, END, 0)
    header += struct.pack("<109I", 0, *([FREE] * 108))

    def entry(nm, kind, child, start, size, left=NOSTREAM, right=NOSTREAM):
        raw = nm.encode("utf-16-le") + b"\0\0" if nm else b""
        return (raw.ljust(64, b"\0") + struct.pack("<HBBIII", len(raw), kind, 1, left, right, child)
                + b"\0" * 16 + b"\0" * 4 + b"\0" * 16 + struct.pack("<III", start, size, 0))

    # The second stream hangs beside the first in the directory's tree, which orders names by
    # length, then by their upper-case letters.
    order = lambda nm: (len(nm), nm.upper())
    side = {}
    if other:
        side = {"left": 2} if order(other[0]) < order(name) else {"right": 2}
    directory = entry("Root Entry", 5, 1, END, 0)
    directory += entry(name, 2, NOSTREAM, starts[0], max(4096, len(stream)), **side)
    if other:
        directory += entry(other[0], 2, NOSTREAM, starts[1], max(4096, len(other[1])))
    directory += entry("", 0, NOSTREAM, 0, 0) * (4 - len(streams) - 1)
    return header + struct.pack("<128I", *fat) + directory + data


def rec(rid, body=b""):
    return struct.pack("<HH", rid, len(body)) + body


def bof(dt, vers=0x0600):
    return rec(0x0809, struct.pack("<HHHHII", vers, dt, 0x0DBB, 0x07CC, 0, 6) if vers == 0x0600
               else struct.pack("<HHHH", vers, dt, 0x0DBB, 0x07CC))


EOF_ = rec(0x000A)


def window1(itab):
    return rec(0x003D, struct.pack("<HHHHHHHHH", 0, 0, 10000, 8000, 0x38, itab, 0, 1, 600))


def label(r, c, text, biff=8):
    if biff != 8:
        return rec(0x0204, struct.pack("<HHHH", r, c, 0, len(text)) + text.encode("cp1252"))
    # Compressed (one byte a character) where Latin-1 holds the text, UTF-16 otherwise.
    try:
        flags, raw = b"\0", text.encode("latin-1")
    except UnicodeEncodeError:
        flags, raw = b"\1", text.encode("utf-16-le")
    return rec(0x0204, struct.pack("<HHHH", r, c, 0, len(text)) + flags + raw)


def formula(r, c, rgce):
    """A FORMULA record with a cached 0 and the tokens rgce."""
    return rec(0x0006, struct.pack("<HHHdHIH", r, c, 0, 0.0, 0, 0, len(rgce)) + rgce)


def workbook(tabs, globals_extra=b"", window=(0,), biff=8, offsets=None):
    """tabs: list of (name, dt, sheet body records), a name in bytes being the BOUNDSHEET's name
    field as it stands; window: itabCur of each WINDOW1."""
    vers = 0x0600 if biff == 8 else 0x0500
    head = bof(0x0005, vers) + globals_extra + b"".join(window1(i) for i in window)

    def sheets_records(offs):
        out = b""
        for (nm, dt, _), off in zip(tabs, offs):
            if isinstance(nm, bytes):
                name = nm
            else:
                raw = nm.encode("latin-1")
                name = struct.pack("<BB", len(raw), 0) + raw if biff == 8 else struct.pack("<B", len(raw)) + raw
            out += rec(0x0085, struct.pack("<IBB", off, 0, dt) + name)
        return out

    glob_len = len(head) + len(sheets_records([0] * len(tabs))) + len(EOF_)
    subs, offs, pos = [], [], glob_len
    for nm, dt, body in tabs:
        sheet_dt = {0: 0x10, 1: 0x40, 2: 0x20, 6: 0x06}[dt]
        s = bof(sheet_dt, vers) + body + EOF_
        offs.append(pos)
        subs.append(s)
        pos += len(s)
    return head + sheets_records(offsets or offs) + EOF_ + b"".join(subs)


def main():
    out = sys.argv[1]

    def write(name, stream, stream_name="Workbook"):
        with open(os.path.join(out, name), "wb") as f:
            f.write(cfb(stream, stream_name))

    w = lambda t: label(0, 0, t)
    # WINDOW1 names a chart: no cells.
    write("syn_active_chart.xls", workbook([("A", 0, w("on A")), ("Chart", 2, b""), ("B", 0, w("on B"))], window=(1,)))
    # Two WINDOW1 records: the first counts.
    write("syn_two_window1.xls", workbook([("A", 0, w("tab0")), ("B", 0, w("tab1")), ("C", 0, w("tab2"))], window=(2, 0)))
    # No WINDOW1: the first worksheet (after a chart and a macro sheet).
    write("syn_no_window1.xls", workbook([("Chart", 2, b""), ("Macro", 1, w("macro")), ("A", 0, w("first worksheet")),
                                          ("B", 0, w("second"))], window=()))
    # itabCur out of range: the first tab.
    write("syn_itab_out_of_range.xls", workbook([("A", 0, w("tab0")), ("B", 0, w("tab1"))], window=(7,)))
    # Nested substream (embedded chart) inside the sheet: nothing inside is a cell, its EOF does not end the sheet.
    nested = (label(0, 0, "before") + bof(0x20) + label(5, 5, "in chart") + rec(0x0203, struct.pack("<HHHd", 9, 9, 0, 1.5))
              + EOF_ + label(1, 0, "after"))
    write("syn_nested.xls", workbook([("A", 0, nested)]))
    # BOUNDSHEET offsets that do not point at a BOF: substreams are taken in order.
    write("syn_bad_offsets.xls", workbook([("A", 0, w("tab0")), ("B", 0, w("tab1"))], window=(1,), offsets=[3, 0x7FFFFFF0]))
    # ...and where no substream is there at all: damaged.
    stream = workbook([("A", 0, w("tab0"))], offsets=[0x7FFF])
    write("syn_bad_offsets_no_sheet.xls", stream[: stream.index(bof(0x10))])
    # A compound document without a workbook stream; a workbook stream named in capitals.
    write("syn_no_workbook_stream.xls", workbook([("A", 0, w("x"))]), "Foo")
    write("syn_upper_case_stream.xls", workbook([("A", 0, w("from WORKBOOK"))]), "WORKBOOK")
    # BIFF5 without CODEPAGE: Windows-1252 (0x80 is the euro sign).
    write("syn_biff5_no_codepage.xls", workbook([("A", 0, rec(0x0204, struct.pack("<HHHH", 0, 0, 0, 5) + b"\x80 5,-"))],
                                                biff=5), "Book")
    # Cell shapes: duplicates (last wins), RK flavours, MULRK, 9-byte BOOLERR, errors, BLANK/MULBLANK
    # past the extent (not counted), an empty LABEL past the others (counted), a bogus DIMENSIONS.
    rk_int = lambda v, div=False: ((v << 2) & 0xFFFFFFFF) | 2 | (1 if div else 0)
    cells = rec(0x0200, struct.pack("<IIHHH", 0, 1, 0, 1, 0))
    cells += label(0, 0, "first") + label(0, 0, "second")
    cells += rec(0x027E, struct.pack("<HHHI", 1, 0, 0, rk_int(-5)))
    cells += rec(0x027E, struct.pack("<HHHI", 1, 1, 0, rk_int(12345, True)))
    cells += rec(0x027E, struct.pack("<HHHI", 1, 2, 0, (struct.unpack("<Q", struct.pack("<d", 0.5))[0] >> 32) | 1))
    cells += rec(0x00BD, struct.pack("<HH", 2, 0) + struct.pack("<HI", 0, rk_int(1)) + struct.pack("<HI", 0, rk_int(2))
                 + struct.pack("<H", 1))
    cells += rec(0x0205, struct.pack("<HHHBB", 3, 0, 0, 1, 0)) + rec(0x0205, struct.pack("<HHHBBB", 3, 1, 0, 0, 0, 0))
    for i, code in enumerate([0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A]):
        cells += rec(0x0205, struct.pack("<HHHBB", 4, i, 0, code, 1))
    cells += rec(0x0201, struct.pack("<HHH", 40, 40, 0)) + rec(0x00BE, struct.pack("<HHHHH", 41, 0, 0, 0, 60))
    cells += label(6, 8, "   ")
    write("syn_cells.xls", workbook([("A", 0, cells)]))
    # SST: rich-text runs and phonetic data crossing CONTINUE boundaries, a width switch inside a
    # string, a boundary right between strings; a cstUnique far beyond the strings present.
    s1 = struct.pack("<HBHI", 5, 0x0C, 1, 6) + b"Hello" + struct.pack("<HH", 0, 1)  # runs + ExtRst follow
    part1 = struct.pack("<ii", 4, 0x7FFFFFFF) + s1  # runs cut here (4 bytes), ExtRst (6 bytes) in the next record
    part2 = b"\x01\x02\x03\x04\x05\x06"
    s2_head = struct.pack("<HB", 6, 0x00) + b"abc"  # characters cut: width switches to UTF-16
    part3 = b"\x01" + "dé€".encode("utf-16-le")
    s3 = struct.pack("<HB", 4, 0x01) + "Жжжж".encode("utf-16-le")
    sst = rec(0x00FC, part1) + rec(0x003C, part2 + s2_head) + rec(0x003C, part3) + rec(0x003C, s3)
    sheet = b"".join(rec(0x00FD, struct.pack("<HHHI", i, 0, 0, i)) for i in range(4))
    write("syn_sst.xls", workbook([("A", 0, sheet)], globals_extra=sst))
    # Cell records going on in CONTINUE records: a LABEL whose characters switch from one byte to
    # UTF-16 after the fresh flags byte of the CONTINUE, an RSTRING whose last characters and runs
    # are in the next record. Then a LABEL promising more characters than its record holds: damaged.
    continued = (rec(0x0204, struct.pack("<HHHHB", 0, 0, 0, 6, 0) + b"abc") + rec(0x003C, b"\x01" + "dé€".encode("utf-16-le"))
                 + rec(0x00D6, struct.pack("<HHHHB", 1, 0, 0, 4, 1) + "Жж".encode("utf-16-le"))
                 + rec(0x003C, b"\x00zz" + struct.pack("<HHH", 1, 0, 0)) + label(2, 0, "after"))
    write("syn_continued_cells.xls", workbook([("A", 0, continued)]))
    short = w("first") + rec(0x0204, struct.pack("<HHHHB", 1, 0, 0, 40, 0) + b"only these")
    write("syn_short_label.xls", workbook([("A", 0, short)]))
    # The tallest sheet: its last row is the 65536th.
    write("syn_tall.xls", workbook([("A", 0, label(0, 0, "top") + label(65535, 2, "bottom"))]))
    # Texts with U+FEFF, leading and inside: the cells keep it where it stands.
    write("syn_bom.xls", workbook([("A", 0, label(0, 0, "\ufeffLabel1.Caption") + label(0, 1, "a\ufeffb"))]))
    # A tab whose name is cut short still counts for WINDOW1: its name promises 20 characters
    # and holds 3 (BIFF8 and BIFF5), or its record ends before the name (BIFF8, and it is the
    # active tab).
    def three(short, itab, biff=8):
        on = lambda text: label(0, 0, text, biff)
        return workbook([("A", 0, on("on A")), (short, 0, on("on the short tab")), ("C", 0, on("on C"))],
                        window=(itab,), biff=biff)

    write("syn_short_tab_name.xls", three(b"\x14\x00Two", 2))
    write("syn_short_tab_name_biff5.xls", three(b"\x14Two", 2, biff=5), "Book")
    write("syn_tab_without_name.xls", three(b"", 1))
    # Formulas that cannot be turned into text among ones that can: an unknown token, a number
    # cut short, an unknown function (the farthest cell of the sheet).
    formulas = (label(0, 0, "before") + formula(0, 1, b"\x1e\x01\x00\x1e\x02\x00\x03")
                + formula(1, 0, b"\x18\x00\x00") + label(1, 1, "after") + formula(2, 1, b"\x1f\x00\x00\x00")
                + formula(4, 3, b"\x41\xca\x00"))
    write("syn_bad_formulas.xls", workbook([("A", 0, formulas)]))
    # Both streams, with different texts: "Workbook" (BIFF8) is read, and "Book" (BIFF5) is not.
    with open(os.path.join(out, "syn_workbook_and_book.xls"), "wb") as f:
        f.write(cfb(workbook([("A", 0, w("from Workbook"))]), "Workbook",
                    ("Book", workbook([("A", 0, label(0, 0, "from Book", 5))], biff=5))))


if __name__ == "__main__":
    main()
