#!/usr/bin/env python3
"""Writes assets/templates/HudText.json: the floating number over a point of the 3D scene that the
world-label bar (HUDTextBar) pools under the asset key "HudText".

Run it after changing the label, then tools/gen_catalog.py; --check compares the committed file
with what it would write.
"""
import json
import pathlib
import sys

from gen_home_panel import GOLD, WHITE, node, number, rect, ref, resolve_refs, stretch

TARGET = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates" / "HudText.json"


def hud_text():
    return node(
        "HudText", rect(size=(240, 90)),
        {"type": "FollowTarget", "fields": {"follow": True}},
        {"type": "HUDText",
         "fields": {"follower": ref(".", "FollowTarget"), "offset": [0, 40], "scaleTime": 0.15, "stayTime": 0.4,
                    "moveTime": 0.6, "moveDistance": 120, "toAlpha": 0, "critScale": [1.3, 1.3],
                    "colors": [GOLD, WHITE], "label": ref("Label", "Text")}},
        children=[number("Label", "0", 64, GOLD, r=stretch())])


def main():
    text_out = json.dumps(resolve_refs(hud_text()), indent=1, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        if not TARGET.exists() or TARGET.read_text(encoding="utf-8") != text_out:
            sys.exit("assets/templates/HudText.json is out of date: run tools/gen_hud_text.py")
        return
    TARGET.write_text(text_out, encoding="utf-8")


if __name__ == "__main__":
    main()
