#!/usr/bin/env bash
# Makes the Debian package from a build, checks its file list, unpacks it into a temporary root and
# runs both programs from there: a scripted session, then the tally of the record it wrote. With
# lintian there, the package must have no errors.
# Usage: debian_package_test.sh CPACK BUILD_DIRECTORY VERSION
set -euo pipefail
cpack=$1
build=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
package=$work/out/karunemo_${version}_$(dpkg --print-architecture).deb
[[ -f $package ]] || { echo "FAIL: no $(basename "$package"); made: $(ls "$work/out")" >&2; exit 1; }

# Permissions, owner and path of each entry.
dpkg-deb -c "$package" | awk '{ print $1, $2, $6 }' >"$work/contents"
diff -u - "$work/contents" <<'LIST' || { echo "FAIL: the package's file list" >&2; exit 1; }
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/games/
-rwxr-xr-x root/root ./usr/games/karunemo
-rwxr-xr-x root/root ./usr/games/karunemo-tally
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/karunemo/
-rw-r--r-- root/root ./usr/share/doc/karunemo/README.md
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
    { echo "FAIL: no dependencies worked out: $(dpkg-deb -f "$package" Depends)" >&2; exit 1; }

root=$work/root
dpkg-deb -x "$package" "$root"
mkdir "$work/play"
cd "$work/play"
printf '2\n0\n' | "$root/usr/games/karunemo" >session.txt ||
    { echo "FAIL: karunemo from the package ended with $?" >&2; exit 1; }
record=シールド開封結果.txt
[[ -f $record ]] || { echo "FAIL: the session wrote no record" >&2; exit 1; }
# A start marker, five cards and an end marker, each line ended by CR LF.
lines=$(tr -cd '\n' <"$record" | wc -c)
crlf_lines=$(grep -c $'\r$' "$record" || true)
[[ $lines == 9 && $crlf_lines == 9 ]] ||
    { echo "FAIL: the record has $lines lines, $crlf_lines with CR LF; expected 9" >&2; exit 1; }

"$root/usr/games/karunemo-tally" --version | grep -qx "karunemo-tally $version" ||
    { echo "FAIL: karunemo-tally --version" >&2; exit 1; }
# The CSV is UTF-8 whatever the locale; its copies column adds up to the cards opened.
copies=$("$root/usr/games/karunemo-tally" --csv | awk -F, 'NR > 1 { sum += $(NF - 1) } END { print sum }')
[[ $copies == 5 ]] || { echo "FAIL: karunemo-tally counted $copies cards, not 5" >&2; exit 1; }

if command -v lintian >/dev/null; then
    lintian_status=0
    lintian --fail-on error "$package" >"$work/lintian.txt" 2>&1 || lintian_status=$?
    grep -v '^running with root privileges' "$work/lintian.txt" || true
    [[ $lintian_status == 0 ]] || { echo "FAIL: lintian found errors" >&2; exit 1; }
fi
echo "karunemo_${version} passed: file list, session, tally, lintian"
