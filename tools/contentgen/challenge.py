"""The challenge world (Prefab/World/ChallengeWorld.json, root "ChallengeWorld"): 600 m to the side
of the main world, beyond the camera's far plane from every part of it, a harder course of its own
from the arrival pad to a finish pad with a trophy, in its own purple palette.

Layout along +z from the arrival pad (local coordinates; the root stands at CHALLENGE_ORIGIN):
  z  -6..6     arrival pad with the world gate back to the main world
  z   6..23    a narrow run: two axes 4 m apart, then a hammer
  z  24..34    four vanishing glass tiles over the water, quicker than the main world's
  z  34..60    the stakes' bar on a round pad, straight onto two discs turning against each other
  z  60..76    a lane between pumpkins that rise in waves, an axe swinging across its middle
  z  76..88    two logs rolling across the path, one from each side
  z  88..100   a rock fall over a narrow stone run
  z 100..124   docks and a faster boat over open water
  z 124..152   a hammer, glass tiles and the finish pad: 挑战终点, the trophy and a gate home

Paths are 2.6 m wide (the main world's 4-5 m). There are no checkpoint doors: a death here offers
only the return to the main world. Water covers everything under the course. The route for the
autopilot (an AutopilotPath of the world 挑战世界) waits like the main world's at axes, hammers
and the boat, before each log until that log has rolled off the path, and before the stakes until
their bars stand at one bearing.
"""

import math

from checkpoints import pumpkin
from common import LAYER_GROUND, LAYER_WATER, material, obj, part, scenery
from course import cloud, flag, island
from hazards import HAZ, sign, striped_bar
from hazards import m as hm
from interactables import CHALLENGE_ORIGIN, arch, stone, trophy, world_box, world_gate
from gates import MAT, m
from world import axe_wait, boat_waits, glass_lane, hammer_wait, route

ROOT = "ChallengeWorld"
HW = 1.3            # half the width of the narrow paths
FINISH = (139.9, 152)  # the finish pad's z range

CHALLENGE_MATERIALS = {
    "ChallengeGlow": ("Unlit", "#D6B8FF"), "ChallengeBanner": ("Lit", "#A63DCC"),
}


def p(path):
    return ROOT + "/" + path


# --- building blocks -----------------------------------------------------------------------------

def run(name, z0, z1, colour="ChallengePath", edge="ChallengePathEdge", hw=HW, top=0.0):
    return world_box(name, (-hw, top - 1, z0), (hw, top, z1), colour, edge=edge)


def pylons(name, points):
    """Stone legs from the seabed up under the path (under a box's bottom at -1)."""
    return obj(name, children=[
        part("Pylon%d" % i, "Cylinder", m("ChallengeStoneDark"), (x, -2.5, z), (0.8, 3, 0.8))
        for i, (x, z) in enumerate(points)])


def recolour(o, mapping):
    """The same object in this world's palette: every material named in `mapping` replaced."""
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer":
            name = c["material"].rsplit("/", 1)[1]
            if name in mapping:
                c["material"] = m(mapping[name])
    for child in o.get("children", []):
        recolour(child, mapping)
    return o


ISLAND_COLOURS = {"Sand": "ChallengePath", "Grass": "ChallengeGrass", "Leaves": "ChallengeGrass",
                  "GrassDark": "ChallengeStone"}


def glass_tiles(z_start, count, width=2.6, length=2.3, gap=0.1, change=0.9, empty=1.5):
    return glass_lane(z_start, count, width, length, gap, change, empty)


def log_slope(name, z, side):
    """A slope beside the narrow path falling across it from `side` (+1 right, -1 left), the log's
    generate point on its top; the log drops into the water on the other side."""
    cx = side * (HW + 3.0)
    slope = obj(name + "Slope", position=(cx, 1.0, z), rotation=(0, 0, side * 20), layer=LAYER_GROUND,
                components=[{"type": "BoxCollider", "size": [6.4, 0.4, 4.0]}],
                children=[part("Body", "Cube", m("ChallengeStoneDark"), (0, 0, 0), (6.4, 0.4, 4.0)),
                          part("Stripe", "Cube", hm("HazardYellow"), (0, 0.205, 0), (6.4, 0.01, 0.4), shadows=False),
                          part("Leg", "Cylinder", m("ChallengeStoneDark"), (side * 1.6, -2.6, 0), (0.7, 4.6, 0.7),
                               rotation=(0, 0, -side * 20))])
    start_pos = (cx + side * 2.2, 2.6, z)
    start = obj(name + "Start", position=start_pos)
    log = {"name": name, "prefab": HAZ + "RollingLog", "position": list(start_pos),
           "overrides": [{"path": "", "type": "RollingLog", "generatePoint": p("Hazards/%sStart" % name), "cd": 2.5}]}
    return [slope], start, log


def log_wait(name, z, side):
    """Hold before a log's lane until the log rolls off the path's far edge: it then falls into the
    water, lies there `cd` seconds and still has to come down its slope. (Waiting for it to lie in
    the water would let a late arrival go just before it comes back.)"""
    return (p("Hazards/" + name), p("Path/%sGone" % name), 0.9), (-side * 1.8, 0.35, z)


STAKES_PHASE = 180  # degrees; a bearing from which the run round the post meets the bars in time to jump them


def stakes_wait():
    """Hold before the stakes' pad until one bar's end points to a fixed bearing: the run round the
    post then always meets the bars at the same moments of their turn, which it jumps."""
    a = math.radians(STAKES_PHASE)
    end = (-3.42 * math.cos(a), 0.55, STAKES + 3.42 * math.sin(a))
    return (p("Hazards/PlumStakes/Stakes/BarA/Band0"), p("Path/StakesPhase"), 0.5), end


def gantry_feet(name, z, half):
    """Stone feet under a gantry's posts, which stand beside the narrow path over the water."""
    return obj(name, children=[
        part("Foot%s" % s, "Cylinder", m("ChallengeStoneDark"), (x, -1.5, z), (0.7, 3, 0.7))
        for s, x in (("L", -half), ("R", half))])


def pumpkin_lane(z0, count):
    names, children = [], []
    for j in range(count):
        z = z0 + 2.0 * j
        for side, x in (("L", -1.95), ("R", 1.95)):
            name = "Pumpkin%s%d" % (side, j)
            children.append(pumpkin(name, x, z))
            names.append(p("PumpkinWave/" + name))
    up = [[0, 0, 0, 0], [0.6, 1.08, 0.5, 0.5], [1, 1, 0, 0]]
    down = [[0, 1, 0, 0], [1, 0, -1.6, 0]]
    return obj("PumpkinWave", components=[{
        "type": "PumpkinUpDownLevel", "pumpkins": names, "upCurve": {"keys": up}, "downCurve": {"keys": down},
        "cd": 0.55, "strength": 1.8, "waitTime": 0.7, "spaceTime": 0.09}], children=children)


def rock_fall(z):
    points = [obj("RockPointA", position=(-1.0, 9, z)), obj("RockPointB", position=(1.0, 9, z + 2.4))]
    hopper = obj("Hopper", position=(0, 0, z + 1.2), children=[
        striped_bar("PostL", 10.4, 0.4, "y", (-2.8, 5.2, 0), count=8),
        striped_bar("PostR", 10.4, 0.4, "y", (2.8, 5.2, 0), count=8),
        part("FootL", "Cylinder", m("ChallengeStoneDark"), (-2.8, -1.5, 0), (0.7, 3, 0.7)),
        part("FootR", "Cylinder", m("ChallengeStoneDark"), (2.8, -1.5, 0), (0.7, 3, 0.7)),
        part("Beam", "Cube", hm("HazardBlack"), (0, 10.3, 0), (6.2, 0.5, 0.6)),
        part("Bin", "Cube", hm("HazardRockDark"), (0, 10.2, 0), (3.6, 1.2, 4.2)),
        part("BinStripe", "Cube", hm("HazardYellow"), (0, 9.58, 0), (3.6, 0.06, 4.22), shadows=False),
        part("RockA", "Sphere", hm("HazardRock"), (-0.8, 10.9, 0.6), (1.0, 0.8, 1.0)),
        part("RockB", "Sphere", hm("HazardRock"), (0.7, 10.95, -0.8), (1.1, 0.9, 1.0))])
    names = [p("RockFall/" + o["name"]) for o in points]
    return obj("RockFall", components=[{"type": "FallingRockLevel", "generateRockPoints": names, "generateCD": 2.0}],
               children=points + [hopper])


# --- the world -------------------------------------------------------------------------------------

AXE1, AXE2, HAMMER1 = 11.0, 15.0, 20.0
TILES1 = 24.2
STAKES = 41.2
DISC_A, DISC_B = STAKES + 8.1, STAKES + 15.3
LANE, LANE_AXE = (DISC_B + 3.7, 76.0), 68.0
LOG1, LOG2 = 79.0, 85.0
ROCKS = 92.5
DOCK, FAR_DOCK = (100.0, 103.0), (121.0, 124.0)
BOAT_LOW, BOAT_HIGH = 106.1, 117.9
HAMMER2 = 128.5
TILES2 = 132.6


def ground():
    tiles1, tiles1_end = glass_tiles(TILES1, 4)
    tiles2, tiles2_end = glass_tiles(TILES2, 3, change=1.0)
    assert tiles2_end < FINISH[0]
    boxes = [
        world_box("ArrivalPad", (-6, -1, -6), (6, 0, 6), "ChallengeGrass"),
        run("AxeRun", 6, 23.0),
        run("TileLanding", tiles1_end + 0.2, STAKES - 4.2),
        world_box("PumpkinLane", (-2.6, -1, LANE[0]), (2.6, 0, LANE[1]), "ChallengeStone", edge="ChallengeStoneDark"),
        run("LogRun", LANE[1], 88.0),
        run("RockRun", 88.0, DOCK[0], colour="ChallengeStone", edge="ChallengeStoneDark"),
        world_box("Dock", (-2, -1, DOCK[0]), (2, 0, DOCK[1]), "Wood"),
        world_box("FarDock", (-2, -1, FAR_DOCK[0]), (2, 0, FAR_DOCK[1]), "Wood"),
        run("HammerRun", FAR_DOCK[1], TILES2 - 1.2),
        world_box("FinishPad", (-5, -1, FINISH[0]), (5, 0, FINISH[1]), "ChallengeGrass"),
    ]
    for box in boxes:  # the docks' wood is the main world's course material
        if box["name"] in ("Dock", "FarDock"):
            box["children"][0]["components"][1]["material"] = "Materials/Course/Wood"
    return obj("Ground", children=boxes), obj("VanishingFloor", children=tiles1), \
        obj("VanishingFloorFinish", children=tiles2), tiles1_end


def hazards_and_route(tiles1_end):
    slope1, start1, log1 = log_slope("Log1", LOG1, 1)
    slope2, start2, log2 = log_slope("Log2", LOG2, -1)
    boat = p("Hazards/Boat")
    hazards = obj("Hazards", children=[
        {"name": "AxeGate", "prefab": HAZ + "AxeGate", "position": [0, 0, AXE1],
         "overrides": [{"path": "Axe", "type": "Axe", "delayTime": 0.3}]},
        {"name": "AxeGate2", "prefab": HAZ + "AxeGate", "position": [0, 0, AXE2],
         "overrides": [{"path": "Axe", "type": "Axe", "delayTime": 1.1}]},
        {"name": "PendulumGate", "prefab": HAZ + "PendulumGate", "position": [0, 0, HAMMER1],
         "overrides": [{"path": "Pendulum", "type": "Pendulum", "rotSpeed": [0, 0, 1.7]}]},
        {"name": "PlumStakes", "prefab": HAZ + "PlumStakes", "position": [0, 0, STAKES],
         "overrides": [{"path": "Stakes", "type": "PlumStakes", "rotSpeed": [0, 1.1, 0]}]},
        {"name": "DiscA", "prefab": HAZ + "RotatingPlatform", "position": [0, -0.25, DISC_A],
         "overrides": [{"path": "", "type": "RotatingPlatform", "rotSpeed": [0, 1.0, 0]}]},
        {"name": "DiscB", "prefab": HAZ + "RotatingPlatform", "position": [0, -0.25, DISC_B],
         "overrides": [{"path": "", "type": "RotatingPlatform", "rotSpeed": [0, -1.1, 0]}]},
        {"name": "LaneAxe", "prefab": HAZ + "AxeGate", "position": [0, 0, LANE_AXE],
         "overrides": [{"path": "Axe", "type": "Axe", "delayTime": 0.7}]},
        log1, start1, log2, start2,
        {"name": "Boat", "prefab": HAZ + "Boat", "position": [0, 0, BOAT_LOW + 0.4],
         "overrides": [{"path": "", "type": "Boat", "mnPos": p("BoatLow"), "mxPos": p("BoatHigh"), "moveSpeed": 2.5}]},
        {"name": "PendulumGate2", "prefab": HAZ + "PendulumGate", "position": [0, 0, HAMMER2],
         "overrides": [{"path": "Pendulum", "type": "Pendulum", "rotSpeed": [0, 0, -1.8]}]},
    ])
    prefix = ROOT
    pts = [
        ("S0", (0, 0, 2), False), ("S1", (0, 0, 6.5), False),
        ("AxeWait1", (0, 0, AXE1 - 2.5), False, axe_wait(prefix, p("Hazards/AxeGate"), AXE1)),
        ("AxeWait2", (0, 0, AXE2 - 2.5), False, axe_wait(prefix, p("Hazards/AxeGate2"), AXE2)),
        ("HammerWait", (0, 0, HAMMER1 - 2.7), False, hammer_wait(prefix, p("Hazards/PendulumGate"), HAMMER1)),
        ("TileJump", (0, 0, 22.4), True), ("T1", (0, 0, TILES1 + 3.0), False), ("T2", (0, 0, TILES1 + 7.5), False),
        ("G0", (0, 0, tiles1_end + 1.5), False, stakes_wait()),
        # Round the stakes' post on the left, jumping the bar where it passes; then the discs.
        ("K0", (-1.2, 0, STAKES - 3.7), False), ("K1", (-1.6, 0, STAKES), False), ("K2", (-1.0, 0, STAKES + 3.6), False),
        ("D0", (0, 0, DISC_A), False), ("D1", (0, 0, DISC_B), False), ("D2", (0, 0, DISC_B + 4.6), False),
        ("LaneAxeWait", (0, 0, LANE_AXE - 2.5), False, axe_wait(prefix, p("Hazards/LaneAxe"), LANE_AXE)),
        ("W1", (0, 0, LANE[1] - 1), False),
        ("LogWait1", (0, 0, LOG1 - 2.8), False, log_wait("Log1", LOG1, 1)),
        ("LogWait2", (0, 0, LOG2 - 2.8), False, log_wait("Log2", LOG2, -1)),
        ("R0", (0, 0, 89), False), ("R1", (0, 0, DOCK[0] - 1), False),
        ("DockEnd", (0, 0, DOCK[1] - 1.1), False, boat_waits(prefix, boat, BOAT_LOW, BOAT_HIGH)[0]),
        ("Deck", (0, 0, BOAT_LOW + 0.3), False, boat_waits(prefix, boat, BOAT_LOW, BOAT_HIGH)[1]),
        ("FarDock", (0, 0, FAR_DOCK[0] + 1.5), False),
        ("HammerWait2", (0, 0, HAMMER2 - 2.7), False, hammer_wait(prefix, p("Hazards/PendulumGate2"), HAMMER2)),
        ("TileJump2", (0, 0, TILES2 - 1.8), True), ("U1", (0, 0, TILES2 + 3.0), False),
        ("U2", (0, 0, TILES2 + 6.2), False), ("F0", (0, 0, FINISH[0] + 2), False),
        ("End", (0, 0, FINISH[0] + 5.5), False)]
    path = route("", pts, root=ROOT)
    path["components"][0]["worldType"] = "挑战世界"
    return hazards, path, slope1 + slope2


def decor(tiles1_end):
    signs = [
        sign("AxeSign", (-2.6, 0, 6.8), "小心斧头", rotation=(0, 20, 0)),
        sign("HammerSign", (2.6, 0, 16.6), "小心铁锤", rotation=(0, -20, 0)),
        sign("GlassSign", (-2.4, 0, 21.2), "玻璃易碎 快跑", colour="ChallengeGlow", rotation=(0, 20, 0)),
        sign("StakesSign", (2.4, 0, tiles1_end + 1.6), "跳过横杆", rotation=(0, -20, 0)),
        sign("LaneSign", (-3.4, 0, LANE[0] + 0.6), "小心南瓜和斧头", rotation=(0, 20, 0)),
        sign("LogSign", (2.4, 0, LANE[1] + 0.4), "注意滚木", rotation=(0, -20, 0)),
        sign("RockSign", (-2.4, 0, 88.6), "当心落石", rotation=(0, 20, 0)),
        sign("BoatSign", (2.8, 0, DOCK[0] + 0.4), "乘船渡河", colour="FlagBlue", rotation=(0, -20, 0)),
        sign("HammerSign2", (-2.4, 0, FAR_DOCK[1] + 0.6), "小心铁锤", rotation=(0, 20, 0)),
    ]
    signs[2]["children"][1]["components"][1]["material"] = m("ChallengeGlow")  # this world's colour, not the course's
    islands = [recolour(island(*a), ISLAND_COLOURS) for a in (
        ("IslandA", -12, 22, 3.0, [(0, 0, 1.0)]), ("IslandB", 13, 44, 3.6, [(-1, 0.4, 1.1), (1.2, -1, 0.8)]),
        ("IslandC", -13, 84, 3.2, [(0.5, 0, 0.9)]), ("IslandD", 12, 112, 4.0, [(-1, 0.5, 1.0), (1.3, -1.1, 0.8)]),
        ("IslandE", -12, 140, 3.0, [(0, 0, 1.1)]))]
    finish_y = 0
    finish = [
        arch("EntryArch", 5.6, "挑战世界", "ChallengeBanner"),
        obj("FinishArch", position=(0, finish_y, 0), children=[arch("Arch", FINISH[0] + 1.2, "挑战终点", "GateGold")]),
        obj("FinishTrophy", position=(0, finish_y, 0), children=[trophy("Trophy", FINISH[0] + 8.5)]),
        flag("FlagA", -5.4, -5.4, "FlagRed"), flag("FlagB", 5.4, -5.4, "FlagYellow"),
        flag("FlagC", -5.4, 5.4, "FlagBlue"), flag("FlagD", 5.4, 5.4, "FlagGreen"),
        flag("FlagE", -4.6, FINISH[1] - 0.5, "FlagYellow"), flag("FlagF", 4.6, FINISH[1] - 0.5, "FlagRed"),
        flag("FlagG", -4.6, FINISH[0] + 0.5, "FlagGreen"), flag("FlagH", 4.6, FINISH[0] + 0.5, "FlagBlue"),
    ]
    stepping = [stone("Stone%d" % i, x, z, top=-0.6, radius=0.7) for i, (x, z) in enumerate(
        ((-8, -2), (-9.5, 1.5), (8.5, 2.5)))]
    clouds = [cloud("Cloud1", -14, 15, 30, 1.1), cloud("Cloud2", 15, 17, 60, 1.2), cloud("Cloud3", -12, 18, 100, 1.0),
              cloud("Cloud4", 14, 16, 135, 1.3)]
    feet = [gantry_feet("AxeFeet1", AXE1, 3.9), gantry_feet("AxeFeet2", AXE2, 3.9),
            gantry_feet("LaneAxeFeet", LANE_AXE, 3.9),
            gantry_feet("HammerFeet1", HAMMER1, 4.8), gantry_feet("HammerFeet2", HAMMER2, 4.8)]
    return obj("Decor", children=signs + islands + finish + stepping + clouds + feet)


def challenge_world():
    ground_obj, tiles1, tiles2, tiles1_end = ground()
    hazards, path, slopes = hazards_and_route(tiles1_end)
    supports = pylons("Supports", [
        (-4.5, -4.5), (4.5, -4.5), (-4.5, 4.5), (4.5, 4.5), (0, 9), (0, 17.5), (0, tiles1_end + 1.5),
        (0, STAKES), (0, DISC_A), (0, DISC_B), (0, LANE[0] + 4), (0, LANE[1] - 4), (0, 82), (0, 94),
        (0, DOCK[0] + 1.5), (0, FAR_DOCK[0] + 1.5), (0, HAMMER2 - 2),
        (-4, FINISH[0] + 2), (4, FINISH[0] + 2), (-4, FINISH[1] - 2), (4, FINISH[1] - 2)])
    water = obj("Water", tag="Water", layer=LAYER_WATER, position=(0, -3, 72),
                components=[{"type": "BoxCollider", "size": [80, 1, 180]}, {"type": "Water"}],
                children=[part("Surface", "Plane", m("ChallengeWater"), (0, 0.5, 0), (8, 1, 18), shadows=False),
                          part("Seabed", "Plane", m("ChallengeSeabed"), (0, -3, 0), (8, 1, 18), shadows=False,
                               static=True)])
    markers = [obj("BoatLow", position=(0, 0, BOAT_LOW)), obj("BoatHigh", position=(0, 0, BOAT_HIGH))]
    gate = world_gate(ROOT, "ChallengeWorldPortal", "世界传送门", "Crimson", (-4.2, 0, -3.0), -90, (-0.6, 0, -3.0))
    # At the finish a second gate leads home: its point is only where a traveller would stand.
    home = world_gate(ROOT, "FinishWorldPortal", "返回主世界", "Sky", (3.6, 0, FINISH[1] - 3.5), 90,
                      (1.0, 0, FINISH[1] - 3.5))
    children = [scenery(ground_obj), tiles1, tiles2] + [scenery(s) for s in slopes] + [
        hazards, pumpkin_lane(LANE[0] + 2.0, 7), rock_fall(ROCKS), scenery(supports), water, scenery(decor(tiles1_end)),
        gate, home] + markers + [path]
    return {"objects": [obj(ROOT, position=CHALLENGE_ORIGIN, children=children)]}


def write_all(writer):
    for name, (shader, colour) in CHALLENGE_MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    writer.json("Prefab/World/ChallengeWorld.json", challenge_world())
