#!/usr/bin/env python3
"""Writes assets/textures/UiAtlas.png: the UI's icons and its nine-sliced frames in one texture,
and the few icons code picks by texture key as textures of their own (tools/ui_icons.py SINGLES).

The icons are Noto Emoji pictures (Apache 2.0, licence in assets/textures/UiAtlas.LICENSE.txt)
taken from the npm package @iconify-json/noto, each with a dark rim so a white icon still reads
over the snow. The frames (rounded, shaded buttons and panels) are drawn here in light greys, so
one frame serves every colour through the image's tint. Where each picture sits is
tools/ui_icons.py.

The atlas is one SVG document rasterised by Debian's rsvg-convert (librsvg2-bin). Neither the
package nor the program is needed to build or test the game: the PNG is committed. To rebuild:

    npm install --no-save --prefix build/icons @iconify-json/noto@1.2.9
    python3 tools/gen_ui_atlas.py [--icons build/icons/node_modules/@iconify-json/noto/icons.json]
    python3 tools/gen_catalog.py
"""
import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

import ui_icons as L

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "assets" / "textures" / "UiAtlas.png"
DEFAULT_ICONS = ROOT / "build" / "icons" / "node_modules" / "@iconify-json" / "noto" / "icons.json"
SIZE = L.CELL - 2 * L.PAD  # the drawn square of each cell
RIM = 4                   # the dark rim around each icon, in atlas pixels
RIM_COLOUR = "#141a2b"


def icon_body(icons, name):
    """The SVG body of a set icon and its view box size, following aliases."""
    seen = set()
    flip = False
    while name in icons["aliases"]:
        if name in seen:
            sys.exit(f"icon alias loop at {name}")
        seen.add(name)
        alias = icons["aliases"][name]
        flip ^= bool(alias.get("hFlip"))
        name = alias["parent"]
    if name not in icons["icons"]:
        sys.exit(f"the icon set has no icon {name}")
    icon = icons["icons"][name]
    w = icon.get("width", icons.get("width", 16))
    h = icon.get("height", icons.get("height", 16))
    body = icon["body"]
    if flip ^ bool(icon.get("hFlip")):
        body = f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'
    return body, w, h


def place_icon(x, y, body, w, h):
    inner = SIZE - 2 * RIM
    return (f'<g filter="url(#rim)"><svg x="{x + L.PAD + RIM}" y="{y + L.PAD + RIM}" width="{inner}" height="{inner}" '
            f'viewBox="0 0 {w} {h}">{body}</svg></g>')


def rounded(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" {extra}/>'


def drawn(name, x, y):
    """The pictures drawn here; frames in greys so the tint gives them their colour."""
    x0, y0, s = x + L.PAD, y + L.PAD, SIZE
    if name == "Badge":
        c = s / 2
        return (f'<circle cx="{x0 + c}" cy="{y0 + c}" r="{c - 2}" fill="{RIM_COLOUR}"/>'
                f'<circle cx="{x0 + c}" cy="{y0 + c}" r="{c - 8}" fill="url(#badge)"/>'
                + rounded(x0 + c - 8, y0 + 24, 16, 44, 8, "#ffffff")
                + f'<circle cx="{x0 + c}" cy="{y0 + 84}" r="9" fill="#ffffff"/>')
    if name == "StepDot":
        c = s / 2
        return (f'<circle cx="{x0 + c}" cy="{y0 + c}" r="{c - 2}" fill="#6a6a6a"/>'
                f'<circle cx="{x0 + c}" cy="{y0 + c}" r="{c - 10}" fill="url(#shade)"/>')
    if name == "Ring":
        c = s / 2
        return f'<circle cx="{x0 + c}" cy="{y0 + c}" r="{c - 10}" fill="none" stroke="#ffffff" stroke-width="16"/>'
    if name == "Button":
        # A raised key: a darker lip under a shaded face with a light top edge.
        r = 34
        return (rounded(x0, y0 + 8, s, s - 8, r, "#7a7a7a")
                + rounded(x0, y0, s, s - 12, r, "url(#face)")
                + rounded(x0 + 10, y0 + 6, s - 20, 20, 10, "#ffffff", 'fill-opacity="0.45"'))
    if name == "Panel":
        r = 30
        return (rounded(x0, y0, s, s, r, "#8c8c8c")
                + rounded(x0 + 4, y0 + 4, s - 8, s - 8, r - 4, "url(#panel)"))
    if name == "Pill":
        r = s / 2
        return (rounded(x0, y0, s, s, r, "#8c8c8c")
                + rounded(x0 + 4, y0 + 4, s - 8, s - 8, r - 4, "url(#panel)"))
    if name == "Card":
        r = 26
        return (rounded(x0, y0, s, s, r, "#a8a8a8")
                + rounded(x0 + 5, y0 + 5, s - 10, s - 10, r - 5, "url(#card)")
                + rounded(x0 + 12, y0 + 10, s - 24, 14, 7, "#ffffff", 'fill-opacity="0.35"'))
    if name == "Bar":
        r = 16
        return rounded(x0, y0, s, s, r, "#9a9a9a") + rounded(x0 + 3, y0 + 3, s - 6, s - 6, r - 3, "url(#panel)")
    sys.exit(f"no drawing for {name}")


DEFS = f"""<defs>
<filter id="rim" x="-10%" y="-10%" width="120%" height="120%">
  <feMorphology in="SourceAlpha" operator="dilate" radius="{RIM}" result="grown"/>
  <feFlood flood-color="{RIM_COLOUR}" flood-opacity="0.85"/>
  <feComposite in2="grown" operator="in" result="rim"/>
  <feMerge><feMergeNode in="rim"/><feMergeNode in="SourceGraphic"/></feMerge>
</filter>
<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#c8c8c8"/></linearGradient>
<linearGradient id="panel" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#d6d6d6"/></linearGradient>
<linearGradient id="card" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#f4f4f4"/><stop offset="1" stop-color="#c4c4c4"/></linearGradient>
<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#cfcfcf"/></linearGradient>
<linearGradient id="badge" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#ff6b5e"/><stop offset="1" stop-color="#d32f2f"/></linearGradient>
</defs>"""


def atlas_svg(icons):
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{L.WIDTH}" height="{L.HEIGHT}" '
             f'viewBox="0 0 {L.WIDTH} {L.HEIGHT}">', DEFS]
    for name in L.ORDER:
        x, y = L.cell(name)
        if name in L.ICONS:
            parts.append(place_icon(x, y, *icon_body(icons, L.ICONS[name])))
        else:
            parts.append(drawn(name, x, y))
    parts.append("</svg>")
    return "\n".join(parts)


def single_svg(icons, emoji):
    """One icon with its rim, alone on a CELL-pixel square."""
    return "\n".join([f'<svg xmlns="http://www.w3.org/2000/svg" width="{L.CELL}" height="{L.CELL}" '
                      f'viewBox="0 0 {L.CELL} {L.CELL}">', DEFS, place_icon(0, 0, *icon_body(icons, emoji)), "</svg>"])


def rasterise(svg, target, width, height):
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "picture.svg"
        src.write_text(svg, encoding="utf-8")
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(target), str(src)], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--icons", type=pathlib.Path, default=DEFAULT_ICONS, help="the icon set's icons.json")
    ap.add_argument("--svg", type=pathlib.Path, help="also keep the SVG document here")
    args = ap.parse_args()
    if not args.icons.exists():
        sys.exit(f"{args.icons} not found: install the icon set first (see the top of this script)")
    icons = json.loads(args.icons.read_text(encoding="utf-8"))
    svg = atlas_svg(icons)
    if args.svg:
        args.svg.write_text(svg, encoding="utf-8")
    rasterise(svg, TARGET, L.WIDTH, L.HEIGHT)
    for name, emoji in L.SINGLES.items():
        rasterise(single_svg(icons, emoji), TARGET.parent / f"{name}.png", L.CELL, L.CELL)


if __name__ == "__main__":
    main()
