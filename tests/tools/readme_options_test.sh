#!/usr/bin/env bash
# The README's table of karunemo-tally's options names the options that its --help lists, no more
# and no fewer: an option added to the program and not to the table fails, and so does a row for
# one the program no longer has.
# Usage: readme_options_test.sh KARUNEMO_TALLY README
set -euo pipefail
tally=$1
readme=$2

# In the help, an option's line opens with two spaces and its names ("  -h, --help", "  --run N"),
# its description two spaces or more after them.
helped=$(LANG=C.UTF-8 LC_ALL= "$tally" --help | LC_ALL=C sed -nE 's/^  (-[^ ]*( [^ -][^ ]*)?(, -[^ ]*( [^ -][^ ]*)?)*)  .*/\1/p' |
    LC_ALL=C grep -oE -- '(^|, )-[^ ,]*' | LC_ALL=C sed -E 's/^, //' | LC_ALL=C sort -u)
# In the README, the options are the code spans of the first cells of the table's rows
# ("| `--since TIME`, `--until TIME` | ..."), each its first word.
tabled=$(LC_ALL=C awk -F'|' '/^\| *`-/ { print $2 }' "$readme" | LC_ALL=C grep -oE '`-[^` ]*' |
    LC_ALL=C sed -E 's/^`//' | LC_ALL=C sort -u)

[[ -n $helped ]] || { echo "FAIL: no options found in $tally --help" >&2; exit 1; }
[[ -n $tabled ]] || { echo "FAIL: no option table found in $readme" >&2; exit 1; }
failed=0
while read -r option; do
    [[ -n $option ]] || continue
    echo "FAIL: $tally --help lists $option, the README's table does not" >&2
    failed=1
done < <(LC_ALL=C comm -23 <(echo "$helped") <(echo "$tabled"))
while read -r option; do
    [[ -n $option ]] || continue
    echo "FAIL: the README's table has $option, which $tally --help does not list" >&2
    failed=1
done < <(LC_ALL=C comm -13 <(echo "$helped") <(echo "$tabled"))
exit $failed
