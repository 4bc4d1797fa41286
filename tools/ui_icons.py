"""Where each picture sits in the UI atlas (assets/textures/UiAtlas.png), shared by the atlas
writer (tools/gen_ui_atlas.py) and the template generators, which only need the uv rects.

The atlas is a grid of CELL-pixel cells, COLUMNS across and ROWS down. An icon is drawn inside its
cell with PAD pixels of clear border, so the mipmaps of one picture never bleed into the next.
The frames (rounded buttons and panels) fill the same square and are drawn nine-sliced: their corners
keep their size and their edges and middle stretch.
"""

CELL = 128
COLUMNS = 8
ROWS = 5
PAD = 6
WIDTH, HEIGHT = CELL * COLUMNS, CELL * ROWS
TEXTURE = "UiAtlas"

# name -> Noto emoji name; each gets a dark rim so it reads on the white snow as well.
ICONS = {
    "Coin": "coin",
    "MoneyBag": "money-bag",
    "Level": "chequered-flag",
    "DailyReward": "wrapped-gift",
    "Skin": "t-shirt",
    "MotoSkin": "motorcycle",
    "Chest": "treasure-chest",
    "Boxes": "package",
    "Speed": "high-voltage",
    "Payout": "chart-increasing",
    "Video": "clapper-board",
    "Settings": "gear",
    "Restart": "counterclockwise-arrows-button",
    "Lock": "locked",
    "Up": "upwards-button",
    "Back": "left-arrow",
    "Close": "cross-mark",
    "Check": "check-mark-button",
    "Star": "glowing-star",
    "Key": "old-key",
    "Bomb": "bomb",
    "Hammer": "hammer",
    "Trophy": "trophy",
    "Booster": "fire",
    "Sound": "speaker-high-volume",
    "Vibration": "vibration-mode",
    "Hand": "backhand-index-pointing-up",
    "Flag": "triangular-flag",
    "Debug": "hammer-and-wrench",
    "Play": "play-button",
}

# Drawn here rather than taken from the set: the reward-ready badge and the nine-sliced frames.
# A frame's border is the size of its fixed corners in atlas pixels.
DRAWN = ["Badge", "StepDot", "Button", "Panel", "Pill", "Card", "Bar", "Ring"]
FRAME_BORDER = {"Button": 44, "Panel": 40, "Pill": 56, "Card": 36, "Bar": 24}

# Pictures that code picks by texture key (a customer's emote), so each is a texture of its own:
# name -> Noto emoji name, written as assets/textures/<name>.png.
SINGLES = {
    "EmoteHappy": "star-struck",
    "EmoteWaiting": "package",
}

ORDER = list(ICONS) + DRAWN
assert len(ORDER) <= COLUMNS * ROWS, "the atlas has no room for every picture"


def cell(name):
    """(x, y) of the picture's cell in atlas pixels, from the top-left."""
    i = ORDER.index(name)
    return (i % COLUMNS) * CELL, (i // COLUMNS) * CELL


def uv(name):
    """u0, v0, u1, v1 of the picture's drawn square in the atlas (v0 at the top)."""
    x, y = cell(name)
    return [round((x + PAD) / WIDTH, 6), round((y + PAD) / HEIGHT, 6),
            round((x + CELL - PAD) / WIDTH, 6), round((y + CELL - PAD) / HEIGHT, 6)]


def sprite_size(name):
    """The picture's size in atlas pixels, as the uv rect spans it (every cell is alike)."""
    assert name in ORDER, name
    return [CELL - 2 * PAD, CELL - 2 * PAD]
