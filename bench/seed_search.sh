#!/usr/bin/env bash
# How long the search for the seconds that drew one pack takes over all 2^32 seconds, on one core
# and on all, against a plain loop that opens the pack at every second, in the same run.
#
# Usage: bench/seed_search.sh [BUILD_DIR] [PACK]   (default: build, pack 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target seed_search_bench -j 6 > /dev/null
"$build/bench/seed_search_bench" "${2:-3}"
