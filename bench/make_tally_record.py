#!/usr/bin/env python3
"""Writes a record as karunemo writes it, of about the size asked, for measuring karunemo-tally.

The cards come from karunemo-tally's own CSV of an empty record, so the tables are not copied here.
Packs are drawn by karunemo's rule (the clock reading as seed, a 15-bit generator, a plain
remainder), with runs of a few dozen packs between start and end markers.

Usage: make_tally_record.py CARDS_CSV MEBIBYTES > RECORD
"""

import csv
import random
import sys

MULTIPLIER = 22695477
START = "\r\n開封開始\r\n".encode("cp932")
END = "\r\n開封ここまで\r\n".encode("cp932")


def slot_tables(cards_csv):
    """{pack: [slot 1 entries, ..., slot 5 entries]}, each entry its result line in code page 932."""
    packs = {}
    with open(cards_csv, encoding="utf-8-sig", newline="") as file:
        rows = csv.reader(file)
        next(rows)
        for pack, slot, entries, name, _count, _expected in rows:
            slots = packs.setdefault(int(pack), [{} for _ in range(5)])
            for entry in entries.split():
                slots[int(slot) - 1][int(entry)] = (name + "\r\n").encode("cp932")
    return {pack: [[slot[k] for k in sorted(slot)] for slot in slots]
            for pack, slots in packs.items()}


def main():
    tables = slot_tables(sys.argv[1])
    target = int(sys.argv[2]) * 1024 * 1024
    out = sys.stdout.buffer
    chooser = random.Random(1)
    menu = sorted(tables)
    clock = 1_700_000_000
    written = 0
    chunk = []
    while written < target:
        chunk.append(START)
        written += len(START)
        for _ in range(chooser.randint(1, 60)):
            slots = tables[chooser.choice(menu)]
            clock += chooser.randint(1, 5)
            state = clock & 0xFFFFFFFF
            state = (state * MULTIPLIER + 1) & 0xFFFFFFFF
            for entries in slots:
                state = (state * MULTIPLIER + 1) & 0xFFFFFFFF
                line = entries[((state >> 16) & 0x7FFF) % len(entries)]
                chunk.append(line)
                written += len(line)
        chunk.append(END)
        written += len(END)
        if len(chunk) > 10000:
            out.write(b"".join(chunk))
            chunk.clear()
    out.write(b"".join(chunk))


if __name__ == "__main__":
    main()
