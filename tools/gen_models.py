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
import sys
import zlib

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
                     "NORMAL": self._accessor(part.nrm, "VEC3"),
                     "TEXCOORD_0": self._accessor(part.uv, "VEC2"),
                     "COLOR_0": self._accessor(part.col, "VEC4")}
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


def main():
    check = "--check" in sys.argv
    stale = []
    for path, build in OUTPUTS.items():
        data = build().glb()
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path.relative_to(ROOT)))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if stale:
        sys.exit("out of date (run tools/gen_models.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
