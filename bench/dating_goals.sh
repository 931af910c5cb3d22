#!/usr/bin/env bash
# Whether karunemo-tally's dating meets its goals, through its command line alone: --runs and
# --audit on records whose packs were drawn at known seconds, each with its best wall time, its
# peak resident memory and its goals, and the seed search of each pack over all 2^32 seconds on one
# core against its old figures. Beside them, measured in the same run, the plain loop that opens
# one pack at every second on one core; every time is also given as a share of it. Every command
# runs under taskset -c 0,1 and is stopped after 300 s. The records are made once, into
# BUILD_DIR/bench/dating_goals/, and made again only when what makes them changes.
#
# Usage: bench/dating_goals.sh [--quick] [BUILD_DIR]   (default: build)
# --quick: small records, one run of each, 10 s at most a command, the plain loop over 2^28
# seconds times 16, and nothing judged; so that the script keeps working (bench/run.sh --quick).
# Needs python3, GNU time and taskset (Debian packages python3, time, util-linux).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
if [[ ${1:-} == --quick ]]; then
    quick=true
    shift
fi
build=$(realpath "${1:-build}")
cmake --build "$build" --target karunemo-tally seed_search_bench record_dating_bench -j 4 > /dev/null
tally=$build/karunemo-tally
seed_search=$build/bench/seed_search_bench
[[ -x /usr/bin/time ]] || { echo "GNU time is missing: apt-get install time" >&2; exit 1; }

source bench/best_time.sh

if $quick; then
    mode=quick year_runs=12 daily_runs=10 empty_runs=1000 big_mebibytes=1 plain_bits=28
    timeout_seconds=10 budget_seconds=0
else
    mode=full year_runs=1200 daily_runs=1000 empty_runs=1000000 big_mebibytes=100 plain_bits=32
    timeout_seconds=300 budget_seconds=30
fi
# Where the records' packs start: 2023-01-01 12:00 UTC for the daily runs, 2026-06-01 12:00 UTC for
# the runs of 60 packs; the year's record spans 2025 (record_dating_bench), the 100 MiB one starts
# in November 2023 (make_tally_record.py).
daily_first=1672574400
sixty_first=1780315200
minute=60
year=$((365 * 86400))

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.txt"
"$tally" --csv "$work/empty.txt" > "$work/cards.csv"

# The records, kept while their makers, the cards and this script stay as they are.
cache_root=$build/bench/dating_goals
key=$(cat bench/make_tally_record.py bench/record_dating_bench.cpp "$work/cards.csv" bench/dating_goals.sh |
    sha1sum | cut -c 1-12)
cache=$cache_root/$mode-$key
# Each record NAME.txt with NAME.span, the seconds of its first and its last pack.
make_records() {
    local into=$cache.part maker=(python3 bench/make_tally_record.py "$work/cards.csv")
    rm -rf "$cache_root/$mode"-*
    mkdir -p "$into"
    "$build/bench/record_dating_bench" "$into/year.txt" "$year_runs" |
        sed -n 's/^packs at the seconds \([0-9]*\) to \([0-9]*\)$/\1 \2/p' > "$into/year.span"
    "${maker[@]}" --runs "$daily_runs" --packs 1 --pack 3 --first "$daily_first" --apart 86400 \
        --say-span > "$into/daily.txt" 2> "$into/daily.span"
    "${maker[@]}" --runs "$empty_runs" --packs 0 --pack 3 --first "$daily_first" \
        > "$into/no_packs.txt"
    "${maker[@]}" --runs 1 --packs 60 --pack 2 --first "$sixty_first" --pace 1 --say-span \
        > "$into/sixty_1s.txt" 2> "$into/sixty_1s.span"
    "${maker[@]}" --runs 1 --packs 60 --pack 2 --first "$sixty_first" --pace 3600 --say-span \
        > "$into/sixty_1h.txt" 2> "$into/sixty_1h.span"
    "${maker[@]}" "$big_mebibytes" --say-span > "$into/big.txt" 2> "$into/big.span"
    mv "$into" "$cache"
}
[[ -d $cache ]] || make_records
first_pack() { cut -d ' ' -f 1 "$cache/$1.span"; }
last_pack() { cut -d ' ' -f 2 "$cache/$1.span"; }
# A record's modification time, LATE seconds after its last pack.
written_after() { touch -d "@$(($(last_pack "$1") + $2))" "$cache/$1.txt"; }
for name in year daily sixty_1s sixty_1h big; do
    written_after "$name" "$minute"
done
cat "$cache"/*.txt > /dev/null

utc() { date -u -d "@$1" '+%Y-%m-%d %H:%M:%S'; }
mebibytes() { awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.2f MiB", bytes / 1048576 }'; }
describe() {
    printf '  %-13s %10s, first pack %s UTC, last %s UTC\n' "$1.txt" \
        "$(mebibytes "$cache/$1.txt")" "$(utc "$(first_pack "$1")")" "$(utc "$(last_pack "$1")")"
}
printf 'karunemo-tally dating goals, %s, %s (%s run), every command under taskset -c 0,1\n' \
    "$(date -u '+%Y-%m-%d')" "$tally" "$mode"
printf 'records in %s (modification time a minute after the last pack unless said):\n' "$cache"
describe year
describe daily
printf '  %-13s %10s, start markers alone\n' no_packs.txt "$(mebibytes "$cache/no_packs.txt")"
describe sixty_1s
describe sixty_1h
describe big

# The plain loop: one core, every second of the range, for pack 3.
read -r plain_ns _ _ < <(best_within "$timeout_seconds" "$budget_seconds" /dev/null \
    taskset -c 0,1 "$seed_search" 3 plain "$plain_bits")
if [[ $plain_ns != timeout ]]; then
    plain_ns=$((plain_ns << (32 - plain_bits)))
fi
printf 'plain loop over all 2^32 seconds for one pack (pack 3, one core): %s%s\n\n' \
    "$(awk -v ns="$plain_ns" 'BEGIN { printf (ns == "timeout" ? "timed out" : "%.2f s"), ns / 1e9 }')" \
    "$( ((plain_bits == 32)) || echo ", from 2^$plain_bits seconds times $((1 << (32 - plain_bits)))")"

format='%-3s %-36s %-72s %10s %8s %9s %4s %-9s %-5s %-10s %s\n'
# shellcheck disable=SC2059
printf "$format" row record command seconds "/ loop" "peak MiB" exit "time goal" met \
    "MiB goal" met
number=0
# One row: its label, its time goal in seconds (- for none), its memory goal in KiB, what else it
# is judged by, and the command. The check: - for nothing else; finishes, its output must not say
# that the search gave up; search, its time is the seed search's own, without the bench's start.
row() {
    local label=$1 time_goal=$2 memory_goal=$3 check=$4 shown output=/dev/null
    shift 4
    number=$((number + 1))
    shown=$(printf '%s ' "${@##*/}")
    if [[ $check != - ]]; then
        output=$work/output
        : > "$output"
    fi
    local nanoseconds kib status judged gave_up=false
    read -r nanoseconds kib status < <(best_within "$timeout_seconds" "$budget_seconds" "$output" \
        taskset -c 0,1 "$@")
    judged=$nanoseconds
    if [[ $check == finishes ]] && grep -q '調べきれませんでした' "$output"; then
        gave_up=true
    elif [[ $check == search && $nanoseconds != timeout ]]; then
        judged=$(awk '$1 == "from" { printf "%.0f", $(NF - 2) * 1e9 }' "$output")
        shown="$shown(search $(awk -v ns="$judged" 'BEGIN { printf "%.3f", ns / 1e9 }') s)"
    fi
    awk -v format="$format" -v number="$number" -v label="$label" -v shown="$shown" \
        -v ns="$nanoseconds" -v judged="$judged" -v plain="$plain_ns" -v kib="$kib" \
        -v status="$status" -v time_goal="$time_goal" -v memory_goal="$memory_goal" \
        -v quick="$quick" -v gave_up="$gave_up" '
        function verdict(met) { return quick == "true" ? "(quick)" : (met ? "yes" : "NO") }
        BEGIN {
            timed_out = ns == "timeout"
            seconds = timed_out ? "timed out" : sprintf("%.3f", ns / 1e9)
            share = timed_out || plain == "timeout" ? "-" : sprintf("%.4f", ns / plain)
            peak = sprintf("%s%.1f", timed_out ? ">" : "", kib / 1024)
            time_met = "-"
            if (time_goal != "-") {
                time_met = verdict(!timed_out && judged / 1e9 < time_goal && gave_up == "false")
                if (gave_up == "true") time_met = time_met ", gave up"
                time_goal = "< " time_goal " s"
            }
            memory_met = timed_out && kib <= memory_goal ? "-" : verdict(kib <= memory_goal)
            printf format, number, label, shown, seconds, share, peak, status, time_goal,
                time_met, sprintf("<= %.1f", memory_goal / 1024), memory_met
        }'
}
# At most 16 MiB and a quarter of the record.
memory_goal() { echo $((16 * 1024 + $(stat -c %s "$cache/$1.txt") / 4096)); }
# Runs and audit of one record: a label, the time goal, the record, options before it.
both() {
    local label=$1 time_goal=$2 name=$3 check=${5:--} options
    local goal=${6:-$(memory_goal "$name")}
    read -ra options <<< "$4"
    row "$label" "$time_goal" "$goal" "$check" "$tally" --runs "${options[@]}" "$cache/$name.txt"
    row "$label" "$time_goal" "$goal" "$check" "$tally" --audit "${options[@]}" "$cache/$name.txt"
}

year_label="year, $year_runs runs"
both "$year_label" 0.5 year ""
written_after year $((minute + year))
both "$year_label, written a year late" 0.5 year ""
written_after year "$minute"
both "$year_label, June to August" 1 year "--since 2025-06-01 --until 2025-09-01"
both "$year_label, 15 March on" 1 year "--since 2025-03-15 --until 2026-12-18"
both "$daily_runs runs of one pack 3, a day apart" 1 daily ""
both "$empty_runs runs with no pack" 2 no_packs ""
both "60 packs of pack 2, 1 s apart" 1 sixty_1s "" finishes $((64 * 1024))
both "60 packs of pack 2, 1 h apart" 1 sixty_1h "" finishes $((64 * 1024))
both "$big_mebibytes MiB, runs of 1 to 60 packs" - big ""
for pack_and_old in 2:0.51 3:0.22 4:0.14 1:0.01; do
    pack=${pack_and_old%:*}
    row "seed search, pack $pack (old ${pack_and_old#*:} s)" "${pack_and_old#*:}" $((16 * 1024)) \
        search "$seed_search" "$pack" one-core
done
