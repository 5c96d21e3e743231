#!/usr/bin/env python3
"""Parses the 2000-row fuel file of bench_categoryfile with Python's csv module.

Builds the file exactly as bench_categoryfile.cpp does, writes it to the given
path and prints the parse speed (median of 7 runs) as one JSON object.
"""

import csv
import datetime
import io
import json
import statistics
import sys
import timeit


def fuel_file() -> bytes:
    lines = ['" 465000"," 999999","1/1/9999"']
    first = datetime.date(1995, 1, 1)
    for r in range(1, 2001):
        d = first + datetime.timedelta(days=r * 3)
        start = 45000 + (r - 1) * 210
        notes = f"fill-up {r}" if r % 3 == 0 else ""
        lines.append(
            f'"{d.month}/{d.day}/{d.year}","{start}","{start + 210}",'
            f'"{10 + r % 7}.{r % 10}","1.{r % 1000:03d}","{notes}",,'
        )
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def parse(path: str) -> int:
    with open(path, newline="", encoding="cp1252") as f:
        rows = list(csv.reader(f))
    return len(rows)


def main() -> None:
    path = sys.argv[1]
    data = fuel_file()
    with open(path, "wb") as f:
        f.write(data)
    assert parse(path) == 2001
    number = 100
    median = statistics.median(timeit.repeat(lambda: parse(path), number=number, repeat=7)) / number
    # The same parse from memory, without the file open.
    text = data.decode("cp1252")
    median_mem = statistics.median(
        timeit.repeat(lambda: list(csv.reader(io.StringIO(text, newline=""))), number=number,
                      repeat=7)) / number
    print(json.dumps({
        "bytes": len(data),
        "seconds_per_parse": median,
        "bytes_per_second": len(data) / median,
        "bytes_per_second_in_memory": len(data) / median_mem,
    }))


if __name__ == "__main__":
    main()
