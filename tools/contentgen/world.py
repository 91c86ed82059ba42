"""The main world beyond the first two sections, composed from the course's building blocks and the
hazard prefabs (Prefab/Course/World.json, root "World"), and the empty anchors later features fill.

Layout along +z (checkpoints.DOORS holds the doors, the scene's Doors prefab builds them):
  start area   the home portal's pad, a plaza behind it with the incubation machines' anchors
  section 1    z 0..62    (course.py)    a gap -> 检查点1, a wall, glass tiles, pumpkins -> 检查点2
  section 2    z 62..164  (hazards.py)   axes, hammer, stakes, disc, log, rocks, boat -> 检查点3
  section 3    z 164..236 hammer, two turning discs, stakes, a log, glass tiles    -> 检查点4
  section 4    z 236..298 two axes, a rock fall, the second boat, a pumpkin lane  -> 检查点5
  section 5    z 298..368 hammer, stakes, a disc, a log, glass tiles              -> 终点

Every section carries its own AutopilotPath (the driver runs them in scene order: section 1's
first, then section 2's route kept here, then 3, 4, 5). Boat crossings wait: the route holds at the
dock until the boat is in, and on the deck until it reaches the far end.

Shortcuts: high ledges beside a hazard (2.6 m, out of reach of an untrained jump) that skip it; the
route never takes them. Water covers everything under the course. Anchors are empty objects whose
names the later features look for; chests carry three refresh points each.
"""

from chests import chest_instance, link_refresh_points
from checkpoints import DOORS, TILE_COUNT, TILE_GAP_BETWEEN, TILE_LEN, TILE_WIDTH, pumpkin
from common import LAYER_GROUND, LAYER_WATER, obj, part, scenery
from course import chevron, cloud, flag, ground_box, island, stripes, tree
from hazards import HAZ, m, sign
from monsters import monster_zones
from npcs import npc_paths

ROOT = "World"
S2 = 62      # section 2's start (hazards.section2)
S3 = 164
S4 = 236
S5 = 298
END = 368

SHORTCUT_HEIGHT = 2.6   # above an untrained jump, within a trained or buffed one


def door_z(name):
    return next(d[2] for d in DOORS if d[0] == name)


# --- building blocks ----------------------------------------------------------------------------

def route(section, points, radius=0.6, root=ROOT):
    """An AutopilotPath under `section` (of the prefab `root`) with point objects (name, position,
    jump[, wait]); a reference can only name objects of the same prefab."""
    prefix = root + "/" + section if section else root
    children, entries = [], []
    for p in points:
        name, pos, jump = p[0], p[1], p[2]
        children.append(obj(name, position=pos))
        entry = {"point": "%s/Path/%s" % (prefix, name), "jump": jump}
        if len(p) > 3:
            wait = p[3]
            if isinstance(wait[0], tuple):  # a wait with its own marker: (wait, marker position)
                wait, marker = wait
                children.append(obj(wait[1].rsplit("/", 1)[1], position=marker))
            wait_for, wait_at, wait_radius = wait
            entry.update({"waitFor": wait_for, "waitAt": wait_at, "waitRadius": wait_radius})
        entries.append(entry)
    return obj("Path", components=[{"type": "AutopilotPath", "reachRadius": radius, "points": entries}],
               children=children)


def supports(points):
    return obj("Supports", children=[
        part("Support%d" % i, "Cylinder", m("StoneDark"), (x, -2, z), (0.9, 2, 0.9)) for i, (x, z) in enumerate(points)])


def glass_lane(z_start, count, width, length, gap, change, empty):
    """`count` vanishing tiles in a row from z_start, and the z where the last one ends."""
    tiles = []
    for i in range(count):
        z = z_start + i * (length + gap) + length / 2
        tiles.append(obj("Tile%d" % i, position=(0, -0.15, z), scale=(width, 0.3, length), layer=LAYER_GROUND,
                         components=[{"type": "MeshFilter", "mesh": "Mesh/Primitives/Cube"},
                                     {"type": "MeshRenderer", "material": m("GlassTile"), "castShadows": False},
                                     {"type": "BoxCollider", "size": [1, 1, 1]},
                                     {"type": "AutoDisplayGround", "changeTime": change, "emptyTime": empty}]))
    return tiles, z_start + count * (length + gap) - gap


def glass_tiles(section, z_start):
    """Vanishing tiles from z_start: the same timing as section 1's."""
    tiles, end = glass_lane(z_start, TILE_COUNT, TILE_WIDTH, TILE_LEN, TILE_GAP_BETWEEN, 1.2, 1.5)
    return obj("VanishingFloor", children=tiles), end


def pumpkin_wave(section, zs):
    names, children = [], []
    for j, z in enumerate(zs):
        for side, x in (("L", -2.5), ("R", 2.5)):
            name = "Pumpkin%s%d" % (side, j)
            children.append(pumpkin(name, x, z))
            names.append("%s/%s/PumpkinWave/%s" % (ROOT, section, name))
    up = [[0, 0, 0, 0], [0.6, 1.08, 0.5, 0.5], [1, 1, 0, 0]]
    down = [[0, 1, 0, 0], [1, 0, -1.6, 0]]
    return obj("PumpkinWave", components=[{
        "type": "PumpkinUpDownLevel", "pumpkins": names, "upCurve": {"keys": up}, "downCurve": {"keys": down},
        "cd": 0.7, "strength": 1.7, "waitTime": 1.0, "spaceTime": 0.12}], children=children)


def log_slope(section, name, z):
    """A slope high on the right falling across the path, with the log's generate point on top."""
    slope = obj(name + "Slope", position=(5.2, 1.0, z), rotation=(0, 0, 20), layer=LAYER_GROUND,
                components=[{"type": "BoxCollider", "size": [6.4, 0.4, 4.0]}],
                children=[part("Body", "Cube", m("StoneDark"), (0, 0, 0), (6.4, 0.4, 4.0)),
                          part("Stripe", "Cube", m("HazardYellow"), (0, 0.205, 0), (6.4, 0.01, 0.4), shadows=False)])
    start = obj(name + "Start", position=(7.4, 2.6, z))
    log = {"name": name, "prefab": HAZ + "RollingLog", "position": [7.4, 2.6, z],
           "overrides": [{"path": "", "type": "RollingLog", "generatePoint": "%s/%s/%sStart" % (ROOT, section, name)}]}
    return [slope, start], log


def shortcut(name, z0, z1, x, drop_to=0.0):
    """A ledge beside the path, SHORTCUT_HEIGHT up, from z0 to z1: a trained jump gets on at z0, the
    far end runs down onto the path's level. Calm stone with a gold trim and a sign."""
    h = SHORTCUT_HEIGHT
    lo, hi = (x - 1.5, drop_to - 1, z0), (x + 1.5, drop_to + h, z1)
    ledge = ground_box(name, lo, hi, "Stone", edge="StoneDark")
    ledge["children"].append(part("Trim", "Cube", m("DoorGold"), (0, (hi[1] - lo[1]) / 2 + 0.01, -(z1 - z0) / 2 + 0.3),
                                  (3.0, 0.03, 0.5), shadows=False))
    board = sign(name + "Sign", (x + (1.9 if x > 0 else -1.9), 0, z0 - 1.0), "捷径 需跳跃加成", colour="DoorGold",
                 rotation=(0, -20 if x > 0 else 20, 0))
    return [ledge, board]


# --- section 2's route (placed in hazards.py's prefab, whose objects it names) -------------------------

def axe_wait(prefix, gate_path, z):
    """Wait 2.5 m before an axe until its blade sweeps through the bottom (`prefix`: the path's owner):
    the run then reaches it as it stands out at the far end of its swing, a quarter period later."""
    return (gate_path + "/Axe/Blade", "%s/Path/Marker%d" % (prefix, round(z * 10)), 0.35), (0, 1.4, z)


def hammer_wait(prefix, gate_path, z):
    """Wait before a hammer until its head is at the top of its turn."""
    return (gate_path + "/Pendulum/Head", "%s/Path/Marker%d" % (prefix, round(z * 10)), 0.6), (0, 8.0, z - 0.9)


def boat_waits(prefix, boat, low, high):
    """Board a boat as it comes in to the near dock and leave it as it comes in to the far one, each
    before it starts turning: a boat turning on the spot opens a gap at its dock. The bow leads."""
    board = ((boat + "/Bow", "%s/Path/BoardMarker" % prefix, 0.35), (0, -0.45, low - 1.0))
    leave = ((boat + "/Bow", "%s/Path/LeaveMarker" % prefix, 0.35), (0, -0.45, high + 0.2))
    return board, leave


def section2_route():
    z0 = S2
    boat = "Section2/Hazards/Boat"
    pts = [
        ("A0", (0, 0, z0 + 1), False),
        ("AxeWait1", (0, 0, z0 + 3.5), False, axe_wait("Section2", "Section2/Hazards/AxeGate", z0 + 6)),
        ("AxeWait2", (0, 0, z0 + 8.5), False, axe_wait("Section2", "Section2/Hazards/AxeGate2", z0 + 11)),
        ("HammerWait", (0, 0, z0 + 15.3), False, hammer_wait("Section2", "Section2/Hazards/PendulumGate", z0 + 18)),
        ("A1", (0, 0, z0 + 21), False),
        # Round the stakes' post on the left, jumping the sweeping bar where it passes.
        ("K0", (-1.6, 0, z0 + 24.5), False), ("K1", (-1.6, 0, z0 + 28.2), False), ("K2", (-1.0, 0, z0 + 31.8), False),
        ("R0", (0, 0, z0 + 36.3), False), ("R1", (0, 0, z0 + 41), False),
        ("L0", (0, 0, z0 + 50), False), ("L1", (0, 0, z0 + 58), False), ("L2", (0, 0, z0 + 67), False),
        ("DockEnd", (0, 0, z0 + 69.9), False, boat_waits("Section2", boat, z0 + 74.1, z0 + 85.9)[0]),
        ("Deck", (0, 0, z0 + 74.4), False, boat_waits("Section2", boat, z0 + 74.1, z0 + 85.9)[1]),
        ("FarDock", (0, 0, z0 + 90.5), False), ("E0", (0, 0, z0 + 96), False)]
    return route("", pts, root="Section2")


# --- section 3 -------------------------------------------------------------------------------------

def section3():
    z0, name = S3, "Section3"
    path = ROOT + "/" + name
    tiles, tiles_end = glass_tiles(name, z0 + 53.2)
    ground = obj("Ground", children=[
        ground_box("Runway", (-2.5, -1, z0), (2.5, 0, z0 + 11), "Path", edge="PathEdge"),
        ground_box("DiscLanding", (-2.5, -1, z0 + 25), (2.5, 0, z0 + 29), "Path", edge="PathEdge"),
        ground_box("LogRun", (-2, -1, z0 + 37.4), (2, 0, z0 + 52), "Path", edge="PathEdge"),
        ground_box("EndPad", (-6, -1, tiles_end), (6, 0, S4), "Grass"),
    ])
    slope, log = log_slope(name, "RollingLog", z0 + 45)
    hazards = obj("Hazards", children=[
        {"name": "PendulumGate", "prefab": HAZ + "PendulumGate", "position": [0, 0, z0 + 5.5],
         "overrides": [{"path": "Pendulum", "type": "Pendulum", "rotSpeed": [0, 0, -1.2]}]},
        {"name": "DiscA", "prefab": HAZ + "RotatingPlatform", "position": [0, -0.25, z0 + 14.4]},
        {"name": "DiscB", "prefab": HAZ + "RotatingPlatform", "position": [0, -0.25, z0 + 21.6],
         "overrides": [{"path": "", "type": "RotatingPlatform", "rotSpeed": [0, -0.8, 0]}]},
        {"name": "PlumStakes", "prefab": HAZ + "PlumStakes", "position": [0, 0, z0 + 33.2],
         "overrides": [{"path": "Stakes", "type": "PlumStakes", "rotSpeed": [0, -1.0, 0]}]},
        log])
    chest = chest_anchor(3, [(-4.5, 0, S4 - 6), (4.5, 0, S4 - 6), (0, 0, S4 - 2.5)])
    pts = [("P0", (0, 0, z0 + 1), False),
           ("HammerWait", (0, 0, z0 + 2.8), False, hammer_wait(path, path + "/Hazards/PendulumGate", z0 + 5.5)),
           ("P1", (0, 0, z0 + 9.5), False),
           ("D0", (0, 0, z0 + 14.4), False), ("D1", (0, 0, z0 + 21.6), False), ("P2", (0, 0, z0 + 27.6), False),
           ("K0", (-1.6, 0, z0 + 29.5), False), ("K1", (-1.6, 0, z0 + 33.2), False), ("K2", (-1.0, 0, z0 + 36.8), False),
           ("L0", (0, 0, z0 + 40), False), ("L1", (0, 0, z0 + 49), False),
           ("TileJump", (0, 0, z0 + 51.4), True), ("T1", (0, 0, z0 + 55.5), False), ("T2", (0, 0, z0 + 59.1), False),
           ("E0", (0, 0, z0 + 64), False), ("E1", (0, 0, S4 - 1), False)]
    decor = obj("Decor", children=shortcut("ShortcutDiscs", z0 + 9, z0 + 27, -5.2) + [
        sign("HammerSign", (3.4, 0, z0 + 1.5), "小心铁锤", rotation=(0, -20, 0)),
        sign("DiscSign", (-3.4, 0, z0 + 10), "转盘 站稳", rotation=(0, 20, 0)),
        sign("LogSign", (-3.0, 0, z0 + 39), "注意滚木", rotation=(0, 20, 0)),
        stripes("TileWarning", z0 + 51.7, 0, 4),
        chevron("Arrow1", z0 + 3), chevron("Arrow2", z0 + 40),
        flag("FlagA", -5.4, tiles_end + 0.6, "FlagBlue"), flag("FlagB", 5.4, tiles_end + 0.6, "FlagYellow"),
        island("IslandA", -13, z0 + 20, 3.4, [(0, 0, 1.0), (1.2, 1.1, 0.7)]),
        island("IslandB", 14, z0 + 52, 3.0, [(0, 0.4, 0.9)]),
        cloud("Cloud1", 15, 16, z0 + 12, 1.2), cloud("Cloud2", -14, 18, z0 + 48, 1.0)])
    sup = supports([(0, z0 + 5), (0, z0 + 14.4), (0, z0 + 21.6), (0, z0 + 27), (0, z0 + 33.2), (0, z0 + 45),
                    (-5, S4 - 2), (5, S4 - 2)])
    return obj(name, children=[scenery(ground), tiles] + [scenery(s) for s in slope] +
               [hazards, scenery(sup), scenery(decor), chest, route(name, pts)])


# --- section 4 -------------------------------------------------------------------------------------

def section4():
    z0, name = S4, "Section4"
    path = ROOT + "/" + name
    ground = obj("Ground", children=[
        ground_box("AxeRun", (-2.5, -1, z0), (2.5, 0, z0 + 14), "Path", edge="PathEdge"),
        ground_box("RockRun", (-2.5, -1, z0 + 14), (2.5, 0, z0 + 26), "Stone", edge="StoneDark"),
        ground_box("Dock", (-3, -1, z0 + 26), (3, 0, z0 + 29), "Wood"),
        ground_box("FarDock", (-3, -1, z0 + 47), (3, 0, z0 + 50), "Wood"),
        ground_box("PumpkinPad", (-6, -1, z0 + 50), (6, 0, S5), "Grass"),
    ])
    rock_points = [obj("RockPointA", position=(-1.0, 9, z0 + 20)), obj("RockPointB", position=(1.0, 9, z0 + 20))]
    from hazards import striped_bar
    hopper = obj("Hopper", position=(0, 0, z0 + 20), children=[
        striped_bar("PostL", 10.4, 0.4, "y", (-3.3, 5.2, 0), count=8),
        striped_bar("PostR", 10.4, 0.4, "y", (3.3, 5.2, 0), count=8),
        part("Beam", "Cube", m("HazardBlack"), (0, 10.3, 0), (7.2, 0.5, 0.6)),
        part("Bin", "Cube", m("HazardRockDark"), (0, 10.2, 0), (4.2, 1.2, 2.4)),
        part("BinStripe", "Cube", m("HazardYellow"), (0, 9.58, 0), (4.2, 0.06, 2.42), shadows=False)])
    rocks = obj("RockFall", components=[
        {"type": "FallingRockLevel", "generateRockPoints": [path + "/RockFall/RockPointA", path + "/RockFall/RockPointB"],
         "generateCD": 3.0}], children=rock_points + [scenery(hopper)])
    hazards = obj("Hazards", children=[
        {"name": "AxeGate", "prefab": HAZ + "AxeGate", "position": [0, 0, z0 + 5],
         "overrides": [{"path": "Axe", "type": "Axe", "delayTime": 1.4}]},
        {"name": "AxeGate2", "prefab": HAZ + "AxeGate", "position": [0, 0, z0 + 10],
         "overrides": [{"path": "Axe", "type": "Axe", "delayTime": 1.0}]},
        {"name": "Boat", "prefab": HAZ + "Boat", "position": [0, 0, z0 + 32.5],
         "overrides": [{"path": "", "type": "Boat", "mnPos": path + "/BoatLow", "mxPos": path + "/BoatHigh",
                        "moveSpeed": 2.5}]}])
    markers = [obj("BoatLow", position=(0, 0, z0 + 32.1)), obj("BoatHigh", position=(0, 0, z0 + 43.9))]
    boat = path + "/Hazards/Boat"
    pts = [("P0", (0, 0, z0 + 1), False),
           ("AxeWait1", (0, 0, z0 + 2.5), False, axe_wait(path, path + "/Hazards/AxeGate", z0 + 5)),
           ("AxeWait2", (0, 0, z0 + 7.5), False, axe_wait(path, path + "/Hazards/AxeGate2", z0 + 10)),
           ("P1", (0, 0, z0 + 13), False), ("P2", (0, 0, z0 + 25), False),
           ("DockEnd", (0, 0, z0 + 27.9), False, boat_waits(path, boat, z0 + 32.1, z0 + 43.9)[0]),
           ("Deck", (0, 0, z0 + 32.4), False, boat_waits(path, boat, z0 + 32.1, z0 + 43.9)[1]),
           ("FarDock", (0, 0, z0 + 48.5), False), ("W0", (0, 0, z0 + 52), False), ("W1", (0, 0, S5 - 1), False)]
    chest = chest_anchor(4, [(-4.5, 0, z0 + 53), (4.5, 0, z0 + 53), (-4.5, 0, S5 - 3)])
    decor = obj("Decor", children=shortcut("ShortcutAxes", z0 + 1, z0 + 13, 5.6) + [
        sign("AxeSign", (-3.6, 0, z0 + 1.2), "小心斧头", rotation=(0, 20, 0)),
        sign("RockSign", (-3.6, 0, z0 + 15), "当心落石", rotation=(0, 20, 0)),
        sign("BoatSign", (3.6, 0, z0 + 26.5), "乘船渡河", colour="FlagBlue", rotation=(0, -20, 0)),
        flag("FlagA", -5.4, z0 + 50.6, "FlagRed"), flag("FlagB", 5.4, z0 + 50.6, "FlagGreen"),
        island("IslandA", 12, z0 + 38, 4.0, [(-1, 0.5, 1.1), (1.2, -1.2, 0.8), (0.2, 1.8, 0.6)]),
        island("IslandB", -12, z0 + 30, 2.8, [(0, 0, 0.9)]),
        cloud("Cloud1", -16, 17, z0 + 20, 1.3), cloud("Cloud2", 12, 15, z0 + 56, 0.9)])
    sup = supports([(0, z0 + 7), (0, z0 + 20), (0, z0 + 27.5), (0, z0 + 48.5), (-5, z0 + 56), (5, z0 + 56)])
    return obj(name, children=[scenery(ground), rocks, hazards,
                               pumpkin_wave(name, (z0 + 52.5, z0 + 54.5, z0 + 56.5, z0 + 58.5)),
                               scenery(sup), scenery(decor), chest] + markers + [route(name, pts)])


# --- section 5 and the finish -------------------------------------------------------------------

def section5():
    z0, name = S5, "Section5"
    path = ROOT + "/" + name
    tiles, tiles_end = glass_tiles(name, z0 + 37.2)
    ground = obj("Ground", children=[
        ground_box("Runway", (-2.5, -1, z0), (2.5, 0, z0 + 8), "Path", edge="PathEdge"),
        ground_box("LogRun", (-2, -1, z0 + 24), (2, 0, z0 + 36), "Path", edge="PathEdge"),
        ground_box("FinishPad", (-7, -1, tiles_end), (7, 0, END), "Grass"),
    ])
    slope, log = log_slope(name, "RollingLog", z0 + 30)
    hazards = obj("Hazards", children=[
        {"name": "PendulumGate", "prefab": HAZ + "PendulumGate", "position": [0, 0, z0 + 4]},
        {"name": "PlumStakes", "prefab": HAZ + "PlumStakes", "position": [0, 0, z0 + 12.2],
         "overrides": [{"path": "Stakes", "type": "PlumStakes", "rotSpeed": [0, 1.3, 0]}]},
        {"name": "Disc", "prefab": HAZ + "RotatingPlatform", "position": [0, -0.25, z0 + 20.3],
         "overrides": [{"path": "", "type": "RotatingPlatform", "rotSpeed": [0, 0.9, 0]}]},
        log])
    pts = [("HammerWait", (0, 0, z0 + 1.3), False, hammer_wait(path, path + "/Hazards/PendulumGate", z0 + 4)),
           ("P1", (0, 0, z0 + 7.5), False),
           ("K0", (-1.6, 0, z0 + 8.5), False), ("K1", (-1.6, 0, z0 + 12.2), False), ("K2", (-1.0, 0, z0 + 15.8), False),
           ("D0", (0, 0, z0 + 20.3), False), ("L0", (0, 0, z0 + 25.5), False), ("L1", (0, 0, z0 + 33), False),
           ("TileJump", (0, 0, z0 + 35.4), True), ("T1", (0, 0, z0 + 39.5), False), ("T2", (0, 0, z0 + 43.1), False),
           ("F0", (0, 0, z0 + 50), False), ("F1", (0, 0, z0 + 60), False), ("End", (0, 0, END - 4), False)]
    chest = chest_anchor(5, [(-5, 0, z0 + 52), (5, 0, z0 + 52), (-5, 0, END - 3)])
    trophy = obj("Trophy", position=(0, 0, END - 2.2), children=[
        part("Plinth", "Cube", m("StoneDark"), (0, 0.3, 0), (1.4, 0.6, 1.4)),
        part("Stem", "Cylinder", m("FlagYellow"), (0, 0.85, 0), (0.2, 0.5, 0.2)),
        part("Cup", "Sphere", m("FlagYellow"), (0, 1.4, 0), (0.9, 0.8, 0.9)),
        part("Lip", "Cylinder", m("FlagYellow"), (0, 1.72, 0), (0.96, 0.06, 0.96))])
    decor = obj("Decor", children=shortcut("ShortcutStakes", z0 + 1, z0 + 23, 5.6) + [
        sign("HammerSign", (-3.4, 0, z0 + 0.8), "小心铁锤", rotation=(0, 20, 0)),
        sign("LogSign", (-3.0, 0, z0 + 25), "注意滚木", rotation=(0, 20, 0)),
        stripes("TileWarning", z0 + 35.7, 0, 4), trophy,
        flag("FlagA", -6.4, tiles_end + 0.6, "FlagRed"), flag("FlagB", 6.4, tiles_end + 0.6, "FlagBlue"),
        flag("FlagC", -6.4, END - 0.6, "FlagYellow"), flag("FlagD", 6.4, END - 0.6, "FlagGreen"),
        tree("TreeA", -5.5, END - 6, 0, 0.9), tree("TreeB", 5.5, END - 6, 0, 1.0),
        island("IslandA", -13, z0 + 14, 3.2, [(0, 0, 1.0)]), island("IslandB", 13, z0 + 44, 3.6, [(0.5, 0, 1.1)]),
        cloud("Cloud1", 14, 16, z0 + 18, 1.1), cloud("Cloud2", -12, 19, END, 1.3)])
    sup = supports([(0, z0 + 4), (0, z0 + 30), (-6, END - 4), (6, END - 4)])
    return obj(name, children=[scenery(ground), tiles] + [scenery(s) for s in slope] +
               [hazards, scenery(sup), scenery(decor), chest, route(name, pts)])


# --- anchors --------------------------------------------------------------------------------------

def chest_anchor(i, points, yaw=180):
    """The anchor at the first place with one RefreshPoint per place (the chest faces `yaw`) and
    the chest standing on it."""
    return obj("ChestAnchor%d" % i, position=points[0], children=[
        obj("RefreshPoint%d" % (k + 1), position=(p[0] - points[0][0], p[1] - points[0][1], p[2] - points[0][2]),
            rotation=(0, yaw, 0))
        for k, p in enumerate(points)] + [dict(chest_instance(i), rotation=[0, yaw, 0])])


def start_area():
    """A plaza behind the start pad (z -22..-6) for the incubation machines and a chest; the pad's
    sides stay open to the water."""
    plaza = ground_box("Plaza", (-10, -1, -22), (10, 0, -6), "Grass")
    anchors = [obj("IncubationMachineAnchor%d" % (i + 1), position=(-6 + 6 * i, 0, -19.5), children=[
        {"name": "IncubationMachine", "prefab": "Prefab/World/IncubationMachine",
         "overrides": [{"path": "", "type": "IncubationMachine", "incubationMachineIdx": i}]}]) for i in range(3)]
    # The skin and wing showcases stand on the start pad itself (showcases.py).
    chest = chest_anchor(1, [(8, 0, -9), (8, 0, -14), (-8.5, 0, -17)], yaw=0)
    decor = [flag("FlagP1", -9.4, -21.4, "FlagBlue"), flag("FlagP2", 9.4, -21.4, "FlagRed"),
             tree("TreeP1", 8.5, -19.5, 0, 0.8), tree("TreeP2", -8.8, -12, 0, 0.7),
             part("PlazaSupportL", "Cylinder", m("StoneDark"), (-6, -2, -14), (1.2, 2, 1.2)),
             part("PlazaSupportR", "Cylinder", m("StoneDark"), (6, -2, -14), (1.2, 2, 1.2))]
    return scenery(obj("StartArea", children=[plaza] + anchors + [chest] + decor))


def water():
    # One sheet under sections 2..5 and the plaza (section 1 has its own): whatever falls, drowns.
    return obj("Water", tag="Water", layer=LAYER_WATER, position=(0, -3, 250), components=[
        {"type": "BoxCollider", "size": [160, 1, 300]}, {"type": "Water"}], children=[
        part("Surface", "Plane", m("Water"), (0, 0.5, 0), (16, 1, 30), shadows=False),
        part("Seabed", "Plane", m("Seabed"), (0, -3, 0), (16, 1, 30), shadows=False, static=True)])


def world():
    chests = obj("Chests", children=[chest_anchor(2, [(-5, 0, S2 + 95), (5, 0, S2 + 95), (0, 0, S2 + 99.5)])])
    root = obj(ROOT, children=[start_area(), section3(), section4(), section5(), chests,
                               monster_zones(), npc_paths(), water()])
    link_refresh_points(root)
    return {"objects": [root]}


def write_all(writer):
    writer.json("Prefab/Course/World.json", world())
