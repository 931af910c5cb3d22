# What the package tests share, sourced by each: a temporary folder removed at the end, the way a
# test fails, and the checks of a session's record and its tally that both packages must pass.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Makes the package of GENERATOR from the build's CPack configuration, in $work/out.
make_package() {
    local generator=$1 build=$2
    "$cpack" -G "$generator" --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
}

# One pack opened: a start marker, five cards and an end marker, each line ended by CR LF.
check_record_of_one_pack() {
    local record=$1 lines crlf_lines
    [[ -f $record ]] || fail "the session wrote no record"
    lines=$(tr -cd '\n' <"$record" | wc -c)
    crlf_lines=$(grep -c $'\r$' "$record" || true)
    [[ $lines == 9 && $crlf_lines == 9 ]] ||
        fail "the record has $lines lines, $crlf_lines with CR LF; expected 9"
}

# The copies column of karunemo-tally's CSV (on standard input), added up.
copies_in_csv() {
    awk -F, 'NR > 1 { sum += $(NF - 1) } END { print sum }'
}

