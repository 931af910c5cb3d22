#!/usr/bin/env bash
# How fast karunemo-tally reads a 100 MiB record, beside `wc -l` (the floor: only finding the line
# ends) and `iconv | sort | uniq -c` (counting the cards by hand), and its peak memory on a 1 MiB and
# a 100 MiB record. Each figure is the best of three runs with the record in the page cache.
#
# Usage: bench/tally_throughput.sh [BUILD_DIR]   (default: build, as tools/test_all.sh leaves it)
# Needs python3, iconv and GNU time (Debian packages python3, libc-bin, time).
set -euo pipefail
cd "$(dirname "$0")/.."
tally="$(realpath "${1:-build}")/karunemo-tally"
[[ -x "$tally" ]] || { echo "build karunemo-tally first: $tally is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.txt"
"$tally" --csv "$work/empty.txt" > "$work/cards.csv"
python3 bench/make_tally_record.py "$work/cards.csv" 1 > "$work/small.txt"
python3 bench/make_tally_record.py "$work/cards.csv" 100 > "$work/record.txt"
record="$work/record.txt"
bytes=$(stat -c %s "$record")
cat "$record" > /dev/null

# Best wall time of three runs of "$@" in nanoseconds.
best_nanoseconds() {
    local best="" start end
    for _ in 1 2 3; do
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        if [[ -z "$best" ]] || (( end - start < best )); then
            best=$((end - start))
        fi
    done
    echo "$best"
}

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
report "karunemo-tally" "$tally" "$record"
report "karunemo-tally --counts" "$tally" --counts "$record"
report "karunemo-tally --csv" "$tally" --csv "$record"
report "iconv -f CP932 -t UTF-8 | sort | uniq -c" by_hand

peak_kib() { /usr/bin/time -f %M "$tally" "$1" 2>&1 > /dev/null | tail -n 1; }
printf 'peak memory of karunemo-tally: %s KiB on 1 MiB, %s KiB on 100 MiB\n' \
    "$(peak_kib "$work/small.txt")" "$(peak_kib "$record")"
