#!/usr/bin/env bash
# How fast the pictures are: the completion curves of the catalogue's four packs from nothing
# (goal: under 20 ms together), and karunemo-tally --svg on a 1 MiB record written as karunemo
# would (goal: under 50 ms, spawn to exit, best of five with the record in the page cache), with
# the plain report on the same record beside it.
#
# Usage: bench/pictures.sh [BUILD_DIR]   (default: build-release, configured here as Release)
# Needs python3 (Debian package python3).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
if [[ ! -e $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKARUNEMO_BUILD_BENCH=ON > /dev/null
fi
cmake --build "$build" --target karunemo-tally completion_curve_bench -j 6 > /dev/null
tally=$(realpath "$build")/karunemo-tally

"$build/bench/completion_curve_bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.txt"
"$tally" --csv "$work/empty.txt" > "$work/cards.csv"
python3 bench/make_tally_record.py "$work/cards.csv" 1 > "$work/record.txt"
record="$work/record.txt"
cat "$record" > /dev/null

source bench/best_time.sh

printf 'record: %s bytes, %s lines\n' "$(stat -c %s "$record")" "$(wc -l < "$record")"
report=$(best_milliseconds "$tally" "$record")
svg=$(best_milliseconds "$tally" --svg "$work/collection.svg" "$record")
chart=$(best_milliseconds "$tally" --chart "$record")
printf 'karunemo-tally (the report): %s ms\n' "$report"
printf 'karunemo-tally --chart: %s ms\n' "$chart"
printf 'karunemo-tally --svg FILE: %s ms (%s bytes); goal < 50 ms: %s\n' "$svg" \
    "$(stat -c %s "$work/collection.svg")" \
    "$(awk -v ms="$svg" 'BEGIN { print (ms < 50 ? "met" : "NOT met") }')"
