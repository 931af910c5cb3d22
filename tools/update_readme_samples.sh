#!/usr/bin/env bash
# Rewrites the sample outputs in README.md from karunemo-tally's outputs on the README's own record,
# tests/fixtures/readme_record.cp932.txt, so that a change to an output is one command away from a
# README that shows it. With --check it writes nothing and fails where the README differs; the
# tests run it so.
#
# Usage: tools/update_readme_samples.sh [--check] BUILD_DIR   (BUILD_DIR holds karunemo-tally)
#
# A sample is an indented block that opens with "    $ karunemo-tally OPTIONS": the lines below it
# are what those options write, run in a folder holding the record as シールド開封結果.txt. A line
# "    …" in a sample stands for the lines the README leaves out: the lines above it are the
# output's first lines and those below it its last ones, and a rewrite keeps as many of each.
#
# The record is two runs that karunemo wrote under faketime, the first of packs 3, 3 and 4 at
# 2026-12-17 21:30:00, 21:31:10 and 21:33:05, the second of packs 2, 3 and 4 at 2026-12-18
# 14:00:00, 14:01:54 and 14:04:48 (+09:00). The outputs are taken with the record modified at
# 2026-12-18 14:07:14 +09:00, after its last pack as karunemo's own end would leave it, TZ=JST-9
# and the UTF-8 of LANG=C.UTF-8, so that they are the same on every machine.
set -euo pipefail
check=false
if [[ ${1-} == --check ]]; then
    check=true
    shift
fi
if [[ $# != 1 ]]; then
    echo "Usage: $0 [--check] BUILD_DIR" >&2
    exit 2
fi
tally=$(cd "$1" && pwd)/karunemo-tally
root=$(cd "$(dirname "$0")/.." && pwd)
readme=$root/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

record_folder=$work/record
mkdir "$record_folder"
cp "$root/tests/fixtures/readme_record.cp932.txt" "$record_folder/シールド開封結果.txt"
touch -d '2026-12-18 14:07:14 +09:00' "$record_folder/シールド開封結果.txt"

sample_prompt='    $ karunemo-tally '
cut_line='    …'
mapfile -t lines <"$readme"
rewritten=()
i=0
while ((i < ${#lines[@]})); do
    line=${lines[i]}
    rewritten+=("$line")
    ((i += 1))
    [[ $line == "$sample_prompt"* ]] || continue

    # The sample runs to the first line that is neither indented nor blank; blank lines before
    # that line are the README's, not the sample's.
    end=$i
    while ((end < ${#lines[@]})) && [[ -z ${lines[end]} || ${lines[end]} == '    '* ]]; do
        ((end += 1))
    done
    while ((end > i)) && [[ -z ${lines[end - 1]} ]]; do
        ((end -= 1))
    done
    # Without a cut the sample is the whole output.
    shown_first=-1
    shown_last=0
    for ((j = i; j < end; j++)); do
        if [[ ${lines[j]} == "$cut_line" ]]; then
            shown_first=$((j - i))
            shown_last=$((end - j - 1))
        fi
    done

    read -ra options <<<"${line#"$sample_prompt"}"
    status=0
    output=$(cd "$record_folder" && env -u LC_ALL -u LANGUAGE -u COLUMNS TZ=JST-9 LANG=C.UTF-8 \
        "$tally" "${options[@]}" </dev/null) || status=$?
    if ((status > 1)); then
        echo "karunemo-tally ${options[*]} ended with $status" >&2
        exit 1
    fi
    mapfile -t output_lines <<<"$output"
    if ((shown_first < 0 || shown_first + shown_last >= ${#output_lines[@]})); then
        sample=("${output_lines[@]}")
    else
        sample=("${output_lines[@]:0:shown_first}" "…")
        ((shown_last == 0)) || sample+=("${output_lines[@]: -shown_last}")
    fi
    for sample_line in "${sample[@]}"; do
        rewritten+=("${sample_line:+    $sample_line}")
    done
    i=$end
done

printf '%s\n' "${rewritten[@]}" >"$work/README.md"
if $check; then
    if ! diff -u "$readme" "$work/README.md" >&2; then
        echo "README.md's samples are not what karunemo-tally writes now;" \
            "run tools/update_readme_samples.sh BUILD_DIR to rewrite them." >&2
        exit 1
    fi
elif ! cmp -s "$readme" "$work/README.md"; then
    cp "$work/README.md" "$readme"
    echo "Rewrote the samples in $readme."
fi
