#!/usr/bin/env bash
# Installs what it needs and is missing (tools/install_test_needs.sh), then builds everything with
# warnings as errors and runs every test: the README's first command in a fresh copy of the tree
# without GoogleTest, the Linux build with the manual pages and the Debian package, the Windows
# build with its zip under wine, the benchmark once with small sizes, the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time
# (tools/run_fuzzers.sh says how long). KARUNEMO_JOBS caps the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KARUNEMO_JOBS:-$(nproc)}

tools/install_test_needs.sh

# A newcomer's machine may have no GoogleTest: the README's first command, as the README says it,
# must still configure, build both programs and start karunemo, in a tree as a fresh clone has it
# (the tracked files, with their changes, and no build). GoogleTest is kept out through the new
# build's cache, so that the command runs unchanged; its second command must be this script.
mapfile -t readme_commands < <(awk '/^    [^ ]/ { sub(/^    /, ""); print; if (++n == 2) exit }' README.md)
if [[ ${readme_commands[1]-} != tools/test_all.sh ]]; then
    echo "README.md's second command is \"${readme_commands[1]-}\", not tools/test_all.sh" >&2
    exit 1
fi
fresh_clone=$(mktemp -d)
git -c safe.directory="$PWD" ls-files -z | tar --null -T - --ignore-failed-read -cf - |
    tar -xf - -C "$fresh_clone"
mkdir "$fresh_clone/build"
printf '%s\n' CMAKE_DISABLE_FIND_PACKAGE_GTest:BOOL=TRUE KARUNEMO_WARNINGS_AS_ERRORS:BOOL=ON \
    >"$fresh_clone/build/CMakeCache.txt"
newcomer_session=$(cd "$fresh_clone" && printf '0\n' | bash -c "${readme_commands[0]}")
grep -q "GoogleTest not found" <<<"$newcomer_session"
menu_end=$(printf '０：おわり' | iconv -f UTF-8 -t CP932)
grep -qF "$menu_end" <<<"$newcomer_session"
test -x "$fresh_clone/build/karunemo-tally"
rm -rf "$fresh_clone"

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
