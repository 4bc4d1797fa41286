#!/usr/bin/env python3
"""Writes the track hazards as object templates under assets/templates/hazards/ and their
animator controllers under assets/anim/:

  crossers   pedestrians (Npc_*), animals (Animal_*), the rolling ball (Zone4Ball_01), and the
             crossings that send them (CrossWalk_01, AnimalCrossing_01, BallCrossing_01);
  cars       car drivers (CarDriver_*), the car (Car_01) and the lane (CarLane_01);
  obstacles  the lifting bridge, the four wrecking balls, the irrigation arm, the train crossing
             and the plank bridge.

Every hazard is authored facing the road: local z runs along the road, local x across it, the
origin on the road's centre line. People, animals, cars, the train, balls, planks, the bridge
deck and the arm's pipes are models (tools/gen_models.py, each filling the box its shape would);
posts, signs and lights are primitives. Loud colours, so that a hazard reads at a glance from the
rider's camera. Deterministic; run it after changing this file, then tools/gen_catalog.py. `--check` fails when the committed files differ.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from gen_stages import comp, mesh, model, obj, particles, ref, rgba  # noqa: E402
from generated_files import write_or_check

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"


def key(t, v):
    return {"time": t, "value": v}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


# ---- animator controllers ------------------------------------------------------------------------

def walk_legs(length, swing):
    return [track("Figure/LeftHip", "rotation", [key(0, [swing, 0, 0]), key(length / 2, [-swing, 0, 0]),
                                                  key(length, [swing, 0, 0])]),
            track("Figure/RightHip", "rotation", [key(0, [-swing, 0, 0]), key(length / 2, [swing, 0, 0]),
                                                   key(length, [-swing, 0, 0])])]


def npc_anim():
    still = [track("Figure", "rotation", [key(0, [0, 0, 0])]), track("Figure", "position", [key(0, [0, 0, 0])])]
    return {
        "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "FallForward", "type": "trigger"},
                       {"name": "FallBackward", "type": "trigger"}, {"name": "Fall", "type": "float"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "length": 1, "tracks": still},
            {"name": "Walk", "loop": True, "length": 0.8, "tracks": still + walk_legs(0.8, 30) + [
                track("Figure/LeftShoulder", "rotation", [key(0, [-25, 0, 0]), key(0.4, [25, 0, 0]), key(0.8, [-25, 0, 0])]),
                track("Figure/RightShoulder", "rotation", [key(0, [25, 0, 0]), key(0.4, [-25, 0, 0]), key(0.8, [25, 0, 0])])]},
            # Knocked over: a tumble onto the face or the back, arms flung out.
            {"name": "FallForward", "length": 0.6, "tracks": [
                track("Figure", "rotation", [key(0, [0, 0, 0]), key(0.45, [95, 0, 0]), key(0.6, [85, 0, 0])]),
                track("Figure", "position", [key(0, [0, 0, 0]), key(0.45, [0, 0.2, 0.6])]),
                track("Figure/LeftShoulder", "rotation", [key(0, [0, 0, 0]), key(0.3, [-160, 0, 20])]),
                track("Figure/RightShoulder", "rotation", [key(0, [0, 0, 0]), key(0.3, [-160, 0, -20])])]},
            {"name": "FallBackward", "length": 0.6, "tracks": [
                track("Figure", "rotation", [key(0, [0, 0, 0]), key(0.45, [-95, 0, 0]), key(0.6, [-85, 0, 0])]),
                track("Figure", "position", [key(0, [0, 0, 0]), key(0.45, [0, 0.2, -0.6])]),
                track("Figure/LeftShoulder", "rotation", [key(0, [0, 0, 0]), key(0.3, [0, 0, 120])]),
                track("Figure/RightShoulder", "rotation", [key(0, [0, 0, 0]), key(0.3, [0, 0, -120])])]},
        ],
        "transitions": [
            {"from": "Any", "to": "Walk", "conditions": [{"param": "Walk"}]},
            {"from": "Any", "to": "FallForward", "conditions": [{"param": "FallForward"}]},
            {"from": "Any", "to": "FallBackward", "conditions": [{"param": "FallBackward"}]},
        ],
    }


def animal_anim():
    return {
        "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Speed", "type": "float"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "length": 1,
             "tracks": [track("Figure/Head", "rotation", [key(0, [0, 0, 0]), key(0.5, [10, 0, 0]), key(1, [0, 0, 0])])]},
            {"name": "Walk", "loop": True, "length": 0.5, "tracks": [
                track("Figure/FrontLeg", "rotation", [key(0, [30, 0, 0]), key(0.25, [-30, 0, 0]), key(0.5, [30, 0, 0])]),
                track("Figure/BackLeg", "rotation", [key(0, [-30, 0, 0]), key(0.25, [30, 0, 0]), key(0.5, [-30, 0, 0])]),
                track("Figure", "position", [key(0, [0, 0, 0]), key(0.25, [0, 0.06, 0]), key(0.5, [0, 0, 0])])]},
        ],
        "transitions": [{"from": "Any", "to": "Walk", "conditions": [{"param": "Walk"}]}],
    }


def driver_anim():
    return {
        "parameters": [{"name": "Car", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "length": 1, "tracks": []},
            # Hands on the wheel, bobbing to the road.
            {"name": "Drive", "loop": True, "length": 0.6, "tracks": [
                track("Figure/LeftShoulder", "rotation", [key(0, [-70, 0, 0])]),
                track("Figure/RightShoulder", "rotation", [key(0, [-70, 0, 0])]),
                track("Figure", "position", [key(0, [0, 0, 0]), key(0.3, [0, 0.03, 0]), key(0.6, [0, 0, 0])])]},
        ],
        "transitions": [{"from": "Any", "to": "Drive", "conditions": [{"param": "Car"}]}],
    }


BRIDGE_RISE = 1.2
BRIDGE_ANGLE = 65


def bridge_anim():
    """The deck lifts about its far hinge; its barrier (the crash trigger) is on from the moment it
    starts to rise until it is down again."""
    barrier_on = track("Barrier", "active", [key(0, True)])
    return {
        "parameters": [{"name": "up", "type": "trigger"}, {"name": "down", "type": "trigger"}],
        "defaultState": "Lowered",
        "states": [
            {"name": "Lowered", "loop": True, "length": 1, "tracks": [
                track("Hinge", "rotation", [key(0, [0, 0, 0])]), track("Barrier", "active", [key(0, False)])]},
            {"name": "Up", "length": BRIDGE_RISE, "tracks": [
                track("Hinge", "rotation", [key(0, [0, 0, 0]), key(BRIDGE_RISE, [BRIDGE_ANGLE, 0, 0])]), barrier_on],
             "events": [{"time": BRIDGE_RISE, "message": "AnimationEvent", "arg": "UpOver"}]},
            {"name": "Raised", "loop": True, "length": 1, "tracks": [
                track("Hinge", "rotation", [key(0, [BRIDGE_ANGLE, 0, 0])]), barrier_on]},
            {"name": "Down", "length": BRIDGE_RISE, "tracks": [
                track("Hinge", "rotation", [key(0, [BRIDGE_ANGLE, 0, 0]), key(BRIDGE_RISE, [0, 0, 0])]), barrier_on],
             "events": [{"time": BRIDGE_RISE, "message": "AnimationEvent", "arg": "DownOver"}]},
        ],
        "transitions": [
            {"from": "Lowered", "to": "Up", "conditions": [{"param": "up"}]},
            {"from": "Up", "to": "Raised", "exitTime": 1},
            {"from": "Raised", "to": "Down", "conditions": [{"param": "down"}]},
            {"from": "Down", "to": "Lowered", "exitTime": 1},
        ],
    }


def castle_anim():
    return {
        "parameters": [{"name": "bomb", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "loop": True, "length": 1, "tracks": [track("", "scale", [key(0, [1, 1, 1])])]},
            {"name": "Bomb", "length": 0.5, "tracks": [
                track("", "scale", [key(0, [1, 1, 1]), key(0.2, [1.15, 0.85, 1.15]), key(0.5, [1.3, 1.3, 1.3])])],
             "events": [{"time": 0.5, "message": "BombExplode"}]},
        ],
        "transitions": [{"from": "Any", "to": "Bomb", "conditions": [{"param": "bomb"}]}],
    }


# ---- crossers ------------------------------------------------------------------------------------

PEOPLE = [("Npc_01", "#E91E63", "#F1C27D", "#283593"), ("Npc_02", "#FFEB3B", "#8D5524", "#4E342E"),
          ("Npc_03", "#00BCD4", "#FFDBAC", "#212121")]


def figure(shirt, skin, trousers, seated=False):
    """A person under "Figure" (so the animator moves the body, the crossing moves the root),
    arms and legs hanging from shoulder and hip pivots."""
    hip_y = 0.35 if seated else 0.9  # a driver sinks into the seat, its head under the roof

    def limb(pivot, position, size, colour, kind):
        return obj(pivot, position=position, children=[
            obj("Limb", position=[0, -size[1] / 2, 0], components=[model(kind, size, colour)])])

    parts = [obj("Body", position=[0, hip_y + 0.32, 0], components=[model("Torso", [0.5, 0.65, 0.3], shirt)]),
             obj("Head", position=[0, hip_y + 0.85, 0], components=[model("Head", [0.36, 0.36, 0.36], skin)]),
             obj("Hair", position=[0, hip_y + 0.98, -0.03], components=[model("Hair", [0.38, 0.2, 0.38], trousers)]),
             limb("LeftShoulder", [0.32, hip_y + 0.58, 0], [0.13, 0.6, 0.13], shirt, "Limb"),
             limb("RightShoulder", [-0.32, hip_y + 0.58, 0], [0.13, 0.6, 0.13], shirt, "Limb")]
    if not seated:
        parts += [limb("LeftHip", [0.12, hip_y, 0], [0.18, 0.9, 0.2], trousers, "Leg"),
                  limb("RightHip", [-0.12, hip_y, 0], [0.18, 0.9, 0.2], trousers, "Leg")]
    return obj("Figure", children=parts)


def pedestrian(name, shirt, skin, trousers, npc_type=0, position=None, euler=None, within=None):
    """A pedestrian template, or (within a template) one of its objects: its references then name
    the path from that template's root."""
    at = within + "/" if within else ""
    return obj(name, tag="NpcChara", position=position, euler=euler, components=[
        comp("Rigidbody", mass=60.0, isKinematic=True, useGravity=False),
        comp("BoxCollider", isTrigger=True, size=[0.9, 1.8, 0.9], center=[0, 0.9, 0]),
        comp("Animator", controller={"asset": "NpcCharaAnim"}),
        comp("NPCchara", npcType=npc_type, npcAnim=ref(within or "", "Animator"),
             leftArm=ref(at + "Figure/LeftShoulder"), rightArm=ref(at + "Figure/RightShoulder")),
        # Knocked off its feet: thrown along the hit while the animator plays the fall.
        comp("HitTumble", tipAngle=0, upSpeed=2.5, pivotHeight=0.9, limbAngle=0),
    ], children=[figure(shirt, skin, trousers)])


ANIMALS = [("Animal_01", "cow", "#FAFAFA", "#212121", [0.9, 0.9, 1.8], 1.4),
           ("Animal_02", "sheep", "#EEEEEE", "#424242", [0.8, 0.7, 1.1], 1.0),
           ("Animal_03", "pig", "#F8BBD0", "#F48FB1", [0.7, 0.6, 1.1], 0.8)]


def animal(name, kind, coat, spots, body, height):
    leg = height * 0.45
    top = leg + body[1] / 2
    parts = [obj("Body", position=[0, top, 0], components=[model("AnimalBody", body, coat)]),
             obj("Head", position=[0, top + body[1] * 0.35, body[2] / 2 + 0.2],
                 components=[model("AnimalHead", [body[0] * 0.6, body[1] * 0.6, 0.5], coat)], children=[
                 obj("Snout", position=[0, -0.08, 0.27], components=[mesh("box", [body[0] * 0.4, 0.2, 0.1], spots)]),
                 obj("LeftEye", position=[0.12, 0.1, 0.26], components=[mesh("sphere", [0.08, 0.08, 0.04], "#212121")]),
                 obj("RightEye", position=[-0.12, 0.1, 0.26], components=[mesh("sphere", [0.08, 0.08, 0.04], "#212121")])])]
    if kind == "cow":
        parts += [obj("Spot_%d" % i, position=[sx * (body[0] / 2 + 0.005), top + 0.1, sz],
                      components=[mesh("box", [0.02, 0.35, 0.45], spots)])
                  for i, (sx, sz) in enumerate([(1, 0.3), (-1, -0.4), (1, -0.5)])]
    legs = []
    for pivot, z in (("FrontLeg", body[2] / 2 - 0.15), ("BackLeg", -body[2] / 2 + 0.15)):
        legs.append(obj(pivot, position=[0, leg, z], children=[
            obj("L", position=[body[0] / 2 - 0.12, -leg / 2, 0], components=[model("Hoof", [0.16, leg, 0.16], coat)]),
            obj("R", position=[-body[0] / 2 + 0.12, -leg / 2, 0], components=[model("Hoof", [0.16, leg, 0.16], coat)])]))
    return obj(name, tag="Animal", components=[
        # Once hit it slides away on the impulse; its trigger collider would not hold it up.
        comp("Rigidbody", mass=80.0, isKinematic=True, useGravity=False, drag=2.0),
        comp("BoxCollider", isTrigger=True, size=[body[0] + 0.2, height, body[2] + 0.4], center=[0, height / 2, 0]),
        comp("Animator", controller={"asset": "AnimalAnim"}),
        comp("AnimalScript"),
        # Its animator stops on the hit; the body rolls over onto its side, legs kicking out.
        comp("HitTumble", body=ref("Figure"), limbs=[ref("Figure/FrontLeg"), ref("Figure/BackLeg")],
             pivotHeight=top, upSpeed=3.0, limbAngle=50),
    ], children=[obj("Figure", children=parts + legs)])


def rolling_ball():
    """A big striped beach ball: the crosser turns its right axis toward the end point, and the
    visible ball spins about it."""
    return obj("Zone4Ball_01", tag="Zone4Ball", components=[
        comp("Rigidbody", mass=20.0, isKinematic=True),
        comp("SphereCollider", isTrigger=True, radius=1.1, center=[0, 1.1, 0]),
        comp("Zone4Ball", ball=ref("Ball"), rigid=ref("", "Rigidbody")),
    ], children=[obj("Ball", position=[0, 1.1, 0], components=[model("BeachBall", [2.2, 2.2, 2.2])])])


def zebra(width, depth):
    """Crosswalk stripes across the road."""
    return [obj("Stripe_%d" % i, position=[-width / 2 + 0.6 + 1.2 * i, 0.03, 0],
                components=[mesh("box", [0.6, 0.02, depth], "#FAFAFA")]) for i in range(int(width / 1.2))]


# Where the player's rider has passed a hazard, along the road: its own object is a trigger tagged
# "AnimalArea" there, and the rider entering it sends the hazard "StopLoop". Wide enough for every
# contest lane; behind the crossers' scatter, the cars and the last plank, so that stopping never
# changes what the rider still has to pass.
STOP_AREA_WIDTH = 9.0
CROSSING_PASSED = 4.0


def stop_area(z):
    return comp("BoxCollider", isTrigger=True, size=[STOP_AREA_WIDTH, 3, 1], center=[0, 1.5, z])


def crossing(name, spawner, fields, ends, decor):
    a, b = ends
    return obj(name, tag="AnimalArea", components=[comp(spawner, **fields), stop_area(CROSSING_PASSED)],
               children=decor + [
        obj("A", position=[a, 0, 0]), obj("B", position=[b, 0, 0]),
        obj("SignA", position=[-3.2, 0, -2.5], children=[
            obj("Post", position=[0, 1, 0], components=[mesh("cylinder", [0.12, 2, 0.12], "#9E9E9E")]),
            obj("Sign", position=[0, 2.2, 0], euler=[0, 0, 45], components=[mesh("box", [0.7, 0.7, 0.08], "#FFC107")])])])


# ---- scenery the stages set beside the road ---------------------------------------------------

def glass_carriers():
    """Two removal men standing with a pane of glass between them, ready to carry it across: the
    glass kind of pedestrian stands still until launched. The marks are where each man and each
    of his hands go."""
    pane = obj("Pane", position=[0, 1.3, 0], components=[mesh("box", [2.2, 1.6, 0.06], "#B3E5FC", 0.45)], children=[
        obj("Frame", components=[mesh("box", [2.3, 0.08, 0.1], "#ECEFF1")])])
    marks = [obj("LeftCharaPoint", position=[-1.5, 0, 0], euler=[0, 90, 0]),
             obj("RightCharaPoint", position=[1.5, 0, 0], euler=[0, -90, 0]),
             obj("L_lhandPoint", position=[-1.15, 1.2, 0.15]), obj("L_rhandPoint", position=[-1.15, 1.2, -0.15]),
             obj("R_lhandPoint", position=[1.15, 1.2, -0.15]), obj("R_rhandPoint", position=[1.15, 1.2, 0.15])]
    men = [pedestrian("CarrierL", "#FF7043", "#F1C27D", "#37474F", npc_type=1, position=[-1.5, 0, 0], euler=[0, 90, 0],
                      within="CarrierL"),
           pedestrian("CarrierR", "#26A69A", "#8D5524", "#37474F", npc_type=1, position=[1.5, 0, 0], euler=[0, -90, 0],
                      within="CarrierR")]
    return obj("GlassCarriers_01", components=[
        comp("ObstacleGlass", leftCharaPoint=ref("LeftCharaPoint"), rightCharaPoint=ref("RightCharaPoint"),
             **{m["name"]: ref(m["name"]) for m in marks if "hand" in m["name"]})],
        children=marks + [pane] + men)


def castle_block():
    """A sandcastle on the beach: a base, three areas of turret slots and a flag on top; a bomb's
    animation blows it apart (nothing in a race does)."""
    sand, wet = "#E6C98A", "#C9A66B"
    areas = []
    for a, (x, slots) in enumerate([(-1.6, 2), (0.0, 3), (1.6, 2)]):
        height = 1.2 if a == 1 else 0.8
        areas.append(obj("Area%d" % (a + 1), position=[x, 0.6, 0], components=[mesh("box", [1.3, height, 1.3], sand)],
                         children=[obj("Slot_%d" % k, position=[(k - (slots - 1) / 2) * 0.45, height / 2 + 0.2, 0],
                                       components=[mesh("box", [0.3, 0.4, 0.3], wet)]) for k in range(slots)]))
    slot_refs = lambda a, n: [ref("Area%d/Slot_%d" % (a, k)) for k in range(n)]
    return obj("CastleBlock_01", components=[
        comp("Animator", controller={"asset": "CastleBlockAnim"}),
        comp("CastleBlock", spawn=ref("Spawn"), Base=ref("Base"), area1=slot_refs(1, 2), area2=slot_refs(2, 3),
             area3=slot_refs(3, 2), AreaBase=[ref("Area1"), ref("Area2"), ref("Area3")])], children=[
        obj("Base", position=[0, 0.15, 0], components=[mesh("box", [4.6, 0.3, 2.0], wet)]),
        obj("Spawn", position=[0, 2.1, 0], children=[
            obj("Flag", position=[0, 0.4, 0], components=[mesh("box", [0.05, 0.8, 0.05], "#6D4C41")], children=[
                obj("Cloth", position=[0.2, 0.25, 0], components=[mesh("box", [0.4, 0.25, 0.02], "#E53935")])])])] + areas)


# ---- cars ----------------------------------------------------------------------------------------

DRIVERS = [("CarDriver_01", "#3F51B5", "#F1C27D", "#212121"), ("CarDriver_02", "#795548", "#C68642", "#FFEB3B")]


def car_driver(name, shirt, skin, hair):
    return obj(name, components=[comp("Animator", controller={"asset": "CarDriverAnim"})],
               children=[figure(shirt, skin, hair, seated=True)])


def car():
    """A boxy car with its nose along local +x (the lane turns it so), a driver at the wheel and
    exhaust smoke at the back. Touching it is a crash."""
    return obj("Car_01", tag="Enemy", components=[
        comp("Rigidbody", mass=900.0, isKinematic=True, useGravity=False),
        comp("BoxCollider", isTrigger=True, size=[4.0, 1.6, 2.0], center=[0, 0.8, 0]),
        comp("CarEnemy", smokePS=ref("Smoke", "ParticleSystem"), driverPoint=ref("DriverPoint"),
             carBodyMat=ref("Body", "ModelRenderer")),
        # Its nose runs along +x; the wheels roll about their axle as the lane moves the car.
        comp("WheelSpin", wheels=[ref("Wheel_%d" % i) for i in range(4)], radius=0.38, heading=[1, 0, 0]),
    ], children=[
        obj("Body", position=[0, 0.75, 0], components=[model("CarBody", [4.0, 0.8, 1.9], "#E53935")]),
        obj("Cabin", position=[-0.3, 1.6, 0], components=[model("CarCabin", [2.0, 0.9, 1.7])]),
        obj("Roof", position=[-0.3, 2.08, 0], components=[mesh("box", [2.05, 0.06, 1.75], "#ECEFF1")]),
        obj("Bumper", position=[2.02, 0.5, 0], components=[mesh("box", [0.1, 0.25, 1.9], "#9E9E9E")]),
        obj("HeadlightL", position=[2.02, 0.85, 0.6], components=[mesh("sphere", [0.08, 0.25, 0.35], "#FFF59D")]),
        obj("HeadlightR", position=[2.02, 0.85, -0.6], components=[mesh("sphere", [0.08, 0.25, 0.35], "#FFF59D")]),
    ] + [obj("Wheel_%d" % i, position=[x, 0.38, z], euler=[-90, 0, 0],
             components=[model("Wheel", [0.76, 0.3, 0.76])])
         for i, (x, z) in enumerate([(1.3, 0.95), (1.3, -0.95), (-1.3, 0.95), (-1.3, -0.95)])] + [
        obj("DriverPoint", position=[0.1, 0.55, 0.4], euler=[0, 90, 0]),
        obj("Smoke", position=[-2.1, 0.4, 0.5], active=False, components=[particles(1.0, True, 10, "#9E9E9E", True)]),
    ])


def car_lane(length, cars, speed, name="CarLane_01"):
    """Cars crossing the road from one side to the other, evenly spaced, looping."""
    half = length / 2
    return obj(name, tag="AnimalArea", components=[
        comp("CarLane", carPrefab={"asset": "Car_01"}, maxCar=cars, startPoint=ref("Start"), endPoint=ref("End"),
             speed=speed), stop_area(CROSSING_PASSED)], children=[
        obj("Start", position=[-half, 0, 0]), obj("End", position=[half, 0, 0]),
        obj("Asphalt", position=[0, 0.015, 0], components=[mesh("box", [length, 0.02, 3.2], "#455A64")]),
        obj("LineL", position=[0, 0.03, 1.7], components=[mesh("box", [length, 0.02, 0.15], "#FFEB3B")]),
        obj("LineR", position=[0, 0.03, -1.7], components=[mesh("box", [length, 0.02, 0.15], "#FFEB3B")])])


# ---- timed obstacles -----------------------------------------------------------------------------

def light_post(name, x, z):
    return obj(name, position=[x, 0, z], children=[
        obj("Post", position=[0, 1.3, 0], components=[mesh("cylinder", [0.15, 2.6, 0.15], "#424242")]),
        obj("Box", position=[0, 2.9, 0], components=[mesh("box", [0.45, 1.0, 0.35], "#212121")]),
        obj("Red", position=[0, 3.15, -0.18], active=False, components=[mesh("sphere", [0.3, 0.3, 0.1], "#FF1744")]),
        obj("Green", position=[0, 2.65, -0.18], components=[mesh("sphere", [0.3, 0.3, 0.1], "#00E676")])])


def lift_bridge():
    """A drawbridge over a canal. The deck lifts on a hinge at its far end; while it is up (or on
    its way) a barrier across the gap crashes a rider. The bridge's own trigger, 6 units before the
    gap, is the "StopLoop" area."""
    deck = 8.0
    return obj("LiftBridge", tag="AnimalArea", components=[
        comp("BoxCollider", isTrigger=True, size=[6, 2, 1], center=[0, 1, -6]),
        comp("Animator", controller={"asset": "BridgeAnim"}),
        comp("ObstacleBridge", interval=3.0, redLights=[ref("LightL/Red"), ref("LightR/Red")],
             greenLights=[ref("LightL/Green"), ref("LightR/Green")], probeReach=6.5),
    ], children=[
        obj("Water", position=[0, -0.4, deck / 2], components=[mesh("box", [30, 0.1, deck + 2], "#1E88E5")]),
        obj("BankNear", position=[0, -0.2, -0.6], components=[mesh("box", [30, 0.4, 1.2], "#8D6E63")]),
        obj("BankFar", position=[0, -0.2, deck + 0.6], components=[mesh("box", [30, 0.4, 1.2], "#8D6E63")]),
        # The hinge at the far bank: rotating it about x lifts the near end of the deck.
        obj("Hinge", position=[0, 0, deck], children=[
            obj("Deck", position=[0, -0.05, -deck / 2], components=[model("Deck", [5, 0.2, deck], "#A1887F")]),
            obj("RailL", position=[2.4, 0.45, -deck / 2], components=[mesh("box", [0.15, 0.8, deck], "#FFB300")]),
            obj("RailR", position=[-2.4, 0.45, -deck / 2], components=[mesh("box", [0.15, 0.8, deck], "#FFB300")]),
            obj("Stripes", position=[0, 0.07, -deck + 0.3], components=[mesh("box", [5, 0.04, 0.5], "#F44336")])]),
        obj("Barrier", position=[0, 0, 0.5], active=False, tag="Enemy", components=[
            comp("BoxCollider", isTrigger=True, size=[6, 3, 1.2], center=[0, 1.5, 0])]),
        light_post("LightL", 3.3, -1.5),
        light_post("LightR", -3.3, -1.5),
    ])


def wrecking_ball(name, kind, speed, angle_range, extra=None):
    """A heavy ball on a chain from a gantry over the road. Pendulum: it swings along the road's
    cross axis; Rotate and PingPong: it circles or sweeps round a post beside the road; UpDown: it
    hangs low across the road and lifts out of the way once."""
    fields = dict(turn=ref("Turn"), pendulumCenter=ref("Turn/Pivot"), speed=speed, angleRange=angle_range,
                  obstacleType=kind, ball=ref("Turn/Pivot/Ball"), hitRadius=1.9)
    fields.update(extra or {})
    frame = [obj("PostL", position=[4, 3.5, 0], components=[mesh("box", [0.4, 7, 0.4], "#FF6F00")]),
             obj("PostR", position=[-4, 3.5, 0], components=[mesh("box", [0.4, 7, 0.4], "#FF6F00")]),
             obj("Beam", position=[0, 7.1, 0], components=[mesh("box", [8.4, 0.4, 0.4], "#FF6F00")])]
    chain = 5.0
    pivot_y = 7.0
    turn_pos = [0, 0, 0]
    pivot_euler = None
    turn_euler = [0, 90, 0] if kind == 1 else None  # the swing's pitch axis runs along the road
    if kind in (0, 3):
        # A crane beside the road: the ball hangs from the end of its jib and sweeps over the road.
        frame = [obj("Mast", position=[5.5, 3.5, 0], components=[mesh("box", [0.5, 7, 0.5], "#FFC107")])]
        turn_pos = [5.5, 0, 0]
        pivot_y = 7.0
    ball_y = -chain
    turn_children = [obj("Pivot", position=[-5.5 if kind in (0, 3) else 0, pivot_y, 0], euler=pivot_euler, children=[
        obj("Chain", position=[0, -chain / 2, 0], components=[mesh("cylinder", [0.12, chain, 0.12], "#616161")]),
        obj("Ball", position=[0, ball_y, 0], tag="Enemy", components=[
            comp("SphereCollider", isTrigger=True, radius=1.2),
            model("WreckingBall", [2.4, 2.4, 2.4])])])]
    if kind in (0, 3):
        turn_children.append(obj("Jib", position=[-2.75, 7.2, 0], components=[mesh("box", [5.8, 0.35, 0.35], "#FFC107")]))
    return obj(name, components=[comp("ObstacleWreckingBall", **fields)],
               children=frame + [obj("Turn", position=turn_pos, euler=turn_euler, children=turn_children)])


def irrigation_arm():
    """A long sprinkler arm turning about a post beside the road; its pipe pieces knock cargo off
    and break away."""
    pieces, brokens = [], []
    for i in range(4):
        x = -1.5 - 2.2 * i
        pieces.append(obj("Pipe_%d" % i, position=[x, 1.3, 0], tag="Obstacle", components=[
            comp("BoxCollider", isTrigger=True, size=[1.4, 2.0, 1.0]),
            comp("ObstacleIntactCollider"), model("Pipe", [0.5, 2.0, 0.5], "#90A4AE")],
            children=[obj("Spray", position=[0, -0.4, 0], components=[mesh("box", [1.8, 0.05, 0.4], "#4FC3F7", 0.5)])]))
        pieces[-1]["transform"]["euler"] = [0, 0, 90]
        brokens.append(obj("Broken_%d" % i, position=[x, 1.3, 0], active=False, components=[
            comp("Rigidbody", mass=5.0), comp("BoxCollider", size=[0.8, 0.4, 0.4])], children=[
            obj("Bit_A", position=[0.4, 0, 0], euler=[0, 0, 70], components=[mesh("cylinder", [0.45, 0.9, 0.45], "#78909C")]),
            obj("Bit_B", position=[-0.4, 0.1, 0], euler=[20, 0, 100], components=[mesh("cylinder", [0.4, 0.8, 0.4], "#78909C")])]))
    return obj("IrrigationArm", position=[0, 0, 0], components=[
        comp("ObstacleIrrigationOpti", rotationMain=ref("Main"), rotateDire=1, rotateSpeed=1.6,
             intacts=[ref("Main/Pipe_%d" % i) for i in range(4)], brokens=[ref("Main/Broken_%d" % i) for i in range(4)],
             hitRadius=1.5)], children=[
        obj("Tower", position=[6.5, 1.5, 0], components=[mesh("cylinder", [0.6, 3, 0.6], "#607D8B")]),
        obj("Main", position=[6.5, 0, 0], children=[
            obj("Hub", position=[0, 1.5, 0], components=[mesh("box", [1, 0.6, 1], "#37474F")])] + pieces + brokens)])


def train_crossing(name="TrainCrossing_01", speed=22.0, delay=3.5):
    """Rails across the road with a level crossing; a locomotive and three carriages run across
    from -45 to 45 along the crossing's x, with red lights while a train is on the way."""
    cars = [obj("Loco", position=[0, 1.6, 0], components=[model("Locomotive", [5, 2.8, 2.6], "#D32F2F")], children=[
        obj("Cab", position=[-1.5, 1.7, 0], components=[mesh("box", [2, 0.8, 2.4], "#B71C1C")]),
        obj("Lamp", position=[2.52, 0.6, 0], components=[mesh("sphere", [0.1, 0.5, 0.5], "#FFF59D")])])]
    colours = ["#1976D2", "#388E3C", "#FBC02D"]
    for i, colour in enumerate(colours):
        cars.append(obj("Carriage_%d" % i, position=[-5.6 * (i + 1), 1.5, 0],
                        components=[model("Carriage", [5, 2.6, 2.5], colour)]))
    train = obj("Train", position=[-45, 0, 0], tag="Enemy", components=[
        comp("BoxCollider", isTrigger=True, size=[22, 3, 2.8], center=[-8.4, 1.5, 0])], children=cars)
    rails = [obj("Rail_%d" % i, position=[0, 0.06, z], components=[mesh("box", [100, 0.12, 0.15], "#9E9E9E")])
             for i, z in enumerate([0.75, -0.75])]
    sleepers = [obj("Sleeper_%d" % i, position=[-8 + 2 * i, 0.03, 0], components=[mesh("box", [0.4, 0.06, 2.4], "#6D4C41")])
                for i in range(9)]
    return obj("TrainCrossing", components=[
        comp("TrainObstacie", redLights=[ref("LightL/Red"), ref("LightR/Red")],
             greenLights=[ref("LightL/Green"), ref("LightR/Green")], speed=speed, train=ref("Train"),
             delyTime=delay, startAndEnd=[-45, 45], trainLength=22.0, halfWidth=2.6)],
        children=rails + sleepers + [train, light_post("LightL", 3.3, -2.6), light_post("LightR", -3.3, 2.6)])


def plank_bridge(planks, bonus=False):
    """A wooden footbridge over a gorge, its planks dropping one after another in waves."""
    length = 1.9 * planks
    items = []
    for i in range(planks):
        items.append(obj("Plank_%02d" % i, position=[0, 0, 1.0 + 1.9 * i], tag="Zone4Plank", components=[
            comp("BoxCollider", isTrigger=True, size=[4.2, 1.2, 1.6], center=[0, 0.6, 0]),
            comp("Zone4Plank"), model("Plank", [4.2, 0.18, 1.7], "#A1887F" if i % 2 else "#8D6E63")]))
    name = "PlankBridge_Bonus" if bonus else "PlankBridge_%02d" % planks
    return obj(name, tag="AnimalArea", components=[
        comp("BridgeWoodScript", planks=[ref("Planks/Plank_%02d" % i, "Zone4Plank") for i in range(planks)],
             isBonus=bonus, plankHalfLength=0.95), stop_area(length + 1.5)], children=[
        obj("Gorge", position=[0, -2.0, length / 2 + 0.05], components=[mesh("box", [20, 0.2, length + 0.2], "#3E2723")]),
        obj("RopeL", position=[2.3, 0.9, length / 2 + 0.05], components=[mesh("box", [0.08, 0.08, length + 0.4], "#D7CCC8")]),
        obj("RopeR", position=[-2.3, 0.9, length / 2 + 0.05], components=[mesh("box", [0.08, 0.08, length + 0.4], "#D7CCC8")]),
        obj("Planks", children=items)] + [
        obj("Post_%d" % i, position=[x, 0.5, z], components=[mesh("cylinder", [0.2, 1.2, 0.2], "#5D4037")])
        for i, (x, z) in enumerate([(2.3, 0), (-2.3, 0), (2.3, length + 0.1), (-2.3, length + 0.1)])])


def build():
    files = {
        "anim/NpcCharaAnim.json": npc_anim(),
        "anim/AnimalAnim.json": animal_anim(),
        "anim/CarDriverAnim.json": driver_anim(),
        "anim/BridgeAnim.json": bridge_anim(),
        "anim/CastleBlockAnim.json": castle_anim(),
    }
    t = "templates/hazards/"
    for name, shirt, skin, trousers in PEOPLE:
        files[t + name + ".json"] = pedestrian(name, shirt, skin, trousers)
    for a in ANIMALS:
        files[t + a[0] + ".json"] = animal(*a)
    files[t + "Zone4Ball_01.json"] = rolling_ball()
    for d in DRIVERS:
        files[t + d[0] + ".json"] = car_driver(*d)
    files[t + "Car_01.json"] = car()
    files[t + "CrossWalk_01.json"] = crossing(
        "CrossWalk_01", "CrossWalk",
        dict(leftPoint=ref("A"), rightPoint=ref("B"), npcCount=4, createInterval=2.5, rage=1.5,
             npcPerfabs=[{"asset": p[0]} for p in PEOPLE]), (-7, 7), zebra(5, 3))
    # A busier crosswalk for the harbour's later stages: more people, closer together.
    files[t + "CrossWalk_02.json"] = crossing(
        "CrossWalk_02", "CrossWalk",
        dict(leftPoint=ref("A"), rightPoint=ref("B"), npcCount=7, createInterval=1.6, rage=1.5,
             npcPerfabs=[{"asset": p[0]} for p in PEOPLE]), (-7, 7), zebra(5, 3))
    files[t + "AnimalCrossing_01.json"] = crossing(
        "AnimalCrossing_01", "AnimalController",
        dict(start=ref("A"), end=ref("B"), acount=3, createInterval=3.0, rage=1.5,
             animalPerfabs=[{"asset": a[0]} for a in ANIMALS]), (-9, 9), [])
    files[t + "BallCrossing_01.json"] = crossing(
        "BallCrossing_01", "CrossWalkBalls",
        dict(leftPoint=ref("A"), rightPoint=ref("B"), ballCount=2, createInterval=3.0, rage=1.0,
             ballPrefab={"asset": "Zone4Ball_01"}, Speeds=[3, 6], hitRadius=2.2), (-10, 10), [])
    files[t + "BallCrossing_02.json"] = crossing(
        "BallCrossing_02", "CrossWalkBalls",
        dict(leftPoint=ref("A"), rightPoint=ref("B"), ballCount=4, createInterval=2.0, rage=1.0,
             ballPrefab={"asset": "Zone4Ball_01"}, Speeds=[4, 8], hitRadius=2.2), (-10, 10), [])
    files[t + "CarLane_01.json"] = car_lane(44, 2, 6.0)
    files[t + "CarLane_02.json"] = car_lane(48, 2, 8.0, "CarLane_02")
    files[t + "LiftBridge_01.json"] = lift_bridge()
    files[t + "WreckingBall_Pendulum.json"] = wrecking_ball("WreckingBall_Pendulum", 1, 0.5, [-70, 70])
    files[t + "WreckingBall_Rotate.json"] = wrecking_ball("WreckingBall_Rotate", 0, 1.2, [0, 0])
    files[t + "WreckingBall_PingPong.json"] = wrecking_ball("WreckingBall_PingPong", 3, 1.5, [-80, 80],
                                                             {"ppInterval": 1.0})
    files[t + "WreckingBall_UpDown.json"] = wrecking_ball("WreckingBall_UpDown", 2, 0.8, [0, 4],
                                                           {"timer": 9.0, "RotateDireType": 2})
    files[t + "IrrigationArm_01.json"] = irrigation_arm()
    files[t + "TrainCrossing_01.json"] = train_crossing()
    files[t + "TrainCrossing_02.json"] = train_crossing("TrainCrossing_02", 28.0, 2.5)
    files[t + "PlankBridge_06.json"] = plank_bridge(6)
    files[t + "PlankBridge_Bonus.json"] = plank_bridge(6, bonus=True)
    files[t + "GlassCarriers_01.json"] = glass_carriers()
    files[t + "CastleBlock_01.json"] = castle_block()
    return {path: json.dumps(tree, indent=1, ensure_ascii=False) + "\n" for path, tree in files.items()}


def main():
    write_or_check({ASSETS / p: text for p, text in build().items()}, "gen_hazards.py")


if __name__ == "__main__":
    main()
