#!/usr/bin/env python3
"""Writes the game's models as binary glTF 2.0 (.glb) under assets/models/, and the small model
the engine's loader tests read (tests/engine/render/data/TwoNodes.glb).

Each model is built from simple low-poly parts, one node per part that moves on its own (the
bike's wheels and handlebar, the rider's head and limbs), with vertex colours for the paint and
small generated textures where a surface needs detail (tyre tread, the helmet visor). Files are
written byte for byte the same on every run, so --check can compare them with the committed ones.

glTF is right-handed with +Y up and models facing +Z; the engine mirrors x when it loads them.

Run it after changing a model, then tools/gen_catalog.py.
"""
import json
import math
import pathlib
import struct
import zlib
from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODELS = ROOT / "assets" / "models"
TEST_DATA = ROOT / "tests" / "engine" / "render" / "data"

FLOAT, UINT32 = 5126, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


# ---------------------------------------------------------------- PNG

def png(width, height, pixel):
    """An RGBA PNG from pixel(x, y) -> (r, g, b, a) in 0..255."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + \
        chunk(b"IEND", b"")


def tread_png():
    return png(16, 16, lambda x, y: (40, 40, 44, 255) if (x + y // 2) % 4 else (70, 70, 76, 255))


def visor_png():
    def px(x, y):
        t = y / 15
        return (int(60 + 120 * (1 - t)), int(90 + 120 * (1 - t)), int(140 + 100 * (1 - t)), 255)
    return png(16, 16, px)


def checker_png():
    return png(4, 4, lambda x, y: (255, 255, 255, 255) if (x + y) % 2 else (200, 60, 40, 255))


# ---------------------------------------------------------------- geometry

class Part:
    """Triangles of one primitive: positions, normals, uvs, colours, indices."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.col, self.idx = [], [], [], [], []

    def vertex(self, p, n, uv, c):
        self.pos.append(tuple(float(v) for v in p))
        self.nrm.append(tuple(float(v) for v in n))
        self.uv.append(tuple(float(v) for v in uv))
        self.col.append(tuple(float(v) for v in c) + ((1.0,) if len(c) == 3 else ()))
        return len(self.pos) - 1

    def triangle(self, a, b, c, outward):
        """Adds a, b, c wound so that cross(b - a, c - a) points along outward (glTF front face)."""
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        if sum(n[i] * outward[i] for i in range(3)) < 0:
            b, c = c, b
        self.idx.extend((a, b, c))

    def quad(self, corners, normal, colour, uvs=((0, 0), (1, 0), (1, 1), (0, 1))):
        i = [self.vertex(p, normal, uv, colour) for p, uv in zip(corners, uvs)]
        self.triangle(i[0], i[1], i[2], normal)
        self.triangle(i[0], i[2], i[3], normal)


def box(part, centre, size, colour):
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            a, b = [(axis + 1) % 3, (axis + 2) % 3]
            corners = []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0, 0, 0]
                p[axis] = sign
                p[a], p[b] = du, dv
                corners.append((cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz))
            part.quad(corners, n, colour)
    return part


def cylinder_x(part, centre, radius, width, colour, segments=16, cap_colour=None):
    """A cylinder lying along x (a wheel); the side's uvs wrap once around."""
    cx, cy, cz = centre
    hw = width / 2
    for s in range(segments):
        a0 = 2 * math.pi * s / segments
        a1 = 2 * math.pi * (s + 1) / segments
        mid = (a0 + a1) / 2
        n = (0, math.sin(mid), math.cos(mid))
        ring = [(cx - hw, cy + radius * math.sin(a0), cz + radius * math.cos(a0)),
                (cx + hw, cy + radius * math.sin(a0), cz + radius * math.cos(a0)),
                (cx + hw, cy + radius * math.sin(a1), cz + radius * math.cos(a1)),
                (cx - hw, cy + radius * math.sin(a1), cz + radius * math.cos(a1))]
        u0, u1 = s / segments, (s + 1) / segments
        part.quad(ring, n, colour, ((u0, 0), (u0, 1), (u1, 1), (u1, 0)))
        for side in (-1, 1):
            c = part.vertex((cx + side * hw, cy, cz), (side, 0, 0), (0.5, 0.5), cap_colour or colour)
            p0 = part.vertex((cx + side * hw, cy + radius * math.sin(a0), cz + radius * math.cos(a0)), (side, 0, 0),
                             (0.5, 0.5), cap_colour or colour)
            p1 = part.vertex((cx + side * hw, cy + radius * math.sin(a1), cz + radius * math.cos(a1)), (side, 0, 0),
                             (0.5, 0.5), cap_colour or colour)
            part.triangle(c, p0, p1, (side, 0, 0))
    return part


def sphere(part, centre, radius, colour, segments=12, rings=8, squash=(1, 1, 1)):
    cx, cy, cz = centre
    grid = []
    for r in range(rings + 1):
        phi = math.pi * r / rings
        row = []
        for s in range(segments + 1):
            theta = 2 * math.pi * s / segments
            n = (math.sin(phi) * math.sin(theta), math.cos(phi), math.sin(phi) * math.cos(theta))
            p = (cx + radius * squash[0] * n[0], cy + radius * squash[1] * n[1], cz + radius * squash[2] * n[2])
            row.append(part.vertex(p, n, (s / segments, 1 - r / rings), colour))
        grid.append(row)
    for r in range(rings):
        for s in range(segments):
            a, b, c, d = grid[r][s], grid[r][s + 1], grid[r + 1][s + 1], grid[r + 1][s]
            out = part.nrm[a]
            mid = [(part.nrm[a][i] + part.nrm[c][i]) / 2 for i in range(3)]
            out = mid if any(mid) else out
            if r != 0:
                part.triangle(a, b, c, out)
            if r != rings - 1:
                part.triangle(a, c, d, out)
    return part


# ---------------------------------------------------------------- glTF writer

class Gltf:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "moto courier tools/gen_models.py"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": []}
        self.bin = bytearray()

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin.extend(data)
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def _accessor(self, values, kind, component=FLOAT, target=ARRAY_BUFFER, bounds=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[kind]
        flat = [v for item in values for v in (item if width > 1 else (item,))]
        fmt = "<%d%s" % (len(flat), "f" if component == FLOAT else "I")
        acc = {"bufferView": self._view(struct.pack(fmt, *flat), target), "componentType": component,
               "count": len(values), "type": kind}
        if bounds:
            acc["min"] = [min(v[i] for v in values) for i in range(width)]
            acc["max"] = [max(v[i] for v in values) for i in range(width)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def texture(self, png_bytes=None, uri=None):
        """An embedded PNG (or an external file, which only the loader tests use)."""
        doc = self.doc
        doc.setdefault("images", [])
        doc.setdefault("textures", [])
        doc.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987}])
        if uri:
            doc["images"].append({"uri": uri})
        else:
            doc["images"].append({"bufferView": self._view(png_bytes), "mimeType": "image/png"})
        doc["textures"].append({"sampler": 0, "source": len(doc["images"]) - 1})
        return len(doc["textures"]) - 1

    def material(self, name, colour=(1, 1, 1, 1), texture=None):
        m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": list(colour), "metallicFactor": 0.0,
                                                     "roughnessFactor": 0.8}}
        if texture is not None:
            m["pbrMetallicRoughness"]["baseColorTexture"] = {"index": texture}
        self.doc["materials"].append(m)
        return len(self.doc["materials"]) - 1

    def mesh(self, name, primitives):
        """primitives: [(Part, material index)]."""
        prims = []
        for part, material in primitives:
            attrs = {"POSITION": self._accessor(part.pos, "VEC3", bounds=True),
                     "NORMAL": self._accessor(part.nrm, "VEC3")}
            if self.doc["materials"][material].get("pbrMetallicRoughness", {}).get("baseColorTexture"):
                attrs["TEXCOORD_0"] = self._accessor(part.uv, "VEC2")
            attrs["COLOR_0"] = self._accessor(part.col, "VEC4")
            indices = self._accessor(part.idx, "SCALAR", UINT32, ELEMENT_ARRAY_BUFFER)
            prims.append({"attributes": attrs, "indices": indices, "material": material})
        self.doc["meshes"].append({"name": name, "primitives": prims})
        return len(self.doc["meshes"]) - 1

    def node(self, name, mesh=None, parent=None, translation=None, rotation=None, scale=None):
        n = {"name": name}
        if mesh is not None:
            n["mesh"] = mesh
        if translation:
            n["translation"] = [float(v) for v in translation]
        if rotation:
            n["rotation"] = [float(v) for v in rotation]
        if scale:
            n["scale"] = [float(v) for v in scale]
        self.doc["nodes"].append(n)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def glb(self):
        while len(self.bin) % 4:
            self.bin.append(0)
        doc = dict(self.doc)
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        for key in ("images", "textures", "samplers", "materials", "meshes"):
            if key in doc and not doc[key]:
                del doc[key]
        text = json.dumps(doc, separators=(",", ":"), sort_keys=True).encode()
        text += b" " * (-len(text) % 4)
        body = struct.pack("<I", len(text)) + b"JSON" + text + struct.pack("<I", len(self.bin)) + b"BIN\x00" + \
            bytes(self.bin)
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


# ---------------------------------------------------------------- the models

RED = (0.86, 0.16, 0.14)
DARK = (0.12, 0.12, 0.14)
CHROME = (0.78, 0.8, 0.84)
SEAT = (0.2, 0.14, 0.1)
LAMP = (1.0, 0.95, 0.7)


def motorbike():
    """About 1.9 long, wheels of radius 0.34; the origin is on the ground between the wheels."""
    g = Gltf()
    paint = g.material("Paint")
    tyre = g.material("Tyre", texture=g.texture(tread_png()))
    body = Part()
    box(body, (0, 0.55, 0.05), (0.32, 0.28, 0.9), RED)          # frame and tank
    box(body, (0, 0.74, -0.3), (0.3, 0.1, 0.55), SEAT)           # seat
    box(body, (0, 0.5, -0.62), (0.2, 0.14, 0.42), RED)           # tail
    box(body, (0.2, 0.34, -0.2), (0.08, 0.08, 0.6), CHROME)      # exhaust
    box(body, (0, 0.3, -0.05), (0.26, 0.22, 0.4), DARK)          # engine
    root = g.node("Motorbike", g.mesh("Body", [(body, paint)]))

    fork = Part()
    box(fork, (0, -0.2, 0), (0.06, 0.5, 0.06), CHROME)
    box(fork, (0, 0.08, 0.02), (0.62, 0.05, 0.05), DARK)          # handlebar
    box(fork, (0, 0.0, 0.1), (0.14, 0.12, 0.06), LAMP)           # headlamp
    g.node("Handlebar", g.mesh("Fork", [(fork, paint)]), parent=root, translation=(0, 0.85, 0.6))

    for name, z in (("WheelFront", 0.68), ("WheelBack", -0.62)):
        rim = Part()
        cylinder_x(rim, (0, 0, 0), 0.2, 0.1, CHROME, segments=12)
        tread = Part()
        cylinder_x(tread, (0, 0, 0), 0.34, 0.16, (1, 1, 1), segments=20, cap_colour=(0.25, 0.25, 0.27))
        g.node(name, g.mesh(name, [(tread, tyre), (rim, paint)]), parent=root, translation=(0, 0.34, z))
    return g


SKIN = (0.96, 0.76, 0.6)
JACKET = (0.15, 0.35, 0.8)
TROUSERS = (0.18, 0.2, 0.28)
HELMET = (0.95, 0.85, 0.2)
BOOT = (0.1, 0.08, 0.07)


def limb(length, width, colour, end_colour):
    """A limb hanging down from its joint at the node's origin."""
    p = Part()
    box(p, (0, -length / 2, 0), (width, length, width), colour)
    box(p, (0, -length - 0.04, 0.02), (width * 1.05, 0.08, width * 1.3), end_colour)
    return p


def rider():
    """A seated rider about 1.5 tall standing; the origin is at the hips."""
    g = Gltf()
    cloth = g.material("Cloth")
    visor = g.material("Visor", texture=g.texture(visor_png()))
    torso = Part()
    box(torso, (0, 0.3, 0), (0.42, 0.6, 0.26), JACKET)
    box(torso, (0, 0.02, 0), (0.4, 0.12, 0.28), TROUSERS)
    root = g.node("Rider", g.mesh("Torso", [(torso, cloth)]))
    shell = Part()
    sphere(shell, (0, 0.14, 0), 0.17, HELMET, squash=(1, 1.05, 1.1))
    glass = Part()
    box(glass, (0, 0.13, 0.15), (0.24, 0.1, 0.06), (1, 1, 1))
    neck = g.node("Head", g.mesh("Helmet", [(shell, cloth), (glass, visor)]), parent=root, translation=(0, 0.62, 0))
    del neck
    for side, sx in (("Left", 1), ("Right", -1)):
        g.node("Arm" + side, g.mesh("Arm" + side, [(limb(0.52, 0.11, JACKET, SKIN), cloth)]), parent=root,
               translation=(sx * 0.27, 0.56, 0))
        g.node("Leg" + side, g.mesh("Leg" + side, [(limb(0.7, 0.14, TROUSERS, BOOT), cloth)]), parent=root,
               translation=(sx * 0.11, 0.0, 0))
    return g


# ---------------------------------------------------------------- more shapes

def hexc(h, scale=1.0):
    h = h.lstrip("#")
    return tuple(min(1.0, scale * int(h[i:i + 2], 16) / 255) for i in (0, 2, 4))


def grey(v):
    return (v, v, v)


WHITE = (1.0, 1.0, 1.0)
AXES = {"x": (1, 2, 0), "y": (0, 2, 1), "z": (0, 1, 2)}  # (first plane axis, second plane axis, extrusion axis)


def extrude(part, poly, axis, lo, hi, colour, cap_colour=None, offset=(0, 0, 0)):
    """A convex polygon (in the plane across `axis`, counter-clockwise or not) swept from lo to hi."""
    a, b, e = AXES[axis]

    def point(u, v, w):
        p = [0.0, 0.0, 0.0]
        p[a], p[b], p[e] = u, v, w
        return tuple(p[i] + offset[i] for i in range(3))

    cu = sum(u for u, _ in poly) / len(poly)
    cv = sum(v for _, v in poly) / len(poly)
    for i in range(len(poly)):
        (u0, v0), (u1, v1) = poly[i], poly[(i + 1) % len(poly)]
        nu, nv = v1 - v0, -(u1 - u0)
        mu, mv = (u0 + u1) / 2 - cu, (v0 + v1) / 2 - cv
        if nu * mu + nv * mv < 0:
            nu, nv = -nu, -nv
        length = math.hypot(nu, nv) or 1
        n = [0.0, 0.0, 0.0]
        n[a], n[b] = nu / length, nv / length
        part.quad([point(u0, v0, lo), point(u1, v1, lo), point(u1, v1, hi), point(u0, v0, hi)], n, colour)
    for w, sign in ((lo, -1), (hi, 1)):
        n = [0.0, 0.0, 0.0]
        n[e] = sign
        c = part.vertex(point(cu, cv, w), n, (0, 0), cap_colour or colour)
        ring = [part.vertex(point(u, v, w), n, (0, 0), cap_colour or colour) for u, v in poly]
        for i in range(len(ring)):
            part.triangle(c, ring[i], ring[(i + 1) % len(ring)], n)
    return part


def chamfered(hu, hv, c):
    """An octagon: the rectangle ±hu × ±hv with its corners cut by c."""
    return [(hu, hv - c), (hu - c, hv), (-hu + c, hv), (-hu, hv - c), (-hu, -hv + c), (-hu + c, -hv), (hu - c, -hv),
            (hu, -hv + c)]


def circle(r, segments, start=0.0):
    return [(r * math.cos(start + 2 * math.pi * i / segments), r * math.sin(start + 2 * math.pi * i / segments))
            for i in range(segments)]


def frustum(part, base, r0, r1, h, colour, segments=8, cap_colour=None):
    """Standing along y from base, radius r0 at the bottom and r1 at the top (a cone when r1 is 0)."""
    bx, by, bz = base
    slope = (r0 - r1) / h if h else 0
    for s in range(segments):
        t0 = 2 * math.pi * s / segments
        t1 = 2 * math.pi * (s + 1) / segments
        mid = (t0 + t1) / 2
        n = (math.cos(mid), slope, math.sin(mid))
        length = math.sqrt(sum(v * v for v in n))
        n = tuple(v / length for v in n)
        corners = [(bx + r0 * math.cos(t0), by, bz + r0 * math.sin(t0)), (bx + r0 * math.cos(t1), by, bz + r0 * math.sin(t1)),
                   (bx + r1 * math.cos(t1), by + h, bz + r1 * math.sin(t1)), (bx + r1 * math.cos(t0), by + h, bz + r1 * math.sin(t0))]
        if r1 == 0:
            i = [part.vertex(p, n, (0, 0), colour) for p in corners[:3]]
            part.triangle(i[0], i[1], i[2], n)
        else:
            part.quad(corners, n, colour)
    for y, r, sign in ((by, r0, -1), (by + h, r1, 1)):
        if r == 0:
            continue
        n = (0, sign, 0)
        c = part.vertex((bx, y, bz), n, (0, 0), cap_colour or colour)
        ring = [part.vertex((bx + r * math.cos(2 * math.pi * s / segments), y, bz + r * math.sin(2 * math.pi * s / segments)),
                            n, (0, 0), cap_colour or colour) for s in range(segments)]
        for s in range(segments):
            part.triangle(c, ring[s], ring[(s + 1) % segments], n)
    return part


def ring_y(part, y, r_in, r_out, colour, segments, sign):
    """A flat ring facing up (sign 1) or down (-1) at height y."""
    n = (0, sign, 0)
    for s in range(segments):
        t0 = 2 * math.pi * s / segments
        t1 = 2 * math.pi * (s + 1) / segments
        part.quad([(r_in * math.cos(t0), y, r_in * math.sin(t0)), (r_out * math.cos(t0), y, r_out * math.sin(t0)),
                   (r_out * math.cos(t1), y, r_out * math.sin(t1)), (r_in * math.cos(t1), y, r_in * math.sin(t1))], n, colour)


def placed(part, build, translate=(0, 0, 0), yaw=0.0, pitch=0.0, roll=0.0):
    """Builds into a fresh part, turns it (roll about z, then pitch about x, then yaw about y, in
    degrees) and moves it, then adds it to part."""
    tmp = build(Part())
    cr, sr = math.cos(math.radians(roll)), math.sin(math.radians(roll))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

    def turn(v):
        x, y, z = v
        x, y = x * cr - y * sr, x * sr + y * cr
        y, z = y * cp - z * sp, y * sp + z * cp
        x, z = x * cy + z * sy, -x * sy + z * cy
        return x, y, z

    base = len(part.pos)
    for p, n, uv, c in zip(tmp.pos, tmp.nrm, tmp.uv, tmp.col):
        q = turn(p)
        part.vertex((q[0] + translate[0], q[1] + translate[1], q[2] + translate[2]), turn(n), uv, c)
    part.idx.extend(i + base for i in tmp.idx)
    return part


def sectored_sphere(part, centre, radius, colours, segments=12, rings=8):
    """A sphere whose longitude sectors take the colours in turn (a beach ball)."""
    cx, cy, cz = centre
    for r in range(rings):
        for s in range(segments):
            colour = colours[(s * len(colours)) // segments]
            quad = []
            for rr, ss in ((r, s), (r, s + 1), (r + 1, s + 1), (r + 1, s)):
                phi = math.pi * rr / rings
                theta = 2 * math.pi * ss / segments
                n = (math.sin(phi) * math.sin(theta), math.cos(phi), math.sin(phi) * math.cos(theta))
                quad.append(part.vertex((cx + radius * n[0], cy + radius * n[1], cz + radius * n[2]), n, (0, 0), colour))
            phi = math.pi * (r + 0.5) / rings
            theta = 2 * math.pi * (s + 0.5) / segments
            out = (math.sin(phi) * math.sin(theta), math.cos(phi), math.sin(phi) * math.cos(theta))
            if r != 0:
                part.triangle(quad[0], quad[1], quad[2], out)
            if r != rings - 1:
                part.triangle(quad[0], quad[2], quad[3], out)
    return part


def one_mesh(name, build):
    """A model of one node and one primitive: every part shares the vertex-coloured material, so
    the model draws in a single call."""
    g = Gltf()
    m = g.material("Paint")
    part = build(Part())
    g.node(name, g.mesh(name, [(part, m)]))
    return g


# ---------------------------------------------------------------- parts that fill a primitive's box
#
# These stand where a template's box, sphere or cylinder stood: each fills the unit box centred on
# its origin (a cylinder's axis along y), so the template sets the model's scale to the shape's
# size and keeps the pose its animator and colliders expect. Surfaces meant to take the
# template's colour are white; details are darker, so the tint keeps them apart.

def crate_part(p):
    box(p, (0, 0, 0), (0.98, 0.98, 0.98), WHITE)
    tape = (0.72, 0.58, 0.42)
    box(p, (0, 0.495, 0), (1.0, 0.02, 0.22), tape)
    for sx in (-1, 1):
        box(p, (sx * 0.495, 0.3, 0), (0.02, 0.4, 0.22), tape)
    box(p, (0, 0.1, 0.495), (0.36, 0.24, 0.02), (0.95, 0.95, 0.92))
    box(p, (0, 0.13, 0.5), (0.26, 0.03, 0.01), grey(0.35))
    box(p, (0, 0.06, 0.5), (0.2, 0.03, 0.01), grey(0.35))
    edge = (0.8, 0.78, 0.74)
    for a in (-1, 1):
        for b in (-1, 1):
            box(p, (a * 0.49, b * 0.49, 0), (0.04, 0.04, 0.99), edge)
            box(p, (a * 0.49, 0, b * 0.49), (0.04, 0.99, 0.04), edge)
            box(p, (0, a * 0.49, b * 0.49), (0.99, 0.04, 0.04), edge)
    return p


def wheel_part(p):
    segments = 16
    for s in range(segments):
        t0 = 2 * math.pi * s / segments
        t1 = 2 * math.pi * (s + 1) / segments
        mid = (t0 + t1) / 2
        shade = (0.11, 0.11, 0.12) if s % 2 else (0.2, 0.2, 0.22)
        p.quad([(0.5 * math.cos(t0), -0.5, 0.5 * math.sin(t0)), (0.5 * math.cos(t1), -0.5, 0.5 * math.sin(t1)),
                (0.5 * math.cos(t1), 0.5, 0.5 * math.sin(t1)), (0.5 * math.cos(t0), 0.5, 0.5 * math.sin(t0))],
               (math.cos(mid), 0, math.sin(mid)), shade)
    for sign in (-1, 1):
        ring_y(p, sign * 0.5, 0.33, 0.5, (0.14, 0.14, 0.15), segments, sign)
        ring_y(p, sign * 0.5, 0.0, 0.33, (0.75, 0.77, 0.8), segments, sign)
        for k in range(5):
            placed(p, lambda q: box(q, (0.17, 0, 0), (0.32, 0.03, 0.06), (0.3, 0.3, 0.33)),
                   translate=(0, sign * 0.515, 0), yaw=72 * k)
        box(p, (0, sign * 0.52, 0), (0.12, 0.03, 0.12), (0.85, 0.2, 0.15))
    return p


def moto_body_part(p):
    box(p, (0, -0.3, 0.05), (0.45, 0.25, 0.95), WHITE)                 # frame
    extrude(p, chamfered(0.45, 0.22, 0.12), "z", -0.5, 0.05, WHITE, offset=(0, 0.25, 0))  # tank
    box(p, (0, 0.2, 0.3), (0.8, 0.32, 0.4), WHITE)                      # side panels
    box(p, (0, -0.12, -0.02), (0.62, 0.5, 0.42), (0.26, 0.26, 0.28))   # engine
    for k in range(3):
        box(p, (0, -0.02 - 0.12 * k, -0.02), (0.66, 0.04, 0.44), (0.5, 0.5, 0.52))  # cooling fins
    extrude(p, circle(0.07, 8), "z", -0.1, 0.5, (0.78, 0.8, 0.84), offset=(0.4, -0.3, 0))  # exhaust
    box(p, (0, 0.43, -0.25), (0.2, 0.04, 0.3), (0.85, 0.85, 0.85))     # tank cap stripe
    return p


def seat_part(p):
    extrude(p, chamfered(0.5, 0.5, 0.25), "z", -0.5, 0.5, WHITE)
    box(p, (0, 0.48, 0), (0.9, 0.06, 0.06), grey(0.6))
    return p


def headlight_part(p):
    sphere(p, (0, 0, -0.05), 0.45, (1.0, 0.97, 0.75), segments=10, rings=6)
    frustum(p, (0, 0, 0), 0.5, 0.5, 0.5, (0.7, 0.72, 0.76), segments=10)
    return p


def fairing_part(p):
    box(p, (0, -0.25, 0), (1.0, 0.5, 1.0), WHITE)
    box(p, (0, 0.22, 0), (0.9, 0.46, 0.6), (0.55, 0.7, 0.85))
    return p


def tank_part(p):
    sphere(p, (0, 0, 0), 0.5, WHITE, segments=10, rings=6)
    box(p, (0, 0.46, 0), (0.22, 0.08, 0.22), (0.75, 0.77, 0.8))
    return p


def rack_part(p):
    for s in (-1, 1):
        box(p, (s * 0.46, 0, 0), (0.08, 1.0, 1.0), WHITE)
        box(p, (0, 0, s * 0.46), (1.0, 1.0, 0.08), WHITE)
    for k in range(-1, 2):
        box(p, (k * 0.3, 0, 0), (0.06, 0.8, 1.0), grey(0.4))
    return p


def torso_part(p):
    extrude(p, chamfered(0.5, 0.5, 0.18), "y", -0.5, 0.42, WHITE)
    extrude(p, chamfered(0.42, 0.42, 0.14), "y", 0.42, 0.5, grey(0.85))   # shoulders and collar
    box(p, (0, -0.42, 0), (1.0, 0.12, 1.0), grey(0.28))                    # belt
    box(p, (0, -0.42, 0.5), (0.16, 0.1, 0.02), (0.9, 0.8, 0.4))            # buckle
    box(p, (0, 0.05, 0.5), (0.04, 0.85, 0.02), grey(0.55))                 # zip
    for sx in (-1, 1):
        box(p, (sx * 0.25, -0.15, 0.5), (0.22, 0.14, 0.02), grey(0.7))     # pockets
    return p


def head_part(p, hair=False):
    sphere(p, (0, 0, 0), 0.48, WHITE, segments=10, rings=7)
    for sx in (-1, 1):
        box(p, (sx * 0.16, 0.06, 0.44), (0.1, 0.12, 0.06), grey(0.1))      # eyes
        box(p, (sx * 0.47, 0.0, 0.0), (0.06, 0.16, 0.12), grey(0.9))       # ears
    box(p, (0, -0.06, 0.48), (0.1, 0.12, 0.06), grey(0.88))                # nose
    box(p, (0, -0.22, 0.42), (0.2, 0.04, 0.04), (0.6, 0.3, 0.3))           # mouth
    if hair:
        sphere(p, (0, 0.14, -0.04), 0.5, (0.28, 0.18, 0.1), segments=10, rings=5, squash=(1.02, 0.75, 1.02))
    return p


def hair_part(p):
    sphere(p, (0, 0, 0), 0.5, WHITE, segments=10, rings=5)
    box(p, (0, -0.2, 0.38), (0.7, 0.2, 0.16), grey(0.8))                   # fringe
    return p


def limb_part(p):
    extrude(p, chamfered(0.5, 0.5, 0.2), "y", -0.38, 0.5, WHITE)
    extrude(p, chamfered(0.46, 0.46, 0.18), "y", -0.5, -0.38, grey(0.72))  # cuff
    return p


def leg_part(p):
    extrude(p, chamfered(0.5, 0.5, 0.2), "y", -0.32, 0.5, WHITE)
    box(p, (0, -0.41, 0.06), (1.0, 0.18, 1.0), grey(0.16))                 # boot
    box(p, (0, -0.49, 0.06), (1.0, 0.02, 1.0), grey(0.05))                 # sole
    return p


def hand_part(p):
    sphere(p, (0, 0, 0), 0.5, WHITE, segments=8, rings=5, squash=(1, 0.9, 1))
    return p


def helmet_part(p):
    sphere(p, (0, 0.02, 0), 0.48, WHITE, segments=12, rings=8)
    box(p, (0, -0.02, -0.36), (0.72, 0.3, 0.22), (0.12, 0.16, 0.24))       # visor (riders face -z)
    box(p, (0, -0.02, -0.475), (0.6, 0.22, 0.02), (0.3, 0.45, 0.6))        # its shine
    box(p, (0, 0.3, 0), (0.12, 0.36, 0.86), grey(0.75))                    # stripe
    box(p, (0, -0.42, 0), (0.7, 0.12, 0.7), grey(0.2))                     # rim
    return p


def animal_body_part(p):
    extrude(p, chamfered(0.5, 0.5, 0.18), "z", -0.48, 0.5, WHITE)
    box(p, (0, -0.46, 0.0), (0.7, 0.08, 0.6), grey(0.85))                  # belly
    box(p, (0, 0.25, -0.49), (0.08, 0.4, 0.04), grey(0.6))                 # tail
    box(p, (0, 0.04, -0.5), (0.12, 0.1, 0.02), grey(0.6))
    return p


def animal_head_part(p):
    extrude(p, chamfered(0.42, 0.42, 0.12), "z", -0.5, 0.4, WHITE)
    for sx in (-1, 1):
        placed(p, lambda q: box(q, (0, 0, 0), (0.28, 0.1, 0.18), grey(0.8)), translate=(sx * 0.45, 0.32, -0.1),
               roll=sx * 25)
    box(p, (0, 0.44, -0.1), (0.5, 0.06, 0.12), grey(0.9))                  # forelock
    return p


def hoof_part(p):
    box(p, (0, 0.1, 0), (1.0, 0.8, 1.0), WHITE)
    box(p, (0, -0.4, 0), (1.04, 0.2, 1.04), grey(0.15))
    return p


def house_part(p):
    """A house whose door side (the road side) is glTF +x, i.e. the engine's -x."""
    box(p, (0, -0.12, 0), (0.96, 0.76, 0.96), WHITE)                      # walls
    box(p, (0, -0.47, 0), (1.0, 0.06, 1.0), grey(0.45))                    # footing
    roof = (0.72, 0.3, 0.24)
    extrude(p, [(-0.56, 0.23), (0.56, 0.23), (0, 0.5)], "z", -0.54, 0.54, roof, cap_colour=grey(0.92))
    box(p, (-0.2, 0.42, 0.25), (0.1, 0.2, 0.1), (0.55, 0.3, 0.25))         # chimney
    glass = (0.55, 0.75, 0.95)
    for z in (-0.3, 0.3):
        box(p, (0.49, 0.0, z), (0.02, 0.26, 0.2), grey(0.95))
        box(p, (0.5, 0.0, z), (0.02, 0.2, 0.14), glass)
        box(p, (0.51, 0.0, z), (0.01, 0.2, 0.02), grey(0.95))
    for sz in (-1, 1):
        for x in (-0.22, 0.22):
            box(p, (x, 0.0, sz * 0.49), (0.2, 0.26, 0.02), grey(0.95))
            box(p, (x, 0.0, sz * 0.5), (0.14, 0.2, 0.02), glass)
    return p


def door_part(p):
    """Its face looks along glTF +x (the road); untinted wood."""
    wood = (0.45, 0.28, 0.16)
    box(p, (0, 0, 0), (0.8, 1.0, 0.8), wood)
    box(p, (0.2, 0, 0.45), (0.8, 1.0, 0.1), grey(0.95))
    box(p, (0.2, 0, -0.45), (0.8, 1.0, 0.1), grey(0.95))
    box(p, (0.2, 0.48, 0), (0.8, 0.06, 1.0), grey(0.95))
    box(p, (0.42, 0.28, 0), (0.2, 0.24, 0.5), (0.6, 0.8, 0.95))            # window
    for y in (-0.1, -0.32):
        box(p, (0.42, y, 0), (0.2, 0.16, 0.56), (0.38, 0.22, 0.12))        # panels
    box(p, (0.48, -0.02, -0.28), (0.2, 0.06, 0.08), (0.95, 0.8, 0.3))      # knob
    return p


def car_body_part(p):
    """Nose along glTF -x (the engine's +x)."""
    box(p, (0, 0.1, 0), (1.0, 0.8, 0.96), WHITE)
    box(p, (0, -0.38, 0), (0.98, 0.24, 1.0), grey(0.2))                    # skirt
    box(p, (-0.5, 0.0, 0), (0.02, 0.3, 0.5), grey(0.15))                   # grille
    box(p, (-0.505, -0.3, 0), (0.03, 0.16, 1.0), grey(0.6))                # bumpers
    box(p, (0.505, -0.3, 0), (0.03, 0.16, 1.0), grey(0.6))
    for sz in (-1, 1):
        box(p, (0.5, 0.2, sz * 0.36), (0.02, 0.18, 0.16), (1.0, 0.25, 0.2))  # tail lights
        for x in (-0.32, 0.32):
            box(p, (x, -0.25, sz * 0.49), (0.24, 0.5, 0.04), grey(0.1))   # wheel arches
        box(p, (0.0, 0.1, sz * 0.485), (0.01, 0.6, 0.01), grey(0.4))       # door line
        box(p, (0.08, 0.25, sz * 0.49), (0.06, 0.03, 0.02), grey(0.7))     # handle
    return p


def car_cabin_part(p):
    box(p, (0, 0, 0), (0.95, 0.92, 0.95), (0.55, 0.75, 0.9))
    post = grey(0.93)
    for sx in (-1, 1):
        for sz in (-1, 1):
            box(p, (sx * 0.48, 0, sz * 0.48), (0.06, 0.94, 0.06), post)
        box(p, (0, 0, sx * 0.48), (0.06, 0.94, 0.06), post)
    box(p, (0, -0.47, 0), (1.0, 0.06, 1.0), post)
    return p


def train_part(p, windows, loco):
    """A locomotive or a carriage, its front at glTF -x."""
    box(p, (0, 0.05, 0), (1.0, 0.82, 0.94), WHITE)
    box(p, (0, 0.48, 0), (0.98, 0.06, 0.9), grey(0.7))                     # roof
    box(p, (0, -0.42, 0), (0.98, 0.16, 0.84), grey(0.18))                  # underframe
    for x in (-0.32, 0.32):
        box(p, (x, -0.46, 0), (0.26, 0.1, 0.96), grey(0.1))                # bogies
    box(p, (0, -0.16, 0), (1.01, 0.07, 0.95), (1.0, 0.9, 0.35))            # stripe
    glass = (0.7, 0.85, 0.98)
    step = 0.8 / windows
    for k in range(windows):
        x = -0.4 + step * (k + 0.5)
        for sz in (-1, 1):
            box(p, (x, 0.16, sz * 0.47), (step * 0.6, 0.22, 0.02), glass)
    if loco:
        for sz in (-1, 1):
            box(p, (-0.5, 0.2, sz * 0.22), (0.02, 0.22, 0.3), glass)
        box(p, (-0.505, -0.28, 0), (0.02, 0.14, 0.6), (0.95, 0.8, 0.2))    # buffer beam
    else:
        for sx in (-1, 1):
            box(p, (sx * 0.5, -0.02, 0), (0.02, 0.55, 0.3), grey(0.35))    # gangway doors
    return p


def beach_ball_part(p):
    colours = [hexc("#F44336"), WHITE, hexc("#FFEB3B"), hexc("#2196F3"), WHITE, hexc("#4CAF50")]
    sectored_sphere(p, (0, 0, 0), 0.5, colours, segments=12, rings=8)
    box(p, (0, 0.49, 0), (0.14, 0.04, 0.14), WHITE)
    return p


def wrecking_ball_part(p):
    sphere(p, (0, 0, 0), 0.48, (0.22, 0.24, 0.27), segments=12, rings=8)
    frustum(p, (0, -0.06, 0), 0.49, 0.49, 0.12, (1.0, 0.8, 0.1), segments=12)
    frustum(p, (0, 0.4, 0), 0.16, 0.12, 0.1, grey(0.4), segments=8)
    return p


def deck_part(p):
    """Boards across the width (x), along the length (z), on two stringers."""
    boards = 10
    for k in range(boards):
        z = -0.5 + (k + 0.5) / boards
        box(p, (0, 0.25, z), (1.0, 0.5, 0.9 / boards), WHITE if k % 2 else grey(0.86))
    for sx in (-1, 1):
        box(p, (sx * 0.36, -0.25, 0), (0.1, 0.5, 1.0), grey(0.5))
    return p


def plank_part(p):
    box(p, (0, 0, 0), (1.0, 1.0, 0.92), WHITE)
    for z in (-0.25, 0.1):
        box(p, (0, 0.5, z), (0.94, 0.02, 0.03), grey(0.7))                 # grain
    for sx in (-1, 1):
        for z in (-0.25, 0.25):
            box(p, (sx * 0.44, 0.51, z), (0.03, 0.02, 0.06), grey(0.2))   # nails
    return p


def pipe_part(p):
    frustum(p, (0, -0.5, 0), 0.4, 0.4, 1.0, WHITE, segments=10)
    for y in (-0.5, -0.05, 0.4):
        frustum(p, (0, y, 0), 0.5, 0.5, 0.1, grey(0.7), segments=10)
    return p


def bill_part(p):
    box(p, (0, 0, 0), (1.0, 0.9, 1.0), grey(0.9))
    box(p, (0, 0.47, 0), (0.96, 0.06, 0.92), WHITE)
    box(p, (0, 0.5, 0), (0.7, 0.02, 0.66), grey(0.8))
    box(p, (0, 0.51, 0), (0.2, 0.02, 0.4), grey(0.62))                    # the portrait
    return p


def bill_stack_part(p):
    for k in range(5):
        box(p, (0, -0.4 + 0.2 * k, 0), (1.0, 0.19, 1.0), hexc("#43A047") if k % 2 else hexc("#66BB6A"))
    box(p, (0, 0, 0), (0.3, 1.02, 1.02), (0.97, 0.93, 0.6))                # paper band
    return p


# ---------------------------------------------------------------- roadside props
#
# Props stand on the ground at their origin, their front (a lamp's arm, a fence's face) along +z,
# which the road dresser turns toward the road.

BARK = (0.42, 0.28, 0.16)


def trunk(p, h, r=0.14):
    frustum(p, (0, 0, 0), r, r * 0.75, h, BARK, segments=6)


def tree_city(p):
    trunk(p, 1.7)
    sphere(p, (0, 2.3, 0), 0.95, (0.3, 0.58, 0.25), segments=8, rings=6)
    sphere(p, (0.35, 2.9, 0.1), 0.6, (0.42, 0.7, 0.3), segments=8, rings=5)
    sphere(p, (-0.4, 2.7, -0.2), 0.55, (0.36, 0.64, 0.27), segments=8, rings=5)
    return p


def tree_farm(p):
    trunk(p, 1.4, 0.17)
    sphere(p, (0, 2.2, 0), 1.15, (0.4, 0.64, 0.2), segments=9, rings=6, squash=(1, 0.85, 1))
    for k in range(7):
        t = 2 * math.pi * k / 7
        sphere(p, (1.0 * math.cos(t), 2.0 + 0.35 * math.sin(3 * t), 1.0 * math.sin(t)), 0.13, (0.85, 0.15, 0.12),
               segments=5, rings=3)
    return p


def tree_harbor(p):
    x = 0.0
    for k in range(5):
        frustum(p, (x, 0.8 * k, 0), 0.16 - 0.015 * k, 0.15 - 0.015 * k, 0.82, (0.62, 0.48, 0.3) if k % 2 else (0.52, 0.4, 0.25),
                segments=6)
        x += 0.09 * k
    top = (x, 4.0, 0)
    for k in range(7):
        placed(p, lambda q: box(q, (0.9, 0, 0), (1.8, 0.06, 0.4), (0.25, 0.6 + 0.04 * (k % 2), 0.22)),
               translate=top, yaw=360 * k / 7, roll=-25)
    sphere(p, top, 0.25, (0.45, 0.35, 0.2), segments=6, rings=4)
    return p


def tree_canyon(p):
    green = (0.36, 0.56, 0.3)
    frustum(p, (0, 0, 0), 0.26, 0.24, 2.3, green, segments=8)
    sphere(p, (0, 2.3, 0), 0.24, green, segments=8, rings=4)
    for sx, y, h in ((1, 0.9, 0.8), (-1, 1.3, 0.6)):
        extrude(p, circle(0.13, 6), "x", min(0, sx * 0.55), max(0, sx * 0.55), green, offset=(0, y, 0))
        frustum(p, (sx * 0.55, y - 0.1, 0), 0.13, 0.12, h, green, segments=6)
        sphere(p, (sx * 0.55, y - 0.1 + h, 0), 0.12, green, segments=6, rings=3)
    for k in range(4):
        box(p, (0, 0.5 + 0.5 * k, 0.25), (0.04, 0.3, 0.02), (0.25, 0.42, 0.22))  # ribs
    return p


def tree_snow(p):
    trunk(p, 0.6, 0.16)
    green, snow = (0.14, 0.38, 0.25), (0.94, 0.96, 1.0)
    for k, (y, r, h) in enumerate(((0.5, 1.2, 1.4), (1.3, 0.95, 1.25), (2.0, 0.7, 1.2))):
        frustum(p, (0, y, 0), r, 0.0, h, green, segments=8)
        frustum(p, (0, y + h * 0.55, 0), r * 0.46, 0.0, h * 0.45 + 0.02, snow, segments=8)
    return p


def fence_city(p):
    dark = (0.16, 0.24, 0.2)
    for z in (-1.5, 0, 1.5):
        box(p, (0, 0.55, z), (0.1, 1.1, 0.1), dark)
        sphere(p, (0, 1.13, z), 0.07, (0.8, 0.7, 0.3), segments=6, rings=3)
    for y in (0.2, 0.95):
        box(p, (0, y, 0), (0.05, 0.05, 3.0), dark)
    for k in range(12):
        box(p, (0, 0.57, -1.375 + 0.25 * k), (0.03, 0.75, 0.03), dark)
    return p


def fence_farm(p):
    wood = (0.9, 0.88, 0.82)
    for z in (-1.5, 0, 1.5):
        box(p, (0, 0.55, z), (0.12, 1.1, 0.12), wood)
        frustum(p, (0, 1.1, z), 0.08, 0.0, 0.1, wood, segments=4)
    for y in (0.45, 0.85):
        box(p, (0, y, 0), (0.05, 0.12, 3.1), wood)
    return p


def fence_harbor(p):
    for z in (-1.5, 1.5):
        frustum(p, (0, 0, z), 0.2, 0.18, 0.7, grey(0.15), segments=8)
        frustum(p, (0, 0.7, z), 0.24, 0.24, 0.08, grey(0.2), segments=8)
    rope = (0.8, 0.7, 0.5)
    for k, (z0, z1, y0, y1) in enumerate(((-1.5, -0.5, 0.6, 0.42), (-0.5, 0.5, 0.42, 0.42), (0.5, 1.5, 0.42, 0.6))):
        pitch = math.degrees(math.atan2(y1 - y0, z1 - z0))
        placed(p, lambda q: box(q, (0, 0, 0), (0.06, 0.06, math.hypot(z1 - z0, y1 - y0) + 0.04), rope),
               translate=(0, (y0 + y1) / 2, (z0 + z1) / 2), pitch=-pitch)
    box(p, (0.3, 0.25, 0.3), (0.5, 0.5, 0.5), (0.6, 0.42, 0.25))           # a crate left on the quay
    box(p, (0.3, 0.25, 0.3), (0.52, 0.08, 0.52), (0.45, 0.3, 0.18))
    return p


def fence_canyon(p):
    rocks = [(-1.2, 0.5, 0.7, (0.72, 0.45, 0.3)), (-0.45, 0.38, 0.6, (0.8, 0.55, 0.36)), (0.3, 0.55, 0.75, (0.66, 0.4, 0.27)),
             (1.1, 0.42, 0.65, (0.76, 0.5, 0.32))]
    for k, (z, h, w, c) in enumerate(rocks):
        placed(p, lambda q: extrude(q, chamfered(w / 2, w / 2.4, w / 6), "y", 0, h, c, cap_colour=tuple(v * 1.1 for v in c)),
               translate=(0, 0, z), yaw=17 * k)
    return p


def fence_snow(p):
    for z in (-1.5, 1.5):
        box(p, (0, 0.55, z), (0.1, 1.1, 0.1), grey(0.3))
    box(p, (0, 0.3, 0), (0.04, 0.06, 3.0), grey(0.3))
    box(p, (0, 0.85, 0), (0.04, 0.06, 3.0), grey(0.3))
    for k in range(12):
        box(p, (0.03, 0.55, -1.375 + 0.25 * k), (0.03, 0.9, 0.14), (0.85, 0.15, 0.12) if k % 2 else (0.96, 0.96, 0.96))
    box(p, (0, 0.05, 0), (0.6, 0.1, 3.2), (0.94, 0.96, 1.0))               # drift
    return p


def lamp(p, pole, height, head, light, arm=True, cap=None):
    frustum(p, (0, 0, 0), 0.16, 0.16, 0.25, pole, segments=8)
    frustum(p, (0, 0.25, 0), 0.08, 0.06, height, pole, segments=8)
    if arm:
        box(p, (0, height, 0.45), (0.06, 0.06, 0.9), pole)
        box(p, (0, height - 0.05, 0.85), (0.28, 0.14, 0.42), head)
        box(p, (0, height - 0.13, 0.85), (0.2, 0.04, 0.3), light)
    else:
        sphere(p, (0, height + 0.4, 0), 0.25, light, segments=8, rings=5)
        frustum(p, (0, height + 0.1, 0), 0.12, 0.1, 0.12, head, segments=8)
    if cap:
        box(p, (0, height + 0.05, 0.6), (0.12, 0.04, 0.8), cap)
    return p


LIGHT = (1.0, 0.95, 0.7)
LAMPS = {
    "City": lambda p: lamp(p, grey(0.4), 3.8, grey(0.3), LIGHT),
    "Farm": lambda p: lamp(p, (0.45, 0.3, 0.18), 3.0, (0.2, 0.2, 0.2), (1.0, 0.85, 0.4)),
    "Harbor": lambda p: lamp(p, (0.12, 0.16, 0.22), 3.2, (0.12, 0.16, 0.22), LIGHT, arm=False),
    "Canyon": lambda p: lamp(p, (0.5, 0.34, 0.2), 2.4, (0.25, 0.18, 0.1), (1.0, 0.7, 0.3), arm=False),
    "Snow": lambda p: lamp(p, grey(0.3), 3.5, grey(0.25), LIGHT, cap=(0.95, 0.97, 1.0)),
}
TREES = {"City": tree_city, "Farm": tree_farm, "Harbor": tree_harbor, "Canyon": tree_canyon, "Snow": tree_snow}
FENCES = {"City": fence_city, "Farm": fence_farm, "Harbor": fence_harbor, "Canyon": fence_canyon, "Snow": fence_snow}

# name: the part built into the unit box.
PARTS = {
    "Crate": crate_part, "Wheel": wheel_part, "MotoBody": moto_body_part, "MotoSeat": seat_part,
    "MotoLamp": headlight_part, "MotoFairing": fairing_part, "MotoTank": tank_part, "MotoRack": rack_part,
    "Torso": torso_part, "Head": head_part, "HeadWithHair": lambda p: head_part(p, hair=True), "Hair": hair_part,
    "Limb": limb_part, "Leg": leg_part, "Hand": hand_part, "Helmet": helmet_part,
    "AnimalBody": animal_body_part, "AnimalHead": animal_head_part, "Hoof": hoof_part,
    "House": house_part, "Door": door_part, "CarBody": car_body_part, "CarCabin": car_cabin_part,
    "Locomotive": lambda p: train_part(p, 3, True), "Carriage": lambda p: train_part(p, 5, False),
    "BeachBall": beach_ball_part, "WreckingBall": wrecking_ball_part, "Deck": deck_part, "Plank": plank_part,
    "Pipe": pipe_part, "Bill": bill_part, "BillStack": bill_stack_part,
}
for zone in TREES:
    PARTS["Tree_" + zone] = TREES[zone]
    PARTS["Fence_" + zone] = FENCES[zone]
    PARTS["Lamp_" + zone] = LAMPS[zone]


def two_nodes():
    """The loader tests' model: a unit box at the root and a half-size box one unit along +x and
    half a unit up under it, a 4 x 4 texture on the child and a vertex colour per face."""
    g = Gltf()
    plain = g.material("Plain", (1, 1, 1, 1))
    checker = g.material("Checker", (1, 1, 1, 1), g.texture(checker_png()))
    root = g.node("Root", g.mesh("Root", [(box(Part(), (0, 0, 0), (1, 1, 1), (1, 0, 0)), plain)]))
    g.node("Child", g.mesh("Child", [(box(Part(), (0, 0, 0), (0.5, 0.5, 0.5), (0, 1, 0)), checker)]), parent=root,
           translation=(1, 0.5, 0))
    return g


OUTPUTS = {
    MODELS / "Motorbike.glb": motorbike,
    MODELS / "Rider.glb": rider,
    TEST_DATA / "TwoNodes.glb": two_nodes,
}
for _name, _build in PARTS.items():
    OUTPUTS[MODELS / (_name + ".glb")] = (lambda n, b: lambda: one_mesh(n, b))(_name, _build)


def main():
    write_or_check({path: build().glb() for path, build in OUTPUTS.items()}, "gen_models.py")


if __name__ == "__main__":
    main()
