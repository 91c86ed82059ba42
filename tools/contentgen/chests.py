"""The treasure chest: a wooden box with gold bands and a lid hinged at the back, its opening
clip, and the five chests standing on the course's chest anchors (world.py places them).

  Prefab/World/Chest.json, Animation/Chest/Open.json, Materials/World/Chest*.mat

The chest's collider (a trigger) sits on the chest layer on its root, so the input service's chest
ray finds it; the lid swings open in the clip "Open" (0.8 s, the delay before the reward).
"""

from common import LAYER_CHEST, material, obj, part, r

MAT = "Materials/World/"
MATERIALS = {
    "ChestWood": ("Lit", "#B8733A"), "ChestWoodDark": ("Lit", "#7A4A24"), "ChestGold": ("Lit", "#FFC93C"),
    "ChestInside": ("Unlit", "#FFE27A"), "ChestLock": ("Lit", "#5A5F73"),
}
OPEN_LENGTH = 0.8

# The reward settings of the five chests: (rewardType, isRandomRewardType, eggType, isFixedPos).
# Coins by the plaza, eggs of rising rarity further on, one fixed prop chest.
SETTINGS = {
    1: ("金币", False, "普通", False),
    2: ("宠物蛋", False, "稀有", False),
    3: ("金币", True, "史诗", False),
    4: ("道具", False, "普通", True),
    5: ("宠物蛋", True, "传说", False),
}


def m(name):
    return MAT + name


def chest_prefab():
    body = [
        part("Base", "Cube", m("ChestWood"), (0, 0.3, 0), (1.1, 0.6, 0.75)),
        part("Plinth", "Cube", m("ChestWoodDark"), (0, 0.03, 0), (1.16, 0.06, 0.8)),
        part("Glow", "Cube", m("ChestInside"), (0, 0.6, 0), (1.0, 0.02, 0.65), shadows=False),
        part("BandL", "Cube", m("ChestGold"), (-0.38, 0.3, 0), (0.09, 0.62, 0.77)),
        part("BandR", "Cube", m("ChestGold"), (0.38, 0.3, 0), (0.09, 0.62, 0.77)),
        part("Lock", "Cube", m("ChestLock"), (0, 0.5, 0.39), (0.16, 0.2, 0.05)),
    ]
    # The hinge runs along the back top edge; the lid's parts hang forward of it.
    lid = obj("LidPivot", position=(0, 0.6, -0.375), children=[
        part("Lid", "Cylinder", m("ChestWood"), (0, 0, 0.375), (0.75, 0.55, 0.75), rotation=(0, 0, 90)),
        part("LidBandL", "Cylinder", m("ChestGold"), (-0.38, 0, 0.375), (0.78, 0.1, 0.78), rotation=(0, 0, 90)),
        part("LidBandR", "Cylinder", m("ChestGold"), (0.38, 0, 0.375), (0.78, 0.1, 0.78), rotation=(0, 0, 90)),
        part("Clasp", "Cube", m("ChestGold"), (0, 0.02, 0.76), (0.14, 0.14, 0.05))])
    root = obj("Chest", layer=LAYER_CHEST, components=[
        # A trigger: the tap ray finds it, while runners on the path pass through rather than stall.
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.2, 1.0, 0.9]},
        {"type": "Animation", "clip": "Animation/Chest/Open", "playAutomatically": False},
        {"type": "Chest", "animationName": "Open"}], children=body + [lid])
    return {"objects": [root]}


def open_clip():
    keys = [(0, 0), (0.25, -30), (0.6, -115), (OPEN_LENGTH, -105)]
    return {"$type": "AnimationClip", "name": "Open", "length": OPEN_LENGTH, "loop": False, "curves": [
        {"path": "LidPivot", "property": "localEulerAngles.x",
         "curve": {"keys": [r([float(t), float(v), 0.0, 0.0]) for t, v in keys]}}]}


def chest_instance(i):
    """The chest on anchor i; its refresh points are linked by link_refresh_points once the
    anchor's path in the world is known."""
    reward, random_type, egg, fixed = SETTINGS[i]
    return {"name": "Chest", "prefab": "Prefab/World/Chest", "overrides": [
        {"path": "", "type": "Chest", "rewardType": reward, "isRandomRewardType": random_type,
         "eggType": egg, "isFixedPos": fixed}]}


def link_refresh_points(node, path=""):
    """Points every chest under `node` at its anchor's RefreshPoint children, by full path."""
    here = node["name"] if not path else path + "/" + node["name"]
    children = node.get("children", [])
    points = [here + "/" + c["name"] for c in children if c["name"].startswith("RefreshPoint")]
    for c in children:
        if c.get("prefab") == "Prefab/World/Chest":
            c["overrides"][0]["refreshPoints"] = points
        else:
            link_refresh_points(c, here)


def write_all(writer):
    for name, (shader, colour) in MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    writer.json("Animation/Chest/Open.json", open_clip())
    writer.json("Prefab/World/Chest.json", chest_prefab())
