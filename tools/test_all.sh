#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: the Linux build, the Windows build
# under wine when the mingw-w64 cross compiler, wine and the ja_JP.UTF-8 locale are there, the
# benchmark once with small sizes, the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time
# (tools/run_fuzzers.sh says how long). With KARUNEMO_REQUIRE_WINDOWS=1 (as in CI) a Windows leg
# that cannot run is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

windows_program=""
windows_missing=""
command -v x86_64-w64-mingw32-g++ >/dev/null || windows_missing+=" x86_64-w64-mingw32-g++"
command -v wine >/dev/null || windows_missing+=" wine"
# wine takes its code pages from LC_ALL, and names files in that locale's character set.
locale -a 2>/dev/null | grep -ix 'ja_JP\.utf-\?8' >/dev/null || windows_missing+=" the ja_JP.UTF-8 locale"
if [[ -z $windows_missing ]]; then
    cmake --preset windows-mingw -DKARUNEMO_WARNINGS_AS_ERRORS=ON
    cmake --build --preset windows-mingw -j "$jobs"
    windows_program=$PWD/build-windows/karunemo.exe
else
    echo "*** Windows leg SKIPPED: missing$windows_missing" >&2
    if [[ ${KARUNEMO_REQUIRE_WINDOWS:-} == 1 ]]; then
        exit 1
    fi
fi

cmake -S . -B build -DKARUNEMO_WARNINGS_AS_ERRORS=ON -DKARUNEMO_WINDOWS_PROGRAM="$windows_program"
cmake --build build -j "$jobs"

# Once with small sizes, so the benchmark keeps working; its timings are reported, never judged.
bench/run.sh --quick

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
tools/run_fuzzers.sh

# Last, so that its summary closes the run; the peak-memory check is one of these, on the plain
# build, where the sanitizers' own memory cannot hide the program's.
ctest --test-dir build --output-on-failure -j "$jobs"

if [[ -n $windows_missing ]]; then
    echo "*** Windows leg SKIPPED: missing$windows_missing; only the Linux build was tested" >&2
fi
