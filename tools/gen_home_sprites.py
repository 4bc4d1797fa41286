#!/usr/bin/env python3
"""Writes the home screen's sprites to assets/textures/: the step dots of the five-level cycle
(done, current, still to come) and one badge per map zone: a round plate in the zone's colour
with a white picture of the place (a city skyline, a barn, a sailing boat, canyon mesas under
the sun, a snowflake).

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
ZONE_COLOURS = [(92, 118, 204), (115, 191, 89), (38, 166, 186), (222, 120, 60), (112, 180, 232)]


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


def box(x0, y0, x1, y1):
    """A rectangle from (x0, y0) to (x1, y1)."""
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    def dist(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0)
    return dist


def polygon(points):
    """A closed polygon of (x, y) corners."""
    def dist(x, y):
        d, inside = float("inf"), False
        for i, (ax, ay) in enumerate(points):
            bx, by = points[i - 1]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return dist


def capsule(ax, ay, bx, by, r):
    def dist(x, y):
        ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return dist


def darker(colour, k=0.62):
    return tuple(round(c * k) for c in colour)


def city(colour):
    towers = [box(34, 56, 54, 94), box(56, 38, 76, 94), box(78, 64, 96, 94)]
    windows = [box(x, y, x + 6, y + 7) for x in (61, 69) for y in (46, 58, 70)]
    windows += [box(x, y, x + 5, y + 6) for x in (39, 47) for y in (64, 76)]
    return [(t, WHITE) for t in towers] + [(w, colour) for w in windows]


def farm(colour):
    barn = polygon([(40, 92), (40, 60), (64, 40), (88, 60), (88, 92)])
    door = box(56, 70, 72, 92)
    return [(barn, WHITE), (door, colour), (capsule(56, 70, 72, 92, 2), WHITE), (capsule(72, 70, 56, 92, 2), WHITE),
            (box(59, 50, 69, 58), colour)]


def harbour(colour):
    hull = polygon([(32, 78), (96, 78), (86, 94), (42, 94)])
    mast = box(62, 30, 66, 78)
    sail = polygon([(60, 34), (60, 74), (36, 74)])
    jib = polygon([(68, 40), (68, 74), (90, 74)])
    return [(hull, WHITE), (mast, WHITE), (sail, WHITE), (jib, WHITE)]


def canyon(colour):
    sun = circle(84, 42, 11)
    big = polygon([(30, 96), (40, 60), (70, 60), (78, 96)])
    small = polygon([(66, 96), (74, 72), (92, 72), (100, 96)])
    return [(sun, WHITE), (big, WHITE), (box(44, 70, 66, 74), colour), (small, WHITE), (box(76, 82, 90, 85), colour)]


def snowflake(colour):
    c = 64
    shapes = []
    for k in range(6):
        a = math.pi / 3 * k
        ex, ey = c + 34 * math.cos(a), c + 34 * math.sin(a)
        shapes.append((capsule(c, c, ex, ey, 4), WHITE))
        for side in (-1, 1):
            mx, my = c + 20 * math.cos(a), c + 20 * math.sin(a)
            b = a + side * math.pi / 4
            shapes.append((capsule(mx, my, mx + 11 * math.cos(b), my + 11 * math.sin(b), 3), WHITE))
    return shapes


ZONE_PICTURES = [city, farm, harbour, canyon, snowflake]


def zone_badge(colour, picture):
    z = 128
    return draw(z, [(circle(z / 2, z / 2, 60), darker(colour)), (circle(z / 2, z / 2, 54), colour),
                    (ring(z / 2, z / 2, 49, 3), darker(colour, 0.85))] + picture(colour))


def sprites():
    s = 64
    c = s / 2
    out = {
        "StepDotDone": draw(s, [(circle(c, c, 28), GREEN), (circle(c, c, 11), WHITE)]),
        "StepDotCurrent": draw(s, [(circle(c, c, 28), ORANGE), (ring(c, c, 20, 6), WHITE)]),
        "StepDotDefault": draw(s, [(ring(c, c, 25, 6), GREY)]),
    }
    for n, (colour, picture) in enumerate(zip(ZONE_COLOURS, ZONE_PICTURES), start=1):
        out[f"Zone{n}"] = zone_badge(colour, picture)
    return out


def main():
    write_or_check({TARGET / f"{name}.png": data for name, data in sprites().items()}, "gen_home_sprites.py")


if __name__ == "__main__":
    main()
