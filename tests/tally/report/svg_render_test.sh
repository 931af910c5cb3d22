#!/usr/bin/env bash
# Renders karunemo-tally's SVG of a record with librsvg's rsvg-convert and with headless chromium,
# and checks each picture with check_svg_render.py: the header drawn, the panels there, the
# player's steps where their numbers say, nothing outside a plot area. Then lays the picture out
# in chromium 360 px wide, as on a phone, and checks with check_svg_layout.py that its panels
# stand in one column inside that width and that its header is at least 11 px high. Without
# chromium, the rsvg-convert check alone runs and the test is skipped (status 77).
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

# The record beside the picture, written after its packs, so that it is dated the same way on any
# day.
cp "$record" "$work/record.txt"
touch -d '2030-06-01 12:00:00 +0900' "$work/record.txt"
TZ=JST-9 "$tally" "${options[@]}" --svg "$work/collection.svg" "$work/record.txt"
size=$(sed -n 's/^<svg .* viewBox="0 0 \([0-9]*\)\.0 \([0-9]*\)\.0".*/\1,\2/p' "$work/collection.svg")
[[ -n $size ]] || { echo "FAIL: no view box in the SVG" >&2; exit 1; }

rsvg-convert --format png --output "$work/rsvg.png" "$work/collection.svg"
"$python" "$here/check_svg_render.py" "$work/collection.svg" "$work/rsvg.png" "$@"

if ! command -v chromium >/dev/null; then
    echo "SKIP: chromium is not installed (tools/install_test_needs.sh installs it): rendered by" \
        "rsvg-convert only" >&2
    exit 77
fi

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

# On a phone's 360 px: the picture inline in a column as wide, measured by the page's own script
# once it is laid out. Headless chromium makes no window narrower than 500 px, so the column, not
# the window, is 360 px.
{
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><style>body { margin: 0 }</style></head>'
    echo '<body><div id="phone" style="width: 360px">'
    sed 1d "$work/collection.svg"
    echo '</div>'
    cat "$here/svg_layout_probe.html"
} > "$work/phone.html"
timeout 120 chromium "${chromium_options[@]}" --window-size=360,800 --dump-dom \
    "file://$work/phone.html" > "$work/phone.dom" 2> "$work/chromium.log" ||
    { cat "$work/chromium.log" >&2; echo "FAIL: chromium did not lay out the page" >&2; exit 1; }
"$python" "$here/check_svg_layout.py" "$work/phone.dom" 360
