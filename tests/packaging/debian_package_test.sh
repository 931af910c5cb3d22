#!/usr/bin/env bash
# Makes the Debian package from a build, checks its file list, unpacks it into a temporary root and
# runs both programs from there: a scripted session, then the tally of the record it wrote. With
# lintian there, the package must have no errors and no warnings.
# Usage: debian_package_test.sh CPACK BUILD_DIRECTORY VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
source "$(dirname "$0")/package_test_helpers.sh"

make_package DEB "$build"
package=$work/out/karunemo_${version}_$(dpkg --print-architecture).deb
[[ -f $package ]] || fail "no $(basename "$package"); made: $(ls "$work/out")"

# Permissions, owner and path of each entry.
dpkg-deb -c "$package" | awk '{ print $1, $2, $6 }' >"$work/contents"
diff -u - "$work/contents" <<'LIST' || fail "the package's file list"
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/games/
-rwxr-xr-x root/root ./usr/games/karunemo
-rwxr-xr-x root/root ./usr/games/karunemo-tally
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/karunemo/
-rw-r--r-- root/root ./usr/share/doc/karunemo/README.md.gz
-rw-r--r-- root/root ./usr/share/doc/karunemo/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/karunemo/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/ja/
drwxr-xr-x root/root ./usr/share/man/ja/man6/
-rw-r--r-- root/root ./usr/share/man/ja/man6/karunemo-tally.6.gz
-rw-r--r-- root/root ./usr/share/man/ja/man6/karunemo.6.gz
drwxr-xr-x root/root ./usr/share/man/man6/
-rw-r--r-- root/root ./usr/share/man/man6/karunemo-tally.6.gz
-rw-r--r-- root/root ./usr/share/man/man6/karunemo.6.gz
LIST

dpkg-deb -f "$package" Depends | grep -q 'libc6' ||
    fail "no dependencies worked out: $(dpkg-deb -f "$package" Depends)"

root=$work/root
dpkg-deb -x "$package" "$root"
# The licence, in Debian's machine-readable copyright file, with the text of LICENSE.
copyright=$root/usr/share/doc/karunemo/copyright
grep -qx 'License: Expat' "$copyright" || fail "the copyright file names no Expat licence"
grep -qx ' Permission is hereby granted, free of charge, to any person obtaining a copy' \
    "$copyright" || fail "the copyright file lacks the licence's text"
mkdir "$work/play"
cd "$work/play"
printf '2\n0\n' | "$root/usr/games/karunemo" >session.txt ||
    fail "karunemo from the package ended with $?"
check_record_of_one_pack シールド開封結果.txt

"$root/usr/games/karunemo-tally" --version | grep -qx "karunemo-tally $version" ||
    fail "karunemo-tally --version"
# The CSV is UTF-8 whatever the locale; its copies column adds up to the cards opened.
copies=$("$root/usr/games/karunemo-tally" --csv | copies_in_csv)
[[ $copies == 5 ]] || fail "karunemo-tally counted $copies cards, not 5"

if command -v lintian >/dev/null; then
    lintian_status=0
    lintian --fail-on error,warning "$package" >"$work/lintian.txt" 2>&1 || lintian_status=$?
    grep -v '^running with root privileges' "$work/lintian.txt" || true
    [[ $lintian_status == 0 ]] || fail "lintian found errors or warnings"
fi
echo "karunemo_${version} passed: file list, licence, session, tally, lintian"
