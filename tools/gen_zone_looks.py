#!/usr/bin/env python3
"""Writes the look of each zone: the road and ground textures (assets/textures/Road*.png,
Ground*.png), the booster, delivery and finish pads' textures (Pad*.png) and the zone table assets/config/ZoneEnvironment.json (which textures, how they
tile, the sky, fog and sunlight of each zone).

Textures are painted here from seeded value noise and a few shapes, in plain Python: a road
texture runs across the road in u (0 at the left edge, 1 at the right) and along it in v, so it
tiles along the route; a ground texture tiles both ways. The output is deterministic; run it
after changing this file, then tools/gen_catalog.py. `--check` fails when the committed files
differ from what it would write.
"""
import json
import math
import pathlib
import random
import struct
import zlib
from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"
SIZE = 256


# ---- painting -------------------------------------------------------------------------------------

def png(pixels, w, h):
    """RGB rows to PNG bytes (no filter, fixed compression: the same input gives the same file)."""
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Noise:
    """Tileable value noise: a lattice of random values wrapped at `cells`, smoothly blended."""

    def __init__(self, seed, cells):
        rnd = random.Random(seed)
        self.cells = cells
        self.v = [[rnd.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        x, y = u * self.cells, v * self.cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        c = self.cells
        a = self.v[y0 % c][x0 % c]
        b = self.v[y0 % c][(x0 + 1) % c]
        d = self.v[(y0 + 1) % c][x0 % c]
        e = self.v[(y0 + 1) % c][(x0 + 1) % c]
        return (a + (b - a) * sx) * (1 - sy) + (d + (e - d) * sx) * sy


def fractal(seed, octaves=(4, 8, 16, 32), gains=(0.5, 0.25, 0.15, 0.1)):
    layers = [Noise("%s/%d" % (seed, c), c) for c in octaves]
    total = sum(gains)

    def f(u, v):
        return sum(g * n.at(u, v) for g, n in zip(gains, layers)) / total
    return f


def hexrgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return [a[i] + (b[i] - a[i]) * t for i in range(3)]


def paint(fn):
    """Calls fn(u, v, x, y) -> rgb (0..255 floats) for every pixel."""
    px = []
    for y in range(SIZE):
        v = y / SIZE
        for x in range(SIZE):
            c = fn(x / SIZE, v, x, y)
            px.extend(max(0, min(255, int(round(k)))) for k in c)
    return png(px, SIZE, SIZE)


def band(u, centre, half, soft=0.004):
    """1 inside [centre - half, centre + half] with soft edges, 0 outside."""
    d = abs(u - centre) - half
    return max(0.0, min(1.0, 0.5 - d / soft))


# ---- the textures ---------------------------------------------------------------------------------

def road_city():
    grit = fractal("asphalt", (8, 32, 64, 128), (0.3, 0.3, 0.25, 0.15))
    stain = fractal("asphalt stains", (4, 8), (0.6, 0.4))
    dark, light = hexrgb("#3A3D42"), hexrgb("#5A5E64")

    def f(u, v, x, y):
        c = mix(dark, light, grit(u, v) * 1.3 - 0.15)
        c = mix(c, hexrgb("#2E3034"), (stain(u, v) - 0.55) * 2.0)
        kerb = max(band(u, 0.015, 0.015, 0.002), band(u, 0.985, 0.015, 0.002))
        edge = max(band(u, 0.06, 0.012), band(u, 0.94, 0.012))
        dash = band(u, 0.5, 0.014) * (1.0 if (v % 0.5) < 0.28 else 0.0)
        c = mix(c, hexrgb("#F2F2EE"), edge * 0.92)
        c = mix(c, hexrgb("#F6C531"), dash * 0.95)
        return mix(c, hexrgb("#B8BCC2"), kerb)
    return paint(f)


def ground_city():
    # Pavement: square slabs with dark joints, each slab its own shade.
    slab = Noise("slabs", 4)
    grit = fractal("pavement grit", (16, 64), (0.5, 0.5))

    def f(u, v, x, y):
        cu, cv = (u * 4) % 1.0, (v * 4) % 1.0
        joint = 1.0 if min(cu, cv, 1 - cu, 1 - cv) < 0.025 else 0.0
        shade = slab.v[int(v * 4) % 4][int(u * 4) % 4]
        c = mix(hexrgb("#7F8388"), hexrgb("#A3A39E"), shade * 0.7 + grit(u, v) * 0.5 - 0.2)
        return mix(c, hexrgb("#55585C"), joint)
    return paint(f)


def road_farm():
    dirt = fractal("farm track", (8, 16, 64, 128), (0.35, 0.3, 0.2, 0.15))

    def f(u, v, x, y):
        c = mix(hexrgb("#8A6440"), hexrgb("#B08A5E"), dirt(u, v) * 1.4 - 0.2)
        # Two wheel ruts, and grass creeping in at the edges and along the middle.
        rut = max(band(u, 0.3, 0.07, 0.06), band(u, 0.7, 0.07, 0.06))
        c = mix(c, hexrgb("#6E4E31"), rut * 0.55)
        grass = max(1 - u / 0.07, 1 - (1 - u) / 0.07, band(u, 0.5, 0.03, 0.05) * 0.6)
        return mix(c, hexrgb("#6E9A3A"), grass * (0.6 + 0.4 * dirt(v, u)))
    return paint(f)


def ground_farm():
    # Crop rows across the field, greens alternating, with soil showing between them.
    leaf = fractal("crops", (8, 32, 64), (0.4, 0.35, 0.25))

    def f(u, v, x, y):
        row = (v * 8) % 1.0
        soil = band(row, 0.5, 0.08, 0.1)
        strip = int(v * 8) % 2
        c = mix(hexrgb("#6FA53A" if strip else "#7DB042"), hexrgb("#9CC255"), leaf(u, v) * 1.2 - 0.2)
        return mix(c, hexrgb("#7A5A36"), soil * 0.5)
    return paint(f)


def road_harbor():
    # Dock planks laid across the way, each board its own tone, with dark gaps and nail heads.
    grain = fractal("plank grain", (4, 64), (0.5, 0.5))
    board_tone = Noise("boards", 16)

    def f(u, v, x, y):
        board = int(v * 16)
        fv = (v * 16) % 1.0
        tone = board_tone.v[board % 16][0]
        g = grain(u * 0.25 + tone, v)
        c = mix(hexrgb("#7B5A3C"), hexrgb("#A88058"), tone * 0.7 + g * 0.6 - 0.2)
        c = mix(c, hexrgb("#5E422A"), (math.sin(u * 60 + tone * 10) * 0.5 + 0.5) * 0.15)
        gap = 1.0 if fv < 0.07 else 0.0
        nail = 1.0 if (abs(u - 0.1) < 0.012 or abs(u - 0.9) < 0.012) and 0.3 < fv < 0.42 else 0.0
        c = mix(c, hexrgb("#2F241A"), gap)
        return mix(c, hexrgb("#3A3A3A"), nail)
    return paint(f)


def ground_harbor():
    # Water: deep blue, lighter wave crests from two noises.
    wave = fractal("waves", (4, 8, 16), (0.5, 0.3, 0.2))
    ripple = fractal("ripples", (16, 32), (0.6, 0.4))

    def f(u, v, x, y):
        w = wave(u, v)
        crest = max(0.0, math.sin((v + w * 0.6) * math.pi * 16)) ** 8
        c = mix(hexrgb("#1B5E87"), hexrgb("#2A86B0"), w * 1.3 - 0.2)
        c = mix(c, hexrgb("#7FC6E0"), crest * 0.45 * ripple(u, v))
        return c
    return paint(f)


def road_canyon():
    dirt = fractal("canyon road", (8, 32, 64, 128), (0.35, 0.3, 0.2, 0.15))
    stones = fractal("pebbles", (64, 128), (0.5, 0.5))

    def f(u, v, x, y):
        c = mix(hexrgb("#9C5B34"), hexrgb("#C07A48"), dirt(u, v) * 1.4 - 0.2)
        c = mix(c, hexrgb("#E0B080"), max(0.0, stones(u, v) - 0.68) * 4)
        edge = max(1 - u / 0.05, 1 - (1 - u) / 0.05)
        return mix(c, hexrgb("#7A4426"), max(0.0, edge) * 0.6)
    return paint(f)


def ground_canyon():
    # Sand with wind ripples and patches of darker rock.
    sand = fractal("sand", (8, 32, 64), (0.4, 0.35, 0.25))
    rock = fractal("rock", (4, 8, 16), (0.5, 0.3, 0.2))

    def f(u, v, x, y):
        ripple = math.sin((v * 24 + sand(u, v) * 3) * math.pi * 2) * 0.5 + 0.5
        c = mix(hexrgb("#D9A566"), hexrgb("#EBC185"), sand(u, v) * 1.2 - 0.1 + ripple * 0.15)
        r = rock(u, v)
        return mix(c, mix(hexrgb("#A4623A"), hexrgb("#8A4E2C"), sand(v, u)), (r - 0.58) * 6)
    return paint(f)


def road_snow():
    # Packed snow with two darker tyre tracks and a little blue in the shade.
    pack = fractal("packed snow", (8, 32, 64, 128), (0.35, 0.3, 0.2, 0.15))

    def f(u, v, x, y):
        c = mix(hexrgb("#9DAEC0"), hexrgb("#C3D0DD"), pack(u, v) * 1.3 - 0.15)
        track = max(band(u, 0.32, 0.06, 0.05), band(u, 0.68, 0.06, 0.05))
        c = mix(c, hexrgb("#74869C"), track * 0.6)
        bank = max(1 - u / 0.06, 1 - (1 - u) / 0.06)
        return mix(c, hexrgb("#F4F8FC"), max(0.0, bank))
    return paint(f)


def ground_snow():
    drift = fractal("snow drift", (4, 8, 32, 64), (0.4, 0.3, 0.2, 0.1))

    def f(u, v, x, y):
        d = drift(u, v)
        c = mix(hexrgb("#D4DEE9"), hexrgb("#F7FAFD"), d * 1.3 - 0.1)
        return c
    return paint(f)


def pad_booster():
    # Forward chevrons on a glowing cyan pad: read as "speed this way" from any height.
    glow = fractal("booster glow", (4, 16), (0.6, 0.4))

    def f(u, v, x, y):
        c = mix(hexrgb("#0097A7"), hexrgb("#26E6FF"), glow(u, v) * 0.5 + 0.35)
        # The pad's top face runs along the road in u.
        row = (u * 3) % 1.0
        tip = 0.45 + abs(v - 0.5) * 0.9  # the point towards -u, the way the rider rides
        chevron = band(row - tip, 0.0, 0.09, 0.03) * band(v, 0.5, 0.36, 0.03)
        rim = max(1 - min(u, 1 - u) / 0.05, 1 - min(v, 1 - v) / 0.05, 0)
        c = mix(c, hexrgb("#FFFFFF"), chevron * 0.95)
        return mix(c, hexrgb("#006978"), rim * 0.8)
    return paint(f)


def pad_delivery():
    # A drop zone: teal with a dashed white frame and faint hatching inside.
    def f(u, v, x, y):
        c = hexrgb("#26A69A")
        hatch = band(((u + v) * 6) % 1.0, 0.5, 0.12, 0.05)
        c = mix(c, hexrgb("#4DD0C4"), hatch * 0.5)
        edge = min(u, 1 - u, v, 1 - v)
        along = u if min(v, 1 - v) < min(u, 1 - u) else v
        dash = 1.0 if (along * 8) % 1.0 < 0.6 else 0.0
        frame = band(edge, 0.06, 0.03, 0.01) * dash
        return mix(c, hexrgb("#FFFFFF"), frame)
    return paint(f)


def pad_finish():
    # The finish line's chequer: 4 x 4 squares, tiled by the renderer's texture scale.
    def f(u, v, x, y):
        dark = (int(u * 4) + int(v * 4)) % 2
        return hexrgb("#212121") if dark else hexrgb("#F5F5F5")
    return paint(f)


TEXTURES = {
    "PadBooster": pad_booster, "PadDelivery": pad_delivery, "PadFinish": pad_finish,
    "RoadCity": road_city, "GroundCity": ground_city,
    "RoadFarm": road_farm, "GroundFarm": ground_farm,
    "RoadHarbor": road_harbor, "GroundHarbor": ground_harbor,
    "RoadCanyon": road_canyon, "GroundCanyon": ground_canyon,
    "RoadSnow": road_snow, "GroundSnow": ground_snow,
}


# ---- the zone table -------------------------------------------------------------------------------

def look(theme, road_width, ground_tile, sky, fog, light):
    return {
        "road": {"texture": "Road" + theme, "width": road_width, "tileLength": road_width, "height": 0.012},
        "ground": {"texture": "Ground" + theme, "tile": ground_tile, "color": "#FFFFFF"},
        "sky": {"zenith": sky[0], "horizon": sky[1], "ground": sky[2]},
        "fog": {"color": sky[1], "start": fog[0], "end": fog[1]},
        "light": light,
    }


def sun(euler, colour, intensity, ambient, shadow_strength):
    return {"euler": euler, "color": colour, "intensity": intensity, "ambient": ambient,
            "shadowStrength": shadow_strength, "shadowDistance": 40}


ZONES = {
    # City streets: a clear noon sky, neutral light, crisp shadows.
    "Zone1": look("City", 5.0, 8.0, ("#3F7FD8", "#CFE3F5", "#8A9099"), (60, 170),
                  sun([55, -35, 0], "#FFF6E8", 0.85, "#6A7282", 0.6)),
    # Farm fields: warm late-morning sun, hazy horizon.
    "Zone2": look("Farm", 5.0, 14.0, ("#5A9AE0", "#E8EFD8", "#9AA778"), (55, 160),
                  sun([45, 30, 0], "#FFEBC8", 1.05, "#7E8A70", 0.55)),
    # Harbour: sea air, blue-grey haze, cool light.
    "Zone3": look("Harbor", 5.0, 12.0, ("#4D86C2", "#D5E2EA", "#5F8FA8"), (50, 150),
                  sun([50, -20, 0], "#F4F6FF", 0.95, "#6F8799", 0.5)),
    # Canyon rock: low hot sun, orange dusty horizon, deep shadows.
    "Zone4": look("Canyon", 5.0, 10.0, ("#3E78C4", "#F1D2A4", "#B7814F"), (55, 165),
                  sun([35, 40, 0], "#FFD9A8", 1.1, "#8C6E5A", 0.65)),
    # Snow: white ground under a pale sky; the sun is softer so the snow does not burn out.
    "Zone5": look("Snow", 5.0, 9.0, ("#6D98C8", "#E3ECF4", "#C9D5E0"), (45, 140),
                  sun([40, -30, 0], "#E8F0FF", 0.72, "#8A98AC", 0.45)),
}


def build():
    files = {}
    for name, fn in TEXTURES.items():
        files["textures/%s.png" % name] = fn()
    files["config/ZoneEnvironment.json"] = (json.dumps(ZONES, indent=1) + "\n").encode("utf-8")
    return files


def main():
    write_or_check({ROOT / p: data for p, data in build().items()}, "gen_zone_looks.py")


if __name__ == "__main__":
    main()
