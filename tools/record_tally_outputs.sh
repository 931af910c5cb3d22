#!/usr/bin/env bash
# Records everything karunemo-tally writes over a fixed set of records and options, so that a later
# build can be held against an earlier one byte for byte. A developers' tool, run by hand.
#
# Usage: tools/record_tally_outputs.sh BUILD_DIR OUT_DIR [WINDOWS_EXE]
#        tools/record_tally_outputs.sh --compare OUT_DIR_A OUT_DIR_B
#
# BUILD_DIR holds karunemo and karunemo-tally; OUT_DIR must be new or empty. With WINDOWS_EXE (a
# karunemo-tally.exe) and wine installed, the Windows program runs too, under wine in $WINEPREFIX
# (a fresh prefix when unset), on a subset: the fixtures' and karunemo's records, with each output
# once and a few of the selections, since wine takes far longer per run.
#
# The records: the record-like files of tests/fixtures (the pictures' record also in the code page
# 932 and CR LF that karunemo writes), the small record of tests/tally/record_fixture.h, records
# that karunemo itself writes from scripted menu choices (it runs under faketime, from Debian's
# faketime package, so that each pack is drawn at a fixed second and the cards are the same every
# time), two of these edited by hand, every file of fuzz/corpus/{tally,dating,record_reading} taken
# as it is, and no record at all.
# Each run gets a fresh directory holding its record as シールド開封結果.txt, modified at
# 2030-06-01 12:00:00 +09:00: after every pack, and ahead of the present moment, so that the
# dating's range ends at the record's time, not now. TZ=JST-9, no COLUMNS unless the case sets it,
# standard input from /dev/null. Each case runs under LANG=C.UTF-8 (on every machine, so that two
# machines' recordings compare), under LC_ALL=C, and under LC_ALL=ja_JP.SJIS, the one locale where
# the program writes code page 932, made with localedef as the tests make it (left out, with a
# notice, where localedef cannot). Under wine: LANG=ja_JP.UTF-8 where that locale is installed, as
# the project's wine tests run, else LANG=C.UTF-8; and LC_ALL=C.
#
# OUT_DIR/inputs/RECORD is each record as the program read it. OUT_DIR/linux/RECORD/CASE@LOCALE
# (and OUT_DIR/windows/...) is one case: CASE names its options ("none" for none, leading dashes
# dropped, words joined by "_"), and the directory holds stdout, stderr, status (the exit status)
# and written/ with any file that the run left beside the record, such as the SVG of --svg out.svg.
#
# Two recordings compare with `diff -r A B`; `--compare A B` lists the differing cases briefly and
# exits 1 when there are any. The inputs come from the tree that this script is in, and karunemo's
# records from BUILD_DIR's karunemo: run one copy of the script against each build. Cases run four
# at a time (RECORD_JOBS overrides that); the Linux leg takes about a minute.
set -euo pipefail

# Lists each case or input that differs between recordings A and B, with the files that differ in
# it or the side it is only in.
compare() {
    local a=${1%/} b=${2%/} line path side rest directory key inside
    local -A differences=()
    while IFS= read -r line; do
        side=""
        if [[ $line == "Files $a/"*" and $b/"*" differ" ]]; then
            path=${line#"Files $a/"}
            path=${path%%" and $b/"*}
        elif [[ $line == "Only in "*": "* ]]; then
            rest=${line#"Only in "}
            directory=${rest%: *}
            if [[ $directory == "$a" || $directory == "$a/"* ]]; then
                side="only in $a"
                directory=${directory#"$a"}
            else
                side="only in $b"
                directory=${directory#"$b"}
            fi
            directory=${directory#/}
            path=${directory:+$directory/}${rest##*: }
        else
            echo "$line"
            continue
        fi
        # A case is LEG/RECORD/CASE, an input inputs/RECORD.
        if [[ $path == inputs/* ]]; then
            key=$(cut -d/ -f1-2 <<<"$path")
        else
            key=$(cut -d/ -f1-3 <<<"$path")
        fi
        inside=${path#"$key"}
        inside=${inside#/}
        if [[ -n $side ]]; then
            differences[$key]+=" ${inside:+$inside }$side"
        else
            differences[$key]+=" ${inside:-differs}"
        fi
    done < <(diff -rq "$a" "$b" || true)
    if ((${#differences[@]} == 0)); then
        echo "no differences"
        return 0
    fi
    printf '%s\n' "${!differences[@]}" | sort | while IFS= read -r key; do
        echo "$key:${differences[$key]}"
    done
    echo "${#differences[@]} cases or inputs differ"
    return 1
}

if [[ ${1-} == --compare ]]; then
    if [[ $# != 3 || ! -d $2 || ! -d $3 ]]; then
        echo "usage: $0 --compare OUT_DIR_A OUT_DIR_B" >&2
        exit 2
    fi
    compare "$2" "$3"
    exit
fi
if [[ $# != 2 && $# != 3 ]]; then
    echo "usage: $0 BUILD_DIR OUT_DIR [WINDOWS_EXE] | --compare OUT_DIR_A OUT_DIR_B" >&2
    exit 2
fi

source_dir=$(cd "$(dirname "$0")/.." && pwd)
karunemo=$(realpath "$1")/karunemo
tally=$(realpath "$1")/karunemo-tally
out=$2
windows_exe=${3-}
for program in "$karunemo" "$tally"; do
    [[ -x $program ]] || { echo "$0: no $program; build it first" >&2; exit 2; }
done
if [[ -e $out && -n $(ls -A "$out") ]]; then
    echo "$0: $out is not empty; record into a new directory" >&2
    exit 2
fi
command -v faketime >/dev/null ||
    { echo "$0: karunemo's records need faketime: apt-get install faketime" >&2; exit 2; }
mkdir -p "$out"
out=$(realpath "$out")

# The programs run under env -i: of the caller's environment only PATH and HOME reach them.
export RECORD_ZONE=JST-9
record_name=シールド開封結果.txt
record_time='2030-06-01 12:00:00 +0900'

work=$(mktemp -d)
wine_started=false
cleanup() {
    if $wine_started; then
        "$source_dir/tests/support/wine_session.sh" stop || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
inputs=$work/inputs
mkdir "$inputs"

# The records of tests/fixtures and tests/tally/record_fixture.h.
fixtures=$source_dir/tests/fixtures
cp "$fixtures/chart_record.utf8.txt" "$inputs/fixture_chart_record.utf8"
iconv -f UTF-8 -t CP932 "$fixtures/chart_record.utf8.txt" | LC_ALL=C sed 's/$/\r/' \
    >"$inputs/fixture_chart_record.cp932"
cp "$fixtures/pack_result_lines.utf8.txt" "$inputs/fixture_pack_result_lines.utf8"
cp "$fixtures/pack_result_lines.cp932.txt" "$inputs/fixture_pack_result_lines.cp932"
printf '%s\r\n' "" 開封開始 \
    地霊使いアウス 憑依装着－アウス 荒ぶるアウス 地霊術－「鉄」 デーモン・ビーバー \
    地霊使いアウス 憑依装着－エリア 荒ぶるアウス 地霊術－「鉄」 ギゴバイト \
    "Ｎｏ.３９ 希望皇ホープ" ガンバラナイト クリッター 死者蘇生 波動共鳴 \
    "" 開封ここまで "" 開封開始 \
    "氷結界の龍 トリシューラ" グローアップ・バルブ サイバー・ドラゴン クリッター 精神操作 \
    "氷結界の龍 トリシューラ" グローアップ・バルブ サイバー・ドラゴン ボルト・ヘッジホッグ 精神操作 \
    "スロット１ = 7" "スロット２ = 11" "スロット３ = 3" "スロット４ = 11" "スロット５ = 57" |
    iconv -f UTF-8 -t CP932 >"$inputs/fixture_two_runs.cp932"

# karunemo's own records. Each session starts at a fixed second; the menu waits a second before
# each pack, so the packs are drawn one second apart from there.
session() {
    local directory=$1 start=$2 choices=$3
    (cd "$directory" && printf '%b' "$choices" |
        env -i PATH="$PATH" TZ="$RECORD_ZONE" LANG=C.UTF-8 faketime "$start" "$karunemo" >/dev/null)
}
sessions=$work/sessions
mkdir -p "$sessions"/{packs_2_3_4_1,empty_run,three_sessions}
session "$sessions/packs_2_3_4_1" '2030-06-01 11:55:00 +0900' '2\n3\n4\n1\n0\n' &
packs_2_3_4_1=$!
(
    session "$sessions/three_sessions" '2030-05-31 20:00:00 +0900' '2\n2\n2\n0\n'
    # A wrong number and the pack still in preparation first.
    session "$sessions/three_sessions" '2030-06-01 09:00:00 +0900' '9\n5\n3\n4\n0\n'
    # Standard input ends without 0.
    session "$sessions/three_sessions" '2030-06-01 11:50:00 +0900' '1\n'
) &
three_sessions=$!
session "$sessions/empty_run" '2030-06-01 11:56:00 +0900' '0\n'
wait "$packs_2_3_4_1"
wait "$three_sessions"
for name in packs_2_3_4_1 empty_run three_sessions; do
    cp "$sessions/$name/$record_name" "$inputs/karunemo_$name"
done
# Line 10 is the third card of the pack 3: another card of that slot in its place. awk takes the
# lines from the environment: a -v value would lose the backslashes that are the second bytes of
# some code page 932 characters.
drawn=$(LC_ALL=C sed -n '10s/\r$//p' "$inputs/karunemo_packs_2_3_4_1")
other=$(drawn=$drawn LC_ALL=C awk -F'\t' \
    '$1 ~ /^3 3 / && $2 != ENVIRON["drawn"] { print $2; exit }' \
    "$fixtures/pack_result_lines.cp932.txt")
other=$other LC_ALL=C awk 'NR == 10 { print ENVIRON["other"] "\r"; next } { print }' \
    "$inputs/karunemo_packs_2_3_4_1" >"$inputs/karunemo_packs_2_3_4_1_card_edited"
# A note after the second pack, a line karunemo never writes.
note=$(printf 'メモ：ここで休憩' | iconv -f UTF-8 -t CP932)
note=$note LC_ALL=C awk '{ print } NR == 12 { print ENVIRON["note"] "\r" }' \
    "$inputs/karunemo_packs_2_3_4_1" >"$inputs/karunemo_packs_2_3_4_1_note_added"

# The fuzzers' records, as they are.
for corpus in tally dating record_reading; do
    for file in "$source_dir/fuzz/corpus/$corpus"/*; do
        cp "$file" "$inputs/corpus_${corpus}_$(basename "$file")"
    done
done

touch -d "$record_time" "$inputs"/*
mkdir "$out/inputs"
cp -p "$inputs"/* "$out/inputs/"

# The option sets, as words; leading NAME=VALUE words go into the environment.
outputs=(
    "" "--counts" "--csv" "--pool" "--pool --csv" "--runs" "--audit" "--audit --csv"
    "COLUMNS=80 --chart" "COLUMNS=40 --chart" "--svg out.svg" "--svg -"
)
# Within and outside the times of karunemo's records, which lie from 2030-05-31 20:00 to
# 2030-06-01 11:55 here; the other records' runs mostly fall elsewhere.
time_selections=(
    "--since 2030-06-01" "--until 2030-05-31" "--since 2030-06-01T11:50 --until 2030-06-01T11:59"
    "--since 2001-01-01 --until 2001-12-31T23:59:59Z"
)
usage_errors=("--runs --pool" "--audit --counts" "--chart --svg x.svg")
every_case=()
for set in "${outputs[@]}"; do
    every_case+=("$set")
    for run in 1 last -2; do
        every_case+=("$set${set:+ }--run $run")
    done
done
for set in --runs --audit; do
    for selection in "${time_selections[@]}"; do
        every_case+=("$set $selection")
    done
    every_case+=("$set --utc")
done
every_case+=("--audit --max-gap 5" "${usage_errors[@]}")
without_record=("" "--runs" "--audit" "--help" "--version")
windows_cases=("${outputs[@]}" "--run last" "--runs --utc" "--audit --utc"
    "--audit ${time_selections[0]}" "--audit ${time_selections[3]}" "--audit --max-gap 5"
    "${usage_errors[@]}")

# One case: LEG, LOCALE (a NAME=VALUE), RECORD (an input's name, or "no_record") and the words.
run_case() {
    local leg=$1 locale=$2 record=$3 name="" word
    local -a words environment=() arguments=()
    read -ra words <<<"$4"
    for word in "${words[@]}"; do
        if ((${#arguments[@]} == 0)) && [[ $word == [A-Z]*=* ]]; then
            environment+=("$word")
        else
            arguments+=("$word")
        fi
        name+=${name:+_}${word#--}
    done
    local case_dir=$out/$leg/$record/${name:-none}@$locale
    local run_dir
    run_dir=$(mktemp -d "$work/run.XXXXXX")
    mkdir -p "$case_dir"
    [[ $record == no_record ]] || cp -p "$inputs/$record" "$run_dir/$record_name"
    local -a program=("$tally")
    environment+=("$locale" TZ="$RECORD_ZONE" PATH="$PATH" HOME="$HOME")
    [[ $locale == LC_ALL=ja_JP.SJIS ]] && environment+=(LOCPATH="$work/locales")
    if [[ $leg == windows ]]; then
        program=("$RECORD_WINE" "$RECORD_WINDOWS_EXE")
        environment+=(WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all)
        [[ -n ${USER-} ]] && environment+=(USER="$USER")
    fi
    local status=0
    (cd "$run_dir" && env -i "${environment[@]}" "${program[@]}" "${arguments[@]}") \
        </dev/null >"$case_dir/stdout" 2>"$case_dir/stderr" || status=$?
    echo "$status" >"$case_dir/status"
    local file
    for file in "$run_dir"/* "$run_dir"/.[!.]*; do
        [[ -e $file ]] || continue
        if [[ $file == "$run_dir/$record_name" ]] && cmp -s "$file" "$inputs/$record"; then
            continue
        fi
        mkdir -p "$case_dir/written"
        cp "$file" "$case_dir/written/"
    done
    rm -rf "$run_dir"
}
export -f run_case
export out work inputs tally record_name

jobs=$work/jobs
: >"$jobs"
# Jobs as NUL-ended LEG|LOCALE|RECORD|WORDS.
add_jobs() {
    local leg=$1 locale=$2 record=$3
    shift 3
    local words
    for words; do
        printf '%s|%s|%s|%s\0' "$leg" "$locale" "$record" "$words" >>"$jobs"
    done
}
linux_locales=(LANG=C.UTF-8 LC_ALL=C)
# Debian ships no Shift_JIS locale ready made. localedef warns that Shift_JIS is not
# ASCII-compatible and exits with 1, yet makes it.
mkdir "$work/locales"
localedef -i ja_JP -f SHIFT_JIS "$work/locales/ja_JP.SJIS" >/dev/null 2>&1 || true
if [[ -d $work/locales/ja_JP.SJIS ]]; then
    linux_locales+=(LC_ALL=ja_JP.SJIS)
else
    echo "$0: localedef made no ja_JP.SJIS locale; the cases in it are left out" >&2
fi
for locale in "${linux_locales[@]}"; do
    for record in "$inputs"/*; do
        add_jobs linux "$locale" "$(basename "$record")" "${every_case[@]}"
    done
    add_jobs linux "$locale" no_record "${without_record[@]}"
done

if [[ -n $windows_exe ]]; then
    if command -v wine >/dev/null; then
        export RECORD_WINE RECORD_WINDOWS_EXE WINEPREFIX=${WINEPREFIX:-$work/wine-prefix}
        RECORD_WINE=$(command -v wine)
        RECORD_WINDOWS_EXE=$(realpath "$windows_exe")
        WINEDEBUG=-all "$source_dir/tests/support/wine_session.sh" start
        wine_started=true
        windows_utf8=LANG=C.UTF-8
        locale -a | grep -ix 'ja_JP\.utf-\?8' >/dev/null && windows_utf8=LANG=ja_JP.UTF-8
        for locale in "$windows_utf8" LC_ALL=C; do
            for record in "$inputs"/fixture_* "$inputs"/karunemo_*; do
                add_jobs windows "$locale" "$(basename "$record")" "${windows_cases[@]}"
            done
            add_jobs windows "$locale" no_record "${without_record[@]}"
        done
    else
        echo "$0: wine is not installed; the Windows leg is skipped" >&2
    fi
fi

xargs -0 -n 1 -P "${RECORD_JOBS:-4}" bash -c 'IFS="|" read -r leg locale record words <<<"$1"
    run_case "$leg" "$locale" "$record" "$words"' _ <"$jobs"
cases=$(tr -cd '\0' <"$jobs" | wc -c)
echo "recorded $cases cases from $(ls "$inputs" | wc -l) records into $out in $SECONDS s"
