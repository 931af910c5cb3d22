#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the plain build, the benchmark once
# with small sizes, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, the memory
# bench, and the fuzz targets for a bounded time (tools/run_fuzzers.sh says how long).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

cmake -S . -B build -DKARUNEMO_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"

# Once with small sizes, so the benchmark keeps working; its timings are reported, never judged.
bench/run.sh --quick

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# On the plain build: the sanitizers' own memory would hide the program's.
build/bench/peak_memory_bench

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
tools/run_fuzzers.sh

# Last, so that its summary closes the run.
ctest --test-dir build --output-on-failure -j "$jobs"
