#!/usr/bin/env python3
"""Writes assets/ui/GameUpdatePanel.json: the status panel of the content update at start-up.

The boot scene holds one; it has a canvas of its own because the update runs before the UI
root and the panel configuration exist, and it goes with the boot scene when "Main" loads. It
draws under the UI root's canvas, so the loading cover hides it once start-up has gone on.

Run it after changing the layout, then tools/gen_catalog.py; --check compares the committed
file with what it would write.
"""
import json
import pathlib
import sys

from gen_home_panel import GREY, ORANGE, WHITE, image, label, node, rect, ref, resolve_refs, stretch
from texts import T

TARGET = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui" / "GameUpdatePanel.json"

BACKGROUND = [0.09, 0.13, 0.3, 1]
BAR = [0.2, 0.24, 0.42, 1]


def update_panel():
    return node(
        "GameUpdatePanel", stretch(),
        {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                                      "sortOrder": -1}},
        image(BACKGROUND),
        {"type": "GameUpdatePanel",
         "fields": {"stateLabel": ref("StateLabel"), "sliderLabel": ref("SliderLabel"), "slider": ref("Bar")}},
        children=[
            label("Title", T("game.title"), 120, WHITE, r=rect((0.5, 0.5), pos=(0, 420), size=(1000, 200))),
            label("StateLabel", "", 64, WHITE, r=rect((0.5, 0.5), pos=(0, 60), size=(1000, 120))),
            node("Bar", rect((0.5, 0.5), pos=(0, -80), size=(800, 48)), image(BAR),
                 {"type": "Slider", "fields": {"interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                                               "fillRect": ref("Fill")}},
                 children=[node("Fill", stretch(), image(ORANGE))]),
            label("SliderLabel", "0.00%", 48, GREY, r=rect((0.5, 0.5), pos=(0, -170), size=(600, 90))),
        ])


def main():
    text_out = json.dumps(resolve_refs(update_panel()), indent=1, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        if not TARGET.exists() or TARGET.read_text(encoding="utf-8") != text_out:
            sys.exit("assets/ui/GameUpdatePanel.json is out of date: run tools/gen_update_panel.py")
        return
    TARGET.write_text(text_out, encoding="utf-8")


if __name__ == "__main__":
    main()
