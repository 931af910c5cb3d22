#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DKARUNEMO_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
# Once with small sizes, so the benchmark keeps working; its timings are reported, never judged.
bench/run.sh --quick
ctest --test-dir build --output-on-failure -j "$jobs"
