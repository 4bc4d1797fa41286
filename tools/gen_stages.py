#!/usr/bin/env python3
"""Writes the race content as object templates under assets/templates/:

  stages/   the zone-1 stages (route sections with their route points, pickup points, money
            spawners and money balls, booster pads, delivery points with their customer and tip,
            the finish triggers and the stepped finish) and the finish step label;
  riders/   the player's rider object and the character skins Chara_01 .. Chara_36;
  motos/    the motorbike skins Moto_01 .. Moto_18;
  cargo/    the cargo boxes and money objects stacked on the bike, the road boxes and money
            stacks laid on the route, and the customers waiting at delivery points.

The bikes, bodies, cargo, customers and houses draw the models of tools/gen_models.py (each
fills the box of its `scale`); the rest are flat-shaded primitives. The output is deterministic
(a stage's layout is seeded by its name); run it after changing this file, then
tools/gen_catalog.py.
`--check` fails when the committed files differ from what it would write.
"""
import json
import math
import pathlib
import random
from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates"

# The rider's tuning, shared with the stage sizes: a stage is 40-70 s of riding at full speed.
MOVE_SPEED = 10.0       # units per second at full speed
CONTEST_SPEED = 22.0    # the same on a contest road, where the computer riders ride 16 to 30
PLUS_SPEED_TIME = 1.0   # seconds from standstill to full speed
POINT_STEP = 1.0        # distance between route points; targets jump two points ahead
BONUS_STEPS = 25        # finish steps of a bonus stage: its pile always reaches the top


def q(v):
    """Rounds to 1/8 so that sums of positions are exact and shared points compare equal."""
    return round(v * 8.0) / 8.0


def rgba(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 3) for i in (0, 2, 4)] + [alpha]


def obj(name, position=None, euler=None, scale=None, components=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = [q(c) for c in position]
    if euler is not None:
        t["euler"] = list(euler)
    if scale is not None:
        t["scale"] = list(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_, enabled=None, **fields):
    c = {"type": type_}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def mesh(shape, size, colour, alpha=1.0, texture=None, texture_scale=None):
    fields = dict(shape=shape, size=list(size), color=rgba(colour, alpha))
    if texture:
        fields["texture"] = texture
    if texture_scale:
        fields["textureScale"] = list(texture_scale)
    return comp("MeshRenderer", **fields)


def model(name, scale, colour=None, alpha=1.0):
    """Draws the model asset `name` (tools/gen_models.py) in the box a shape of `scale` would fill,
    tinted by `colour` where the model is white."""
    fields = {"model": name, "scale": list(scale), "castShadows": True}
    if colour:
        fields["color"] = rgba(colour, alpha)
    return comp("ModelRenderer", **fields)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def particles(duration, looping, rate, colour, play_on_awake=False):
    return comp("ParticleSystem",
                main={"duration": duration, "looping": looping, "playOnAwake": play_on_awake,
                      "startLifetime": 0.6, "startSpeed": 1.5, "startSize": 0.25,
                      "startColor": rgba(colour)},
                emission={"rateOverTime": rate})


ROUTE_SECTION = 60  # route points per route section


def route_sections(pts):
    """The "Route" children: sections of about ROUTE_SECTION points, each starting on the last
    point of the one before, their points placed from the section's first."""
    sections, start, n = [], 0, len(pts)
    while start < n - 1:
        end = min(start + ROUTE_SECTION, n - 1)
        sections.append((start, end))
        start = end
    objs = []
    for k, (a, b) in enumerate(sections):
        ox, oz = pts[a]
        lane = [obj("P_%03d" % i, position=[pts[i][0] - ox, 0, pts[i][1] - oz]) for i in range(a, b + 1)]
        objs.append(obj("Section_%02d" % k, position=[ox, 0, oz], children=[obj("laneData", children=lane)]))
    return objs


# ---- cargo ---------------------------------------------------------------------------------------

BOXES = [("CargoBox_01", "#C8A165", [0.7, 0.5, 0.7]),
         ("CargoBox_02", "#A1887F", [0.8, 0.45, 0.6]),
         ("CargoBox_03", "#FFB74D", [0.6, 0.55, 0.6])]
MONEY_BILLS = 6


# Cargo rides stacked outside physics; its body and collider are switched on when it falls off.
def cargo_box(name, colour, size):
    return obj(name, tag="Untagged", components=[
        comp("Item", height=size[1], type=0),
        comp("Rigidbody", enabled=False, mass=1.0, isKinematic=True),
        comp("BoxCollider", enabled=False, size=size, center=[0, size[1] / 2, 0]),
        model("Crate", size, colour)])


def cargo_money(name):
    # A full money object: its bills, bottom first, are the fill order of a growing one.
    bills = [obj("Bill_%d" % i, position=[0, 0.05 + 0.05 * i, 0],
                 components=[model("Bill", [0.6, 0.045, 0.32], "#66BB6A" if i % 2 else "#43A047")])
             for i in range(MONEY_BILLS)]
    height = 0.05 + 0.05 * MONEY_BILLS
    return obj(name, components=[
        comp("Item", height=height, type=2),
        comp("Rigidbody", enabled=False, mass=0.5, isKinematic=True),
        comp("BoxCollider", enabled=False, size=[0.6, height, 0.32], center=[0, height / 2, 0])], children=bills)


ROAD_BOXES = [("RoadBox_01", "#C8A165"), ("RoadBox_02", "#A1887F"), ("RoadBox_03", "#FFB74D")]


def road_box(name, colour):
    """A box lying on the route: the rider collects it by touching it."""
    return obj(name, tag="BoxItem", components=[
        comp("BoxCollider", isTrigger=True, size=[1.0, 1.0, 1.0], center=[0, 0.5, 0])], children=[
        obj("Box", position=[0, 0.35, 0], euler=[0, 15, 0], components=[model("Crate", [0.7, 0.7, 0.7], colour)])])


def money_stack_pickup():
    """A bundle of bills on the route (spawners lay it at three times this size)."""
    return obj("PickupMoneyStack", tag="MoneyStack", components=[
        comp("BoxCollider", isTrigger=True, size=[0.4, 0.3, 0.3], center=[0, 0, 0])], children=[
        obj("Bills", euler=[0, 30, 0], components=[model("BillStack", [0.22, 0.08, 0.12])])])


CUSTOMERS = [("Customer_01", "#5C6BC0", "#F1C27D"), ("Customer_02", "#EF5350", "#C68642"),
             ("Customer_03", "#26A69A", "#FFDBAC")]


def customer(name, shirt, skin):
    """Someone waiting for a parcel at a delivery point; authored facing its local forward.

    The body hangs under "Figure" so that its animator (cheer on "Win", turn and walk off on
    "Loose") never fights the delivery point, which places and moves the root. Arms and legs
    hang from shoulder and hip pivots so that they swing from the joint."""
    def limb(pivot, position, size, colour):
        return obj(pivot, position=position, children=[
            obj("Limb", position=[0, -size[1] / 2, 0], components=[model("Limb" if "Shoulder" in pivot else "Leg",
                                                                         size, colour)])])

    return obj(name, components=[comp("Rigidbody", mass=60.0, isKinematic=True),
                                 comp("Animator", controller={"asset": "CustomerAnim"})], children=[
        obj("Figure", children=[
            limb("LeftHip", [0.1, 0.9, 0], [0.18, 0.9, 0.25], "#37474F"),
            limb("RightHip", [-0.1, 0.9, 0], [0.18, 0.9, 0.25], "#37474F"),
            obj("Body", position=[0, 1.2, 0], components=[model("Torso", [0.5, 0.65, 0.3], shirt)]),
            obj("Head", position=[0, 1.72, 0], components=[model("HeadWithHair", [0.34, 0.34, 0.34], skin)]),
            limb("LeftShoulder", [0.32, 1.45, 0], [0.12, 0.6, 0.12], shirt),
            limb("RightShoulder", [-0.32, 1.45, 0], [0.12, 0.6, 0.12], shirt)])])


# ---- screen labels over the stage ----------------------------------------------------------------

def rect(anchor_min, anchor_max, size, position=(0, 0), pivot=(0.5, 0.5)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                anchoredPosition=list(position), sizeDelta=list(size))


def label_canvas(children):
    # Under the panels; the label itself is placed over its point every frame. A finger over a
    # label is on the road, not on the UI: touches pass through it.
    return obj("Canvas", components=[comp("RectTransform"), comp("Canvas", referenceResolution=[1080, 1920],
                                                                 matchWidthOrHeight=0, sortOrder=-10),
                                     comp("CanvasGroup", blocksRaycasts=False)],
               children=children)


def text(name, value, size, colour, box):
    return obj(name, components=[rect([0, 0], [1, 1], box), comp("RichText", text=value, fontSize=size, alignment=4,
                                                                   color=rgba(colour), raycastTarget=False)])


def finish_step_label():
    """The "$" label of a finish step."""
    return obj("FinishStepMoneyCanvas", components=[
        comp("FinishStepMoneyCanvas", money=ref("Canvas/Label/Money", "RichText"), follow=ref("Canvas/Label"))],
        children=[label_canvas([obj("Label", components=[rect([0, 0], [0, 0], [180, 64])], children=[
            obj("Back", components=[rect([0, 0], [1, 1], [0, 0]), comp("Image", color=rgba("#263238", 0.7),
                                                                     raycastTarget=False)]),
            text("Money", "$0", 44, "#FFD54F", [0, 0])])])])


def needs_tip(want, base):
    """The tip over a delivery point: "x" and the boxes still wanted, with an emote. The label
    pops on "victory"; the marker below it bobs until "Win" bursts it."""
    return obj("Tip", position=[3, 2.6, 0], components=[
        comp("Animator", controller={"asset": "DeliveryTipAnim"}),
        comp("NeedsPatchTip", numLabel=ref(base + "Tip/Canvas/Label/Num", "RichText"),
             emoteImg=ref(base + "Tip/Canvas/Label/Emote", "Image"), winEmote=["EmoteHappy"],
             loseEmote=["EmoteWaiting"],
             follow=ref(base + "Tip/Canvas/Label"))], children=[
        label_canvas([obj("Label", components=[rect([0, 0], [0, 0], [240, 100])], children=[
            obj("Back", components=[rect([0, 0], [1, 1], [0, 0]), comp("Image", color=rgba("#263238", 0.75),
                                                                     raycastTarget=False)]),
            obj("Emote", components=[rect([0, 0.5], [0, 0.5], [70, 70], position=[50, 0]),
                                     comp("Image", sprite="EmoteWaiting", raycastTarget=False)]),
            obj("Num", components=[rect([0, 0], [1, 1], [-90, 0], position=[45, 0]),
                                   comp("RichText", text="x%d" % want, fontSize=56, alignment=4,
                                        color=rgba("#FFFFFF"), raycastTarget=False)])])]),
        obj("Marker", position=[0, -0.9, 0], components=[mesh("sphere", [0.5, 0.5, 0.5], "#FFCA28"),
                                                          comp("Animator", controller={"asset": "DeliveryMarkerAnim"})])])


# ---- motorbikes ----------------------------------------------------------------------------------

# Shape families and paint: (body length, body height, wheel radius, fairing, paint, trim).
MOTO_LOOKS = [
    ("scooter", 1.4, 0.35, 0.28, "#E53935", "#FFFFFF"),
    ("sport", 1.8, 0.30, 0.34, "#1E88E5", "#212121"),
    ("cruiser", 2.0, 0.40, 0.36, "#212121", "#FFD54F"),
    ("dirt", 1.6, 0.28, 0.40, "#43A047", "#FFFFFF"),
    ("cargo", 1.9, 0.50, 0.32, "#FB8C00", "#5D4037"),
    ("retro", 1.6, 0.38, 0.30, "#8E24AA", "#E0E0E0"),
]
MOTO_PAINTS = ["#E53935", "#1E88E5", "#212121", "#43A047", "#FB8C00", "#8E24AA", "#00ACC1", "#FDD835", "#EC407A"]


def moto(index):
    family, length, height, wheel, paint, trim = MOTO_LOOKS[index % len(MOTO_LOOKS)]
    if index >= len(MOTO_LOOKS):
        paint = MOTO_PAINTS[(index * 5) % len(MOTO_PAINTS)]
    half = length / 2
    # The model faces its local back (-z): the rider turns it round when it is seated.
    front, rear = -half, half
    parts = [
        obj("Body", position=[0, wheel + height / 2, 0], components=[model("MotoBody", [0.45, height, length * 0.7], paint)]),
        obj("Seat", position=[0, wheel + height + 0.05, 0.15], components=[model("MotoSeat", [0.4, 0.1, 0.6], trim)]),
        # The wheels stand along their local y, turned onto the axle; the tyres keep their colours.
        obj("FrontWheel", position=[0, wheel, front], euler=[0, 0, 90],
            components=[model("Wheel", [wheel * 2, 0.18, wheel * 2])]),
        obj("RearWheel", position=[0, wheel, rear], euler=[0, 0, 90],
            components=[model("Wheel", [wheel * 2, 0.2, wheel * 2])]),
        obj("Fork", position=[0, wheel + 0.35, front + 0.1], euler=[-20, 0, 0],
            components=[mesh("cylinder", [0.08, 0.8, 0.08], "#9E9E9E")]),
        obj("Handlebar", position=[0, wheel + 0.75, front + 0.25], components=[mesh("box", [0.8, 0.06, 0.06], "#424242")]),
        obj("Headlight", position=[0, wheel + 0.55, front - 0.05], components=[model("MotoLamp", [0.2, 0.2, 0.12])]),
        obj("CargoRack", position=[0, wheel + height + 0.02, rear - 0.3], components=[model("MotoRack", [0.6, 0.05, 0.6], trim)]),
    ]
    if family in ("sport", "dirt"):
        parts.append(obj("Fairing", position=[0, wheel + height, front + 0.45], euler=[-30, 0, 0],
                         components=[model("MotoFairing", [0.5, 0.4, 0.1], paint)]))
    if family in ("cruiser", "retro"):
        parts.append(obj("Tank", position=[0, wheel + height + 0.1, -0.2],
                         components=[model("MotoTank", [0.4, 0.5, 0.4], trim)]))
    if family == "cargo":
        parts.append(obj("Crate", position=[0, wheel + height + 0.3, rear - 0.3],
                         components=[mesh("box", [0.7, 0.5, 0.7], paint, 0.35)]))
    grip_y = wheel + 0.78
    seat_y = wheel + height + 0.1
    name = "Moto_%02d" % (index + 1)
    return obj(name, tag="Player", components=[
        comp("Rigidbody", mass=80.0, isKinematic=True, angularDrag=0.5),
        comp("BoxCollider", size=[0.6, wheel + height + 0.3, length], center=[0, (wheel + height + 0.3) / 2, 0]),
        comp("MotoScript", itemPoint=ref("ItemPoint"), driverPoint=ref("DriverPoint"),
             smokeParti=[ref("Exhaust", "ParticleSystem")], brakePoint=ref("BrakePoint"),
             leftArm=ref("LeftGrip"), rightArm=ref("RightGrip")),
        # Rolls the wheels by the distance the bike covers, whatever moves it.
        comp("WheelSpin", wheels=[ref("FrontWheel"), ref("RearWheel")], radius=wheel),
    ], children=parts + [
        obj("ItemPoint", position=[0, wheel + height + 0.05, rear - 0.3], euler=[0, 0, 0]),
        obj("DriverPoint", position=[0, seat_y, 0.1]),
        obj("BrakePoint", position=[0, 0.05, rear + wheel]),
        # The rider's left is the model's +x, as the model is turned round.
        obj("LeftGrip", position=[0.38, grip_y, front + 0.25]),
        obj("RightGrip", position=[-0.38, grip_y, front + 0.25]),
        obj("Exhaust", position=[-0.25, wheel, rear], components=[particles(1.0, True, 12, "#B0BEC5", True)]),
    ])


# ---- character skins -----------------------------------------------------------------------------

# (build, helmet shape, suit colour, helmet colour, skin colour).
CHARA_BUILDS = [("slim", 0.16, 0.62), ("regular", 0.2, 0.66), ("broad", 0.25, 0.64), ("tall", 0.18, 0.76)]
# The helmet shapes of the skin drawings (tools/skin_drawings.py); the 3D helmet is one model,
# stretched taller for the capsule ones.
CHARA_HELMETS = ["sphere", "box", "capsule"]
SUITS = ["#1565C0", "#C62828", "#2E7D32", "#F9A825", "#6A1B9A", "#00838F", "#4E342E", "#EF6C00", "#37474F",
         "#AD1457", "#283593", "#558B2F"]
HELMETS = ["#FAFAFA", "#212121", "#FFEB3B", "#F44336", "#03A9F4", "#FF9800"]
SKINS = ["#F1C27D", "#C68642", "#8D5524", "#FFDBAC"]


def limb(name, position, length, radius, colour, joint_axis, hands=None, look="Limb"):
    """A jointed limb body hanging from the root: collider off, kinematic until the crash. Its
    model hangs from a child, so the ragdoll and the IK turn the body object, not the drawing."""
    children = [obj(name + "_Mesh", position=[0, -length / 2, 0],
                    components=[model(look, [radius * 2, length, radius * 2], colour)])]
    if hands:
        children.append(hands)
    return obj(name, position=position, components=[
        comp("Rigidbody", mass=2.0, isKinematic=True),
        comp("CapsuleCollider", enabled=False, radius=radius, height=length, direction=1, center=[0, -length / 2, 0]),
        comp("Joint", type=1, connectedBody=ref("", "Rigidbody"), axis=joint_axis, swingAxis=[0, 0, 1],
             lowTwistLimit=-30, highTwistLimit=60, swing1Limit=50, swing2Limit=40),
    ], children=children)


def chara(index):
    build, width, torso = CHARA_BUILDS[index % len(CHARA_BUILDS)]
    helmet = CHARA_HELMETS[(index // 4) % len(CHARA_HELMETS)]
    suit = SUITS[index % len(SUITS)]
    helmet_colour = HELMETS[(index * 7 + index // 3) % len(HELMETS)]
    skin = SKINS[(index // 2) % len(SKINS)]
    shoulder_y = torso + 0.05
    upper, fore = 0.42, 0.4
    name = "Chara_%02d" % (index + 1)

    def arm(side, x):
        # Shoulder → elbow → hand; the IK turns the two bones so the hand meets the grip.
        hand = obj(side + "Elbow", position=[0, -upper, 0], children=[
            obj(side + "Fore_Mesh", position=[0, -fore / 2, 0], components=[model("Limb", [0.11, fore, 0.11], suit)]),
            obj(side + "Hand", position=[0, -fore, 0], components=[model("Hand", [0.12, 0.12, 0.12], skin)])])
        return limb(side + "Arm", [x, shoulder_y, 0], upper, 0.06, suit, [0, 1, 0], hands=hand)

    def leg(side, x):
        return limb(side + "Leg", [x, 0.05, 0], 0.7, 0.08, "#263238", [1, 0, 0], look="Leg")

    # Authored facing the local back (-z), like the bikes it sits on.
    return obj(name, components=[
        comp("Rigidbody", mass=10.0, isKinematic=True),
        comp("CapsuleCollider", enabled=False, radius=width, height=torso + 0.4, direction=1,
             center=[0, (torso + 0.4) / 2 - 0.1, 0]),
        comp("Chara", armColliders=[ref("LeftArm", "CapsuleCollider"), ref("RightArm", "CapsuleCollider")],
             legCollider=[ref("LeftLeg", "CapsuleCollider"), ref("RightLeg", "CapsuleCollider")],
             ikSolvers=[ref("LeftArmIK", "TwoBoneIK"), ref("RightArmIK", "TwoBoneIK")],
             rigid=ref("", "Rigidbody"), leftArm=ref("LeftHandTarget"), rightArm=ref("RightHandTarget")),
    ], children=[
        obj("Torso", position=[0, torso / 2, 0], components=[model("Torso", [width * 2, torso, 0.28], suit)]),
        obj("Neck", position=[0, torso + 0.05, 0], components=[mesh("cylinder", [0.1, 0.1, 0.1], skin)]),
        obj("Helmet", position=[0, torso + 0.25, 0],
            components=[model("Helmet", [0.34, 0.34 if helmet != "capsule" else 0.42, 0.36], helmet_colour)]),
        obj("Backpack", position=[0, torso * 0.6, 0.2], components=[model("Crate", [width * 1.6, 0.3, 0.14], helmet_colour)]),
        arm("Left", width + 0.05),
        arm("Right", -(width + 0.05)),
        leg("Left", 0.1),
        leg("Right", -0.1),
        obj("LeftHandTarget", position=[width + 0.1, 0.3, -0.6]),
        obj("RightHandTarget", position=[-(width + 0.1), 0.3, -0.6]),
        obj("LeftArmIK", components=[comp("TwoBoneIK", upper=ref("LeftArm"), lower=ref("LeftArm/LeftElbow"),
                                          end=ref("LeftArm/LeftElbow/LeftHand"), target=ref("LeftHandTarget"))]),
        obj("RightArmIK", components=[comp("TwoBoneIK", upper=ref("RightArm"), lower=ref("RightArm/RightElbow"),
                                           end=ref("RightArm/RightElbow/RightHand"), target=ref("RightHandTarget"))]),
    ])


def player_rider():
    """The player's rider object of the main scene: the controller, its cameras, effects and sound."""
    return obj("PlayerRider", tag="Untagged", components=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        # Behind the bike's front, so that the bike meets the finish gate before the rider does.
        comp("BoxCollider", isTrigger=True, size=[0.8, 1.6, 0.6], center=[0, 0.8, -0.4]),
        comp("PlayerController", m_plusSpeedTime=PLUS_SPEED_TIME, m_moveSpeed=MOVE_SPEED, contestSpeed=CONTEST_SPEED,
             brakeLine=ref("BrakeLine", "ParticleSystem"), m_Camera=ref("RideCamera", "VirtualCamera"),
             contestCamera=ref("ContestCamera", "VirtualCamera"), effectAudio=ref("EngineAudio", "AudioSource"),
             audioClips=[], Shield=ref("Shield", "ParticleSystem"),
             speedLevelUpEff=ref("SpeedLevelUpEff", "ParticleSystem"),
             boxLevelUpEff=ref("BoxLevelUpEff", "ParticleSystem"), BoosterSmokes=[]),
        # The rider's own trigger: it starts the finish glide on the auto-move line.
        comp("PlayerCollider", player=ref("", "PlayerController")),
        # "+N" over the stack for the cargo carried beyond what is drawn.
        comp("CargoCountLabel", label=ref("CargoCount/Canvas/Label/Count", "RichText"),
             follow=ref("CargoCount/Canvas/Label", "RectTransform")),
    ], children=[
        obj("CargoCount", children=[label_canvas([obj("Label", active=False, components=[rect([0, 0], [0, 0], [170, 72])],
                                                      children=[
            obj("Back", components=[rect([0, 0], [1, 1], [0, 0]), comp("Image", color=rgba("#263238", 0.75),
                                                                     raycastTarget=False)]),
            text("Count", "+0", 50, "#FFD54F", [0, 0])])])]),
        obj("BrakeLine", active=False, components=[particles(0.5, False, 40, "#BDBDBD")]),
        obj("Shield", active=False, position=[0, 0.8, 0],
            components=[particles(1.0, True, 30, "#4FC3F7"), mesh("sphere", [2.2, 2.2, 2.6], "#4FC3F7", 0.25)]),
        obj("SpeedLevelUpEff", active=False, components=[particles(1.0, False, 50, "#42A5F5")]),
        obj("BoxLevelUpEff", active=False, components=[particles(1.0, False, 50, "#FFCA28")]),
        obj("RideCamera", components=[comp("VirtualCamera", priority=10, follow=ref(""), lookAt=ref(""),
                                           bindingMode=1, followOffset=[0, 12, -9], lookAtOffset=[0, 0, 9],
                                           positionDamping=0.3, fieldOfView=55)]),
        obj("ContestCamera", components=[comp("VirtualCamera", enabled=False, priority=11, follow=ref(""),
                                              lookAt=ref(""), bindingMode=2, followOffset=[-6, 5, -8],
                                              positionDamping=0.5, fieldOfView=50)]),
        obj("EngineAudio", components=[comp("AudioSource", playOnAwake=False, volume=0.6)]),
    ])


# ---- stages --------------------------------------------------------------------------------------

# The zones in catalogue order; each has its own hazards, its own route shape and its ground.
ZONES = ["City", "Farm", "Harbor", "Canyon", "Snow"]
GROUND = {"City": "#8BC34A", "Farm": "#CDDC39", "Harbor": "#80CBC4", "Canyon": "#D7A86E", "Snow": "#ECEFF1"}
LEAD_IN = 3          # route points before the start line (negative z): drawn, not ridden
BONUS_BOXES = {"get": [5] * 9, "target": [4, 4, 4, 4, 5]}


def first_number(zone):
    """The zone's first numbered stage: 1-4 are the city, then five a zone."""
    return 1 if zone == "City" else 5 * ZONES.index(zone)


# name: (type, route length in points, bonus box counts). Bonus stages keep the box counts written
# here; normal stages take theirs from the stage table. Routes grow through a zone and a little
# from zone to zone.
STAGES = {"Stage_First": (0, 430, None)}
for _z, _zone in enumerate(ZONES):
    _first = first_number(_zone)
    for _n in range(_first, 5 * _z + 5):
        STAGES["%d_%s" % (_n, _zone)] = (0, 470 + 40 * (_n - 5 * _z) + 15 * _z, None)
    STAGES["Bonus_" + _zone] = (2, 460, BONUS_BOXES)

# The hazards each zone puts on its roads (templates of tools/gen_hazards.py), in the order its
# stages bring them in: a zone's first stage meets its first kind only; the harder kinds of a
# zone ("_02") come on its last stages.
ZONE_HAZARDS = {
    "City": ["CrossWalk_01", "CarLane_01"],
    "Farm": ["AnimalCrossing_01", "IrrigationArm_01", "CarLane_02"],
    "Harbor": ["LiftBridge_01", "WreckingBall_Pendulum", "CrossWalk_02", "WreckingBall_PingPong"],
    "Canyon": ["BallCrossing_01", "TrainCrossing_01", "WreckingBall_Rotate", "BallCrossing_02"],
    "Snow": ["PlankBridge_06", "WreckingBall_UpDown", "TrainCrossing_02", "AnimalCrossing_01"],
}
# The stage that teaches the brake: its one hazard is traffic, which a finger held down rides into
# (pedestrians only halt the bike), early in the game, before the zone's own cars come.
# Its gap is the one where a finger held from the first touch meets a car.
TEACHING_HAZARD = {"1_City": ("CarLane_01", 3)}
# Stages whose own draw lets a finger held from the first touch slip past every hazard get one more,
# in the gap where that finger meets it, so that the top step and its bonus are for riders who brake.
SKILL_HAZARDS = {"6_Farm": [("AnimalCrossing_01", 8)], "7_Farm": [("AnimalCrossing_01", 7)]}
# How much road a hazard takes before and after its origin, along the road (its footprint and a
# little room to stop in front of it).
HAZARD_EXTENT = {
    "CrossWalk": (4, 4), "AnimalCrossing": (4, 4), "BallCrossing": (4, 4), "CarLane": (4, 4),
    "LiftBridge": (8, 11), "WreckingBall_Pendulum": (4, 4), "WreckingBall_UpDown": (4, 4),
    "WreckingBall_Rotate": (8, 8), "WreckingBall_PingPong": (8, 8), "IrrigationArm": (10, 10),
    "TrainCrossing": (5, 5), "PlankBridge": (2, 14),
}
# Bonus stages are about the pile at the finish: only a plank bridge that never drops, on snow.
BONUS_DECOR = {"Snow": "PlankBridge_Bonus"}
# Scenery a zone's numbered stages set beside the road, this far from its centre line, soon after
# the start: glass carriers waiting at a city kerb, a sandcastle on the harbour's beach.
ROADSIDE_SCENERY = {"City": "GlassCarriers_01", "Harbor": "CastleBlock_01"}
SCENERY_SIDE = 7.0
SCENERY_POINT = LEAD_IN + 16


def hazard_extent(template):
    for prefix, extent in HAZARD_EXTENT.items():
        if template.startswith(prefix):
            return extent
    raise KeyError(template)


def hazard_plan(name, gaps):
    """Which hazard goes in which gap between two route points: none on the first stage; one on a
    zone's first stage, one more on each stage after, and two more on each zone after the first;
    a zone's kinds come in one per stage. Bonus stages carry their zone's decoration only."""
    zone = name.split("_")[-1]
    if name.startswith("Bonus_"):
        return {gaps // 2 | 1: BONUS_DECOR[zone]} if zone in BONUS_DECOR else {}
    if not name[0].isdigit():
        return {}
    number = int(name.split("_")[0])
    step = number - first_number(zone)          # 0 on the zone's first stage
    z = ZONES.index(zone)
    count = min(gaps, 1 + step + 2 * z)
    kinds = ZONE_HAZARDS[zone]
    known = kinds[:min(len(kinds), 1 + step)]
    rnd = random.Random("hazards " + name)
    chosen = sorted(rnd.sample(range(gaps), count))
    # The newest kind first, so that each stage shows what it brings in early.
    order = known[::-1]
    plan = {g: order[k % len(order)] for k, g in enumerate(chosen)}
    if name in TEACHING_HAZARD:
        template, gap = TEACHING_HAZARD[name]
        plan = {gap: template}
    for template, gap in SKILL_HAZARDS.get(name, []):
        plan[gap] = template
    return plan


PICKUPS, DELIVERIES = 9, 5
# Order of the points along the route: G = pickup, D = delivery.
POINT_ORDER = "GGDGGDGGDGGDGD"
STRAIGHT_START = 50   # route points ridden straight from the start
STRAIGHT_END = 90     # and into the finish


def city_headings(rnd, length):
    """Blocks: straight streets and quick 45-degree corners, a staircase up the map."""
    out, heading, i = [], 0.0, 0
    while len(out) < length:
        run = rnd.randint(28, 55)
        out += [heading] * run
        target = rnd.choice([h for h in (-45.0, 0.0, 45.0) if h != heading])
        steps = 6
        out += [heading + (target - heading) * (k + 1) / steps for k in range(steps)]
        heading = target
    return out


def farm_headings(rnd, length):
    """Fields: long gentle S-curves."""
    amplitude, period, phase = rnd.uniform(22, 32), rnd.uniform(170, 230), rnd.uniform(0, 2 * math.pi)
    return [amplitude * math.sin(2 * math.pi * i / period + phase) for i in range(length)]


def harbor_headings(rnd, length):
    """Piers: long quays joined by sharp 55-degree zigzags."""
    out, heading, side = [], 0.0, rnd.choice([-1, 1])
    while len(out) < length:
        out += [heading] * rnd.randint(45, 75)
        target = 55.0 * side if heading == 0.0 else 0.0
        if heading == 0.0:
            side = -side
        steps = 8
        out += [heading + (target - heading) * (k + 1) / steps for k in range(steps)]
        heading = target
    return out


def canyon_headings(rnd, length):
    """A gorge: a road winding on two scales at once."""
    a, p1, f1 = rnd.uniform(30, 38), rnd.uniform(85, 110), rnd.uniform(0, 2 * math.pi)
    b, p2, f2 = rnd.uniform(10, 16), rnd.uniform(30, 42), rnd.uniform(0, 2 * math.pi)
    return [max(-55.0, min(55.0, a * math.sin(2 * math.pi * i / p1 + f1) + b * math.sin(2 * math.pi * i / p2 + f2)))
            for i in range(length)]


def snow_headings(rnd, length):
    """Switchbacks: wide arcs swinging from one side of the slope to the other."""
    period, phase, top = rnd.uniform(140, 180), rnd.uniform(0, 1), rnd.uniform(42, 50)
    out = []
    for i in range(length):
        x = (i / period + phase) % 1.0
        out.append(top * (4 * x - 1 if x < 0.5 else 3 - 4 * x))
    return out


ROUTE_SHAPES = {"City": city_headings, "Farm": farm_headings, "Harbor": harbor_headings,
                "Canyon": canyon_headings, "Snow": snow_headings}


def route(name, length):
    """Route points one unit apart in the zone's shape: straight from the start and into the finish,
    the heading easing in and out of the shape; sections share their end points."""
    zone = name.split("_")[-1] if name[0].isdigit() or name.startswith("Bonus_") else "City"
    rnd = random.Random(name)
    shape = ROUTE_SHAPES[zone](rnd, length)
    x, z = 0.0, -float(LEAD_IN)
    pts = [(x, z)]
    for i in range(length - 1):
        ease_in = min(1.0, max(0.0, (i - STRAIGHT_START) / 30.0))
        ease_out = min(1.0, max(0.0, (length - STRAIGHT_END - i) / 30.0))
        heading = shape[i] * min(ease_in, ease_out)
        x += POINT_STEP * math.sin(math.radians(heading))
        z += POINT_STEP * math.cos(math.radians(heading))
        pts.append((q(x), q(z)))
    return pts


def heading_at(pts, i):
    a = pts[max(i - 1, 0)]
    b = pts[min(i + 1, len(pts) - 1)]
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


MAX_ROAD_BOXES = 5   # the most boxes the stage table gives a pickup point


def delivery_point(name, position, yaw, want, index):
    """A delivery point: the rider rides through its pad; the customer stands beside the road."""
    base = "Points/%s/" % name  # references are paths from the stage root
    return obj(name, tag="Untagged", position=position, euler=[0, yaw, 0], components=[
        comp("BoxItemToMoneyPoint", charaPoint=ref(base + "CharaPoint"), charaRotate=[0, -90, 0],
             loseCharaEndPoint=ref(base + "CharaPoint/LoseCharaEndPoint"), needsPatchTip=ref(base + "Tip"),
             waypoint=ref(base + "Tip/Marker", "Animator"),
             boxPoint=ref(base + "BoxPoint"), receivable=want),
        comp("BoxCollider", isTrigger=True, size=[4, 2, 2], center=[0, 1, 0])], children=[
        obj("Pad", position=[0, 0.02, 0], components=[mesh("box", [4, 0.04, 2], "#FFFFFF", 0.85, texture="PadDelivery")]),
        # The disappointed customer walks from here into the house (same parent, same space).
        obj("CharaPoint", position=[3, 0, 0], children=[obj("LoseCharaEndPoint", position=[4, 0, 0])]),
        obj("BoxPoint", position=[3, 0, 1.5]),
        needs_tip(want, base),
        obj("House", position=[8, 1.5, 0],
            components=[model("House", [4, 3, 4], ["#EF9A9A", "#90CAF9", "#A5D6A7"][index % 3])]),
        obj("Door", position=[5.98, 0.9, 0], components=[model("Door", [0.05, 1.8, 1.0])])])


def money_ball(name, point, yaw, delay):
    """A ball of money rolling across the road, again and again, once the race is on."""
    base = "Pickups/%s/" % name
    return obj(name, position=[point[0], 0, point[1]], euler=[0, yaw, 0], components=[
        comp("MoneyBall", moveTarget=ref(base + "Target"), speed=3.0, ball=ref(base + "Ball"), dely=delay)], children=[
        obj("Ball", tag="MoneyBall", position=[-6, 1, 0], components=[
            # Rolls one unit above the target's height: a ball of that radius touches the road.
            comp("SphereCollider", isTrigger=True, radius=0.9),
            mesh("sphere", [1.8, 1.8, 1.8], "#FFD54F")], children=[
            obj("Band", components=[mesh("box", [1.85, 0.3, 0.3], "#43A047")])]),
        obj("Target", position=[6, 0, 0])])


def finish_line(position, yaw, step_count):
    """The finish: the rider glides to EndPoint, the pile there carries the money up the steps."""
    steps = []
    for s in range(step_count):
        top = 0.5 * (s + 1)
        # Two units tall with the top one unit above the origin: what is put on a step at
        # (0, 1.01, 0) rests on it.
        steps.append(obj("Step_%d" % s, position=[0, top - 1.0, 3 + 1.4 * s], components=[
            mesh("box", [6, 2, 1.4], "#ECEFF1")]))
    last_top = 0.5 * step_count
    f = "Finish/"
    return obj("Finish", position=position, euler=[0, yaw, 0], components=[
        comp("FinishModule", endPoint=ref(f + "EndPoint"), finishStepParent=ref(f + "Steps"),
             lastStep=ref(f + "TopWall", "MeshRenderer"), finishBoxesMoney=ref(f + "Pile"), FX_Trans=ref(f + "FX"),
             maxFinishAnims=[ref(f + "Arch", "Animator")], particles=[ref(f + "FX/Confetti", "ParticleSystem"), ref(f + "FX/Sparks", "ParticleSystem")],
             finishStepCanvasObj={"asset": "FinishStepMoneyCanvas"}, m_Cam=ref(f + "FinishCamera", "VirtualCamera"))],
        children=[
        obj("EndPoint", position=[0, 0, 1]),
        obj("Pile", position=[0, 0, 1]),
        obj("FinishLine", position=[0, 0, 0],
            components=[comp("BoxCollider", isTrigger=True, size=[8, 3, 1], center=[0, 1.5, 0]),
                        mesh("box", [8, 0.06, 1], "#FFFFFF", texture="PadFinish", texture_scale=[8, 1])]),
        # Its animator is off until the top step is reached; then the arch bounces and flashes gold.
        obj("Arch", position=[0, 4, 0], components=[
            mesh("box", [9, 0.6, 0.6], "#E53935"),
            comp("Animator", enabled=False, controller={"asset": "FinishVictoryAnim"})]),
        obj("Steps", children=steps),
        obj("TopWall", position=[0, last_top + 1.5, 3 + 1.4 * (step_count - 1) + 0.9],
            components=[mesh("box", [6, 3, 0.4], "#ECEFF1")]),
        obj("FX", active=False, children=[
            obj("Confetti", components=[particles(1.5, False, 80, "#FF4081")]),
            obj("Sparks", position=[0, 1, 0], components=[particles(1.0, False, 60, "#FFD54F")])]),
        obj("FinishCamera", components=[comp("VirtualCamera", enabled=False, priority=30, follow=ref(f + "Pile"),
                                             lookAt=ref(f + "Pile"), bindingMode=0, followOffset=[-7, 4, -5],
                                             lookAtOffset=[0, 1, 1], positionDamping=0.4, fieldOfView=55)]),
    ])


MONEY_SPAWNS = 7          # one money spawner in each even gap between the route's points
MONEY_STACKS_PER_SPAWN = {True: 3, False: 1}  # by bonus stage or not
BILLS_PER_STACK = 4       # what a money stack on the road adds to the pile's bills


def money_from_stacks(bonus):
    """Money objects a clean run's road money stacks fill: the first stack starts an object with one
    bill, each later one adds its bills, an object holds MONEY_BILLS."""
    stacks = MONEY_SPAWNS * MONEY_STACKS_PER_SPAWN[bonus is not None]
    bills = 1 + BILLS_PER_STACK * (stacks - 1)
    return -(-bills // MONEY_BILLS)


def finish_steps(name, bonus):
    """Steps of the finish staircase. A normal stage's top step takes all the money a clean run
    brings (its boxes, each turned into money, and the road's money stacks), so a crash or a knock
    costs the top step and its bonus unless money balls make it up; the staircase, so the payout,
    grows with the level as the boxes do. Money balls roll across the road on their own time: they
    are a spare, not part of the count."""
    if bonus:
        return BONUS_STEPS
    import gen_config_tables
    number = int(name.split("_")[0]) if name[0].isdigit() else 0
    return gen_config_tables.stage_boxes(number) + money_from_stacks(bonus)


def straightest(pts, lo, hi, before, after):
    """The route index in [lo, hi] where the road turns least over a hazard's footprint."""
    best, best_turn = None, None
    for i in range(lo, hi + 1):
        a, b = max(i - before, 1), min(i + after, len(pts) - 2)
        turn = abs(heading_at(pts, b) - heading_at(pts, a)) + 0.01 * abs(i - (lo + hi) / 2)
        if best is None or turn < best_turn:
            best, best_turn = i, turn
    return best


def stage(name, kind, length, bonus):
    pts = route(name, length)
    n = len(pts)
    section_objs = route_sections(pts)

    ridden = n - LEAD_IN
    first, last = LEAD_IN + 30, n - 60
    slots = [first + round(j * (last - first) / (len(POINT_ORDER) - 1)) for j in range(len(POINT_ORDER))]
    pickups, deliveries, boosters, spawns, balls, hazards = [], [], [], [], [], []
    plan = hazard_plan(name, len(slots) - 1)
    gi = di = 0
    for j, (kind_char, idx) in enumerate(zip(POINT_ORDER, slots)):
        px, pz = pts[idx]
        yaw = heading_at(pts, idx)
        if kind_char == "G":
            count = bonus["get"][gi] if bonus else 3
            pickups.append(obj("GetBoxPoint_%d" % gi, tag="GetBoxPoint", position=[px, 0, pz], euler=[0, yaw, 0],
                               components=[comp("GetBoxPoint", BoxNum=count),
                                           comp("BoxCollider", isTrigger=True, size=[3, 2, 1], center=[0, 1, 0])],
                               children=[obj("Sign", position=[2, 0.5, 0],
                                             components=[mesh("box", [0.3, 1.0, 0.3], "#FFCA28")])]))
            gi += 1
        else:
            want = bonus["target"][di] if bonus else 3
            deliveries.append(delivery_point("Delivery_%d" % di, [px, 0, pz], yaw, want, di))
            di += 1
        if j + 1 >= len(slots):
            continue
        gap = slots[j + 1] - idx
        # Money stacks lie in the even gaps, clear of the boxes a pickup point lays after itself (up
        # to five) and of the next point; hazards go after them, or after the point in odd gaps.
        stacks_end = idx + MAX_ROAD_BOXES + 4 + (5 if bonus else 1) * (3 if bonus else 4) if j % 2 == 0 else idx
        placed = False
        if j in plan:
            template = plan[j]
            before, after = hazard_extent(template)
            lo, hi = max(stacks_end, idx + 4) + before, slots[j + 1] - 5 - after
            if lo <= hi:
                hi_ = straightest(pts, lo, hi, before, after)
                hx, hz = pts[hi_]
                hazards.append({"name": "Hazard_%d" % len(hazards), "template": template,
                                "transform": {"position": [hx, 0, hz], "euler": [0, heading_at(pts, hi_), 0]}})
                placed = True
        if j % 2 == 1 and not placed:
            # A booster pad halfway to the next point, in the odd gaps a hazard leaves free, and a
            # money ball rolling across the road after it.
            bi = idx + gap // 2
            bx, bz = pts[bi]
            # The pad's chevrons run along its own x: turned a quarter, they point up the road.
            boosters.append(obj("Booster_%d" % len(boosters), tag="Booster", position=[bx, 0, bz],
                                euler=[0, heading_at(pts, bi), 0],
                                components=[comp("BoxCollider", isTrigger=True, size=[3, 1, 2], center=[0, 0.5, 0])],
                                children=[obj("Look", euler=[0, 90, 0], components=[
                                    mesh("box", [2, 0.05, 2.5], "#FFFFFF", texture="PadBooster")])]))
            if j % 4 == 1:
                mi = idx + (gap * 3) // 4
                balls.append(money_ball("MoneyBall_%d" % len(balls), pts[mi], heading_at(pts, mi), 0.5 * len(balls)))
        elif j % 2 == 0:
            si = idx + MAX_ROAD_BOXES + 4
            spawn_count = MONEY_STACKS_PER_SPAWN[bonus is not None]
            spacing = 5 if bonus else 1
            assert si + spacing * (spawn_count - 1) < slots[j + 1] - 3, (name, j)
            sx_, sz_ = pts[si]
            spawns.append(obj("MoneySpawn_%d" % len(spawns), position=[sx_, 0, sz_], euler=[0, heading_at(pts, si), 0],
                              components=[comp("ItemSpawn", items=[{"asset": "PickupMoneyStack"}], count=spawn_count)]))

    assert len(spawns) == MONEY_SPAWNS, (name, len(spawns))
    # The finish: the last stretch glides to the end point, then the money climbs the steps.
    auto_idx = n - 25
    ax, az = pts[auto_idx]
    ex, ez = pts[-1]
    yaw_end = heading_at(pts, n - 1)
    ahead = math.radians(yaw_end)
    finish = finish_line([ex + 2 * math.sin(ahead), 0, ez + 2 * math.cos(ahead)], yaw_end, finish_steps(name, bonus))
    auto = obj("FinishAutoMove", tag="FinishAutoMove", position=[ax, 0, az], euler=[0, heading_at(pts, auto_idx), 0],
               components=[comp("BoxCollider", isTrigger=True, size=[6, 3, 1], center=[0, 1.5, 0])])
    # The bike meets the finish gate first (its boxes turn into money and the glide starts); the rider's
    # own trigger sits behind the bike's front, so it reaches the auto-move line only after that.
    gx, gz = pts[auto_idx - 2]
    gate = obj("FinishGate", tag="Finish", position=[gx, 0, gz], euler=[0, heading_at(pts, auto_idx - 2), 0],
               components=[comp("BoxCollider", isTrigger=True, size=[6, 3, 1], center=[0, 1.5, 0]),
                           mesh("box", [6, 0.06, 1], "#FFFFFF", texture="PadFinish", texture_scale=[6, 1])])

    scenery = []
    zone = name.split("_")[-1]
    if name[0].isdigit() and zone in ROADSIDE_SCENERY:
        px, pz = pts[SCENERY_POINT]
        yaw = heading_at(pts, SCENERY_POINT)
        side = math.radians(yaw + 90)
        scenery.append({"name": "Scenery_0", "template": ROADSIDE_SCENERY[zone],
                        "transform": {"position": [q(px + SCENERY_SIDE * math.sin(side)), 0,
                                                   q(pz + SCENERY_SIDE * math.cos(side))], "euler": [0, yaw, 0]}})

    xs = [p[0] for p in pts]
    zs = [p[1] for p in pts]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    # The ground's collider stops a little below the road: the triggers standing on the road
    # (pickups, crossers, planks) would otherwise touch it and be tested against it every step.
    ground = obj("Ground", position=[cx, 0, cz], components=[
        comp("BoxCollider", size=[max(xs) - min(xs) + 80, 1, max(zs) - min(zs) + 120], center=[0, -0.6, 0]),
        mesh("plane", [max(xs) - min(xs) + 80, 1, max(zs) - min(zs) + 120], GROUND.get(name.split("_")[-1], GROUND["City"]))])
    start_idx = LEAD_IN + 1
    sx, sz = pts[start_idx]

    manager = comp("StageManager", mapNavPoint=ref("RouteLine", "LineRenderer"), curType=kind,
                   StartPoint=ref("StartPoint"), finish=ref("Finish", "FinishModule"),
                   pointsObjParent=[ref("Route/Section_%02d" % k) for k in range(len(section_objs))],
                   ItemToMoneyPoints=[ref("Points/Delivery_%d" % k, "BoxItemToMoneyPoint") for k in range(len(deliveries))],
                   GetBoxPoints=[ref("Points/GetBoxPoint_%d" % k, "GetBoxPoint") for k in range(len(pickups))],
                   contestPoints=[])
    # The roadside props (the zone's trees, fences and lamps) are laid along the route at the start.
    return obj(name, components=[manager, comp("RoadsideProps")], children=[
        ground,
        obj("RouteLine", components=[comp("LineRenderer", startWidth=1.6, endWidth=1.6,
                                          startColor=rgba("#607D8B"), endColor=rgba("#607D8B"))]),
        obj("StartPoint", position=[sx, 0, sz]),
        obj("Route", children=section_objs),
        obj("Points", children=pickups + deliveries),
        obj("Pickups", children=spawns + balls),
        obj("Boosters", children=boosters),
        obj("Hazards", children=hazards),
    ] + ([obj("Scenery", children=scenery)] if scenery else []) + [
        gate,
        auto,
        finish,
    ]), ridden


# ---- output --------------------------------------------------------------------------------------

def build():
    files = {}
    for i, (name, colour, size) in enumerate(BOXES):
        files["cargo/%s.json" % name] = cargo_box(name, colour, size)
    files["cargo/CargoMoney_01.json"] = cargo_money("CargoMoney_01")
    for name, colour in ROAD_BOXES:
        files["cargo/%s.json" % name] = road_box(name, colour)
    files["cargo/PickupMoneyStack.json"] = money_stack_pickup()
    for name, shirt, skin in CUSTOMERS:
        files["cargo/%s.json" % name] = customer(name, shirt, skin)
    files["stages/FinishStepMoneyCanvas.json"] = finish_step_label()
    for i in range(18):
        files["motos/Moto_%02d.json" % (i + 1)] = moto(i)
    for i in range(36):
        files["riders/Chara_%02d.json" % (i + 1)] = chara(i)
    files["riders/PlayerRider.json"] = player_rider()
    # The stage table and the catalogue name the same stages as this file makes.
    import gen_config_tables
    listed = {e["stageName"] for e in gen_config_tables.stage_catalogue() if e["stageType"] != "Contest"}
    assert listed == set(STAGES), ("catalogue and stages differ", sorted(listed ^ set(STAGES)))
    # No two stages of a zone ride the same road.
    seen = {}
    for name, (kind, length, bonus) in STAGES.items():
        key = (name.split("_")[-1], tuple(route(name, length)))
        assert key not in seen, (name, "shares its route with", seen.get(key))
        seen[key] = name
    for name, (kind, length, bonus) in STAGES.items():
        tree, ridden = stage(name, kind, length, bonus)
        seconds = ridden * POINT_STEP / MOVE_SPEED
        assert 40 <= seconds <= 70, (name, seconds)
        files["stages/%s.json" % name] = tree
    return {path: json.dumps(tree, indent=1, ensure_ascii=False) + "\n" for path, tree in files.items()}


def main():
    write_or_check({ROOT / p: text for p, text in build().items()}, "gen_stages.py")


if __name__ == "__main__":
    main()
