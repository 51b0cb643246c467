#!/usr/bin/env python3
"""Draws the home-screen icons of the browser version at build time: one match, head up and to
the right, on the green of the easy board. Shapes are signed distance functions, so every edge is
antialiased at any size; the PNG is written with zlib alone.

usage: icons.py OUTPUT_DIR
writes icon-192.png and icon-512.png (a rounded square on transparency) and
icon-maskable-512.png (full bleed, the match inside the safe circle)."""

import math
import struct
import sys
import zlib

BOARD = (0x2F, 0x52, 0x39)
BOARD_EDGE = (0x1F, 0x3A, 0x27)
WOOD = (0xF0, 0xCD, 0x92)
WOOD_DARK = (0xC9, 0x95, 0x5A)
HEAD = (0xD2, 0x3A, 0x2A)
HEAD_DARK = (0x8F, 0x1D, 0x14)
SHADOW = (0x1A, 0x0E, 0x06)

# The match, in units of the icon's side: from its foot to the centre of its head.
FOOT = (0.27, 0.73)
HEAD_CENTRE = (0.68, 0.32)
STICK_HALF = 0.042
HEAD_RADII = (0.085, 0.062)  # along the match, across it


def rounded_box(px, py, half, radius):
    """Distance to a square of half side `half` centred on the origin, corners rounded."""
    qx, qy = abs(px) - half + radius, abs(py) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def along(px, py):
    """A point in the match's own frame: distance along it from the foot, and across it."""
    dx, dy = HEAD_CENTRE[0] - FOOT[0], HEAD_CENTRE[1] - FOOT[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    rx, ry = px - FOOT[0], py - FOOT[1]
    return rx * ux + ry * uy, -rx * uy + ry * ux, length


def stick(px, py):
    a, b, length = along(px, py)
    return max(abs(a - length / 2) - length / 2, abs(b) - STICK_HALF)


def head(px, py, shrink=0.0):
    a, b, length = along(px, py)
    ra, rb = HEAD_RADII[0] - shrink, HEAD_RADII[1] - shrink
    # An ellipse's distance, near enough for a one-pixel edge.
    k = math.hypot((a - length) / ra, b / rb)
    return (k - 1) * min(ra, rb)


def over(dst, colour, coverage):
    """Paints `colour` with `coverage` (0..1) over the straight-alpha pixel `dst`."""
    if coverage <= 0:
        return dst
    r, g, b, a = dst
    out_a = coverage + a * (1 - coverage)
    mix = [(c * coverage + d * a * (1 - coverage)) / out_a for c, d in zip(colour, (r, g, b))]
    return (*mix, out_a)


def match(c, x, y, shrink, cover):
    """The match, its shadow below it, over the pixel colour `c` at (x, y) of the match's frame."""
    s = 0.012 * shrink
    c = over(c, SHADOW, 0.35 * cover(min(stick(x - s, y - 2 * s), head(x - s, y - 2 * s)) * shrink))
    c = over(c, WOOD, cover(stick(x, y) * shrink))
    c = over(c, WOOD_DARK, cover(max(stick(x, y), -along(x, y)[1] - STICK_HALF * 0.2) * shrink))
    c = over(c, HEAD_DARK, cover(head(x, y) * shrink))
    return over(c, HEAD, cover(head(x + 0.006, y + 0.006, 0.012) * shrink))


def draw(size, maskable):
    pixel = 1.0 / size
    cover = lambda d: min(max(0.5 - d / pixel, 0.0), 1.0)  # noqa: E731
    # The maskable icon's content must sit inside the central circle of 80%: the match shrinks.
    shrink = 0.78 if maskable else 1.0
    rows = []
    for y in range(size):
        row = bytearray(b"\0")  # PNG filter: none
        for x in range(size):
            px, py = (x + 0.5) / size, (y + 0.5) / size
            mx, my = 0.5 + (px - 0.5) / shrink, 0.5 + (py - 0.5) / shrink
            if maskable:
                c = (*BOARD, 1.0)
            else:
                d = rounded_box(px - 0.5, py - 0.5, 0.5, 0.2)
                c = over((0, 0, 0, 0.0), BOARD_EDGE, cover(d))
                c = over(c, BOARD, cover(d + 0.02))
            if 0.15 < mx < 0.85 and 0.15 < my < 0.85:  # near the match
                c = match(c, mx, my, shrink, cover)
            row += bytes(round(v) for v in c[:3]) + bytes([round(c[3] * 255)])
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        with open(f"{out}/{name}", "wb") as f:
            f.write(draw(size, maskable))


if __name__ == "__main__":
    main()
