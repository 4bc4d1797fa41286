#!/usr/bin/env python3
"""Writes assets/ui/HomePanel.json: the main panel of the level "Main" with its sub-panels.

The layout is for a portrait phone: a 1080 x 1920 canvas, layout origin bottom-left. The main
panel covers the 3D view, so only its bars, buttons and the modal screens catch the finger;
everything else is drawn with raycastTarget off.

Run it after changing the layout, then tools/gen_catalog.py; --check compares the committed
file with what it would write.
"""
import json
import pathlib
import sys

import texts
import ui_icons
from texts import T

TARGET = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui" / "HomePanel.json"

# Colours of the home screen.
DARK = [0.08, 0.1, 0.18, 0.78]
PANEL = [0.13, 0.16, 0.3, 0.96]
DIM = [0, 0, 0, 0.62]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.8, 0.15, 1]
GREEN = [0.36, 0.78, 0.25, 1]
ORANGE = [0.97, 0.6, 0.1, 1]
GREY = [0.55, 0.58, 0.66, 1]
RED = [0.9, 0.22, 0.2, 1]

# The bottom buttons and hints sit this much lower than they would without a banner: the panel
# roots end above the banner (BannerRoom), and with it showing they stay where a thumb expects them.
BANNER_ROOM = 134
# Home-state bars over the bottom of the 3D view, in canvas units over the screen's bottom edge:
# the upgrade bar sits between the banner and the rider (who stands about 400 to 580 up), the
# start hint just above the rider.
UPGRADE_Y = BANNER_ROOM + 12
HINT_Y = 610

# The rim around numbers and labels that stand over the 3D view.
RIM = [0.04, 0.05, 0.1, 0.9]

# Sprites drawn by tools/gen_home_sprites.py.
STEP_DONE, STEP_CURRENT, STEP_DEFAULT = "StepDotDone", "StepDotCurrent", "StepDotDefault"
ZONES = [f"Zone{n}" for n in range(1, 6)]

MIDDLE_CENTER = 4
MIDDLE_LEFT = 3
FILL_HORIZONTAL, FILL_VERTICAL, FILL_RADIAL = 1, 2, 3

# Enum numbers as the components store them.
PANEL_TYPE_MAIN = 3
GROUP_FULLSCREEN = 1
SCENE_MAIN = 2


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform",
            "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
                       "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent; inset is (left, bottom, right, top)."""
    l, b, r, t = inset
    return rect((0, 0), (1, 1), (0.5, 0.5), ((l - r) / 2, (b - t) / 2), (-(l + r), -(b + t)))


def image(colour, raycast=False, **extra):
    fields = {"color": colour, "raycastTarget": raycast}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size=48, colour=WHITE, align=MIDDLE_CENTER, number=False):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": colour, "raycastTarget": False}
    if number:  # bold with a dark rim: money and levels read over any ground
        fields.update({"bold": True, "outlineColor": RIM, "outlineWidth": max(2, round(size * 0.06))})
    return {"type": "Text", "fields": fields}


def icon(name, colour=WHITE, raycast=False, **extra):
    """A picture of the UI atlas (tools/ui_icons.py)."""
    return image(colour, raycast, sprite=ui_icons.TEXTURE, uvRect=ui_icons.uv(name), **extra)


def frame(kind, colour, raycast=False, scale=0.5, **extra):
    """A rounded, shaded frame of the atlas, nine-sliced and tinted; scale is canvas pixels per atlas pixel."""
    b = ui_icons.FRAME_BORDER[kind]
    return image(colour, raycast, sprite=ui_icons.TEXTURE, uvRect=ui_icons.uv(kind), type=1, border=[b] * 4,
                 spriteSize=ui_icons.sprite_size(kind), borderScale=scale, **extra)


def node(name, *components, children=(), active=True):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def label(name, value, size=48, colour=WHITE, align=MIDDLE_CENTER, r=None, number=False):
    """value is a text's key (texts.T), or a text that is no language's: a number, a sign, or ""
    where the code fills the label in."""
    if isinstance(value, texts.Key):
        return node(name, r or stretch(), text("", size, colour, align, number), texts.localized(value))
    return node(name, r or stretch(), text(value, size, colour, align, number))


def number(name, value, size=48, colour=WHITE, align=MIDDLE_CENTER, r=None):
    return label(name, value, size, colour, align, r, number=True)


def counter(label_node):
    """A number label that counts up to a new value (the money counter)."""
    label_node["components"].append({"type": "CountUpLabel", "fields": {"duration": 0.6, "swell": 1.15}})
    return label_node


def button(name, r, colour, caption=None, size=52, children=()):
    """A raised, rounded key; a clear colour (a "no thanks" link) stays a flat, faint plate."""
    kids = list(children)
    if caption is not None:
        kids.insert(0, label("Label", caption, size))
    face = frame("Button", colour, raycast=True) if colour[3] >= 0.99 else frame("Pill", colour, raycast=True)
    return node(name, r, face, {"type": "Button", "fields": {}}, children=kids)


def bar(colour=DARK, raycast=False):
    """The rounded dark plate under a counter or a label over the 3D view."""
    return frame("Pill", colour, raycast, scale=0.45)


def panel(colour=PANEL, raycast=False):
    return frame("Panel", colour, raycast, scale=0.7)


def sub_panel(name, behaviour, fields, r, *components, children=()):
    """A sub-panel: opened and closed by the main panel itself (type None)."""
    return node(name, r, *components, {"type": "OpenClosePanel", "fields": {}},
                {"type": behaviour, "fields": fields}, children=children)


def ref(path, component=None):
    """A reference relative to the object whose component holds it ("." is that object)."""
    r = {"rel": path}
    if component:
        r["component"] = component
    return r


def abs_ref(path, component=None):
    """A reference by the path below the template root."""
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def resolve_refs(obj, path=""):
    """Turns the relative references into the paths below the root that templates use."""
    def fix(value):
        if isinstance(value, dict):
            if "rel" in value:
                rel = value.pop("rel")
                full = path if rel == "." else (f"{path}/{rel}" if path else rel)
                value["ref"] = full or "."
            for v in value.values():
                fix(v)
        elif isinstance(value, list):
            for v in value:
                fix(v)
    for c in obj.get("components", []):
        fix(c.get("fields", {}))
    for child in obj.get("children", []):
        resolve_refs(child, f"{path}/{child['name']}" if path else child["name"])
    return obj


# ---- top bar: money, level, mode badges, settings, the start hint ----
def top_bar():
    return sub_panel(
        "TopBar", "HomeTopBarPanel",
        {"settingBtn": ref("SettingBtn"), "goldBar": ref("GoldBar"), "goldLabel": ref("GoldBar/GoldLabel"),
         "levelLabel": ref("NormalModeNode/LevelLabel"), "clickStartTipNode": ref("ClickStartTip"),
         "normalModeNode": ref("NormalModeNode"), "raceModeNode": ref("RaceModeNode"),
         "RaceDisplayLabel": ref("RaceModeNode/RaceDisplayLabel")},
        stretch(),
        children=[
            node("GoldBar", rect((0, 1), pivot=(0, 1), pos=(30, -40), size=(300, 100)), bar(),
                 children=[node("CoinIcon", rect((0, 0.5), pos=(50, 0), size=(92, 92)), icon("Coin")),
                           counter(number("GoldLabel", "0", 56, GOLD, MIDDLE_LEFT, stretch((110, 0, 20, 0))))]),
            # Wide enough for the longest title, "奖励关卡", on one line.
            node("NormalModeNode", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(400, 110)), bar(),
                 children=[node("LevelIcon", rect((0, 0.5), pos=(58, 0), size=(80, 80)), icon("Level")),
                           number("LevelLabel", "", 60, WHITE, MIDDLE_CENTER, stretch((96, 0, 10, 0)))]),
            node("RaceModeNode", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(340, 110)), bar(),
                 children=[number("RaceDisplayLabel", "", 64, GOLD)], active=False),
            button("SettingBtn", rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(110, 110)), GREY,
                   children=[node("Gear", rect(pos=(0, 4), size=(76, 76)), icon("Settings"))]),
            # Above the rider, who stands about 400 to 580 over the screen's bottom edge.
            node("ClickStartTip", rect((0.5, 0), pivot=(0.5, 0), pos=(0, HINT_Y - BANNER_ROOM), size=(760, 100)), bar(),
                 children=[label("Label", T("home.start_hint"), 50)]),
        ])


# ---- side bar (m_RightBar): the step dots with the map zones, and the entries on the right ----
def middle_bar():
    # The first dot is authored with the done sprite: the main panel takes it from there.
    dots = [node(f"Dot{i}", rect(pos=(-240 + 120 * i, 0), size=(64, 64)),
                 image(WHITE, sprite=STEP_DONE if i == 0 else STEP_DEFAULT)) for i in range(5)]
    step_row = node("StepProgress", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -180), size=(820, 120)), bar(),
                    children=[node("CurZone", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(100, 100)),
                                   image(WHITE, sprite=ZONES[0])),
                              node("Dots", rect(size=(600, 100)), children=dots),
                              node("NextZone", rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(100, 100)),
                                   image(WHITE, sprite=ZONES[1]))])

    def entry(name, y, colour, picture, extra=()):
        return node(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(150, 150)),
                    children=[button("Btn", stretch(), colour, children=[node("Icon", rect(pos=(0, 4), size=(112, 112)),
                                                                              icon(picture))]), *extra])

    side = node("SideButtons", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 150), size=(170, 700)),
                children=[entry("DailyReward", 0, ORANGE, "DailyReward",
                                [node("RewardReady", rect((1, 1), pos=(-16, -16), size=(56, 56)), icon("Badge"),
                                      active=False)]),
                          entry("Skin", -175, [0.35, 0.55, 0.95, 1], "Skin"),
                          entry("MotoSkin", -350, [0.2, 0.7, 0.7, 1], "MotoSkin"),
                          # Last, as it only shows from level 2.
                          entry("Castle", -525, GREEN, "Chest",
                                [node("CastleIcon", rect((1, 1), pos=(-16, -16), size=(56, 56)), icon("Coin"),
                                      active=False)])])
    return sub_panel(
        "MiddleBar", "HomeMiddleBarPanel",
        {"dailyRewardObj": ref("SideButtons/DailyReward"), "castieObj": ref("SideButtons/Castle"),
         "skinObj": ref("SideButtons/Skin"), "rewardReady": ref("SideButtons/DailyReward/RewardReady"),
         "castleIcon": ref("SideButtons/Castle/CastleIcon")},
        stretch(), children=[step_row, side])


# ---- upgrade bar (m_AttributeBar): first boxes, speed, payout bonus ----
def attribute_bar():
    rows = [("FirstBox", T("upgrade.first_box"), "firstBox", "firstBoxUpObj", "firstBoxFreeUpObj", "firstBoxArrow", ORANGE, "Boxes"),
            ("Speed", T("upgrade.speed"), "speed", "speedCoinUpObj", "speedFreeUpObj", "speedArrow", [0.35, 0.55, 0.95, 1], "Speed"),
            ("Offline", T("upgrade.payout"), "offline", "offlineCoinUpObj", "offlineFreeUpObj", "offlineArrow", GREEN, "Payout")]
    fields, buttons = {}, []
    for i, (name, title, prefix, coin, free, arrow, colour, picture) in enumerate(rows):
        path = f"Bar/{name}Btn"
        fields[coin] = ref(f"{path}/CoinUp")
        fields[free] = ref(f"{path}/FreeUp")
        fields[arrow] = ref(f"{path}/Arrow")
        fields[f"{prefix}LvLabel"] = ref(f"{path}/LvLabel", "Text")
        fields[f"{prefix}PriceLabel"] = ref(f"{path}/CoinUp/PriceLabel", "Text")
        buttons.append(button(f"{name}Btn", rect((0.5, 0.5), pos=(-330 + 330 * i, 0), size=(300, 196)), colour, children=[
            label("Title", title, 40, WHITE, MIDDLE_CENTER, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(280, 50))),
            node("Icon", rect((0.5, 0.5), pos=(-70, 8), size=(66, 66)), icon(picture)),
            number("LvLabel", "+0", 50, WHITE, MIDDLE_CENTER, rect((0.5, 0.5), pos=(45, 8), size=(170, 60))),
            node("CoinUp", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(270, 58)), bar(), children=[
                node("Coin", rect((0, 0.5), pos=(40, 0), size=(50, 50)), icon("Coin")),
                number("PriceLabel", "0", 40, GOLD, MIDDLE_CENTER, stretch((70, 0, 0, 0)))]),
            node("FreeUp", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(270, 58)), bar([0.55, 0.3, 0.8, 1]),
                 active=False, children=[
                     node("Video", rect((0, 0.5), pos=(40, 0), size=(50, 50)), icon("Video")),
                     label("Free", T("upgrade.video"), 38, WHITE, MIDDLE_CENTER, stretch((70, 0, 0, 0)))]),
            node("Arrow", rect((1, 1), pos=(-20, -20), size=(48, 48)), icon("Up", GREEN), active=False),
        ]))
    fields.update({"firstBoxNumBtn": ref("Bar/FirstBoxBtn", "Button"), "speedUpBtn": ref("Bar/SpeedBtn", "Button"),
                   "offLineUpBtn": ref("Bar/OfflineBtn", "Button")})
    return sub_panel("AttributeBar", "HomeAttributePanel", fields, stretch(),
                     # Along the bottom, under the rider, so the rider stays in sight.
                     children=[node("Bar", rect((0.5, 0), pivot=(0.5, 0), pos=(0, UPGRADE_Y - BANNER_ROOM), size=(1000, 214)),
                                    panel(DARK),
                                    children=buttons)])


# ---- settings and offline bonus (sub-panels opened by the main panel) ----
def dialog_box(title, size, children):
    """A centred box over a dimmed backdrop named "Mask" (a click on it closes the settings)."""
    return [node("Mask", stretch(), image(DIM, raycast=True)),
            node("Box", rect(size=size), panel(raycast=True), children=[
                label("Title", title, 72, WHITE, MIDDLE_CENTER, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30),
                                                                  size=(size[0] - 40, 110))), *children])]


def settings_panel():
    def switch(name, caption, y, picture):
        return button(name, rect(pos=(0, y), size=(620, 140)), [0.35, 0.55, 0.95, 1],
                      children=[label("Label", caption, 60, r=stretch((90, 0, 0, 0))),
                                node("Icon", rect((0, 0.5), pos=(80, 4), size=(96, 96)), icon(picture))])
    return sub_panel("SettingsPanel", "SettingsPanel",
                     {"audioBtn": ref("Box/AudioBtn", "Button"), "shockBtn": ref("Box/ShockBtn", "Button"),
                      "audioLabel": ref("Box/AudioBtn/Label", "Text"), "shockLabel": ref("Box/ShockBtn/Label", "Text"),
                      "languageBtn": ref("Box/LanguageBtn", "Button")},
                     stretch(), {"type": "SimpleUiClick", "fields": {}},
                     children=dialog_box(T("settings.title"), (800, 800), [
                         switch("AudioBtn", "", 130, "Sound"),
                         switch("ShockBtn", "", -40, "Vibration"),
                         switch("LanguageBtn", T("settings.language"), -210, "Flag"),
                         label("Hint", T("settings.close_hint"), 36, GREY, MIDDLE_CENTER,
                               rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(600, 50)))]))


def offline_panel():
    return sub_panel("OfflinePanel", "OfflineBonusPanel",
                     {"bonusLabel": ref("Box/Bonus/BonusLabel", "Text"), "normalBtn": ref("Box/NormalBtn", "Button"),
                      "AdsBtn": ref("Box/AdsBtn", "Button"), "moneyParticleEff": abs_ref("MoneyParticle", "EffParticleMove")},
                     stretch(),
                     children=dialog_box(T("offline.title"), (820, 760), [
                         label("Hint", T("offline.hint"), 46, GREY, MIDDLE_CENTER, rect(pos=(0, 170), size=(700, 70))),
                         node("Bonus", rect(pos=(0, 60), size=(600, 140)), children=[
                             node("Coin", rect((0, 0.5), pos=(120, 0), size=(130, 130)), icon("Coin")),
                             number("BonusLabel", "0", 110, GOLD, MIDDLE_LEFT, stretch((200, 0, 0, 0)))]),
                         button("AdsBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 160), size=(620, 140)), GREEN,
                                T("offline.double"), 56, [node("Video", rect((0, 0.5), pos=(62, 4), size=(80, 80)),
                                                          icon("Video"))]),
                         button("NormalBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(400, 100)),
                                [0, 0, 0, 0.35], T("offline.claim"), 46)]))


# ---- skin reward (opened when the free-skin progress is full) ----
def skin_result_panel():
    """The offered skin's drawing is its own small template (tools/gen_economy_panels.py), made
    under the icon when the screen opens."""
    return sub_panel("SkinResultPanel", "SkinResultPanel",
                     {"skinIcon": ref("Box/Icon", "Image"), "adsBtn": ref("Box/AdsBtn", "Button"),
                      "noThanksBtn": ref("Box/NoThanksBtn", "Button"), "NameLabel": ref("Box/Title", "Text"),
                      "adsBtnLabel": ref("Box/AdsBtn/Label", "Text")},
                     stretch(), image(DIM, raycast=True), children=[
                         node("Box", rect(size=(860, 1000)), panel(), children=[
                             label("Title", "", 80, GOLD, MIDDLE_CENTER, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40),
                                                                                  size=(760, 120))),
                             node("Glow", rect(pos=(0, 90), size=(420, 420)), frame("Card", [1, 0.8, 0.15, 0.5])),
                             node("Icon", rect(pos=(0, 90), size=(360, 360)), image([1, 1, 1, 0])),
                             button("AdsBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 170), size=(620, 140)), GREEN,
                                    "", 60, [node("Video", rect((0, 0.5), pos=(62, 4), size=(80, 80)),
                                                      icon("Video"))]),
                             button("NoThanksBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(360, 90)),
                                    [0, 0, 0, 0.35], T("hud.no_thanks"), 44)])])


# ---- race HUD ----
def step_item(i):
    # 100 wide from x = 10, so the first step also fits the 115-wide bar of level 1.
    return node(f"Step{i}", rect((0, 0.5), pos=(60 + 130 * i, 0), size=(100, 40)), {"type": "StepItem", "fields": {
        "white": ref("White"), "current": ref("Current"), "succeed": ref("Succeed")}},
                children=[node("White", stretch(), frame("Pill", WHITE, scale=0.34)),
                          node("Current", stretch((6, 6, 6, 6)), frame("Pill", ORANGE, scale=0.24), active=False),
                          node("Succeed", stretch((6, 6, 6, 6)), frame("Pill", GREEN, scale=0.24), active=False)])


def game_panel():
    steps = 4
    bar_width = 130 * steps + 10
    bar_ = node("StepBg", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(bar_width, 60)), bar(),
                children=[step_item(i) for i in range(steps)] + [
                    node("CurLevel", rect((0, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(100, 100)), icon("StepDot", ORANGE),
                         children=[number("Label", "1", 50)]),
                    # Beside the bar's right end, which moves in on level 1.
                    node("FinishImg", rect((1, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(56, 56)), icon("Level")),
                    node("NextLevel", rect((1, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(100, 100)), icon("StepDot", GREY),
                         children=[number("Label", "2", 50)])])
    race = node("RaceProgressArea", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(520, 100)), bar(),
                children=[label("Title", T("home.contest"), 50, WHITE, MIDDLE_CENTER, rect(size=(200, 100))),
                          node("CurRace", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(90, 90)), icon("StepDot", ORANGE),
                               children=[number("Label", "1", 50)]),
                          node("NextRace", rect((1, 0.5), pivot=(1, 0.5), pos=(-10, 0), size=(90, 90)), icon("StepDot", GREY),
                               children=[number("Label", "2", 50)])], active=False)
    bonus = node("BonusLvObj", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(460, 100)),
                 bar([0.55, 0.3, 0.8, 0.9]), children=[number("Label", T("home.bonus_level"), 60, GOLD)], active=False)
    revive = node("RevivePanel", stretch(), image(DIM, raycast=True), active=False, children=[
        node("Box", rect(size=(820, 760)), panel(), children=[
            label("Title", T("hud.revive_title"), 72, WHITE, MIDDLE_CENTER, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40),
                                                                 size=(700, 110))),
            node("Ring", rect(pos=(0, 90), size=(260, 260)), icon("Ring", [1, 1, 1, 0.2]), children=[
                node("Fill", stretch(), icon("Ring", GREEN, fillMethod=FILL_RADIAL, fillOrigin=2, fillAmount=1)),
                node("Icon", rect(size=(130, 130)), icon("Restart"))]),
            button("AdsReviveBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 160), size=(600, 140)), GREEN, T("hud.revive_ad"), 60,
                   [node("Video", rect((0, 0.5), pos=(62, 4), size=(80, 80)), icon("Video"))]),
            button("NoThanksBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(360, 90)), [0, 0, 0, 0], T("hud.no_thanks"), 44),
        ])])
    return sub_panel(
        "GamePanel", "GameStepPanel",
        {"stepBg": ref("StepBg", "RectTransform"), "bonusLvObj": ref("BonusLvObj"), "stepBg_tutorial": "",
         "stepItems": [ref(f"StepBg/Step{i}", "StepItem") for i in range(steps)],
         "finishImg": ref("StepBg/FinishImg", "Image"), "curLevel": ref("StepBg/CurLevel/Label", "Text"),
         "nextLevel": ref("StepBg/NextLevel/Label", "Text"), "revivePanel": ref("RevivePanel"),
         "adsReviveBtn": ref("RevivePanel/Box/AdsReviveBtn", "Button"),
         "reviveWaitTimeFill": ref("RevivePanel/Box/Ring/Fill", "Image"),
         "restartBtn": ref("RestartBtn", "Button"), "noThanksBtn": ref("RevivePanel/Box/NoThanksBtn", "Button"),
         "emoteAnim": ref("Emote", "Animator"),
         "RaceProgressArea": ref("RaceProgressArea"),
         "curRaceLevel": ref("RaceProgressArea/CurRace/Label", "Text"),
         "nextRaceLevel": ref("RaceProgressArea/NextRace/Label", "Text"),
         "loseColor": RED},
        stretch(),
        children=[bar_, race, bonus,
                  # The booster emote: hidden until "Show" pops it up for a moment.
                  node("Emote", rect(pos=(0, 260), size=(220, 220)),
                       {"type": "Animator", "fields": {"controller": {"asset": "BoosterEmoteAnim"}}},
                       children=[node("Icon", stretch(), icon("Booster"), active=False)]),
                  button("RestartBtn", rect((1, 1), pivot=(1, 1), pos=(-30, -40), size=(110, 110)), GREY,
                         children=[node("Icon", rect(pos=(0, 4), size=(80, 80)), icon("Restart"))]),
                  # The riding hint (release to brake, hold to ride on), over the lower road.
                  node("RideHint", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 300 + BANNER_ROOM), size=(900, 110)),
                       {"type": "RideHint", "fields": {"label": ref("Label", "Text"),
                                                       "back": ref("Back")}},
                       children=[node("Back", stretch(), bar(), active=False),
                                 label("Label", "", 52, WHITE, MIDDLE_CENTER, stretch((20, 0, 20, 0)), number=False)
                                 | {"active": False}]),
                  revive])


# ---- result screen ----
def result_panel():
    win = node("WinNode", stretch(), children=[
        number("Title", T("result.win"), 96, GOLD, MIDDLE_CENTER, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(900, 140))),
        node("SkinProgress", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -440), size=(760, 420)), panel(), children=[
            # The skin's picture as a dark shape that fills with colour from the bottom as the progress grows.
            node("SkinImgNode", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(200, 200)), icon("Skin", [0.2, 0.22, 0.3, 1]),
                 children=[node("SkinFill", stretch(), icon("Skin", WHITE, fillMethod=FILL_VERTICAL, fillAmount=0))]),
            node("MotoImgNode", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(200, 200)), icon("MotoSkin", [0.2, 0.22, 0.3, 1]),
                 children=[node("MotoFill", stretch(), icon("MotoSkin", WHITE, fillMethod=FILL_VERTICAL,
                                                            fillAmount=0))], active=False),
            label("SkinTypeLabel", "", 52, WHITE, MIDDLE_CENTER, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110),
                                                                       size=(400, 70))),
            node("ProgressBg", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(640, 50)), frame("Bar", DARK), children=[
                node("ProgressFill", stretch((4, 4, 4, 4)), frame("Bar", GREEN, scale=0.4, fillMethod=FILL_HORIZONTAL,
                                                                  fillAmount=0)),
                number("SkinProgressLabel", "0.0%", 40)]),
        ]),
        node("BonusBox", rect(pos=(0, -60), size=(700, 160)), children=[
            node("MoneyIcon", rect((0, 0.5), pivot=(0, 0.5), pos=(80, 0), size=(140, 140)), icon("Coin")),
            number("TotalBonusLabel", "0", 110, GOLD, MIDDLE_LEFT, stretch((240, 0, 0, 0)))]),
        node("AdsBaseNode", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 470 - BANNER_ROOM), size=(700, 170)), active=False, children=[
            button("AdsGetBonusBtn", stretch(), GREEN, children=[
                node("Video", rect((0, 0.5), pos=(70, 4), size=(96, 96)), icon("Video")),
                label("Caption", T("result.triple"), 52, WHITE, MIDDLE_CENTER, stretch((60, 70, 0, 0))),
                number("AdsBtnBonusLabel", "0", 60, GOLD, MIDDLE_CENTER, stretch((60, 0, 0, 80)))])]),
        button("NoThanksBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 320 - BANNER_ROOM), size=(420, 100)), [0, 0, 0, 0.35],
               T("result.claim"), 44),
    ])
    lose = node("LoseNode", stretch(), children=[
        number("Title", T("result.lose"), 96, WHITE, MIDDLE_CENTER, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -420), size=(900, 140))),
        button("ReStartGameBtn", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 420 - BANNER_ROOM), size=(600, 150)), ORANGE, T("result.restart"), 64)],
        active=False)
    return sub_panel(
        "ResultPanel", "ResultPanel",
        {"totalBonusLabel": ref("WinNode/BonusBox/TotalBonusLabel", "Text"),
         "bonusBox": ref("WinNode/BonusBox", "RectTransform"), "moneyIcon": ref("WinNode/BonusBox/MoneyIcon"),
         "WinNode": ref("WinNode"), "LoseNode": ref("LoseNode"),
         "reStartGameBtn": ref("LoseNode/ReStartGameBtn", "Button"),
         "adsGetBonusBtn": ref("WinNode/AdsBaseNode/AdsGetBonusBtn", "Button"),
         "noThanksBtn": ref("WinNode/NoThanksBtn", "Button"),
         "motoImgNode": ref("WinNode/SkinProgress/MotoImgNode"),
         "motoFill": ref("WinNode/SkinProgress/MotoImgNode/MotoFill", "Image"),
         "skinImgNode": ref("WinNode/SkinProgress/SkinImgNode"),
         "skinFill": ref("WinNode/SkinProgress/SkinImgNode/SkinFill", "Image"),
         "progressFill": ref("WinNode/SkinProgress/ProgressBg/ProgressFill", "Image"),
         "skinProgressLabel": ref("WinNode/SkinProgress/ProgressBg/SkinProgressLabel", "Text"),
         "skinTypeLabel": ref("WinNode/SkinProgress/SkinTypeLabel", "Text"),
         "adsBtnBonusLabel": ref("WinNode/AdsBaseNode/AdsGetBonusBtn/AdsBtnBonusLabel", "Text"),
         "adsBaseNode": ref("WinNode/AdsBaseNode")},
        stretch(), image(DIM, raycast=True), children=[win, lose])


def coins():
    """The coins that fly to the money counter; outside the result screen so they keep flying after it
    has closed."""
    return node("MoneyParticle", rect(size=(10, 10)), {
        "type": "ParticleSystem",
        "fields": {"main": {"duration": 1, "looping": False, "startLifetime": 3, "startSpeed": {"min": 1, "max": 3},
                            "startSize": 0.15, "startColor": GOLD, "maxParticles": 40, "playOnAwake": False},
                   "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 20, "cycles": 1}]}}},
        {"type": "EffParticleMove",
         "fields": {"pSystem": ref("."), "target": abs_ref("TopBar/GoldBar/CoinIcon"), "moveTime": 0.5,
                    "eachCount": 5, "eachDelay": 0.08}}, active=False)


def home_panel():
    import gen_contest_panels as contest  # the contest's sub-panels; it builds on the helpers here
    result = result_panel()
    result["components"][-1]["fields"]["getMoneyEff"] = abs_ref("MoneyParticle", "EffParticleMove")
    return node(
        "HomePanel", stretch(),
        {"type": "OpenClosePanel", "fields": {"type": PANEL_TYPE_MAIN, "group": GROUP_FULLSCREEN,
                                              "scene": SCENE_MAIN, "isResident": True}},
        {"type": "HomePanel", "fields": {
            "m_TopBar": ref("TopBar", "OpenClosePanel"), "m_RightBar": ref("MiddleBar", "OpenClosePanel"),
            "m_AttributeBar": ref("AttributeBar", "OpenClosePanel"),
            "SettingsPanel": ref("SettingsPanel", "OpenClosePanel"), "OfflinePanel": ref("OfflinePanel", "OpenClosePanel"),
            "SkinResultPanel": ref("SkinResultPanel", "OpenClosePanel"),
            "GamePanel": ref("GamePanel", "OpenClosePanel"), "ResultPanel": ref("ResultPanel", "OpenClosePanel"),
            "skinPanelBtn": ref("MiddleBar/SideButtons/Skin/Btn", "Button"),
            "motoSkinPanelBtn": ref("MiddleBar/SideButtons/MotoSkin/Btn", "Button"),
            "settingBtn": ref("TopBar/SettingBtn", "Button"),
            "steps": [ref(f"MiddleBar/StepProgress/Dots/Dot{i}", "Image") for i in range(5)],
            "curStepSprite": STEP_CURRENT, "defaultStepSprite": STEP_DEFAULT,
            "moneyParticleEff": ref("MoneyParticle", "EffParticleMove"),
            "zones": ZONES,
            "curZoneImg": ref("MiddleBar/StepProgress/CurZone", "Image"),
            "nextZoneImg": ref("MiddleBar/StepProgress/NextZone", "Image"), **contest.home_fields()}},
        children=[top_bar(), middle_bar(), attribute_bar(), game_panel(), result, settings_panel(), offline_panel(), skin_result_panel(),
                  *contest.sub_panels(), coins()])


def main():
    text_out = json.dumps(resolve_refs(home_panel()), indent=1, ensure_ascii=False) + "\n"
    if "--check" in sys.argv:
        if not TARGET.exists() or TARGET.read_text(encoding="utf-8") != text_out:
            sys.exit("assets/ui/HomePanel.json is out of date: run tools/gen_home_panel.py")
        return
    TARGET.write_text(text_out, encoding="utf-8")


if __name__ == "__main__":
    main()
