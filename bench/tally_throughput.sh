#!/usr/bin/env bash
# How fast karunemo-tally reads a 100 MiB record, beside `wc -l` (the floor: only finding the line
# ends) and `iconv | sort | uniq -c` (counting the cards by hand), and its peak memory on a 1 MiB and
# a 100 MiB record. Each figure is the best of five runs with the record in the page cache. With a
# second karunemo-tally (one built from an earlier commit, say), that one is measured in the same
# run, on the same record, for a before and after.
#
# Usage: bench/tally_throughput.sh [BUILD_DIR [EARLIER_TALLY]]   (default: build)
# Needs python3, iconv and GNU time (Debian packages python3, libc-bin, time).
set -euo pipefail
cd "$(dirname "$0")/.."
tally="$(realpath "${1:-build}")/karunemo-tally"
[[ -x "$tally" ]] || { echo "build karunemo-tally first: $tally is missing" >&2; exit 1; }
earlier="${2:-}"
[[ -z "$earlier" || -x "$earlier" ]] || { echo "$earlier is not a program" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.txt"
"$tally" --csv "$work/empty.txt" > "$work/cards.csv"
python3 bench/make_tally_record.py "$work/cards.csv" 1 > "$work/small.txt"
python3 bench/make_tally_record.py "$work/cards.csv" 100 > "$work/record.txt"
record="$work/record.txt"
bytes=$(stat -c %s "$record")
# The same record as an editor saves it again: UTF-8 with LF line ends.
iconv -f CP932 -t UTF-8 "$record" | tr -d '\r' > "$work/utf8.txt"
cat "$record" "$work/utf8.txt" > /dev/null

source bench/best_time.sh

by_hand() { iconv -f CP932 -t UTF-8 "$record" | LC_ALL=C.UTF-8 sort | uniq -c; }

printf 'record: %s bytes, %s lines\n' "$bytes" "$(wc -l < "$record")"
printf '%-40s %10s %10s\n' "command" "seconds" "MB/s"
report() {
    local label=$1 nanoseconds
    shift
    nanoseconds=$(best_nanoseconds "$@")
    awk -v label="$label" -v nanoseconds="$nanoseconds" -v bytes="$bytes" \
        'BEGIN { printf "%-40s %10.3f %10.0f\n", label, nanoseconds / 1e9, bytes * 1e3 / nanoseconds }'
}
report "wc -l" wc -l "$record"
if [[ -n "$earlier" ]]; then
    report "earlier karunemo-tally" "$earlier" "$record"
    report "earlier karunemo-tally --counts" "$earlier" --counts "$record"
    report "earlier karunemo-tally --csv" "$earlier" --csv "$record"
fi
report "karunemo-tally" "$tally" "$record"
report "karunemo-tally --counts" "$tally" --counts "$record"
report "karunemo-tally --csv" "$tally" --csv "$record"
report "karunemo-tally --runs" "$tally" --runs "$record"
report "karunemo-tally, the record in UTF-8" "$tally" "$work/utf8.txt"
report "iconv -f CP932 -t UTF-8 | sort | uniq -c" by_hand

# Instructions, counted by callgrind, are the same however busy the machine is: the figure to hold
# two builds against each other when the times above move with the load.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 > /dev/null |
        sed -n 's/.*Collected : *//p'
}
if command -v valgrind > /dev/null; then
    if [[ -n "$earlier" ]]; then
        printf 'instructions of the earlier karunemo-tally on the 1 MiB record: %s\n' \
            "$(instructions "$earlier" "$work/small.txt")"
    fi
    printf 'instructions of karunemo-tally on the 1 MiB record: %s\n' \
        "$(instructions "$tally" "$work/small.txt")"
fi

peak_kib() { /usr/bin/time -f %M "$1" "$2" 2>&1 > /dev/null | tail -n 1; }
if [[ -n "$earlier" ]]; then
    printf 'peak memory of the earlier karunemo-tally: %s KiB on 1 MiB, %s KiB on 100 MiB\n' \
        "$(peak_kib "$earlier" "$work/small.txt")" "$(peak_kib "$earlier" "$record")"
fi
printf 'peak memory of karunemo-tally: %s KiB on 1 MiB, %s KiB on 100 MiB\n' \
    "$(peak_kib "$tally" "$work/small.txt")" "$(peak_kib "$tally" "$record")"
