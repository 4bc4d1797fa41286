#!/usr/bin/env python3
"""Writes the home screen's sprites to assets/textures/: the step dots of the five-level cycle
(done, current, still to come) and one badge per map zone (its colour, one pip per zone number).

The PNGs are drawn here in code so that they are reproducible: same script, same bytes. Run it
after changing a sprite, then tools/gen_catalog.py; --check compares the committed files with
what it would write.
"""
import math
import pathlib
import struct
import zlib
from generated_files import write_or_check

TARGET = pathlib.Path(__file__).resolve().parent.parent / "assets" / "textures"

GREEN = (92, 199, 64)
ORANGE = (247, 153, 26)
GREY = (140, 148, 168)
WHITE = (255, 255, 255)
ZONE_COLOURS = [(77, 179, 230), (115, 191, 89), (230, 179, 77), (191, 115, 217), (230, 115, 102)]


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def coverage(d):
    """How much of a pixel lies inside a shape whose edge is d pixels away (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def over(dst, colour, alpha):
    """colour with alpha painted over dst (both straight-alpha RGBA, alpha 0..1)."""
    r, g, b, a = dst
    a0 = a / 255
    a1 = alpha + a0 * (1 - alpha)
    if a1 <= 0:
        return (0, 0, 0, 0)
    mix = [round((c * alpha + d * a0 * (1 - alpha)) / a1) for c, d in zip(colour, (r, g, b))]
    return (*mix, round(a1 * 255))


def draw(size, shapes):
    """shapes: (signed distance function of x, y, colour), painted in order."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px = (0, 0, 0, 0)
            cx, cy = x + 0.5, y + 0.5
            for dist, colour in shapes:
                a = coverage(dist(cx, cy))
                if a > 0:
                    px = over(px, colour, a)
            row.append(px)
        rows.append(row)
    return png(size, size, rows)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded_square(size, inset, radius):
    lo, hi = inset + radius, size - inset - radius
    def dist(x, y):
        dx = max(lo - x, 0, x - hi)
        dy = max(lo - y, 0, y - hi)
        return math.hypot(dx, dy) - radius
    return dist


def sprites():
    s = 64
    c = s / 2
    out = {
        "StepDotDone": draw(s, [(circle(c, c, 28), GREEN), (circle(c, c, 11), WHITE)]),
        "StepDotCurrent": draw(s, [(circle(c, c, 28), ORANGE), (ring(c, c, 20, 6), WHITE)]),
        "StepDotDefault": draw(s, [(ring(c, c, 25, 6), GREY)]),
    }
    z = 128
    for n, colour in enumerate(ZONE_COLOURS, start=1):
        shapes = [(rounded_square(z, 4, 22), colour)]
        # One pip per zone number, on a row across the badge.
        spacing = 22
        first = z / 2 - spacing * (n - 1) / 2
        shapes += [(circle(first + spacing * i, z / 2, 8), WHITE) for i in range(n)]
        out[f"Zone{n}"] = draw(z, shapes)
    return out


def main():
    write_or_check({TARGET / f"{name}.png": data for name, data in sprites().items()}, "gen_home_sprites.py")


if __name__ == "__main__":
    main()
