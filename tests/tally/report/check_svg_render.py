#!/usr/bin/python3
"""Checks a picture that a renderer made of karunemo-tally's SVG.

    check_svg_render.py SVG PNG PANEL=KINDS,KINDS,... [PANEL=...]

Each PANEL=... gives the kinds the player owned after 0, 1, 2, ... packs of that panel's pack.
Checks that the header's lines are there and drawn, that every panel is there (band, expected
curve and player's steps in each curve plot, the ranges in each fairness plot of the slots judged), that the player's steps pass where those numbers put them on the
panel's own axes (read from its tick labels), and that no colour of a curve lies outside a plot
area or a key.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

import png

SVG = "{http://www.w3.org/2000/svg}"
PLAYER = (0xD6, 0x27, 0x28)
EXPECTED = (0x1F, 0x4E, 0x9C)
BAND = (0xC6, 0xDB, 0xEF)
RANGE = (0xD9, 0xD9, 0xD9)
# Renderers smooth edges: a colour within this of the one drawn is taken as drawn.
CLOSE = 24
# A marker centred on a plot's edge reaches this far past it.
MARKER_REACH = 6


def fail(message):
    print("check_svg_render: " + message, file=sys.stderr)
    sys.exit(1)


def near(colour, wanted):
    return sum((a - b) ** 2 for a, b in zip(colour, wanted)) <= CLOSE**2


def box(element):
    return tuple(float(element.get(name)) for name in ("x", "y", "width", "height"))


def inside(point, area, margin):
    x, y = point
    left, top, width, height = area
    return left - margin <= x <= left + width + margin and top - margin <= y <= top + height + margin


def axis(ticks):
    """The map from a value to a coordinate, from the first and last tick."""
    if len(ticks) < 2:
        fail("an axis has fewer than two ticks")
    (value0, at0), (value1, at1) = ticks[0], ticks[-1]
    return lambda value: at0 + (value - value0) * (at1 - at0) / (value1 - value0)


def main():
    if len(sys.argv) < 3:
        fail("usage: check_svg_render.py SVG PNG PANEL=KINDS,... ...")
    root = ElementTree.parse(sys.argv[1]).getroot()
    width, height, rows, _ = png.Reader(filename=sys.argv[2]).asRGBA8()
    pixels = [bytes(row) for row in rows]
    # The page takes the renderer's width: its size is the view box's.
    _, _, page_width, page_height = (float(v) for v in root.get("viewBox").split())
    scale = width / page_width
    if abs(height / scale - page_height) > 2:
        fail("the picture is %dx%d, the SVG's view box %gx%g" % (width, height, page_width,
                                                                 page_height))

    def colour(x, y):
        column, row = int(round(x * scale)), int(round(y * scale))
        if not (0 <= column < width and 0 <= row < height):
            return (255, 255, 255)
        at = pixels[row][column * 4:column * 4 + 3]
        return tuple(at)

    def colour_at(column, row):
        return tuple(pixels[row][column * 4:column * 4 + 3])

    def found(point, wanted, reach=3):
        x, y = point
        return any(near(colour(x + dx / scale, y + dy / scale), wanted)
                   for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))

    rects = list(root.iter(SVG + "rect"))
    curve_plots = {r.get("id")[len("curve-plot-"):]: box(r) for r in rects
                   if (r.get("id") or "").startswith("curve-plot-")}
    keys = [box(r) for r in rects if (r.get("id") or "").endswith(tuple("0123456789"))
            and "-key-" in r.get("id")]
    fairness_plots = [box(r) for r in rects if r.get("class") == "plot"]
    texts = list(root.iter(SVG + "text"))

    expected_panels = dict(argument.split("=", 1) for argument in sys.argv[3:])
    if sorted(curve_plots) != sorted(expected_panels):
        fail("curve panels %s, expected %s" % (sorted(curve_plots), sorted(expected_panels)))
    # The header: its lines as text, and ink where they stand.
    header_box = [box(r) for r in rects if r.get("id") == "header"]
    header_texts = [t for t in texts if t.get("class") == "header" and (t.text or "").strip()]
    if len(header_box) != 1 or len(header_texts) < 3:
        fail("%d header boxes and %d lines of header text" % (len(header_box), len(header_texts)))
    left, top, box_width, box_height = header_box[0]
    ink = sum(1 for j in range(int(top * scale), int((top + box_height) * scale))
              for i in range(int(left * scale), int((left + box_width) * scale), 2)
              if max(colour_at(i, j)) < 128)
    if ink < 200:
        fail("the header's box holds %d dark pixels: its text is not drawn" % ink)

    for panel, area in sorted(curve_plots.items()):
        left, top, plot_width, plot_height = area
        bottom = top + plot_height
        x_ticks = sorted((float(t.text), float(t.get("x"))) for t in texts
                         if t.get("class") == "x-tick" and bottom < float(t.get("y")) < bottom + 30)
        y_ticks = sorted((float(t.text), float(t.get("y")) - 4) for t in texts
                         if t.get("class") == "y-tick" and top - 6 <= float(t.get("y")) <= bottom + 6
                         and float(t.get("x")) < left)
        x_of, y_of = axis(x_ticks), axis(y_ticks)
        for wanted, name in ((BAND, "band"), (EXPECTED, "expected curve"), (PLAYER, "player")):
            if not any(near(colour(left + plot_width * i / 200.0, top + plot_height * j / 100.0),
                            wanted) for i in range(201) for j in range(101)):
                fail("panel %s: no %s" % (panel, name))
        kinds = [int(k) for k in expected_panels[panel].split(",")]
        for packs, owned in enumerate(kinds):
            corner = (x_of(packs), y_of(owned))
            if not found(corner, PLAYER):
                fail("panel %s: the player's steps miss %d kinds after %d packs, at %.1f,%.1f"
                     % (panel, owned, packs, corner[0], corner[1]))
            if packs + 1 < len(kinds) and not found(((x_of(packs) + x_of(packs + 1)) / 2,
                                                     y_of(owned)), PLAYER):
                fail("panel %s: the player's steps leave %d kinds between %d and %d packs"
                     % (panel, owned, packs, packs + 1))
        # Past the player's last pack the steps stop.
        past = (x_of(len(kinds) - 1) + 8 / scale + 4, y_of(kinds[-1]))
        if past[0] < left + plot_width - 4 and found(past, PLAYER, 1):
            fail("panel %s: the player's steps go on past the last pack" % panel)

    for panel in fairness_plots:
        left, top, plot_width, plot_height = panel
        if not any(near(colour(left + plot_width * i / 100.0, top + plot_height * j / 20.0), RANGE)
                   for i in range(101) for j in range(21)):
            fail("a fairness plot at y %.0f shows no ranges" % top)

    allowed = [(area, 3) for area in curve_plots.values()] + [(area, 2) for area in keys] + \
        [(area, MARKER_REACH) for area in fairness_plots]
    for wanted in (PLAYER, EXPECTED, BAND):
        # Candidates found by a pattern, at any offset, then kept at a pixel's start: far quicker
        # than looking at every pixel in Python.
        channels = b"".join(b"[" + re.escape(bytes([max(0, value - CLOSE)])) + b"-" +
                            re.escape(bytes([min(255, value + CLOSE)])) + b"]" for value in wanted)
        pattern = re.compile(b"(?=" + channels + b")", re.DOTALL)
        for row in range(height):
            for match in pattern.finditer(pixels[row]):
                column = match.start() // 4
                if match.start() % 4 != 0 or not near(colour_at(column, row), wanted):
                    continue
                point = (column / scale, row / scale)
                if not any(inside(point, area, margin) for area, margin in allowed):
                    fail("a curve's colour %s at %d,%d lies outside every plot area"
                         % (colour_at(column, row), column, row))
    print("check_svg_render: %s: %d panels as their numbers say" % (sys.argv[2], len(curve_plots)))


if __name__ == "__main__":
    main()
