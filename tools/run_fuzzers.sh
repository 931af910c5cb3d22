#!/usr/bin/env bash
# Runs each libFuzzer target of build-fuzz/ for a bounded time, all at once, from the seed corpus
# in fuzz/corpus/. Fails on any finding; what it found is kept in build-fuzz/artifacts/.
# Seconds per target: KARUNEMO_FUZZ_SECONDS, else 60 under CI and 10 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${KARUNEMO_FUZZ_SECONDS:-$([ "${CI:-}" = true ] && echo 60 || echo 10)}

# The choice reader's buffer is 4 KiB: its inputs must be long enough to cross it twice. A tally's
# record lines are kept up to 256 bytes: 4 KiB holds lines longer than that and many runs, for the
# whole tally and for the reading of the record alone. The dating's inputs stop at 16 runs of 12
# packs, which half a KiB reaches.
declare -A max_len=([choice_reader]=12000 [menu_loop]=4096 [tally]=4096 [record_reading]=4096 [dating]=512)
mkdir -p build-fuzz/artifacts
pids=()
for target in "${!max_len[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
for target in "${!max_len[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$target.log")
  echo "fuzz $target: ${runs:-?} executions in ${seconds} s"
done
if [ "$status" -ne 0 ]; then
  echo "fuzzing found a fault; the logs are build-fuzz/*.log" >&2
  tail -n 30 build-fuzz/*.log >&2
fi
exit "$status"
