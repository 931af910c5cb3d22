#!/usr/bin/env bash
# Makes sure that what tools/test_all.sh needs is installed, on Debian 12 or Ubuntu: the compilers,
# CMake, GoogleTest, clang's fuzzer runtime, valgrind and GNU time, mingw-w64, wine and llvm-rc for
# the Windows leg, the ja_JP.UTF-8 locale, and the tools that make and check the packages and manual
# pages. What is missing it installs with apt-get, as root or through sudo when sudo asks no
# password, saying what it installs. Otherwise it stops with the line to run.
# With --dry-run it only says what it would do.
set -euo pipefail
dry_run=false
[[ ${1-} == --dry-run ]] && dry_run=true

packages=()
needs() {
    local package=$1
    shift
    "$@" >/dev/null 2>&1 || packages+=("$package")
}
have() {
    command -v "$1"
}
clang_version() {
    local version=""
    if have clang >/dev/null; then
        version=$(clang -dumpversion | cut -d. -f1)
    elif have apt-cache >/dev/null; then
        version=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9]*\)$/\1/p' |
            head -1)
    fi
    # Debian 12's, when there is nothing to ask.
    echo "${version:-14}"
}
fuzzer_runtime() {
    local directory
    directory=$(clang++ --print-runtime-dir) &&
        [[ -e $directory/libclang_rt.fuzzer-x86_64.a || -e $directory/libclang_rt.fuzzer.a ]]
}
japanese_locale() {
    locale -a | grep -ix 'ja_JP\.utf-\?8'
}

needs g++ have g++
needs cmake have cmake
needs make have make
needs libgtest-dev test -e /usr/include/gtest/gtest.h
needs clang have clang++
needs clang-format have clang-format
# Debian splits the fuzzer runtime off by clang's version; where there is no such package, clang
# brings it along.
runtime_package=libclang-rt-$(clang_version)-dev
if ! fuzzer_runtime >/dev/null 2>&1 &&
    { apt-cache show "$runtime_package" >/dev/null 2>&1 || [[ $runtime_package == *-14-dev ]]; }; then
    packages+=("$runtime_package")
fi
needs valgrind have valgrind
needs time test -x /usr/bin/time
# The -posix variant: the default one builds on win32 threads, which std::thread does not take.
needs g++-mingw-w64-x86-64-posix have x86_64-w64-mingw32-g++-posix
needs wine have wine
needs wine64 test -e /usr/lib/wine/wine64
# The resource compiler that reads the version resource script as Visual Studio's rc does.
needs llvm have llvm-rc
# The locale's source, for localedef here and in the tests.
needs locales test -e /usr/share/i18n/locales/ja_JP
needs mandoc have mandoc
# The man that Debian's users read the pages with, and the groff that it runs.
needs man-db have man
needs groff-base have preconv
needs lintian have lintian
needs dpkg-dev have dpkg-shlibdeps
needs file have file
make_locale=false
japanese_locale >/dev/null 2>&1 || make_locale=true

if [[ ${#packages[@]} == 0 && $make_locale == false ]]; then
    echo "$0: everything the tests need is installed" >&2
    exit 0
fi

make_locale_command=(localedef -i ja_JP -f UTF-8 ja_JP.UTF-8)
if [[ $(id -u) == 0 ]]; then
    as_root=()
elif have sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    {
        echo "$0: missing: ${packages[*]}$([[ $make_locale == true ]] && echo ' and the ja_JP.UTF-8 locale')"
        echo "Install them as root, then run the test command again:"
        line=""
        if [[ ${#packages[@]} != 0 ]]; then
            line="sudo apt-get install --no-install-recommends ${packages[*]}"
        fi
        if [[ $make_locale == true ]]; then
            line+="${line:+ && }sudo ${make_locale_command[*]}"
        fi
        echo "    $line"
    } >&2
    exit 1
fi

run() {
    echo "+ $*" >&2
    if [[ $dry_run == false ]]; then
        "$@"
    fi
}
if [[ ${#packages[@]} != 0 ]]; then
    echo "$0: installing ${packages[*]}" >&2
    # A machine just started may be updating itself: wait for its lock rather than fail.
    apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    run "${as_root[@]}" "${apt_get[@]}" update -q
    run "${as_root[@]}" "${apt_get[@]}" install -q -y --no-install-recommends "${packages[@]}"
fi
if [[ $make_locale == true ]]; then
    echo "$0: making the ja_JP.UTF-8 locale" >&2
    run "${as_root[@]}" "${make_locale_command[@]}"
fi
