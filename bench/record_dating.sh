#!/usr/bin/env bash
# How long dating a year's record of 1 MiB takes (about 12,000 packs in 1,200 runs at a player's
# pace), on one thread and on two, and the memory at its peak.
#
# Usage: bench/record_dating.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target record_dating_bench -j 6 > /dev/null
"$build/bench/record_dating_bench"
