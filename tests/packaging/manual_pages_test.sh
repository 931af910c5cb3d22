#!/usr/bin/env bash
# Renders every manual page with warnings treated as errors, and checks that each option that
# karunemo-tally's --help lists is described in the tally's page in every language.
# Usage: manual_pages_test.sh KARUNEMO_TALLY MAN_DIRECTORY
set -euo pipefail
tally=$1
pages=$2
failed=0

for page in "$pages"/man6/*.6 "$pages"/*/man6/*.6; do
    if command -v mandoc >/dev/null; then
        mandoc -Tlint -W warning "$page" || { echo "FAIL: $page has warnings" >&2; failed=1; }
    else
        groff -ww -z -K utf8 -mandoc "$page" || { echo "FAIL: $page has warnings" >&2; failed=1; }
    fi
done

# Every --word or -x in the help, wherever it stands: the options, the usage line, the examples.
# The texts around them may be in any character set; the options are ASCII.
options=$("$tally" --help | LC_ALL=C grep -oE -- '(^|[^A-Za-z0-9_-])--?[A-Za-z][A-Za-z0-9-]*' |
    LC_ALL=C sed -E 's/^[^-]*//' | sort -u)
if [[ -z $options ]]; then
    echo "FAIL: no options found in $tally --help" >&2
    exit 1
fi

for page in "$pages"/man6/karunemo-tally.6 "$pages"/*/man6/karunemo-tally.6; do
    # The options a page describes are those of its list items: ".It Fl -counts" is --counts,
    # ".It Fl h , Fl -help" both -h and --help.
    described=$(LC_ALL=C grep -E '^\.It +Fl ' "$page" | LC_ALL=C grep -oE 'Fl +[^ ]+' |
        LC_ALL=C sed -E 's/^Fl +/-/' | sort -u)
    for option in $options; do
        if ! grep -qxF -- "$option" <<<"$described"; then
            echo "FAIL: $page does not describe $option" >&2
            failed=1
        fi
    done
done
exit $failed
