#!/usr/bin/python3
"""Checks how chromium laid karunemo-tally's SVG out in a page as wide as a phone.

    check_svg_layout.py DOM WIDTH

DOM is chromium's --dump-dom of the page that svg_layout_probe.html closes: the boxes it measured.
Checks that the picture's curve plots stand one under another at the same left, and every plot
inside WIDTH, and that each line of the header is at least 11 px high, in its font's size and in
its box.
"""
import html
import json
import re
import sys

SMALLEST_HEADER = 11


def fail(message):
    print("check_svg_layout: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        fail("usage: check_svg_layout.py DOM WIDTH")
    with open(sys.argv[1], encoding="utf-8") as dom:
        found = re.search(r'<pre id="layout">(.*?)</pre>', dom.read(), re.DOTALL)
    if not found:
        fail("the page's measures are missing: its script did not run")
    layout = json.loads(html.unescape(found.group(1)))
    width = float(sys.argv[2])
    if len(layout["header"]) < 3:
        fail("%d lines of header" % len(layout["header"]))
    for left, top, _, height, size in layout["header"]:
        if size < SMALLEST_HEADER or height < SMALLEST_HEADER:
            fail("a header line at %.0f,%.0f is %.1f px in size, %.1f px high" % (left, top, size,
                                                                                 height))
    curves = layout["curves"]
    if not curves:
        fail("no curve plot")
    for (left, top, _, _, _), (next_left, next_top, _, _, _) in zip(curves, curves[1:]):
        if abs(left - next_left) > 0.5 or next_top <= top:
            fail("curve plots at %.0f,%.0f and %.0f,%.0f are not one under the other"
                 % (left, top, next_left, next_top))
    for left, top, box_width, _, _ in curves + layout["fairness"]:
        if left < 0 or left + box_width > width + 0.5:
            fail("a plot at %.0f,%.0f, %.0f wide, runs past the page's %.0f px"
                 % (left, top, box_width, width))
    print("check_svg_layout: %d curve plots in one column, the header at least %.1f px"
          % (len(curves), min(size for *_, size in layout["header"])))


if __name__ == "__main__":
    main()
