#!/usr/bin/env bash
# How many packs it takes to own every kind when packs are opened back to back (one line "3 3 3"
# seeds them one second apart) against packs opened at moments spread apart, beside the odds
# model: bench/back_to_back_completion draws them with karunemo's own generator and tables.
#
# Usage: bench/back_to_back.sh [BUILD_DIR] [STARTS]   (default: build, 20000 tries a pack)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target back_to_back_completion -j 8 > /dev/null
"$build/bench/back_to_back_completion" "${2:-20000}"
