#!/usr/bin/env bash
# Installs what it needs and is missing (tools/install_test_needs.sh), then builds everything with
# warnings as errors and runs every test: the program built without GoogleTest, the Linux build
# with the manual pages and the Debian package, the Windows build with its zip under wine, the
# benchmark once with small sizes, the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time
# (tools/run_fuzzers.sh says how long). KARUNEMO_JOBS caps the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KARUNEMO_JOBS:-$(nproc)}

tools/install_test_needs.sh

# A newcomer's machine may have no GoogleTest: the program must still configure, build and run.
cmake -S . -B build-without-gtest -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE \
    -DKARUNEMO_WARNINGS_AS_ERRORS=ON | tee build-without-gtest.log
grep -q "GoogleTest not found" build-without-gtest.log
rm build-without-gtest.log
cmake --build build-without-gtest -j "$jobs"
menu_end=$(printf '０：おわり' | iconv -f UTF-8 -t CP932)
session=$(cd build-without-gtest && printf '0\n' | ./karunemo)
grep -qF "$menu_end" <<<"$session"

cmake --preset windows-mingw -DKARUNEMO_WARNINGS_AS_ERRORS=ON
cmake --build --preset windows-mingw -j "$jobs"

cmake -S . -B build -DKARUNEMO_WARNINGS_AS_ERRORS=ON -DKARUNEMO_BUILD_BENCH=ON \
    -DKARUNEMO_REQUIRE_PACKAGE_TOOLS=ON -DKARUNEMO_WINDOWS_PROGRAM="$PWD/build-windows/karunemo.exe"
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
