#!/usr/bin/env bash
# Renders every manual page as a Debian user's man does (man-db with groff), each in the locales it
# is read in, and lints it with mandoc: any warning fails. Checks that the FILES section names the
# record in every rendering, and that each option that karunemo-tally's --help lists is described
# in the tally's page in every language.
# Usage: manual_pages_test.sh KARUNEMO_TALLY MAN_DIRECTORY MAN MANDOC (MAN or MANDOC may be "" where
# that tool is missing)
set -euo pipefail
tally=$1
pages=$2
man=$3
mandoc=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
[[ -n $man || -n $mandoc ]] || fail "neither man nor mandoc to check the pages with"

# Where a terminal cannot show Japanese, the English pages name the record in romaji.
record_in_japanese=シールド開封結果.txt
record_in_romaji='shiirudo kaifuu kekka.txt'
english_pages=("$pages"/man6/*.6)
japanese_pages=("$pages"/ja/man6/*.6)
renderings=()
for page in "${english_pages[@]}"; do
    renderings+=("C|$page|$record_in_romaji" "C.UTF-8|$page|$record_in_japanese")
done
for page in "${japanese_pages[@]}"; do
    renderings+=("ja_JP.UTF-8|$page|$record_in_japanese")
done

if [[ -n $mandoc ]]; then
    for page in "${english_pages[@]}" "${japanese_pages[@]}"; do
        "$mandoc" -Tlint -W warning "$page" || fail "mandoc finds faults in $page"
    done
fi

for rendering in "${renderings[@]}"; do
    [[ -n $man ]] || break
    IFS='|' read -r locale page record <<<"$rendering"
    # man reads a page in a man/ja/ folder as Japanese, with more help from groff than one read
    # from anywhere else: a copy of the page stands in a folder of no language.
    cp "$page" "$work/page.6"
    LC_ALL=$locale MANWIDTH=80 "$man" --warnings -l "$work/page.6" >"$work/page.txt" \
        2>"$work/warnings.txt" ||
        fail "man -l $page ended with $? in $locale"
    if [[ -s $work/warnings.txt ]]; then
        fail "man -l $page warns in $locale:"
        cat "$work/warnings.txt" >&2
    fi
    # The first item of FILES is the record.
    files_item=$(LC_ALL=$locale awk '/^[^ ]/ { section = $0; next }
        section ~ /^(FILES|ファイル)$/ && NF { sub(/^ +/, ""); print; exit }' "$work/page.txt")
    [[ $files_item == "$record" ]] ||
        fail "in $locale, the FILES section of $page names \"$files_item\", not \"$record\""
done

# Every --word or -x in the help, wherever it stands: the options, the usage line, the examples.
# The texts around them may be in any character set; the options are ASCII.
options=$("$tally" --help | LC_ALL=C grep -oE -- '(^|[^A-Za-z0-9_-])--?[A-Za-z][A-Za-z0-9-]*' |
    LC_ALL=C sed -E 's/^[^-]*//' | sort -u)
[[ -n $options ]] || fail "no options found in $tally --help"

for page in "$pages"/man6/karunemo-tally.6 "$pages"/*/man6/karunemo-tally.6; do
    # The options a page describes are those of its list items: ".It Fl -counts" is --counts,
    # ".It Fl h , Fl -help" both -h and --help.
    described=$(LC_ALL=C grep -E '^\.It +Fl ' "$page" | LC_ALL=C grep -oE 'Fl +[^ ]+' |
        LC_ALL=C sed -E 's/^Fl +/-/' | sort -u)
    for option in $options; do
        grep -qxF -- "$option" <<<"$described" || fail "$page does not describe $option"
    done
done
# Which options go together, as each page lists them under its section on it, is what --help says
# under each option: "X、Y とは使えません。" or "X、Y のどれかと一緒に使います。".
help_rules=$(LC_ALL=C.UTF-8 "$tally" --help | LC_ALL=C.UTF-8 awk '
    /^  -/ { option = $1; sub(/,$/, "", option); pending = ""; next }
    /^[^ ]/ { option = "" }
    # A list too long for one line goes on over the next: its first lines hold names alone.
    option != "" && /^ +(--[a-z-]+、)+$/ { line = $0; sub(/^ +/, "", line); pending = pending line; next }
    option != "" && /(とは使えません。|のどれかと一緒に使います。)$/ {
        kind = /とは使えません。$/ ? "no" : "needs"
        line = $0; sub(/^ +/, "", line); sub(/ (とは使えません|のどれかと一緒に使います)。$/, "", line)
        line = pending line; pending = ""
        gsub(/、/, " ", line); print option, kind, line
        next
    }
    { pending = "" }' | sort)
for page in "$pages"/man6/karunemo-tally.6 "$pages"/*/man6/karunemo-tally.6; do
    page_rules=$(LC_ALL=C.UTF-8 awk '
        /^\.Sh / { inside = ($0 ~ /OPTIONS THAT GO TOGETHER|一緒に使えるオプション/); next }
        !inside { next }
        /^\.It Fl / { if (option != "") print option, kind, names; option = "-" $3; names = ""; next }
        /^\.El/ { if (option != "") print option, kind, names; option = ""; next }
        /^\.Fl / { names = names (names == "" ? "" : " ") "-" $2; next }
        /does not go with|とは使えません/ { kind = "no"; next }
        /goes only with one of|のどれかと一緒に使います/ { kind = "needs"; next }' "$page" | sort)
    [[ -n $page_rules ]] || fail "$page has no section on which options go together"
    diff <(echo "$help_rules") <(echo "$page_rules") >&2 ||
        fail "$page lists other pairs of options than --help (above: --help <, the page >)"
done
exit $failed
