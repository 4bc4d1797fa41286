#!/usr/bin/env python3
"""Writes the contest content as object templates under assets/templates/:

  stages/Contest_<n>.json  the contest stages: a straight road wide enough for the four rider
                           lanes the stage builds beside its nav points (the player on lane 1,
                           three computer riders on lanes 0, 2 and 3), their spawn points, the
                           opening camera sweep, hazards of tools/gen_hazards.py across the road,
                           a gate per lane at the finish and the podium the riders glide to;
  contest/AiRider.json     the computer rider: its rider component and its name label (the
                           motorbike and the driver are picked at random when it is made).

The road runs straight up +z because the lanes are offset along world x whatever the road's
heading. The output is deterministic; run it after changing this file, then
tools/gen_catalog.py. `--check` fails when the committed files differ from what it would write.
"""
import json
import pathlib

# The object, component and mesh writers are the normal stages' own, so both kinds of stage
# come out in one shape.
from gen_stages import comp, mesh, obj, ref, rgba, route_sections
from generated_files import write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates"

LEAD_IN = 3            # route points before the start line (negative z): not ridden
POINT_STEP = 1.0       # distance between route points, as on every stage
LANE_X = [-2, -1, 1, 2]  # the stage's lane offsets (StageManager.offests)
ROAD_WIDTH = 7.0
# The computer riders ride their type table as it stands (16, 20, 25 and 30 units a second); the
# player's rider has its contest speed here (tools/gen_stages.py).
AI_SPEED_SCALE = 1.0

# name: (route length in points, ground colour, hazards as (template, route point), booster pads).
# Deadly crossings (cars, trains) one after another: a rider who waits for a gap loses little at
# each, a held finger and the computer riders (who never brake) die on them now and then; the
# crowds slow only the player. The one booster pad lies after the last hazard: earlier pads would
# carry a held finger through the next hazards unharmed.
STAGES = {
    "Contest_1": (340, "#9CCC65", [("CrossWalk_02", 55), ("CarLane_02", 100), ("TrainCrossing_02", 145),
                                   ("CarLane_01", 190), ("TrainCrossing_01", 235), ("CarLane_02", 280)], [300]),
    "Contest_2": (380, "#D4E157", [("AnimalCrossing_01", 60), ("TrainCrossing_02", 105), ("CarLane_02", 150),
                                   ("TrainCrossing_01", 195), ("CarLane_01", 240), ("TrainCrossing_02", 285),
                                   ("CarLane_02", 325)], [340]),
}


def rect(anchor_min, anchor_max, size, position=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=[0.5, 0.5],
                anchoredPosition=list(position), sizeDelta=list(size))


def particles(duration, rate, colour):
    return comp("ParticleSystem",
                main={"duration": duration, "looping": True, "playOnAwake": True, "startLifetime": 1.2,
                      "startSpeed": 3.0, "startSize": 0.18, "startColor": rgba(colour)},
                emission={"rateOverTime": rate})


# ---- the computer rider --------------------------------------------------------------------------

def ai_rider():
    """The rider object; its name label is a small screen canvas kept over its head."""
    base = "NameLabel/Canvas/Label/"
    label = obj("NameLabel", position=[0, 2.6, 0], components=[
        comp("ContestCharaUI", charaName=ref(base + "Name", "RichText"), follow=ref("NameLabel/Canvas/Label"))],
        children=[obj("Canvas", components=[comp("RectTransform"),
                                            comp("Canvas", referenceResolution=[1080, 1920], matchWidthOrHeight=0,
                                                 sortOrder=-10),
                                            comp("CanvasGroup", blocksRaycasts=False)], children=[
            obj("Label", components=[rect([0, 0], [0, 0], [360, 64])], children=[
                obj("Back", components=[rect([0, 0], [1, 1], [0, 0]),
                                        comp("Image", color=rgba("#263238", 0.65), raycastTarget=False)]),
                obj("Name", components=[rect([0, 0], [1, 1], [-16, 0]),
                                        comp("RichText", text="", fontSize=36, alignment=4, color=rgba("#FFFFFF"),
                                             raycastTarget=False)])])])])
    return obj("AiRider", components=[
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("AiActor", charaUI=ref("NameLabel", "ContestCharaUI"), m_plusSpeedTime=1.0, speedScale=AI_SPEED_SCALE),
    ], children=[label])


# ---- a contest stage -----------------------------------------------------------------------------

def lane_point(i, lane):
    """Where lane `lane` passes route point i: beside the next point (the stage adds the step to
    it), lanes 1 and 2 staggered along the road by their own offset."""
    o = LANE_X[lane]
    z = i + 1 + (o if lane in (1, 2) else 0)
    return [o, 0, z]


def finish(length):
    """A gate per lane (one lane's rider must not shut another's), then the podium: places 1 to 3
    and a fourth place for everybody after them."""
    gate_z = length - 24
    gates = [obj("Gate_%d" % k, tag="Finish", position=[x, 0, gate_z],
                 components=[comp("BoxCollider", isTrigger=True, size=[0.9, 3, 1], center=[0, 1.5, 0])])
             for k, x in enumerate(LANE_X)]
    line = obj("FinishLine", position=[0, 0.02, gate_z], components=[mesh("box", [ROAD_WIDTH, 0.04, 1], "#FAFAFA")])
    arch = obj("Arch", position=[0, 4, gate_z], components=[mesh("box", [ROAD_WIDTH + 1.5, 0.6, 0.6], "#E53935")],
               children=[obj("PostL", position=[-(ROAD_WIDTH / 2 + 0.6), -2, 0],
                             components=[mesh("box", [0.4, 4, 0.4], "#E53935")]),
                         obj("PostR", position=[ROAD_WIDTH / 2 + 0.6, -2, 0],
                             components=[mesh("box", [0.4, 4, 0.4], "#E53935")])])
    podium_z = length - 6
    places = [(0, 0, "#FFD54F"), (-2.6, -1, "#CFD8DC"), (2.6, -1, "#FFAB91"), (5.4, -2, "#90A4AE")]
    pads, ends = [], []
    for k, (x, dz, colour) in enumerate(places):
        pads.append(obj("Pad_%d" % (k + 1), position=[x, 0.05, podium_z + dz],
                        components=[mesh("box", [2.2, 0.1, 2.2], colour)]))
        ends.append(obj("EndPoint_%d" % (k + 1), position=[x, 0, podium_z + dz]))
    f = "ContestFinish/"
    return obj("ContestFinish", components=[
        comp("ContestFinishModule", endPoints=[ref(f + "EndPoints/EndPoint_%d" % (k + 1)) for k in range(4)],
             effectObj=ref(f + "Confetti"), finishCamera=ref(f + "FinishCamera", "VirtualCamera"),
             championCam=ref(f + "ChampionCamera", "VirtualCamera"))], children=[
        obj("Gates", children=gates), line, arch,
        obj("Podium", children=pads), obj("EndPoints", children=ends),
        obj("Confetti", position=[0, 6, podium_z + 2], active=False, children=[
            obj("Gold", components=[particles(2.0, 20, "#FFD54F")]),
            obj("Pink", components=[particles(2.0, 20, "#FF4081")])]),
        # Watches the player's rider glide in (follow and look-at are set to it then).
        obj("FinishCamera", components=[comp("VirtualCamera", enabled=False, priority=30, follow=ref(""),
                                             lookAt=ref(""), bindingMode=2, followOffset=[-5, 4, 7],
                                             lookAtOffset=[0, 1, 0], positionDamping=0.5, fieldOfView=55)]),
        # Faces the winner's place.
        obj("ChampionCamera", components=[comp("VirtualCamera", enabled=False, priority=31,
                                               follow=ref(f + "EndPoints/EndPoint_1"),
                                               lookAt=ref(f + "EndPoints/EndPoint_1"), bindingMode=2,
                                               followOffset=[3, 3.5, 9], lookAtOffset=[0, 1, 0],
                                               positionDamping=0.6, fieldOfView=50)]),
    ])


def stage(name, length, ground, hazards, booster_zs):
    pts = [(0.0, float(z)) for z in range(-LEAD_IN, length + 1)]
    section_objs = route_sections(pts)

    spawns = [obj("Spawn_%d" % k, position=lane_point(0, k)) for k in range(4)]
    placed = [{"name": "Hazard_%d" % k, "template": template,
               "transform": {"position": [0, 0, z], "euler": [0, 0, 0]}} for k, (template, z) in enumerate(hazards)]
    # Booster pads across the road between the hazards: the player's rider takes them.
    boosters = [obj("Booster_%d" % k, tag="Booster", position=[0, 0, z],
                    components=[comp("BoxCollider", isTrigger=True, size=[ROAD_WIDTH, 1, 2], center=[0, 0.5, 0])],
                    # Turned a quarter so the pad's chevrons (along its own x) point up the road.
                    children=[obj("Look", euler=[0, 90, 0],
                                  components=[mesh("box", [2, 0.05, ROAD_WIDTH - 0.5], "#FFFFFF", texture="PadBooster")])])
                for k, z in enumerate(booster_zs)]
    road_len = length + LEAD_IN + 30
    road = obj("Road", position=[0, 0.01, road_len / 2 - LEAD_IN - 10], children=[
        obj("Asphalt", components=[mesh("box", [ROAD_WIDTH, 0.02, road_len], "#546E7A")])] + [
        obj("LaneLine_%d" % k, position=[x, 0.012, 0], components=[mesh("box", [0.08, 0.02, road_len], "#ECEFF1")])
        for k, x in enumerate([-1.5, 0, 1.5])] + [
        obj("Kerb_%d" % k, position=[x, 0.1, 0], components=[mesh("box", [0.3, 0.2, road_len], "#EF5350")])
        for k, x in enumerate([-ROAD_WIDTH / 2, ROAD_WIDTH / 2])])
    ground_obj = obj("Ground", position=[0, 0, length / 2], components=[
        comp("BoxCollider", size=[120, 1, length + 160], center=[0, -0.5, 0]),
        mesh("plane", [120, 1, length + 160], ground)])
    # The opening sweep slides its local x to 5 over three seconds, looking at the riders.
    opening = obj("OpeningCamera", position=[-9, 5, -7], components=[
        comp("VirtualCamera", priority=20, body=2, lookAt=ref("StartLook"), positionDamping=0, fieldOfView=55)])
    manager = comp("StageManager", mapNavPoint=ref("RouteLine", "LineRenderer"), curType=1,
                   StartPoint=ref("Spawns/Spawn_1"),
                   pointsObjParent=[ref("Route/Section_%02d" % k) for k in range(len(section_objs))],
                   ItemToMoneyPoints=[], GetBoxPoints=[],
                   contestPoints=[ref("Spawns/Spawn_%d" % k) for k in range(4)],
                   testStartCam=ref("OpeningCamera", "VirtualCamera"))
    # The roadside props (the zone's trees, fences and lamps) are laid along the road at the start.
    return obj(name, components=[manager, comp("RoadsideProps")], children=[
        ground_obj,
        road,
        obj("RouteLine", components=[comp("LineRenderer", startWidth=1.6, endWidth=1.6,
                                          startColor=rgba("#607D8B"), endColor=rgba("#607D8B"))]),
        obj("Route", children=section_objs),
        obj("Spawns", children=spawns),
        obj("StartLook", position=[0, 1, 2]),
        obj("StartLine", position=[0, 0.03, 0.5], components=[mesh("box", [ROAD_WIDTH, 0.02, 0.4], "#FAFAFA")]),
        opening,
        obj("Boosters", children=boosters),
        obj("Hazards", children=placed),
        finish(length),
    ])


def build():
    files = {"contest/AiRider.json": ai_rider()}
    for name, (length, ground, hazards, boosters) in STAGES.items():
        files["stages/%s.json" % name] = stage(name, length, ground, hazards, boosters)
    return {path: json.dumps(tree, indent=1, ensure_ascii=False) + "\n" for path, tree in files.items()}


def main():
    write_or_check({ROOT / p: text for p, text in build().items()}, "gen_contest_stages.py")


if __name__ == "__main__":
    main()
