#!/usr/bin/env python3
"""The contest's screens inside the main panel: the mode bar, the mode-unlock panel, the contest
result screen with its rows, the trophy leaderboard with its rows and the countdown digits.

tools/gen_home_panel.py puts the sub-panels into assets/ui/HomePanel.json (they are sub-panels of
the main panel, so they live in its template and share its coin effect). This script writes what
they use besides: the countdown's animator controller (assets/anim/RaceTickAnim.json) and its
digit sprites (assets/textures/RaceTick0.png ... RaceTick3.png, "0" being the start sign).

Run it after changing the sprites or the animation, then tools/gen_home_panel.py and
tools/gen_catalog.py; --check compares the committed files with what it would write.
"""
import json
import pathlib

import gen_home_panel as h
from texts import T
import gen_home_sprites as s
from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"
ANIM = ROOT / "anim" / "RaceTickAnim.json"

PURPLE = [0.55, 0.3, 0.8, 1]
ROW_DARK = [0.09, 0.11, 0.2, 0.95]
ROW_PLAYER = [0.95, 0.62, 0.12, 0.95]
TICK_SPRITES = [f"RaceTick{n}" for n in range(4)]
GO_GREEN = [0.36, 0.78, 0.25, 1]
MEDAL, TROPHY = "ContestMedal", "ContestTrophy"
NAME_LIMIT = 12
ROW_W, ROW_H = 860, 120
TICK_SIZE = 256


# ---- the mode bar (m_LeftBar) ----
def mode_bar():
    def mode_button(name, caption, colour, icon):
        return h.button(name, h.stretch(), colour, children=[
            h.node("Icon", h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(96, 96)), h.image(h.WHITE, sprite=icon)),
            h.label("Label", caption, 40, h.WHITE, h.MIDDLE_CENTER,
                    h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(190, 56)))])
    return h.sub_panel("ModeBar", "ModeChangePanel", {"normalMode": h.ref("Slot/NormalMode"),
                                                       "contestMode": h.ref("Slot/ContestMode")},
                       h.stretch(), children=[
                           h.node("Slot", h.rect((0, 0.5), pivot=(0, 0.5), pos=(30, 150), size=(200, 180)), children=[
                               mode_button("NormalMode", T("mode.normal"), h.ORANGE, h.ZONES[0]),
                               mode_button("ContestMode", T("mode.contest"), PURPLE, TROPHY)])])


# ---- the contest offer, shown once ----
def mode_unlock_panel():
    return h.sub_panel("ModeUnlockPanel", "ModeUnlockPanel",
                       {"closeBtn": h.ref("Box/CloseBtn", "Button"),
                        "raceModeChangeBtn": h.ref("Box/RaceModeChangeBtn", "Button")},
                       h.stretch(), h.image(h.DIM, raycast=True), children=[
                           h.node("Box", h.rect(size=(860, 820)), h.image(h.PANEL), children=[
                               h.label("Title", T("mode.unlocked"), 76, h.GOLD, h.MIDDLE_CENTER,
                                       h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(780, 120))),
                               h.node("Trophy", h.rect(pos=(0, 150), size=(240, 240)), h.image(h.WHITE, sprite=TROPHY)),
                               h.label("Hint", T("mode.unlocked_hint"), 44, h.WHITE, h.MIDDLE_CENTER,
                                       h.rect(pos=(0, -10), size=(780, 80))),
                               h.button("RaceModeChangeBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 170), size=(600, 140)),
                                        PURPLE, T("mode.go"), 60),
                               h.button("CloseBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(360, 90)),
                                        [0, 0, 0, 0.35], T("mode.later"), 44)])])


# ---- the contest result screen ----
def name_field(name, r, colour):
    """A one-line name entry: a press focuses it, typing edits it."""
    return h.node(name, r, h.image(colour, raycast=True),
                  {"type": "InputField", "fields": {"characterLimit": NAME_LIMIT, "textComponent": h.ref("Text", "Text")}},
                  children=[h.label("Text", "", 48, h.WHITE, h.MIDDLE_LEFT, h.stretch((16, 0, 16, 0)))])


def race_row(name, player):
    fields = {"NumberLabel": h.ref("Number", "Text"), "numberFork": h.ref("Fork"), "flagImg": h.ref("Flag", "Image"),
              "FinalObj": h.ref("Final"), "scoreLabel": h.ref("Score", "Text")}
    if player:
        fields["playerName"] = h.ref("Name", "InputField")
        who = name_field("Name", h.rect((0, 0.5), pivot=(0, 0.5), pos=(220, 0), size=(380, 84)), [0, 0, 0, 0.3])
    else:
        fields["nameLabel"] = h.ref("Name", "Text")
        who = h.label("Name", "", 48, h.WHITE, h.MIDDLE_LEFT, h.rect((0, 0.5), pivot=(0, 0.5), pos=(236, 0), size=(380, 84)))
    return h.node(name, h.rect(size=(ROW_W, ROW_H)), h.frame("Card", ROW_PLAYER if player else ROW_DARK),
                  {"type": "RaceListItem", "fields": fields}, active=False, children=[
                      h.label("Number", "#1", 56, h.WHITE, h.MIDDLE_CENTER,
                              h.rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(110, 100))),
                      # Over the place: this rider is out of the contest.
                      h.label("Fork", "×", 120, h.RED, h.MIDDLE_CENTER,
                              h.rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(110, 110))),
                      h.node("Flag", h.rect((0, 0.5), pivot=(0, 0.5), pos=(140, 0), size=(70, 50)), h.icon("Flag")),
                      who,
                      h.node("Final", h.rect((1, 0.5), pivot=(1, 0.5), pos=(-200, 0), size=(90, 56)), h.frame("Pill", PURPLE, scale=0.25),
                             children=[h.label("Label", T("contest.final"), 34)]),
                      h.label("Score", "", 54, h.WHITE if player else h.GOLD, h.MIDDLE_LEFT,
                              h.rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(160, 100)))])


def settlement_race_panel():
    return h.sub_panel(
        "SettlementRaceRankPanel", "SettlementRacePanel",
        {"raceResultLabel": h.ref("Title", "Text"), "medal": h.ref("Medal", "Image"),
         "rankListParent": h.ref("RankList"),
         "btnsObj": h.ref("NextButtons"), "nextBtn": h.ref("NextButtons/NextBtn", "Button"),
         "AdsNextBtn": h.ref("NextButtons/AdsNextBtn", "Button"),
         "lastRaceBtnAreaObj": h.ref("LastRaceButtons"),
         "nextRaceBtn": h.ref("LastRaceButtons/NextRaceBtn", "Button"),
         "adsBonusX3Btn": h.ref("LastRaceButtons/AdsBonusX3Btn", "Button"),
         "aiListItemObj": h.ref("RankList/AiRow", "RaceListItem"),
         "pListItemObj": h.ref("RankList/PlayerRow", "RaceListItem"),
         "moneyEffect": h.abs_ref("MoneyParticle", "EffParticleMove")},
        h.stretch(), h.image(h.DIM, raycast=True), children=[
            h.node("Medal", h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(200, 200)),
                   h.image(h.WHITE, sprite=MEDAL)),
            h.label("Title", "", 100, h.GOLD, h.MIDDLE_CENTER,
                    h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -490), size=(900, 140))),
            h.node("RankList", h.rect(pos=(0, 30), size=(ROW_W, 4 * (ROW_H + 16))),
                   children=[race_row("AiRow", False), race_row("PlayerRow", True)]),
            h.node("NextButtons", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(700, 330)), children=[
                h.button("AdsNextBtn", h.rect((0.5, 1), pivot=(0.5, 1), size=(640, 150)), h.GREEN, T("contest.boost_ad"), 56),
                h.button("NextBtn", h.rect((0.5, 0), pivot=(0.5, 0), size=(420, 110)), h.ORANGE, T("contest.next"), 54)]),
            h.node("LastRaceButtons", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(700, 330)), children=[
                h.button("AdsBonusX3Btn", h.rect((0.5, 1), pivot=(0.5, 1), size=(640, 150)), h.GREEN,
                         T("contest.bonus_ad"), 56),
                h.button("NextRaceBtn", h.rect((0.5, 0), pivot=(0.5, 0), size=(420, 110)), h.ORANGE, T("contest.done"), 54)])])


# ---- the trophy leaderboard ----
def ranking_row():
    player = h.node("PlayerInfo", h.stretch(), h.frame("Card", ROW_PLAYER), active=False, children=[
        h.label("PRank", "#1", 52, h.WHITE, h.MIDDLE_CENTER, h.rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(160, 100))),
        name_field("PlayerName", h.rect((0, 0.5), pivot=(0, 0.5), pos=(280, 0), size=(360, 84)), [0, 0, 0, 0.3]),
        h.node("Trophy", h.rect((1, 0.5), pivot=(1, 0.5), pos=(-150, 0), size=(64, 64)), h.image(h.WHITE, sprite=TROPHY)),
        h.label("Score", "0", 50, h.WHITE, h.MIDDLE_LEFT, h.rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(120, 100)))])
    return h.node("Row", h.rect(size=(ROW_W, ROW_H)), h.frame("Card", ROW_DARK),
                  {"type": "RaceRankingItem", "fields": {
                      "nameLabel": h.ref("Name", "Text"), "rankLabel": h.ref("Rank", "Text"), "flagImg": h.ref("Flag", "Image"),
                      "playerInfoObj": h.ref("PlayerInfo"), "playerName": h.ref("PlayerInfo/PlayerName", "InputField"),
                      "pRankLabel": h.ref("PlayerInfo/PRank", "Text"), "scoreLabel": h.ref("PlayerInfo/Score", "Text")}},
                  active=False, children=[
                      h.label("Rank", "#1", 52, h.WHITE, h.MIDDLE_CENTER,
                              h.rect((0, 0.5), pivot=(0, 0.5), pos=(20, 0), size=(160, 100))),
                      h.node("Flag", h.rect((0, 0.5), pivot=(0, 0.5), pos=(190, 0), size=(70, 50)), h.icon("Flag")),
                      h.label("Name", "", 48, h.WHITE, h.MIDDLE_LEFT, h.rect((0, 0.5), pivot=(0, 0.5), pos=(296, 0), size=(420, 84))),
                      player])


def race_ranking_panel():
    rows = 9
    return h.sub_panel(
        "RaceRankingPanel", "RaceRankingPanel",
        {"listItemPrefab": h.ref("Grid/Row", "RaceRankingItem"), "nextBtn": h.ref("NextBtn", "Button"),
         "grid": h.ref("Grid")},
        h.stretch(), h.image([0.05, 0.07, 0.13, 0.94], raycast=True), children=[
            h.label("Title", T("contest.leaderboard"), 96, h.GOLD, h.MIDDLE_CENTER,
                    h.rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(900, 140))),
            h.node("Grid", h.rect(pos=(0, 60), size=(ROW_W, rows * (ROW_H + 10))), children=[ranking_row()]),
            h.button("NextBtn", h.rect((0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(600, 140)), h.ORANGE, T("contest.next_contest"), 60)])


# ---- the countdown digits ----
def contest_tick():
    return h.node("ContestTick", h.rect(pos=(0, 200), size=(TICK_SIZE, TICK_SIZE)),
                  {"type": "Animator", "fields": {"controller": {"asset": "RaceTickAnim"}}},
                  {"type": "RaceTick", "fields": {"ticks": TICK_SPRITES, "tickImg": h.ref("Digit", "Image"),
                                                  "anim": h.ref(".", "Animator"), "goLabel": h.ref("Go", "Text")}},
                  children=[h.node("Digit", h.stretch(), h.image(h.WHITE, sprite=TICK_SPRITES[-1])),
                            h.label("Go", T("contest.go"), 150, GO_GREEN, r=h.rect(size=(TICK_SIZE * 2, TICK_SIZE)),
                                    number=True)], active=False)


def sub_panels():
    """The main panel's contest children, in drawing order (later ones on top)."""
    return [mode_bar(), contest_tick(), settlement_race_panel(), race_ranking_panel(), mode_unlock_panel()]


def home_fields():
    """The main panel's fields that point at them."""
    return {"m_LeftBar": h.ref("ModeBar", "OpenClosePanel"), "ModeUnLockPanel": h.ref("ModeUnlockPanel", "OpenClosePanel"),
            "SettlementRaceRankPanel": h.ref("SettlementRaceRankPanel", "OpenClosePanel"),
            "RaceRankingPanel": h.ref("RaceRankingPanel", "OpenClosePanel"),
            "contestTickObj": h.ref("ContestTick"), "raceTick": h.ref("ContestTick", "RaceTick")}


# ---- what this script writes itself ----
def tick_anim():
    """3, 2, 1 pop in; the start sign pops bigger and then hides the widget."""
    def pop(start, peak, rest, length):
        return [{"time": 0, "value": [start, start, 1]}, {"time": 0.12, "value": [peak, peak, 1]},
                {"time": 0.3, "value": [rest, rest, 1]}, {"time": length, "value": [rest, rest, 1]}]
    return {
        "parameters": [{"name": "Tick", "type": "trigger"}, {"name": "TickOver", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "length": 1},
            {"name": "Tick", "length": 1, "tracks": [{"path": "Digit", "property": "scale", "keys": pop(1.8, 0.9, 1, 1)}]},
            {"name": "TickOver", "length": 0.8,
             "tracks": [{"path": "Digit", "property": "scale", "keys": pop(0.4, 1.5, 1.25, 0.8)}],
             "events": [{"time": 0.8, "message": "ClosePanel"}]},
            {"name": "Closed", "loop": True, "length": 1}],
        "transitions": [
            {"from": "Any", "to": "Tick", "conditions": [{"param": "Tick"}], "toSelf": True},
            {"from": "Any", "to": "TickOver", "conditions": [{"param": "TickOver"}], "toSelf": True},
            {"from": "TickOver", "to": "Closed", "exitTime": 1}]}


def capsule(x0, y0, x1, y1, r):
    """Distance to a stroke from (x0, y0) to (x1, y1) of half-width r."""
    def d(x, y):
        vx, vy, px, py = x1 - x0, y1 - y0, x - x0, y - y0
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy or 1)))
        return ((px - vx * t) ** 2 + (py - vy * t) ** 2) ** 0.5 - r
    return d


# Segment end points of a seven-segment glyph in a unit box, y down: a top, b top right, c lower
# right, d bottom, e lower left, f top left, g middle; "h" is the right half of the middle (G).
SEGMENTS = {"a": (0, 0, 1, 0), "b": (1, 0, 1, 0.5), "c": (1, 0.5, 1, 1), "d": (0, 1, 1, 1),
            "e": (0, 0.5, 0, 1), "f": (0, 0, 0, 0.5), "g": (0, 0.5, 1, 0.5), "h": (0.5, 0.5, 1, 0.5)}
GLYPHS = {"1": "bc", "2": "abged", "3": "abgcd", "G": "afedch", "O": "abcdef"}


def glyph_shapes(text, colour, outline):
    """The strokes of text centred in the sprite: a dark outline first, then the colour."""
    n = len(text)
    w, hgt, gap = (96 if n == 1 else 72), 150, 36
    total = n * w + (n - 1) * gap
    x0, y0 = (TICK_SIZE - total) / 2, (TICK_SIZE - hgt) / 2
    strokes = []
    for i, ch in enumerate(text):
        ox = x0 + i * (w + gap)
        for seg in GLYPHS[ch]:
            ax, ay, bx, by = SEGMENTS[seg]
            strokes.append((ox + ax * w, y0 + ay * hgt, ox + bx * w, y0 + by * hgt))
    shapes = [(capsule(*p, 24), outline) for p in strokes]
    shapes += [(capsule(*p, 15), colour) for p in strokes]
    return shapes


def tick_sprites():
    gold, green, dark = (255, 204, 38), (92, 199, 64), (26, 20, 46)
    texts = {"RaceTick0": ("GO", green), "RaceTick1": ("1", gold), "RaceTick2": ("2", gold), "RaceTick3": ("3", gold)}
    return {name: s.draw(TICK_SIZE, glyph_shapes(t, c, dark)) for name, (t, c) in texts.items()}


def medal():
    """A gold medal with a "1" hanging from a red ribbon."""
    gold, dark, red, deep = (255, 204, 38), (196, 140, 20), (222, 56, 51), (160, 30, 40)
    c, dy = TICK_SIZE / 2, 30
    one = [capsule(c - 14, c - 16, c + 2, c - 34, 9), capsule(c + 2, c - 34, c + 2, c + 36, 9)]
    return s.draw(TICK_SIZE, [(capsule(c - 70, 10, c - 20, c, 26), deep), (capsule(c + 70, 10, c + 20, c, 26), red),
                              (s.circle(c, c + dy, 92), dark), (s.circle(c, c + dy, 80), gold),
                              (s.ring(c, c + dy, 62, 6), dark)] + [(shift(d, dy), dark) for d in one])


def shift(dist, dy):
    return lambda x, y: dist(x, y - dy)


def trophy():
    """A gold cup with two handles on a stem and a base."""
    gold, dark = (255, 204, 38), (196, 140, 20)
    c, n = TICK_SIZE / 2, TICK_SIZE

    def cup(x, y):
        return max(s.circle(c, 70, 78)(x, y), 70 - y)  # the lower half of a disc

    return s.draw(n, [(s.ring(c - 78, 104, 30, 14), dark), (s.ring(c + 78, 104, 30, 14), dark),
                      (cup, gold), (capsule(c - 78, 70, c + 78, 70, 10), dark),
                      (capsule(c, 150, c, 196, 14), dark), (capsule(c - 56, 212, c + 56, 212, 18), gold)])


def outputs():
    files = {ANIM: (json.dumps(tick_anim(), indent=1) + "\n").encode()}
    files[ROOT / "textures" / f"{MEDAL}.png"] = medal()
    files[ROOT / "textures" / f"{TROPHY}.png"] = trophy()
    for name, data in tick_sprites().items():
        files[ROOT / "textures" / f"{name}.png"] = data
    return files


def main():
    write_or_check(outputs(), "gen_contest_panels.py")


if __name__ == "__main__":
    main()
