"""Flat drawings of the skins for the UI, in each skin's own colours and proportions, taken from
the same looks that tools/gen_stages.py builds the 3D models from. Used by the skin screens'
tiles and the skin reward screen until rendered icons replace them (a tile whose icon sprite is
in the content shows the sprite and hides the drawing)."""
import gen_home_panel as h
import gen_stages as looks

DARK_PART = "#263238"


def part(name, colour, size, pos=(0, 0)):
    return h.node(name, h.rect(pos=pos, size=size), h.image(looks.rgba(colour) if isinstance(colour, str) else colour))


def chara(index, scale=1.0):
    """Character skin number index + 1: helmet, visor, torso, arms and legs."""
    build, width, torso = looks.CHARA_BUILDS[index % len(looks.CHARA_BUILDS)]
    helmet = looks.CHARA_HELMETS[(index // 4) % len(looks.CHARA_HELMETS)]
    suit = looks.SUITS[index % len(looks.SUITS)]
    helmet_colour = looks.HELMETS[(index * 7 + index // 3) % len(looks.HELMETS)]
    skin = looks.SKINS[(index // 2) % len(looks.SKINS)]
    s = scale
    body_w, body_h = width * 420 * s, torso * 140 * s
    head = {"sphere": (80, 80), "box": (92, 72), "capsule": (70, 96)}[helmet]
    head_w, head_h = head[0] * s, head[1] * s
    body_y = -20 * s
    head_y = body_y + body_h / 2 + head_h / 2 + 4 * s
    arm_x = body_w / 2 + 12 * s
    parts = [
        part("Backpack", helmet_colour, (body_w * 0.8, body_h * 0.6), (0, body_y + 12 * s)),
        part("LeftLeg", DARK_PART, (22 * s, 46 * s), (-14 * s, body_y - body_h / 2 - 20 * s)),
        part("RightLeg", DARK_PART, (22 * s, 46 * s), (14 * s, body_y - body_h / 2 - 20 * s)),
        part("Torso", suit, (body_w, body_h), (0, body_y)),
        part("LeftArm", suit, (18 * s, body_h * 0.85), (-arm_x, body_y + 4 * s)),
        part("RightArm", suit, (18 * s, body_h * 0.85), (arm_x, body_y + 4 * s)),
        part("LeftHand", skin, (18 * s, 18 * s), (-arm_x, body_y - body_h * 0.45)),
        part("RightHand", skin, (18 * s, 18 * s), (arm_x, body_y - body_h * 0.45)),
        part("Face", skin, (head_w * 0.6, 14 * s), (0, head_y - head_h / 2 + 4 * s)),
        part("Helmet", helmet_colour, (head_w, head_h), (0, head_y + 6 * s)),
        part("Visor", DARK_PART, (head_w * 0.75, 16 * s), (0, head_y)),
    ]
    return h.node("Chara_%02d" % (index + 1), h.stretch(), children=parts)


def moto(index, scale=1.0):
    """Motorbike skin number index + 1: wheels, body in its paint, seat and rack in its trim."""
    family, length, height, wheel, paint, trim = looks.MOTO_LOOKS[index % len(looks.MOTO_LOOKS)]
    if index >= len(looks.MOTO_LOOKS):
        paint = looks.MOTO_PAINTS[(index * 5) % len(looks.MOTO_PAINTS)]
    s = scale
    body_w, body_h = length * 95 * s, height * 170 * s
    wheel_d = wheel * 2 * 95 * s
    half = body_w / 2
    wheel_y = -40 * s
    body_y = wheel_y + wheel_d / 2 + body_h / 2 - 8 * s
    parts = [
        part("Body", paint, (body_w * 0.8, body_h), (0, body_y)),
        part("RearWheel", DARK_PART, (wheel_d, wheel_d), (half - wheel_d / 3, wheel_y)),
        part("FrontWheel", DARK_PART, (wheel_d, wheel_d), (-half + wheel_d / 3, wheel_y)),
        part("Seat", trim, (body_w * 0.35, 12 * s), (body_w * 0.1, body_y + body_h / 2 + 6 * s)),
        part("Fork", "#9E9E9E", (8 * s, body_h + 30 * s), (-half + wheel_d / 3 + 10 * s, body_y + 6 * s)),
        part("Handlebar", "#424242", (36 * s, 8 * s), (-half + wheel_d / 3 + 10 * s, body_y + body_h / 2 + 22 * s)),
        part("Headlight", "#FFF59D", (16 * s, 16 * s), (-body_w * 0.42, body_y + body_h * 0.2)),
        part("CargoRack", trim, (body_w * 0.3, 8 * s), (body_w * 0.32, body_y + body_h / 2 + 2 * s)),
    ]
    if family in ("sport", "dirt"):
        parts.append(part("Fairing", paint, (30 * s, body_h * 0.9), (-body_w * 0.36, body_y + body_h * 0.45)))
    if family in ("cruiser", "retro"):
        parts.append(part("Tank", trim, (body_w * 0.3, body_h * 0.45), (-body_w * 0.08, body_y + body_h * 0.45)))
    if family == "cargo":
        parts.append(part("Crate", looks.rgba(paint, 0.6), (body_w * 0.32, 40 * s), (body_w * 0.32, body_y + body_h / 2 + 26 * s)))
    return h.node("Moto_%02d" % (index + 1), h.stretch(), children=parts)


def drawing(kind, index, scale=1.0):
    return moto(index, scale) if kind == "moto" else chara(index, scale)
