#!/usr/bin/env bash
# Renders karunemo-tally's SVG of a record with librsvg's rsvg-convert and with headless chromium,
# and checks each picture with check_svg_render.py: the panels there, the player's steps where
# their numbers say, nothing outside a plot area.
# Usage: svg_render_test.sh TALLY RECORD [TALLY_OPTION ...] -- PANEL=KINDS,... ...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tally=$1
record=$2
shift 2
options=()
while [[ $1 != -- ]]; do
    options+=("$1")
    shift
done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's own python3, which is where Debian's python3-png is.
python=/usr/bin/python3

"$tally" "${options[@]}" --svg "$work/collection.svg" "$record"
size=$(sed -n 's/^<svg .* viewBox="0 0 \([0-9]*\)\.0 \([0-9]*\)\.0".*/\1,\2/p' "$work/collection.svg")
[[ -n $size ]] || { echo "FAIL: no view box in the SVG" >&2; exit 1; }

rsvg-convert --format png --output "$work/rsvg.png" "$work/collection.svg"
"$python" "$here/check_svg_render.py" "$work/collection.svg" "$work/rsvg.png" "$@"

# A machine with no network and no desktop: nothing that reaches out, a profile of its own, and
# no sandbox only where it cannot be had, as root.
chromium_options=(--headless --disable-gpu --disable-background-networking
    --disable-component-update --no-first-run --disable-sync --hide-scrollbars
    --force-device-scale-factor=1 --user-data-dir="$work/profile")
[[ $(id -u) == 0 ]] && chromium_options+=(--no-sandbox)
# Bounded, so that a browser that waits for something it cannot have fails the test instead.
timeout 120 chromium "${chromium_options[@]}" --window-size="$size" --screenshot="$work/chromium.png" \
    "file://$work/collection.svg" > "$work/chromium.log" 2>&1 ||
    { cat "$work/chromium.log" >&2; echo "FAIL: chromium did not render the SVG" >&2; exit 1; }
"$python" "$here/check_svg_render.py" "$work/collection.svg" "$work/chromium.png" "$@"
