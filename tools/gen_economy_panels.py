#!/usr/bin/env python3
"""Writes the templates of the economy screens under assets/ui/: the daily reward calendar
(RewardPanel.json), the chest screen (ChestBoxPanel.json) and the two skin collections
(SkinPanel.json, MotoSkinPanel.json), whose tiles are drawn in each skin's own colours.

They share the home panel's canvas, colours and helpers (tools/gen_home_panel.py). Run it after
changing the layout, then tools/gen_catalog.py; --check compares the committed files with what
it would write.
"""
import json
import pathlib

import gen_home_panel as h
from texts import T
import skin_drawings
import ui_icons
from generated_files import write_or_check

UI = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui"

# Enum numbers as the components store them.
PANEL_TYPES = {"SkinPanel": 4, "MotoSkinPanel": 5, "RewardPanel": 7, "ChestBoxPanel": 8}
SKIN_TYPES = {"SkinPanel": 0, "MotoSkinPanel": 1}
REWARD_DAYS = 7


# Over the 3D view, which the screens hide almost completely.
BACKDROP = [0.05, 0.07, 0.13, 0.94]


def panel_root(name, behaviour, fields, children):
    return h.node(name, h.stretch(), h.image(BACKDROP, raycast=True),
                  {"type": "OpenClosePanel", "fields": {"type": PANEL_TYPES[name], "group": h.GROUP_FULLSCREEN,
                                                        "scene": h.SCENE_MAIN, "isResident": False}},
                  {"type": behaviour, "fields": fields}, children=children)


def gold_bar():
    return h.node("GoldBar", h.rect((0, 1), pivot=(0, 1), pos=(30, -40), size=(300, 100)), h.bar(),
                  children=[h.node("CoinIcon", h.rect((0, 0.5), pos=(50, 0), size=(92, 92)), h.icon("Coin")),
                            h.number("GoldLabel", "0", 56, h.GOLD, h.MIDDLE_LEFT, h.stretch((110, 0, 20, 0)))])


def back_button():
    return h.button("BackBtn", h.rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(110, 110)), h.GREY,
                    children=[h.node("Arrow", h.rect(pos=(0, 4), size=(76, 76)), h.icon("Back"))])


def title(text, top=-170, height=130, size=90):
    return h.number("Title", text, size, h.GOLD, h.MIDDLE_CENTER,
                    h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, top), size=(900, height)))


# ---- daily reward ----
def reward_item():
    def prize(name, picture, value):
        return h.node(name, h.rect(pos=(0, 10), size=(220, 200)), active=False, children=[
            h.node("Icon", h.rect(pos=(0, 20), size=(130, 130)), h.icon(picture)),
            h.number(value, "0", 48, h.WHITE, h.MIDDLE_CENTER, h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(220, 60)))])
    return h.node("Item", h.rect(size=(240, 300)), h.frame("Card", [0.3, 0.36, 0.6, 1]),
                  {"type": "RewardItem", "fields": {
                      "coinObj": h.ref("Coin"), "bombObj": h.ref("Bomb"), "hammerObj": h.ref("Hammer"),
                      "received": h.ref("Received"), "today": h.ref("Today"),
                      "coinNum": h.ref("Coin/CoinNum", "Text"), "bombNum": h.ref("Bomb/BombNum", "Text"),
                      "hammerNum": h.ref("Hammer/HammerNum", "Text")}},
                  active=False, children=[
                      h.node("Today", h.stretch(), h.frame("Card", [1, 0.8, 0.15, 1]), active=False),
                      prize("Coin", "Coin", "CoinNum"), prize("Bomb", "Bomb", "BombNum"),
                      prize("Hammer", "Hammer", "HammerNum"),
                      h.node("Received", h.stretch(), h.frame("Card", [0, 0, 0, 0.6]), active=False,
                             children=[h.node("Check", h.rect(pos=(0, 30), size=(110, 110)), h.icon("Check")),
                                       h.number("Tick", T("daily.claimed"), 46, h.GREEN, h.MIDDLE_CENTER,
                                                h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(220, 60)))])])


def reward_panel():
    # The panel lays the rows out itself, one per row of the calendar table.
    calendar = h.node("Calendar", h.rect(pos=(0, 180), size=(1000, 640)), children=[reward_item()])
    return panel_root("RewardPanel", "RewardPanel", {
        "backBtn": h.ref("BackBtn", "Button"), "getBtn": h.ref("GetBtn", "Button"), "adsBtn": h.ref("AdsBtn", "Button"),
        "nothanksBtn": h.ref("NoThanksBtn", "Button"), "goldLabel": h.ref("GoldBar/GoldLabel", "Text"),
        "timeLabel": h.ref("CountDown/TimeLabel", "Text"), "countDown": h.ref("CountDown"),
        "itemPrefab": h.ref("Calendar/Item", "RewardItem"), "itemGroup": h.ref("Calendar", "RectTransform"),
        "freeObj": h.ref("FreeTip")}, [
        gold_bar(), back_button(), title(T("daily.title")), calendar,
        h.node("CountDown", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 560), size=(700, 110)), h.bar(), children=[
            h.label("Caption", T("daily.next"), 44, h.GREY, h.MIDDLE_LEFT, h.stretch((40, 0, 0, 0))),
            h.number("TimeLabel", "00:00:00", 64, h.WHITE, h.MIDDLE_CENTER, h.stretch((240, 0, 0, 0)))]),
        h.label("FreeTip", T("daily.ready"), 48, h.GREEN, h.MIDDLE_CENTER,
                h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 690), size=(800, 70))),
        h.button("GetBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 400), size=(560, 140)), h.GREEN, T("daily.claim"), 64),
        # The caption leaves room on the left for the video sign.
        h.button("AdsBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 250), size=(620, 120)), h.ORANGE, children=[
            h.label("Label", T("daily.double"), 50, r=h.stretch((110, 0, 10, 0))),
            h.node("Video", h.rect((0, 0.5), pos=(66, 4), size=(80, 80)), h.icon("Video"))]),
        h.button("NoThanksBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 130), size=(360, 90)), [0, 0, 0, 0.35],
                 T("daily.back"), 44)])


# ---- chest ----
def chest_panel():
    # The prizes are atlas pictures: the item picks the sprite and its uv rect by the prize.
    chest = h.node("Chest", h.rect(size=(280, 280)), h.frame("Card", [0.45, 0.32, 0.6, 1], raycast=True),
                   {"type": "Button", "fields": {}},
                   {"type": "ChestBoxItem", "fields": {
                       "cardItemImg": h.ref("Prize", "Image"), "itemNum": h.ref("ItemNum", "Text"),
                       "closedObj": h.ref("Closed"),
                       "coinIcon": ui_icons.TEXTURE, "bombIcon": ui_icons.TEXTURE, "hammerIcon": ui_icons.TEXTURE,
                       "coinUv": ui_icons.uv("Coin"), "bombUv": ui_icons.uv("Bomb"), "hammerUv": ui_icons.uv("Hammer"),
                       "coinColor": h.WHITE, "bombColor": h.WHITE, "hammerColor": h.WHITE}},
                   children=[h.node("Closed", h.stretch(), children=[
                                 h.node("Box", h.rect(pos=(0, 10), size=(230, 230)), h.icon("Chest")),
                                 h.node("Lock", h.rect((1, 0), pos=(-50, 50), size=(80, 80)), h.icon("Lock"))]),
                             h.node("Prize", h.rect(pos=(0, 30), size=(160, 160)), h.icon("Coin"), active=False),
                             h.number("ItemNum", "", 52, h.WHITE, h.MIDDLE_CENTER,
                                      h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(260, 70)))])
    grid = h.node("Grid", h.rect(pos=(0, 80), size=(920, 920)), children=[chest])
    return panel_root("ChestBoxPanel", "ChestBoxPanel", {
        "goldLabel": h.ref("GoldBar/GoldLabel", "Text"), "addKeyBtnObj": h.ref("AddKeys"),
        "adsAddKeysBtn": h.ref("AddKeys/AdsAddKeysBtn", "Button"), "noAdsBtn": h.ref("NoAdsBtn", "Button"),
        "closeBtn": h.ref("CloseBtn", "Button"), "itemObj": h.ref("Grid/Chest", "ChestBoxItem"), "keys": []}, [
        gold_bar(), title(T("chest.title")), grid,
        h.node("AddKeys", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(620, 140)), children=[
            h.button("AdsAddKeysBtn", h.stretch(), h.GREEN, T("chest.ad_keys"), 56,
                     [h.node("Key", h.rect((0, 0.5), pos=(70, 4), size=(90, 90)), h.icon("Key"))])]),
        h.button("NoAdsBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 130), size=(360, 90)), [0, 0, 0, 0.35], T("chest.no_thanks"), 44),
        h.button("CloseBtn", h.rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(110, 110)), h.GREY,
                 children=[h.node("X", h.rect(pos=(0, 4), size=(70, 70)), h.icon("Close"))])])


# ---- skin collections ----
TILE, TILE_GAP, PAGE = 280, 30, 960
TILES_PER_PAGE = 9
SKIN_COUNTS = {"SkinPanel": 36, "MotoSkinPanel": 18}


def tile(kind, number, pos):
    """The tile of skin `number`, with its drawing under the icon."""
    edge = [0.55, 0.5, 0.1, 1]
    frame = h.node("Select", h.stretch(), active=False, children=[
        h.node("Glow", h.stretch((-8, -8, -8, -8)), h.frame("Card", h.GOLD, scale=0.5, fillCenter=False)),
        h.node("Check", h.rect((1, 1), pos=(-34, -34), size=(64, 64)), h.icon("Check"))])
    return h.node(f"Tile{number:02d}", h.rect(pos=pos, size=(TILE, TILE)), h.frame("Card", [0.32, 0.38, 0.62, 1], raycast=True, scale=0.8),
                  {"type": "Button", "fields": {}},
                  {"type": "SkinItem", "fields": {"skinIcon": h.ref("Icon", "Image"), "shadow": h.ref("Shadow", "Image"),
                                                  "select": h.ref("Select")}},
                  children=[h.node("Shadow", h.rect(pos=(6, -6), size=(230, 230)), h.image([0, 0, 0, 0])),
                            h.node("Icon", h.rect(size=(230, 230)), h.image([1, 1, 1, 0]),
                                   children=[skin_drawings.drawing(kind, number - 1, 1.0 if kind == "chara" else 1.05)]),
                            h.label("Number", str(number), 34, [1, 1, 1, 0.6], h.MIDDLE_CENTER,
                                    h.rect((1, 0), pivot=(1, 0), pos=(-10, 6), size=(70, 44))),
                            frame])


def skin_panel(name):
    kind = "moto" if name == "MotoSkinPanel" else "chara"
    count = SKIN_COUNTS[name]
    page_count = (count + TILES_PER_PAGE - 1) // TILES_PER_PAGE
    pages = []
    for p in range(page_count):
        tiles = []
        for k in range(TILES_PER_PAGE):
            row, col = divmod(k, 3)
            tiles.append(tile(kind, p * TILES_PER_PAGE + k + 1,
                              ((col - 1) * (TILE + TILE_GAP), (1 - row) * (TILE + TILE_GAP))))
        pages.append(h.node(f"Page{p}", h.rect((0, 0.5), pos=(PAGE / 2 + PAGE * p, 0), size=(PAGE, PAGE)),
                            {"type": "SkinPages", "fields": {"items": [h.ref(f"Tile{p * TILES_PER_PAGE + k + 1:02d}", "SkinItem")
                                                                        for k in range(TILES_PER_PAGE)]}},
                            children=tiles))
    scroll = h.node("Scroll", h.rect(pos=(0, 30), size=(PAGE, PAGE)), h.image([0, 0, 0, 0.2], raycast=True),
                    {"type": "RectMask", "fields": {}},
                    {"type": "ScrollRect", "fields": {"content": h.ref("Content", "RectTransform"), "horizontal": True,
                                                      "vertical": False, "inertia": False}},
                    children=[h.node("Content", h.rect((0, 0.5), pivot=(0, 0.5), size=(PAGE * page_count, PAGE)),
                                     children=pages)])
    dots = [h.node(f"Page{p}", h.rect(pos=((p - (page_count - 1) / 2) * 80, 0), size=(56, 56)), h.icon("StepDot", h.GREY, raycast=True),
                   {"type": "Toggle", "fields": {"isOn": p == 0, "graphic": h.ref("On", "Image"), "group": h.abs_ref("PageToggles", "ToggleGroup")}},
                   children=[h.node("On", h.rect(size=(40, 40)), h.icon("StepDot", h.GOLD))]) for p in range(page_count)]
    toggles = h.node("PageToggles", h.rect(pos=(0, -500), size=(page_count * 80, 60)),
                     {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}, children=dots)
    coins = h.node("MoneyParticle", h.rect(size=(10, 10)), {
        "type": "ParticleSystem",
        "fields": {"main": {"duration": 1, "looping": False, "startLifetime": 3, "startSpeed": {"min": 1, "max": 3},
                            "startSize": 0.15, "startColor": h.GOLD, "maxParticles": 40, "playOnAwake": False},
                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 20, "cycles": 1}]}}},
        {"type": "EffParticleMove", "fields": {"pSystem": h.ref("."), "target": h.abs_ref("GoldBar/CoinIcon"),
                                                "moveTime": 0.5, "eachCount": 5, "eachDelay": 0.08}}, active=False)
    form = h.node("Form", h.stretch(), h.image(h.DIM, raycast=True), active=False, children=[
        h.node("Box", h.rect(size=(800, 560)), h.panel(), children=[
            h.label("Title", T("skins.no_coins"), 72, h.WHITE, h.MIDDLE_CENTER, h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(700, 110))),
            h.button("VideoBtn", h.rect(pos=(0, -10), size=(600, 140)), h.GREEN, T("skins.video_unlock"), 56,
                     [h.node("Video", h.rect((0, 0.5), pos=(62, 4), size=(80, 80)), h.icon("Video"))]),
            h.button("CloseBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(360, 100)), [0, 0, 0, 0.35], T("skins.close"), 46)])])
    arrow = lambda n, x, caption: h.button(n, h.rect(pos=(x, 30), size=(70, 200)), [0, 0, 0, 0.35], caption, 60)
    return panel_root(name, "SkinPanel", {
        "skinType": SKIN_TYPES[name], "scrollRect": h.ref("Scroll", "ScrollRect"),
        "selectedIcon": h.ref("Preview/SelectedIcon", "Image"), "backBtn": h.ref("BackBtn", "Button"),
        "randomUnlockBtn": h.ref("RandomUnlockBtn", "Button"), "getCoinAdsBtn": h.ref("GetCoinAdsBtn", "Button"),
        "goldLabel": h.ref("GoldBar/GoldLabel", "Text"), "randomPrice": h.ref("RandomUnlockBtn/Price/RandomPrice", "Text"),
        "adsCoinBonus": h.ref("GetCoinAdsBtn/AdsCoinBonus", "Text"),
        "pageBtns": [h.ref(f"PageToggles/Page{p}", "Toggle") for p in range(page_count)],
        "pagesPos": [p / (page_count - 1) if page_count > 1 else 0 for p in range(page_count)],
        "pages": [h.ref(f"Scroll/Content/Page{p}", "SkinPages") for p in range(page_count)],
        "EffMoneyEff": h.ref("MoneyParticle", "EffParticleMove"), "Form": h.ref("Form"),
        "formVideoBtn": h.ref("Form/Box/VideoBtn", "Button"), "formCloseBtn": h.ref("Form/Box/CloseBtn", "Button"),
        "previousPageBtn": h.ref("PreviousBtn", "Button"), "nextPageBtn": h.ref("NextBtn", "Button")}, [
        # Title and preview stay clear of the tile grid, which the banner room pushes up.
        gold_bar(), back_button(), title(T("skins.moto_title") if kind == "moto" else T("skins.chara_title"), -150, 110, 80),
        # The worn skin's drawing is made under the icon when the screen shows it.
        h.node("Preview", h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -262), size=(124, 124)), h.frame("Card", [0.32, 0.38, 0.62, 1]), children=[
            h.node("SelectedIcon", h.rect(size=(110, 110)), h.image([1, 1, 1, 0]))]),
        scroll, arrow("PreviousBtn", -505, "<"), arrow("NextBtn", 505, ">"), toggles,
        h.button("RandomUnlockBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(-230, 120), size=(440, 150)), h.GREEN, children=[
            h.label("Caption", T("skins.random_unlock"), 50, h.WHITE, h.MIDDLE_CENTER, h.stretch((0, 70, 0, 0))),
            h.node("Price", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(300, 64)), children=[
                h.node("Coin", h.rect((0, 0.5), pos=(40, 0), size=(60, 60)), h.icon("Coin")),
                h.number("RandomPrice", "0", 48, h.GOLD, h.MIDDLE_CENTER, h.stretch((70, 0, 0, 0)))])]),
        h.button("GetCoinAdsBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(230, 120), size=(440, 150)), h.ORANGE, children=[
            h.node("Video", h.rect((0, 0.5), pos=(56, 10), size=(72, 72)), h.icon("Video")),
            h.label("Caption", T("skins.ad_coins"), 50, h.WHITE, h.MIDDLE_CENTER, h.stretch((50, 70, 0, 0))),
            h.number("AdsCoinBonus", "0", 48, h.GOLD, h.MIDDLE_CENTER, h.stretch((50, 10, 0, 76)))]),
        form, coins])


def drawings():
    """One template per skin, "SkinDrawing_<template of the skin>", for screens that show a skin
    chosen at run time (the skin reward)."""
    out = {}
    for kind, count in (("chara", 36), ("moto", 18)):
        for i in range(count):
            d = skin_drawings.drawing(kind, i, 1.3 if kind == "chara" else 1.35)
            d["name"] = "SkinDrawing_" + d["name"]
            out[f"drawings/{d['name']}.json"] = d
    return out


def outputs():
    return {**drawings(), "RewardPanel.json": reward_panel(), "ChestBoxPanel.json": chest_panel(),
            "SkinPanel.json": skin_panel("SkinPanel"), "MotoSkinPanel.json": skin_panel("MotoSkinPanel")}


def main():
    files = {UI / name: json.dumps(h.resolve_refs(root), indent=1, ensure_ascii=False) + "\n"
             for name, root in outputs().items()}
    write_or_check(files, "gen_economy_panels.py")


if __name__ == "__main__":
    main()
