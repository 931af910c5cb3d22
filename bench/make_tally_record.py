#!/usr/bin/env python3
"""Writes a record as karunemo writes it, for measuring karunemo-tally.

The cards come from karunemo-tally's own CSV of an empty record, so the tables are not copied here.
Packs are drawn by karunemo's rule (the clock reading as seed, a 15-bit generator, a plain
remainder). Either of about the size asked, with runs of a few dozen packs between start and end
markers, or of one shape: RUNS runs of PACKS packs of menu number PACK, the first pack at second
FIRST, the packs of a run PACE seconds apart and the runs' first packs APART seconds apart. A run
with no pack has a start marker alone, as karunemo writes it.

Usage: make_tally_record.py CARDS_CSV MEBIBYTES [--say-span] > RECORD
       make_tally_record.py CARDS_CSV --runs RUNS --packs PACKS --pack PACK --first FIRST
                            [--pace PACE] [--apart APART] [--say-span] > RECORD
--say-span writes the seconds of the first and the last pack to standard error.
"""

import argparse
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


def pack_lines(slots, second):
    """The five result lines of the pack drawn at `second`: reseeded, one value discarded."""
    state = second & 0xFFFFFFFF
    state = (state * MULTIPLIER + 1) & 0xFFFFFFFF
    lines = []
    for entries in slots:
        state = (state * MULTIPLIER + 1) & 0xFFFFFFFF
        lines.append(entries[((state >> 16) & 0x7FFF) % len(entries)])
    return lines


def of_size(tables, mebibytes):
    """Runs of 1 to 60 packs of any kind, 1 to 5 seconds apart, up to `mebibytes`."""
    target = mebibytes * 1024 * 1024
    chooser = random.Random(1)
    menu = sorted(tables)
    clock = 1_700_000_000
    written = 0
    while written < target:
        chunk = [START]
        first = None
        for _ in range(chooser.randint(1, 60)):
            slots = tables[chooser.choice(menu)]
            clock += chooser.randint(1, 5)
            first = first or clock
            chunk += pack_lines(slots, clock)
        chunk.append(END)
        written += sum(len(part) for part in chunk)
        yield chunk, first, clock


def of_shape(tables, arguments):
    slots = tables[arguments.pack]
    for run in range(arguments.runs):
        first = arguments.first + run * arguments.apart
        chunk = [START]
        for pack in range(arguments.packs):
            chunk += pack_lines(slots, first + pack * arguments.pace)
        if arguments.packs > 0:
            chunk.append(END)
        last = first + (arguments.packs - 1) * arguments.pace
        yield chunk, first, last


def main():
    parser = argparse.ArgumentParser(description="Writes a record as karunemo writes it.")
    parser.add_argument("cards_csv")
    parser.add_argument("mebibytes", type=int, nargs="?")
    parser.add_argument("--runs", type=int)
    parser.add_argument("--packs", type=int)
    parser.add_argument("--pack", type=int)
    parser.add_argument("--first", type=int)
    parser.add_argument("--pace", type=int, default=1)
    parser.add_argument("--apart", type=int, default=86_400)
    parser.add_argument("--say-span", action="store_true")
    arguments = parser.parse_args()
    shape = [arguments.runs, arguments.packs, arguments.pack, arguments.first]
    if (arguments.mebibytes is None) == (None in shape):
        parser.error("give either MEBIBYTES or --runs, --packs, --pack and --first")

    tables = slot_tables(arguments.cards_csv)
    runs = of_size(tables, arguments.mebibytes) if arguments.mebibytes is not None \
        else of_shape(tables, arguments)
    out = sys.stdout.buffer
    pending = []
    span = []
    for chunk, first, last in runs:
        pending += chunk
        if arguments.packs != 0:
            span = [span[0] if span else first, last]
        if len(pending) > 10000:
            out.write(b"".join(pending))
            pending.clear()
    out.write(b"".join(pending))
    if arguments.say_span and span:
        print(*span, file=sys.stderr)


if __name__ == "__main__":
    main()
