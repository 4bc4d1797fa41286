#!/usr/bin/env python3
"""Writes the configuration tables under assets/config/ (one JSON file per asset key).

The tables are authored here as rules rather than by hand so that prices, stage tuning and names
stay consistent with each other. The output is committed; `--check` fails when the committed
files differ from what this script writes (CI runs it).
"""
import json
import random
import sys
from pathlib import Path
from generated_files import write_or_check

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "config"

ZONES = ["Zone1", "Zone2", "Zone3", "Zone4", "Zone5"]
ZONE_THEME = {"Zone1": "City", "Zone2": "Farm", "Zone3": "Harbor", "Zone4": "Canyon", "Zone5": "Snow"}


def round_to(value, step):
    return int(round(value / step) * step)


def global_table():
    return [{
        "Id": 1,
        "GameBonus": 100,
        # 50 and 50 make every step label but the top one equal the money it pays.
        "FirstStepMoney": 50,
        "StepPlusMoney": 50,
        "StepMaxBonus": 500,
        "RandomSkinPrice": 1000,
        "BoosterTime": 3.0,
        "FinishStepColor": [
            {"time": 0.0, "color": "#4FC3F7"},
            {"time": 0.35, "color": "#81C784"},
            {"time": 0.7, "color": "#FFD54F"},
            {"time": 1.0, "color": "#FF7043"},
        ],
        "CarBodyColors": [
            {"time": 0.0, "color": "#E53935"},
            {"time": 0.2, "color": "#FB8C00"},
            {"time": 0.4, "color": "#FDD835"},
            {"time": 0.6, "color": "#43A047"},
            {"time": 0.8, "color": "#1E88E5"},
            {"time": 1.0, "color": "#8E24AA"},
        ],
        "AdsBonusMultiple": 3,
        "SkinAdsBonus": 300,
    }]


# The upgrade levels bought with money; every later one is granted for a rewarded video, which the
# price table marks with the price 1.
BOUGHT_LEVELS = 2
VIDEO_PRICE = 1


def attribute_table():
    # (id, type, levels with a price, price at level 1, growth per level, rounding step)
    upgrades = [
        (1, "Box", 20, 150, 1.25, 10),
        (2, "BonusPlus", 25, 200, 1.22, 10),
        (3, "Speed", 15, 180, 1.28, 10),
    ]
    rows = []
    for uid, kind, levels, base, growth, step in upgrades:
        prices = [{"level": lv, "price": round_to(base * growth ** (lv - 1), step) if lv <= BOUGHT_LEVELS
                   else VIDEO_PRICE} for lv in range(1, levels + 1)]
        rows.append({"Id": uid, "AttrType": kind, "attrDatas": prices})
    return rows


def skin_table(count, icon_prefix, prefab_prefix):
    return [{"Id": i, "icon": f"{icon_prefix}_{i:02d}", "prefabName": f"{prefab_prefix}_{i:02d}"}
            for i in range(1, count + 1)]


def reward_table():
    days = [("Coin", 100), ("Coin", 200), ("Hammer", 1), ("Coin", 400), ("Bomb", 1), ("Coin", 800), ("Coin", 1500)]
    return [{"Id": i + 1, "type": kind, "num": num} for i, (kind, num) in enumerate(days)]


# Nicknames are made of an adjective and a noun, each in Chinese (the name rows, as shipped) and in
# English (the text table, tools/texts.py: "rider_name.<Id>").
ADJECTIVES = [("迅捷", "Swift"), ("幸运", "Lucky"), ("涡轮", "Turbo"), ("飞速", "Rapid"), ("阳光", "Sunny"),
              ("勇敢", "Brave"), ("疯狂", "Crazy"), ("快乐", "Happy"), ("沉默", "Silent"), ("生锈", "Rusty"),
              ("强大", "Mighty"), ("小小", "Tiny"), ("金色", "Golden"), ("霓虹", "Neon"), ("狂野", "Wild"),
              ("灵巧", "Zippy"), ("欢乐", "Jolly"), ("聪明", "Clever"), ("尘土", "Dusty"), ("毛绒", "Fuzzy")]
NOUNS = [("狐狸", "Fox"), ("骑手", "Rider"), ("老虎", "Tiger"), ("彗星", "Comet"), ("火箭", "Rocket"),
         ("熊猫", "Panda"), ("猎鹰", "Falcon"), ("车轮", "Wheels"), ("闪电", "Bolt"), ("水獭", "Otter"),
         ("快递员", "Courier"), ("山猫", "Lynx"), ("冲刺", "Dash"), ("车手", "Biker"), ("驼鹿", "Moose"),
         ("雄鹰", "Hawk"), ("辣椒", "Pepper"), ("漂移王", "Drifter"), ("考拉", "Koala"), ("赛车手", "Racer")]


def nicknames():
    """(Id, Chinese name, English name) of every name row."""
    rng = random.Random(20240611)
    pairs = [(a[0] + n[0], a[1] + n[1]) for a in ADJECTIVES for n in NOUNS]
    rng.shuffle(pairs)
    rows = []
    for i, (zh, en) in enumerate(pairs[:120]):
        # A quarter carry a number, as players' nicknames often do.
        if i % 4 == 3:
            tail = str(rng.randint(7, 99))
            zh, en = zh + tail, en + tail
        rows.append((i + 1, zh, en))
    return rows


def name_table():
    return [{"Id": uid, "Name": zh} for uid, zh, _ in nicknames()]


def stage_catalogue():
    """Catalogue order: the first stage, the numbered stages, bonus stages, contest stages.

    Numbered stages sit in the zone that is current when the counters reach them: 1-4 in zone 1
    (with the first stage), then five per zone, since each bonus stage moves the player on.
    """
    entries = [("Stage_First", "Normal", "Zone1")]
    for n in range(1, 25):
        zone = ZONES[0] if n < 5 else ZONES[min(4, n // 5)]
        entries.append((f"{n}_{ZONE_THEME[zone]}", "Normal", zone))
    for zone in ZONES:
        entries.append((f"Bonus_{ZONE_THEME[zone]}", "Bonus", zone))
    entries += [("Contest_1", "Contest", "none"), ("Contest_2", "Contest", "none")]
    return [{"Id": i + 1, "stageName": name, "stageType": kind, "mapType": zone}
            for i, (name, kind, zone) in enumerate(entries)]


def stage_boxes(number):
    """Boxes laid on a normal stage: a few more each stage. The finish staircase is built to what a
    clean run carries (tools/gen_stages.py), so every box lost to a crash or a knock costs steps."""
    return 10 + number // 2


def stage_config_table(catalogue):
    """Box counts of the nine pickup points and wants of the five delivery points per stage.

    A stage's boxes are spread over its pickups; each delivery point wants somewhat fewer boxes
    than the pickups before it hold, so a careful rider can fill every point but a crash costs.
    """
    rng = random.Random(77)
    rows = []
    for i, entry in enumerate(catalogue):
        name, kind = entry["stageName"], entry["stageType"]
        number = int(name.split("_")[0]) if name[0].isdigit() else 0
        row = {"Id": i + 1, "StageName": name}
        if kind == "Bonus":
            gets = [8 + rng.randint(0, 4) for _ in range(9)]
            targets = [0] * 5  # bonus stages are about the pile at the finish
        else:
            total = stage_boxes(number)
            gets = [total // 9] * 9
            for k in rng.sample(range(9), total % 9):
                gets[k] += 1
            targets = []
            carried = 0
            for d in range(5):
                carried += gets[d] + gets[min(8, d + 4)] // 2
                want = max(1, int(carried * (0.55 + 0.02 * min(number, 15))) - sum(targets))
                targets.append(want)
        for k, v in enumerate(gets):
            row[f"GetPoint{k + 1}"] = v
        for k, v in enumerate(targets):
            row[f"TargetPoint{k + 1}"] = v
        rows.append(row)
    return rows


def dump(rows):
    # One row per line keeps diffs of the tables readable.
    return "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n"


def tables():
    catalogue = stage_catalogue()
    return {
        "AttributeLevelConfig_Res": attribute_table(),
        "GlobalConfig_Res": global_table(),
        "MotoSkinConfig_Res": skin_table(18, "Icon_Moto", "Moto"),
        "RandomNameConfig_Res": name_table(),
        "RewardConfig_Res": reward_table(),
        "SkinConfig_Res": skin_table(36, "Icon_Chara", "Chara"),
        "StageConfig_Res": stage_config_table(catalogue),
        "StageLevelConfig": catalogue,
    }


def main(argv):
    write_or_check({OUT / f"{key}.json": dump(rows) for key, rows in tables().items()}, "gen_config_tables.py", argv)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
