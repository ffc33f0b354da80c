#!/usr/bin/python3
"""Copies an .xls and shortens its workbook stream to end right before a record of the last
sheet: the first record with the given id after that sheet's BOF. Only the stream's size in the
compound document's directory changes, so the stream ends at a record boundary inside the sheet.

usage: cut-workbook-stream.py IN.xls OUT.xls RECORD_ID   (RECORD_ID in hex, e.g. 000A for EOF)
Both the old and the new size must be at least the mini-stream cutoff (4096 bytes): the stream
then stays in regular sectors, whose chain may be longer than the stream.
"""
import struct
import sys


def main():
    src, dst, record_id = sys.argv[1], sys.argv[2], int(sys.argv[3], 16)
    data = bytearray(open(src, "rb").read())
    sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
    cutoff = struct.unpack_from("<I", data, 0x38)[0]
    difat = struct.unpack_from("<109I", data, 0x4C)
    fat = []
    for s in difat:
        if s >= 0xFFFFFFFA:
            break
        fat.extend(struct.unpack_from(f"<{sector // 4}I", data, 512 + s * sector))

    def chain(first):
        s = first
        while s < 0xFFFFFFFA:
            yield s
            s = fat[s]

    for d in chain(struct.unpack_from("<I", data, 0x30)[0]):
        for k in range(sector // 128):
            entry = 512 + d * sector + k * 128
            length = struct.unpack_from("<H", data, entry + 64)[0]
            name = data[entry:entry + max(length - 2, 0)].decode("utf-16-le")
            if name.lower() in ("workbook", "book"):
                start, size = struct.unpack_from("<II", data, entry + 116)
                stream = b"".join(bytes(data[512 + s * sector:512 + (s + 1) * sector]) for s in chain(start))[:size]
                cut = cut_offset(stream, record_id)
                if size < cutoff or cut < cutoff:
                    sys.exit(f"stream of {size} bytes, cut at {cut}: both must be at least {cutoff}")
                struct.pack_into("<I", data, entry + 120, cut)
                open(dst, "wb").write(data)
                return
    sys.exit("no workbook stream")


def cut_offset(stream, record_id):
    pos, sheet = 0, None
    while pos + 4 <= len(stream):
        rid, length = struct.unpack_from("<HH", stream, pos)
        if rid == 0x0809 and struct.unpack_from("<H", stream, pos + 6)[0] == 0x0010:
            sheet = pos
        pos += 4 + length
    if sheet is None:
        sys.exit("no sheet")
    pos = sheet
    while pos + 4 <= len(stream):
        rid, length = struct.unpack_from("<HH", stream, pos)
        if rid == record_id and pos > sheet:
            return pos
        pos += 4 + length
    sys.exit(f"no record {record_id:04X} in the last sheet")


if __name__ == "__main__":
    main()
