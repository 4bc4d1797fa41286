#!/usr/bin/env python3
"""Writes the small panels' templates under assets/ui/ and the swipe tip's animator:

- MoveTipsPanel.json: the swipe tip (a hand on a slider swinging left and right) and
  assets/anim/MoveTipsAnim.json, its fade in and out;
- DebugPanel.json: the tuning panel with its five sliders;
- FlagSelectPanel.json: the flag grid with its flag item;
- testUI.json: the test overlay (message, restart button, black cover).

They share the home panel's canvas, colours and helpers (tools/gen_home_panel.py). Run it after
changing a layout, then tools/gen_catalog.py; --check compares the committed files with what it
would write.
"""
import json
import pathlib

import gen_home_panel as h
from texts import T
from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"

# Enum numbers as the components store them.
PANEL_MOVE_TIPS, PANEL_DEBUG, PANEL_NONE = 800, 2000, 0
GROUP_DIALOG, GROUP_POPINFO = 3, 4
FADE_SECONDS = 0.35


def panel_root(name, behaviour, fields, children, panel_type, group, *components):
    return h.node(name, h.stretch(), *components,
                  {"type": "OpenClosePanel", "fields": {"type": panel_type, "group": group, "scene": h.SCENE_MAIN,
                                                        "isResident": False}},
                  {"type": behaviour, "fields": fields}, children=children)


def slider(name, r, value, interactable=True, handle_children=(), colour=h.ORANGE):
    """A horizontal slider 0 … 1: a rounded track, its fill and a round handle."""
    return h.node(name, r, {"type": "Slider", "fields": {
        "minValue": 0, "maxValue": 1, "value": value, "interactable": interactable,
        "fillRect": h.ref("FillArea/Fill", "RectTransform"), "handleRect": h.ref("HandleArea/Handle", "RectTransform")}},
        children=[
            h.node("Background", h.stretch((0, 14, 0, 14)), h.frame("Bar", h.DARK, scale=0.3)),
            h.node("FillArea", h.stretch((10, 14, 10, 14)), children=[
                h.node("Fill", h.rect((0, 0), (0, 1), (0, 0.5), size=(0, 0)), h.frame("Bar", colour, scale=0.3))]),
            h.node("HandleArea", h.stretch((30, 0, 30, 0)), children=[
                h.node("Handle", h.rect((0, 0), (0, 1), (0.5, 0.5), size=(60, 0)),
                       h.icon("StepDot", h.WHITE, raycast=interactable), children=list(handle_children))])])


# ---- the swipe tip ----
TIP_PARTS = ["Track", "Slider/HandleArea/Handle/Hand", "Label"]


def move_tips_panel():
    # The slider only shows the swing: it takes no touches, and neither does anything else here.
    hand = h.node("Hand", h.rect(pos=(20, -60), size=(150, 150)), h.icon("Hand", [1, 1, 1, 1]))
    # Above the home screen's start hint, which shows at the same moment.
    tip = h.node("Tip", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 820 - h.BANNER_ROOM), size=(720, 260)),
                 {"type": "Animator", "fields": {"controller": {"asset": "MoveTipsAnim"}}},
                 children=[
                     h.node("Track", h.rect(pos=(0, 60), size=(640, 70)), h.bar([0, 0, 0, 0.35])),
                     slider("Slider", h.rect(pos=(0, 60), size=(640, 70)), 0.5, interactable=False,
                            handle_children=[hand], colour=[1, 1, 1, 0]),
                     h.number("Label", T("aux.swipe_hint"), 50, h.WHITE, h.MIDDLE_CENTER,
                              h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(700, 70)))])
    return panel_root("MoveTipsPanel", "MoveTips",
                      {"m_Slider": h.ref("Tip/Slider", "Slider"), "m_Anim": h.ref("Tip", "Animator"), "intvalTime": 3},
                      [tip], PANEL_MOVE_TIPS, GROUP_POPINFO)


def move_tips_anim():
    """Hidden until "FadeIn"; "FadeOut" fades back. The panel asks whether it is in
    "MoveTips_FadeIn" before it fades the tip out or in."""
    def fade(a0, a1):
        return [{"path": p, "property": "color",
                 "keys": [{"time": 0, "value": [1, 1, 1, a0]}, {"time": FADE_SECONDS, "value": [1, 1, 1, a1]}]}
                for p in TIP_PARTS]
    return {
        "parameters": [{"name": "FadeIn", "type": "trigger"}, {"name": "FadeOut", "type": "trigger"}],
        "defaultState": "MoveTips_Hidden",
        "states": [
            {"name": "MoveTips_Hidden", "loop": True, "length": 1,
             "tracks": [{"path": p, "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 0]}]}
                        for p in TIP_PARTS]},
            {"name": "MoveTips_FadeIn", "length": FADE_SECONDS, "tracks": fade(0, 1)},
            {"name": "MoveTips_FadeOut", "length": FADE_SECONDS, "tracks": fade(1, 0)}],
        "transitions": [
            {"from": "Any", "to": "MoveTips_FadeIn", "conditions": [{"param": "FadeIn"}]},
            {"from": "Any", "to": "MoveTips_FadeOut", "conditions": [{"param": "FadeOut"}]},
            {"from": "MoveTips_FadeOut", "to": "MoveTips_Hidden", "exitTime": 1}]}


# ---- the tuning panel ----
DEBUG_ROWS = [("maxSpeed", T("aux.max_speed")), ("minSpeedPct", T("aux.min_speed")), ("horMoveControl", T("aux.hor_control")),
              ("horMoveOver", T("aux.hor_return")), ("horMoveStopTime", T("aux.hor_stop"))]


def debug_panel():
    fields, rows = {}, []
    for i, (key, caption) in enumerate(DEBUG_ROWS):
        name = key[0].upper() + key[1:]
        path = f"Box/{name}"
        fields[f"{key}Slider"] = h.ref(f"{path}/Slider", "Slider")
        fields[f"{key}Label"] = h.ref(f"{path}/Value", "Text")
        rows.append(h.node(name, h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170 - 150 * i), size=(820, 140)), children=[
            h.label("Caption", caption, 44, h.WHITE, h.MIDDLE_LEFT, h.rect((0, 1), pivot=(0, 1), size=(560, 60))),
            h.number("Value", "0", 44, h.GOLD, 5, h.rect((1, 1), pivot=(1, 1), size=(240, 60))),
            slider("Slider", h.rect((0.5, 0), pivot=(0.5, 0), size=(820, 70)), 0.5)]))
    box = h.node("Box", h.rect(size=(920, 1000)), h.panel(raycast=True), children=[
        h.node("Title", h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(840, 110)), children=[
            h.node("Icon", h.rect((0, 0.5), pos=(50, 0), size=(90, 90)), h.icon("Debug")),
            h.label("Label", T("aux.debug"), 72)]),
        *rows])
    return panel_root("DebugPanel", "DebugPanel", fields, [h.node("Mask", h.stretch(), h.image(h.DIM, raycast=True)), box],
                      PANEL_DEBUG, GROUP_DIALOG)


# ---- the flag grid ----
def flag_select_panel():
    item = h.node("Flag", h.rect(size=(200, 200)), h.frame("Card", [0.32, 0.38, 0.62, 1]),
                  {"type": "FlagItem", "fields": {"flagIcon": h.ref("Icon", "Image")}}, active=False,
                  children=[h.node("Icon", h.rect(size=(150, 150)), h.icon("Flag", raycast=True),
                                   {"type": "Button", "fields": {}})])
    box = h.node("Box", h.rect(size=(980, 1100)), h.panel(raycast=True), children=[
        h.label("Title", T("aux.flag"), 72, h.WHITE, h.MIDDLE_CENTER, h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30),
                                                                    size=(900, 110))),
        h.node("Grid", h.rect(pos=(0, -40), size=(900, 900)), children=[item])])
    return panel_root("FlagSelectPanel", "FlagSelectPanel",
                      {"flagItem": h.ref("Box/Grid/Flag", "FlagItem"), "grid": h.ref("Box/Grid")},
                      [h.node("Mask", h.stretch(), h.image(h.DIM, raycast=True)), box], PANEL_NONE, GROUP_DIALOG)


# ---- the test overlay ----
def test_ui():
    window = h.node("Window", h.rect(size=(760, 560)), h.panel(raycast=True), children=[
        h.number("Message", "", 96, h.GOLD, h.MIDDLE_CENTER, h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60),
                                                                     size=(700, 160))),
        h.button("ReGameBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(520, 150)), h.ORANGE, T("aux.restart"), 64,
                 [h.node("Icon", h.rect((0, 0.5), pos=(70, 4), size=(90, 90)), h.icon("Restart"))])])
    return h.node("testUI", h.stretch(),
                  {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                                                "sortOrder": 50}},
                  {"type": "testUI", "fields": {"messge": h.ref("Window/Message", "Text"),
                                                "reGameBtn": h.ref("Window/ReGameBtn", "Button"),
                                                "window": h.ref("Window"), "blackBg": h.ref("BlackBg", "RawImage")}},
                  children=[window,
                            # Over the window: it hides the swap of the race behind it.
                            h.node("BlackBg", h.stretch(), {"type": "RawImage",
                                                            "fields": {"color": [0, 0, 0, 0], "raycastTarget": False}})])


def outputs():
    return {"ui/MoveTipsPanel.json": move_tips_panel(), "anim/MoveTipsAnim.json": move_tips_anim(),
            "ui/DebugPanel.json": debug_panel(), "ui/FlagSelectPanel.json": flag_select_panel(),
            "ui/testUI.json": test_ui()}


def main():
    files = {}
    for name, root in outputs().items():
        doc = h.resolve_refs(root) if name.startswith("ui/") else root
        files[ROOT / name] = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    write_or_check(files, "gen_aux_panels.py")


if __name__ == "__main__":
    main()
