"""The monsters that guard two zones beside the main course (Prefab/Course/Monster, its clips and
animator controller under Animation/Monster, materials under Materials/Monster) and the zones
themselves (World/MonsterZones in World.json).

A zone is a round island beside a wide pad of the course, joined to it by a plank bridge, with a
warning sign at the bridge: the course's route never crosses it, so only a player who walks over
meets the monster. The zone's trigger (MonsterChaseLevel) covers the island's top, taller than a
jump; leaving it stops the monster where it stands. The monster is a head taller than the player,
dark violet with horns, claws and glowing eyes, a little faster than an untrained runner.
"""

from common import LAYER_GROUND, LAYER_IGNORE_RAYCAST, material, obj, part, r, scenery
from hazards import m as hazard_m, sign

MAT = "Materials/Monster/"
ANIM = "Animation/Monster/"
PREFAB = "Prefab/Course/Monster"
ROOT = "World/MonsterZones"

MATERIALS = {
    "Hide": ("Lit", "#4B2A6B"), "Belly": ("Lit", "#7A4FA0"), "Horn": ("Lit", "#F1E6C8"),
    "Claw": ("Lit", "#F7F1E0"), "Eye": ("Unlit", "#FFE23A"), "Pupil": ("Unlit", "#C41212"),
    "Mouth": ("Lit", "#5A0F1E"), "Brow": ("Lit", "#1E1028"), "Spike": ("Lit", "#2B1740"),
}

# (centre x, z, radius, bridge from the pad's edge x to the island) beside section 1's finish pad
# and section 3's end pad.
ZONES = [(-13.5, 55.5, 4.5, -6.0), (-13.5, 229.5, 4.5, -6.0)]


def mm(name):
    return MAT + name


def p(name, primitive, mat, position, scale, rotation=None):
    return part(name, primitive, mm(mat), position, scale, rotation)


# --- the monster -----------------------------------------------------------------------------------

def arm(side, sx):
    return obj("Arm" + side, position=(sx * 0.78, 0.35, 0.05), children=[
        p("Upper", "Capsule", "Hide", (0, -0.38, 0), (0.3, 0.42, 0.3)),
        p("Fist", "Sphere", "Belly", (0, -0.82, 0.04), (0.34, 0.3, 0.34))] + [
        p("Claw%d" % k, "Cone", "Claw", (dx, -0.98, 0.14), (0.07, 0.2, 0.07), (120, 0, 0))
        for k, dx in enumerate((-0.1, 0, 0.1))])


def leg(side, sx):
    return obj("Leg" + side, position=(sx * 0.36, 0.72, 0), children=[
        p("Thigh", "Capsule", "Hide", (0, -0.32, 0), (0.36, 0.38, 0.36)),
        p("Foot", "Cube", "Brow", (0, -0.66, 0.1), (0.36, 0.14, 0.5))])


def head():
    parts = [p("Skull", "Sphere", "Hide", (0, 0, 0), (0.95, 0.8, 0.85)),
             p("Mouth", "Cube", "Mouth", (0, -0.16, 0.39), (0.5, 0.14, 0.06))]
    for side, sx in (("L", -1), ("R", 1)):
        parts += [p("Horn" + side, "Cone", "Horn", (sx * 0.3, 0.42, -0.02), (0.14, 0.42, 0.14), (0, 0, -sx * 28)),
                  p("Eye" + side, "Sphere", "Eye", (sx * 0.19, 0.06, 0.36), (0.2, 0.16, 0.1)),
                  p("Pupil" + side, "Sphere", "Pupil", (sx * 0.19, 0.05, 0.41), (0.07, 0.09, 0.04)),
                  p("Brow" + side, "Cube", "Brow", (sx * 0.2, 0.19, 0.38), (0.26, 0.06, 0.06), (0, 0, sx * 22)),
                  p("Fang" + side, "Cone", "Claw", (sx * 0.14, -0.25, 0.41), (0.06, 0.13, 0.06), (180, 0, 0))]
    return obj("Head", position=(0, 0.78, 0.08), children=parts)


def body():
    spikes = [p("Spike%d" % i, "Cone", "Spike", (0, 0.42 - 0.22 * i, -0.5), (0.16, 0.3, 0.16), (-60, 0, 0))
              for i in range(3)]
    return obj("Body", position=(0, 1.2, 0), children=[
        p("Torso", "Sphere", "Hide", (0, 0, 0), (1.3, 1.15, 1.05)),
        p("BellyPatch", "Sphere", "Belly", (0, -0.08, 0.28), (0.85, 0.8, 0.55)),
        head(), arm("L", -1), arm("R", 1)] + spikes)


def monster():
    root = obj("Monster", components=[
        {"type": "Rigidbody", "mass": 60, "constraints": "FreezeRotation", "interpolation": "Interpolate"},
        {"type": "CapsuleCollider", "radius": 0.6, "height": 2.3, "center": [0, 1.15, 0],
         "material": {"friction": 0, "bounciness": 0, "frictionCombine": "Minimum", "bounceCombine": "Minimum"}},
        {"type": "Animator", "controller": ANIM + "Controller"},
        {"type": "MonsterController", "moveOffset": 1.6, "moveSpeed": 2.8, "rotateSpeed": 8,
         "idleName": "Idle", "runName": "Run", "attackName": "Attack"}],
        children=[body(), leg("L", -1), leg("R", 1)])
    return {"objects": [root]}


# --- clips --------------------------------------------------------------------------------------

PROPS = {"x": "localEulerAngles.x", "z": "localEulerAngles.z", "py": "localPosition.y"}


def curve(path, prop, times, values, loop):
    keys = []
    n = len(times)
    for i, (t, v) in enumerate(zip(times, values)):
        if 0 < i < n - 1:
            slope = (values[i + 1] - values[i - 1]) / (times[i + 1] - times[i - 1])
        else:
            slope = 0.0
        keys.append(r([float(t), float(v), float(slope), float(slope)]))
    return {"path": path, "property": PROPS[prop], "curve": {"keys": keys}}


def clip(name, length, loop, curves):
    return {"$type": "AnimationClip", "name": name, "length": length, "loop": loop,
            "curves": [curve(path, prop, t, v, loop) for path, prop, t, v in curves]}


def idle():
    t = [0, 0.9, 1.8]
    return clip("Idle", 1.8, True, [
        ("Body", "py", t, [1.2, 1.14, 1.2]), ("Body", "x", t, [4, 8, 4]),
        ("Body/ArmL", "z", t, [-8, -16, -8]), ("Body/ArmR", "z", t, [8, 16, 8]),
        ("Body/Head", "z", [0, 0.45, 1.35, 1.8], [0, 6, -6, 0])])


def run():
    t = [0, 0.25, 0.5, 0.75, 1.0]
    return clip("Run", 1.0, True, [
        ("Body", "x", [0, 0.5, 1.0], [18, 18, 18]), ("Body", "py", t, [1.2, 1.3, 1.2, 1.3, 1.2]),
        ("LegL", "x", t, [-35, 0, 35, 0, -35]), ("LegR", "x", t, [35, 0, -35, 0, 35]),
        ("Body/ArmL", "x", t, [40, 0, -50, 0, 40]), ("Body/ArmR", "x", t, [-50, 0, 40, 0, -50]),
        ("Body/ArmL", "z", [0, 1.0], [-20, -20]), ("Body/ArmR", "z", [0, 1.0], [20, 20])])


def attack():
    t = [0, 0.3, 0.55, 0.7, 1.0]
    return clip("Attack", 1.0, False, [
        ("Body", "x", t, [10, -12, 30, 30, 20]),
        ("Body/ArmL", "x", t, [0, -160, -40, -30, -30]), ("Body/ArmR", "x", t, [0, -160, -40, -30, -30]),
        ("Body/ArmL", "z", t, [-15, -30, -10, -10, -10]), ("Body/ArmR", "z", t, [15, 30, 10, 10, 10]),
        ("Body/Head", "x", t, [0, -15, 20, 20, 10])])


def controller():
    return {"$type": "AnimatorController", "layers": [
        {"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": ANIM + "Idle", "loop": True},
            {"name": "Run", "clip": ANIM + "Run", "loop": True},
            {"name": "Attack", "clip": ANIM + "Attack", "loop": False}]}]}


# --- zones --------------------------------------------------------------------------------------

def zone(i, x, z, radius, pad_edge):
    name = "MonsterZone%d" % i
    path = "%s/%s" % (ROOT, name)
    half = radius * 0.72  # the trigger's square inside the round top
    rim = [part("Spike%d" % k, "Cone", mm("Spike"), (radius * 0.92 * c, 0.35, radius * 0.92 * s), (0.35, 0.7, 0.35))
           for k, (c, s) in enumerate(((1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)))
           if not (c > 0.9)]  # the bridge comes in from +x
    # Two squares, one turned by 45°, come close to the round top.
    box = {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [radius * 1.7, 1, radius * 1.7]}
    ground = obj("Island", layer=LAYER_GROUND, components=[box],
        children=[obj("Turned", rotation=(0, 45, 0), layer=LAYER_GROUND, components=[dict(box)]),
                  part("Body", "Cylinder", hazard_m("StoneDark"), (0, -0.5, 0), (radius * 2, 1, radius * 2)),
                  part("Ring", "Cylinder", hazard_m("HazardRed"), (0, 0.005, 0), (radius * 2, 0.01, radius * 2), shadows=False),
                  part("Inner", "Cylinder", "Materials/Course/GrassDark", (0, 0.01, 0), (radius * 1.8, 0.01, radius * 1.8),
                       shadows=False)] + rim)
    bridge_len = (x + radius) - pad_edge
    bridge = obj("Bridge", position=((pad_edge + x + radius) / 2 - 0.2, -0.15, z), layer=LAYER_GROUND, components=[
        {"type": "BoxCollider", "size": [abs(bridge_len) + 0.6, 0.3, 1.6]}], children=[
        part("Planks", "Cube", "Materials/Course/Wood", (0, 0, 0), (abs(bridge_len) + 0.6, 0.3, 1.6))])
    volume = obj("ChaseZone", position=(x, 1.5, z), layer=LAYER_IGNORE_RAYCAST, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [half * 2, 3.0, half * 2]},
        {"type": "MonsterChaseLevel", "monsterController": path + "/Monster"}])
    warn = sign("WarnSign", (pad_edge + 0.5, 0, z + 1.4), "怪物出没", colour="HazardRed", rotation=(0, 90, 0))
    island = obj("Ground", position=(x, 0, z), children=[ground])
    beast = {"name": "Monster", "prefab": PREFAB, "position": [x - 1.5, 0, z], "rotation": [0, 90, 0]}
    return obj(name, children=[scenery(island), scenery(bridge), scenery(warn), volume, beast])


def monster_zones():
    return obj("MonsterZones", children=[zone(i + 1, *layout) for i, layout in enumerate(ZONES)])


def write_all(writer):
    for name, (shader, colour) in MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    for make in (idle, run, attack):
        c = make()
        writer.json(ANIM + c["name"] + ".json", c)
    writer.json(ANIM + "Controller.json", controller())
    writer.json(PREFAB + ".json", monster())
