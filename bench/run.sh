#!/usr/bin/env bash
# Builds the program, its C floor and the benchmark in build/, then prints the benchmark's table.
# Arguments go to the benchmark: --quick for small sizes, --dense-record to write the large
# record out rather than leave it sparse. With --quick, bench/dating_goals.sh runs too, with small
# records, so that it keeps working.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DKARUNEMO_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)" --target karunemo_bench >/dev/null
build/bench/karunemo_bench "$@"
for argument in "$@"; do
    if [[ $argument == --quick ]]; then
        echo
        bench/dating_goals.sh --quick build
    fi
done
