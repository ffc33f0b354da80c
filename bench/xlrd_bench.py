#!/usr/bin/python3
"""Peer of bench_xls: times python3-xlrd reading a workbook the way the reader does
(xlrd.open_workbook, then every cell of the first sheet as a value). Prints the best time of
REPEATS runs in milliseconds. Usage: xlrd_bench.py FILE [REPEATS]"""
import sys
import time

import xlrd


def read(path):
    book = xlrd.open_workbook(path)
    sheet = book.sheet_by_index(0)
    n = 0
    for r in range(sheet.nrows):
        for value in sheet.row_values(r):
            if value != "":
                n += 1
    return n


def main():
    path = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    best = float("inf")
    for _ in range(repeats):
        t0 = time.perf_counter()
        read(path)
        best = min(best, time.perf_counter() - t0)
    print("%.3f" % (best * 1000.0))


if __name__ == "__main__":
    main()
