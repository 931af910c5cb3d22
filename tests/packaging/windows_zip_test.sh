#!/usr/bin/env bash
# Makes the Windows zip from the mingw-w64 build, checks what it holds, unpacks it and runs both
# programs from it under wine: a scripted session, the tally of its record, and the tally alone in
# a console of its own, as a double click starts it, where it waits for Enter.
# Usage: windows_zip_test.sh CPACK WINDOWS_BUILD_DIRECTORY VERSION WINE [LLVM_RC] (WINEPREFIX set,
# its session started); the resource scripts are checked with LLVM_RC when it is a program.
set -euo pipefail
cpack=$1
build=$2
version=$3
wine=$4
resource_compiler=${5-}
source "$(dirname "$0")/package_test_helpers.sh"

make_package ZIP "$build"
name=karunemo-$version-win64
[[ -f $work/out/$name.zip ]] || fail "no $name.zip; made: $(ls "$work/out")"
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$work/out/$name.zip")
folder=$work/unpacked/$name
contents=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
[[ $contents == "./$name/LICENSE.txt ./$name/karunemo-tally.exe ./$name/karunemo.exe ./$name/readme.txt " ]] ||
    fail "the zip holds $contents"

# Each text file has CR LF line ends, so that Notepad shows it.
check_crlf_lines() {
    [[ $(grep -c $'\r$' "$1") == $(tr -cd '\n' <"$1" | wc -c) ]] ||
        fail "$(basename "$1") has lines without CR LF"
}

# The readme: UTF-8 with a byte-order mark, and it says how to start both programs, where the
# record goes, and which commands answer a player's questions: the pool of the last run, when the
# packs were opened, whether the record is genuine, and the pictures.
readme=$folder/readme.txt
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "the readme has no BOM"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "the readme is not UTF-8"
check_crlf_lines "$readme"
for mention in karunemo.exe karunemo-tally.exe シールド開封結果.txt \
    'karunemo-tally.exe をダブルクリック'; do
    grep -q "$mention" "$readme" || fail "the readme does not mention $mention"
done
# Each command of the readme stands at the start of its line, two spaces in, up to two spaces.
readme_commands=$(sed -n 's/\r$//; s/^  \(karunemo-tally\( [^ ]\{1,\}\)*\)\(  .*\)\{0,1\}$/\1/p' "$readme")
for command in 'karunemo-tally --run last --pool' 'karunemo-tally --runs' 'karunemo-tally --audit' \
    'karunemo-tally --chart' 'karunemo-tally --svg 図.svg'; do
    grep -qxF -- "$command" <<<"$readme_commands" || fail "the readme does not give: $command"
done

# The licence, the MIT licence's text.
check_crlf_lines "$folder/LICENSE.txt"
grep -q '^Permission is hereby granted, free of charge' "$folder/LICENSE.txt" ||
    fail "LICENSE.txt does not grant the MIT licence"

# Each program's version resource carries the project's version.
for program in karunemo karunemo-tally; do
    resource_strings=$(strings -el "$folder/$program.exe")
    grep -qx FileVersion <<<"$resource_strings" && grep -qx "$version" <<<"$resource_strings" &&
        grep -qx "$program.exe" <<<"$resource_strings" || fail "$program.exe has no version resource"
done

# Visual Studio's rc must read the resource script as windres did; llvm-rc reads it as rc does.
# Like rc it takes a leading slash for an option, so a path such as /ci/... comes after "--".
if [[ -x $resource_compiler ]]; then
    for script in "$build"/*_version.rc; do
        "$resource_compiler" -I /usr/x86_64-w64-mingw32/include /FO "$work/resource.res" -- \
            "$script" || fail "rc cannot build $script"
    done
fi

export LC_ALL=ja_JP.UTF-8
mkdir "$work/play"
cd "$work/play"
printf '2\r\n0\r\n' | "$wine" "$folder/karunemo.exe" >session.txt ||
    fail "karunemo.exe from the zip ended with $?"
check_record_of_one_pack シールド開封結果.txt
copies=$("$wine" "$folder/karunemo-tally.exe" --csv </dev/null | copies_in_csv)
[[ $copies == 5 ]] || fail "karunemo-tally.exe counted $copies cards, not 5"

# Every command the readme gives runs on that record as written there, redirection aside.
while read -r command; do
    read -ra words <<<"${command%% >*}"
    "$wine" "$folder/karunemo-tally.exe" "${words[@]:1}" </dev/null >command.txt 2>&1 ||
        fail "'$command' from the readme ended with $?: $(cat command.txt)"
done <<<"$readme_commands"
[[ -s 図.svg ]] || fail "'karunemo-tally --svg 図.svg' from the readme wrote no 図.svg"

# On a terminal wine gives the program a console; started alone it is the console's only process,
# as from Explorer, and asks for Enter before it ends. Started from cmd it shares cmd's console and
# ends at once. Enter is typed every second until the program has ended.
prompt='Enter キーを押すと閉じます。'
on_console() {
    (for _ in $(seq 60); do sleep 1; printf '\r'; done) |
        script -qec "$*" /dev/null 2>&1 || true
}
alone=$(on_console "'$wine' '$folder/karunemo-tally.exe' --version")
grep -q "karunemo-tally $version" <<<"$alone" || fail "karunemo-tally.exe alone showed: $alone"
grep -q "$prompt" <<<"$alone" || fail "karunemo-tally.exe alone did not wait for Enter"
from_cmd=$(on_console "'$wine' cmd /c '$folder/karunemo-tally.exe' --version")
grep -q "karunemo-tally $version" <<<"$from_cmd" || fail "karunemo-tally.exe from cmd showed: $from_cmd"
if grep -q "$prompt" <<<"$from_cmd"; then
    fail "karunemo-tally.exe started from cmd waited for Enter"
fi
echo "$name.zip passed: contents, readme and its commands, licence, version resource, session, tally, wait for Enter"
