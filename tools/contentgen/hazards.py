"""The course's moving hazards and the boat as prefabs, and the second course section that shows
one of each.

Prefab/Course/Hazards/:
  AxeGate          a gantry with an axe swinging across the path (Axe, trigger on the blade)
  PendulumGate     a gantry with a hammer spinning across the path (Pendulum, trigger on the head)
  PlumStakes       a round pad with a bar sweeping at knee height (PlumStakes, triggers on the bar)
  RotatingPlatform an octagonal disc turning about its centre (RotatingPlatform)
  RollingLog       a log that rolls down a slope (RollingLog)
  FallingRock      the pool template of the kind 落石 (FallingRock, PoolAutoRecycle 8 s)
  Boat             a boat that shuttles between two markers (Boat)

Section 2 continues section 1 along +z from its finish pad (z 62): axe, pendulum, stakes, the
rotating platform over a gap, a log slope across the path, a rock fall and the boat over open
water, then a landing pad. Hazards wear warning colours (red, orange, yellow and black stripes);
the ground they stand on keeps section 1's calm colours.
"""

from common import LAYER_GROUND, LAYER_WATER, material, obj, part, r, scenery

MAT = "Materials/Course/"
HAZ = "Prefab/Course/Hazards/"

HAZARD_MATERIALS = {
    "HazardRed": ("Lit", "#E8413B"), "HazardOrange": ("Lit", "#FF8A1F"), "HazardYellow": ("Lit", "#FFC928"),
    "HazardBlack": ("Lit", "#2B2B30"), "HazardWhite": ("Lit", "#F4F4F0"), "HazardSteel": ("Lit", "#B8C2CC"),
    "HazardRock": ("Lit", "#7A6E66"), "HazardRockDark": ("Lit", "#5B514B"), "HazardBark": ("Lit", "#8A5A32"),
    "HazardLogEnd": ("Lit", "#E3B778"), "BoatHull": ("Lit", "#3E7BD6"), "BoatDeck": ("Lit", "#C98F52"),
    "BoatTrim": ("Lit", "#FFFFFF"),
}


def m(name):
    return MAT + name


def striped_bar(name, length, thickness, axis, position, count=8, colours=("HazardYellow", "HazardBlack"),
                rotation=None):
    """A bar of alternating warning colours along x or y, centred on `position`: one piece in the
    second colour with the bands of the first a hair proud of it (half the pieces to draw)."""
    step = length / count
    size = (length, thickness, thickness) if axis == "x" else (thickness, length, thickness)
    children = [part("Core", "Cube", m(colours[1]), (0, 0, 0), size)]
    proud = thickness + 0.01
    for i in range(0, count, 2):
        offset = -length / 2 + step * (i + 0.5)
        pos = (offset, 0, 0) if axis == "x" else (0, offset, 0)
        band = (step, proud, proud) if axis == "x" else (proud, step, proud)
        children.append(part("Band%d" % i, "Cube", m(colours[0]), pos, band))
    return obj(name, position=position, rotation=rotation, children=children)


def gantry(width, height):
    """Two striped posts and a beam: the frame an axe or hammer hangs from."""
    return [striped_bar("PostL", height, 0.35, "y", (-width / 2, height / 2, 0), count=6),
            striped_bar("PostR", height, 0.35, "y", (width / 2, height / 2, 0), count=6),
            part("Beam", "Cube", m("HazardBlack"), (0, height, 0), (width + 0.6, 0.45, 0.55)),
            part("BeamStripe", "Cube", m("HazardYellow"), (0, height, -0.28), (width + 0.6, 0.16, 0.02), shadows=False)]


def kinematic_body():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def spinning_body(mass, constraints):
    return {"type": "Rigidbody", "mass": mass, "useGravity": False, "maxAngularVelocity": 20,
            "constraints": constraints}


# --- prefabs ---------------------------------------------------------------------------------------

def axe_gate():
    # The pivot hangs from the beam; the blade swings in the x-y plane, across a path along z.
    length = 3.6
    axe = obj("Axe", position=(0, 5.0, 0), components=[
        kinematic_body(),
        {"type": "Axe", "anchor": "AxeGate/Axe/Blade", "maxAngle": 45, "delayTime": 0.5, "forcePow": 2.5}],
        children=[
            part("Hub", "Cylinder", m("HazardSteel"), (0, 0, 0), (0.45, 0.7, 0.45), rotation=(90, 0, 0)),
            part("Shaft", "Cylinder", m("HazardBark"), (0, -length / 2, 0), (0.16, length, 0.16)),
            obj("Blade", position=(0, -length, 0), components=[
                {"type": "BoxCollider", "isTrigger": True, "size": [1.9, 1.0, 0.45]}], children=[
                part("Head", "Cube", m("HazardRed"), (0, 0, 0), (1.2, 0.8, 0.16)),
                part("EdgeL", "Cube", m("HazardSteel"), (-0.72, 0, 0), (0.3, 1.0, 0.1)),
                part("EdgeR", "Cube", m("HazardSteel"), (0.72, 0, 0), (0.3, 1.0, 0.1)),
                part("Stripe", "Cube", m("HazardWhite"), (0, 0, -0.085), (1.2, 0.14, 0.02), shadows=False)])])
    # Posts clear of the blade at ±45°: it reaches 3.5 m to either side.
    return {"objects": [obj("AxeGate", children=gantry(7.8, 5.2) + [axe])]}


def pendulum_gate():
    # A hammer on a 3.4 m arm turning about the path's axis: its head sweeps through the path. It
    # turns just in front of the gantry, on an axle from the beam, and clears the posts.
    arm = 3.4
    hammer = obj("Pendulum", position=(0, 4.6, -0.9), components=[
        spinning_body(50, "FreezePosition"),
        {"type": "Pendulum", "rotSpeed": [0, 0, 1.4], "forcePow": 2}], children=[
        part("Hub", "Sphere", m("HazardSteel"), (0, 0, 0), (0.6, 0.6, 0.6)),
        part("Arm", "Cube", m("HazardBlack"), (0, -arm / 2, 0), (0.18, arm, 0.18)),
        obj("Head", position=(0, -arm, 0), components=[
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.75}], children=[
            part("Ball", "Sphere", m("HazardOrange"), (0, 0, 0), (1.3, 1.3, 1.3)),
            part("BandA", "Cylinder", m("HazardBlack"), (0, 0, 0), (1.34, 0.18, 1.34)),
            part("SpikeL", "Cone", m("HazardSteel"), (-0.75, 0, 0), (0.3, 0.4, 0.3), rotation=(0, 0, 90)),
            part("SpikeR", "Cone", m("HazardSteel"), (0.75, 0, 0), (0.3, 0.4, 0.3), rotation=(0, 0, -90)),
            part("SpikeB", "Cone", m("HazardSteel"), (0, -0.75, 0), (0.3, 0.4, 0.3), rotation=(180, 0, 0))])])
    axle = part("Axle", "Cylinder", m("HazardSteel"), (0, 4.6, -0.45), (0.22, 0.9, 0.22), rotation=(90, 0, 0))
    strut = part("Strut", "Cube", m("HazardBlack"), (0, 5.3, 0), (0.3, 1.6, 0.3))
    return {"objects": [obj("PendulumGate", children=gantry(9.6, 6.1) + [strut, axle, hammer])]}


def plum_stakes():
    # A bar sweeping round at knee height over a round pad: jump it as it comes.
    bar = 7.6
    stakes = obj("Stakes", position=(0, 0.55, 0), components=[
        spinning_body(80, ["FreezePosition", "FreezeRotationX", "FreezeRotationZ"]),
        {"type": "PlumStakes", "rotSpeed": [0, 1.1, 0], "forcePow": 2.5},
        {"type": "BoxCollider", "size": [0.7, 1.1, 0.7]}], children=[
        part("Post", "Cylinder", m("HazardRed"), (0, 0, 0), (0.7, 1.1, 0.7)),
        part("Cap", "Sphere", m("HazardYellow"), (0, 0.6, 0), (0.6, 0.6, 0.6)),
        striped_bar("BarA", bar, 0.26, "x", (0, 0, 0), count=10, colours=("HazardRed", "HazardWhite")),
        obj("BarATrigger", components=[{"type": "BoxCollider", "isTrigger": True, "size": [bar, 0.4, 0.4]}]),
        striped_bar("BarB", bar, 0.26, "x", (0, 0, 0), count=10, colours=("HazardRed", "HazardWhite"),
                    rotation=(0, 90, 0)),
        obj("BarBTrigger", rotation=(0, 90, 0), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [bar, 0.4, 0.4]}])])
    pad = obj("Pad", position=(0, -0.5, 0), layer=LAYER_GROUND,
              components=[{"type": "BoxCollider", "size": [8.4, 1, 8.4]}], children=[
        part("Body", "Cylinder", m("Stone"), (0, 0, 0), (8.8, 1, 8.8)),
        part("Ring", "Cylinder", m("HazardYellow"), (0, 0.505, 0), (8.8, 0.01, 8.8), shadows=False),
        part("Inner", "Cylinder", m("Path"), (0, 0.51, 0), (8.2, 0.01, 8.2), shadows=False)])
    return {"objects": [obj("PlumStakes", children=[pad, stakes])]}


def rotating_platform():
    radius = 3.4
    # An octagon of two squares collides; the disc drawn over it is a touch larger.
    stripes = [part("Slice%d" % i, "Cube", m("HazardOrange"), (0, 0.26, 0), (0.5, 0.02, radius * 2 - 0.3),
                    rotation=(0, 45 * i, 0), shadows=False) for i in range(4)]
    root = obj("RotatingPlatform", layer=LAYER_GROUND, components=[
        spinning_body(2000, ["FreezePosition", "FreezeRotationX", "FreezeRotationZ"]),
        {"type": "RotatingPlatform", "rotSpeed": [0, 0.7, 0]}], children=[
        obj("ColliderA", layer=LAYER_GROUND, components=[{"type": "BoxCollider", "size": [radius * 2, 0.5, radius * 2]}]),
        obj("ColliderB", layer=LAYER_GROUND, rotation=(0, 45, 0),
            components=[{"type": "BoxCollider", "size": [radius * 2, 0.5, radius * 2]}]),
        part("Disc", "Cylinder", m("HazardYellow"), (0, 0, 0), (radius * 2.1, 0.5, radius * 2.1)),
        part("Rim", "Cylinder", m("HazardBlack"), (0, -0.05, 0), (radius * 2.16, 0.42, radius * 2.16)),
        part("Hub", "Cylinder", m("HazardRed"), (0, 0.27, 0), (1.0, 0.04, 1.0), shadows=False)] + stripes)
    return {"objects": [root]}


def rolling_log():
    # Lies along z; rolls across a slope that falls towards -x.
    length, radius = 3.2, 0.45
    rings = [part("Ring%d" % i, "Cylinder", m("HazardOrange"), (0, 0, z), (radius * 2.05, 0.18, radius * 2.05),
                  rotation=(90, 0, 0)) for i, z in enumerate((-1.0, 1.0))]
    model = obj("Model", children=[
        part("Trunk", "Cylinder", m("HazardBark"), (0, 0, 0), (radius * 2, length, radius * 2), rotation=(90, 0, 0)),
        part("EndA", "Cylinder", m("HazardLogEnd"), (0, 0, length / 2), (radius * 1.8, 0.02, radius * 1.8),
             rotation=(90, 0, 0), shadows=False),
        part("EndB", "Cylinder", m("HazardLogEnd"), (0, 0, -length / 2), (radius * 1.8, 0.02, radius * 1.8),
             rotation=(90, 0, 0), shadows=False)] + rings)
    root = obj("RollingLog", components=[
        {"type": "Rigidbody", "mass": 40, "angularDrag": 0.2, "maxAngularVelocity": 30},
        {"type": "CapsuleCollider", "direction": 2, "radius": radius, "height": length + 2 * radius * 0.3},
        {"type": "RollingLog", "cd": 3, "forcePow": 2}], children=[model])
    return {"objects": [root]}


def falling_rock():
    lumps = [part("Lump%d" % i, "Sphere", m("HazardRockDark"), p, s) for i, (p, s) in enumerate((
        ((0.3, 0.25, 0.1), (0.6, 0.5, 0.6)), ((-0.3, -0.1, 0.25), (0.55, 0.55, 0.5)), ((0.05, -0.3, -0.3), (0.5, 0.45, 0.55))))]
    root = obj("FallingRock", components=[
        {"type": "Rigidbody", "mass": 25, "angularDrag": 0.3},
        {"type": "SphereCollider", "radius": 0.55},
        {"type": "FallingRock", "forcePow": 2},
        # A rock resting on the ground would stay out forever: every rock goes back after 8 s.
        {"type": "PoolAutoRecycle", "poolType": "落石", "isAutoActiveRecycle": True, "recycleTimer": 8}],
        children=[part("Body", "Sphere", m("HazardRock"), (0, 0, 0), (1.15, 1.0, 1.1))] + lumps)
    return {"objects": [root]}


def boat():
    # The deck is flush with the docks (its top at the boat's origin); the hull reaches down to
    # just above the water, so the boat never touches it. The hull is symmetric front to back so
    # that turning on the spot clears docks 0.4 m away.
    hull = [part("Hull", "Cube", m("BoatHull"), (0, -0.45, 0), (2.6, 0.7, 4.6)),
            part("Bow", "Cube", m("BoatHull"), (0, -0.45, 2.0), (1.3, 0.7, 1.3), rotation=(0, 45, 0)),
            part("Deck", "Cube", m("BoatDeck"), (0, -0.06, 0), (2.4, 0.12, 4.5)),
            part("TrimL", "Cube", m("BoatTrim"), (-1.32, -0.2, 0), (0.08, 0.2, 4.6)),
            part("TrimR", "Cube", m("BoatTrim"), (1.32, -0.2, 0), (0.08, 0.2, 4.6)),
            part("RailL", "Cube", m("HazardOrange"), (-1.25, 0.3, 0), (0.1, 0.1, 4.2)),
            part("RailR", "Cube", m("HazardOrange"), (1.25, 0.3, 0), (0.1, 0.1, 4.2)),
            part("Mast", "Cylinder", m("BoatTrim"), (0.9, 1.1, -1.6), (0.1, 2.2, 0.1)),
            part("Flag", "Cube", m("HazardRed"), (0.9, 1.9, -1.3), (0.03, 0.5, 0.6))]
    for i, z in enumerate((-1.8, 0, 1.8)):
        for side, x in (("L", -1.25), ("R", 1.25)):
            hull.append(part("Post%s%d" % (side, i), "Cylinder", m("HazardOrange"), (x, 0.15, z), (0.1, 0.3, 0.1)))
    root = obj("Boat", layer=LAYER_GROUND, components=[
        {"type": "Rigidbody", "mass": 800, "useGravity": False, "constraints": ["FreezeRotation", "FreezePositionY"]},
        {"type": "BoxCollider", "center": [0, -0.3, 0], "size": [2.6, 0.6, 5.4]},
        {"type": "Boat", "moveSpeed": 2.5, "useLimitAxis": "Z", "canMove": True}], children=hull)
    return {"objects": [root]}


# --- section 2 -------------------------------------------------------------------------------------------

def ground_box(name, lo, hi, colour, edge=None):
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    children = [part("Body", "Cube", m(colour), (0, 0, 0), size)]
    if edge:
        for side, x in (("L", lo[0] + 0.15), ("R", hi[0] - 0.15)):
            children.append(part("Rim" + side, "Cube", m(edge), (x - centre[0], size[1] / 2 + 0.005, 0),
                                 (0.3, 0.02, size[2])))
    return obj(name, position=centre, layer=LAYER_GROUND, components=[{"type": "BoxCollider", "size": r(size)}],
               children=children)


def sign(name, position, text, colour="HazardYellow", rotation=None):
    # Six characters fill the board; a longer text gets smaller letters instead of running over its edges.
    letters = len(text.replace(" ", "")) + 0.5 * text.count(" ")
    size = 0.3 * min(1.0, 6.0 / letters)
    return obj(name, position=position, rotation=rotation, children=[
        part("Pole", "Cylinder", m("Pillar"), (0, 1.2, 0), (0.1, 2.4, 0.1)),
        part("Board", "Cube", m(colour), (0, 2.55, 0), (1.9, 0.7, 0.08)),
        part("Border", "Cube", m("HazardBlack"), (0, 2.55, 0.01), (2.0, 0.8, 0.06)),
        obj("Label", position=(0, 2.55, -0.06), components=[
            {"type": "TextMesh", "text": text, "fontSize": 64, "characterSize": r(size), "color": [0.12, 0.12, 0.14, 1]}])])


def section2():
    z0 = 62
    ground = obj("Ground", children=[
        ground_box("AxeRun", (-2.5, -1, z0), (2.5, 0, z0 + 22), "Path", edge="PathEdge"),
        ground_box("StakesApproach", (-2.5, -1, z0 + 22), (2.5, 0, z0 + 24), "Path", edge="PathEdge"),
        ground_box("PlatformLanding", (-2.5, -1, z0 + 40), (2.5, 0, z0 + 44), "Path", edge="PathEdge"),
        ground_box("LogRun", (-2, -1, z0 + 44), (2, 0, z0 + 56), "Path", edge="PathEdge"),
        ground_box("RockRun", (-2.5, -1, z0 + 56), (2.5, 0, z0 + 68), "Stone", edge="StoneDark"),
        ground_box("Dock", (-3, -1, z0 + 68), (3, 0, z0 + 71), "Wood"),
        ground_box("FarDock", (-3, -1, z0 + 89), (3, 0, z0 + 92), "Wood"),
        ground_box("EndPad", (-6, -1, z0 + 92), (6, 0, z0 + 102), "Grass"),
    ])
    # The log's slope: high on the right, falling across the path towards the water on the left.
    slope = obj("LogSlope", position=(5.2, 1.0, z0 + 50), rotation=(0, 0, 20), layer=LAYER_GROUND,
                components=[{"type": "BoxCollider", "size": [6.4, 0.4, 4.0]}],
                children=[part("Body", "Cube", m("StoneDark"), (0, 0, 0), (6.4, 0.4, 4.0)),
                          part("Stripe", "Cube", m("HazardYellow"), (0, 0.205, 0), (6.4, 0.01, 0.4), shadows=False)])
    log_start = obj("LogStart", position=(7.4, 2.6, z0 + 50))
    rock_points = [obj("RockPointA", position=(-1.0, 9, z0 + 62)), obj("RockPointB", position=(1.0, 9, z0 + 62))]
    # The rocks drop from a hopper on a tall striped frame over the path.
    hopper = obj("Hopper", position=(0, 0, z0 + 62), children=[
        striped_bar("PostL", 10.4, 0.4, "y", (-3.3, 5.2, 0), count=8),
        striped_bar("PostR", 10.4, 0.4, "y", (3.3, 5.2, 0), count=8),
        part("Beam", "Cube", m("HazardBlack"), (0, 10.3, 0), (7.2, 0.5, 0.6)),
        part("Bin", "Cube", m("HazardRockDark"), (0, 10.2, 0), (4.2, 1.2, 2.4)),
        part("BinStripe", "Cube", m("HazardYellow"), (0, 9.58, 0), (4.2, 0.06, 2.42), shadows=False),
        part("RockA", "Sphere", m("HazardRock"), (-0.9, 10.9, 0.2), (1.0, 0.8, 1.0)),
        part("RockB", "Sphere", m("HazardRock"), (0.7, 10.95, -0.3), (1.1, 0.9, 1.0))])
    rock_level = obj("RockFall", components=[
        {"type": "FallingRockLevel", "generateRockPoints": ["Section2/RockFall/RockPointA", "Section2/RockFall/RockPointB"],
         "generateCD": 2.5}], children=rock_points + [scenery(hopper)])
    boat_low = obj("BoatLow", position=(0, 0, z0 + 74.1))
    boat_high = obj("BoatHigh", position=(0, 0, z0 + 85.9))
    hazards = obj("Hazards", children=[
        {"name": "AxeGate", "prefab": HAZ + "AxeGate", "position": [0, 0, z0 + 6]},
        {"name": "AxeGate2", "prefab": HAZ + "AxeGate", "position": [0, 0, z0 + 11],
         "overrides": [{"path": "Axe", "type": "Axe", "delayTime": 1.6}]},
        {"name": "PendulumGate", "prefab": HAZ + "PendulumGate", "position": [0, 0, z0 + 18]},
        {"name": "PlumStakes", "prefab": HAZ + "PlumStakes", "position": [0, 0, z0 + 28.2]},
        {"name": "RotatingPlatform", "prefab": HAZ + "RotatingPlatform", "position": [0, -0.25, z0 + 36.3]},
        {"name": "RollingLog", "prefab": HAZ + "RollingLog", "position": [7.4, 2.6, z0 + 50],
         "overrides": [{"path": "", "type": "RollingLog", "generatePoint": "Section2/LogStart"}]},
        {"name": "Boat", "prefab": HAZ + "Boat", "position": [0, 0, z0 + 74.5],
         "overrides": [{"path": "", "type": "Boat", "mnPos": "Section2/BoatLow", "mxPos": "Section2/BoatHigh"}]},
    ])
    supports = obj("Supports", children=[
        part("Support%d" % i, "Cylinder", m("StoneDark"), (x, -2, z), (0.9, 2, 0.9)) for i, (x, z) in enumerate(
            [(0, z0 + 8), (0, z0 + 16), (0, z0 + 28.2), (0, z0 + 42), (0, z0 + 50), (0, z0 + 62), (0, z0 + 69.5),
             (0, z0 + 90.5), (-5, z0 + 97), (5, z0 + 97)])])
    water = obj("Water", tag="Water", layer=LAYER_WATER, position=(0, -3, z0 + 70),
                components=[{"type": "BoxCollider", "size": [120, 1, 80]}, {"type": "Water"}],
                children=[part("Surface", "Plane", m("Water"), (0, 0.5, 4), (12, 1, 7.2), shadows=False),
                          part("Seabed", "Plane", m("Seabed"), (0, -3, 4), (12, 1, 7.2), shadows=False, static=True)])
    decor = obj("Decor", children=[
        sign("AxeSign", (-3.6, 0, z0 + 2.5), "小心斧头", rotation=(0, 20, 0)),
        sign("StakesSign", (3.3, 0, z0 + 22.5), "跳过横杆", rotation=(0, -20, 0)),
        sign("LogSign", (-3.0, 0, z0 + 45), "注意滚木", rotation=(0, 20, 0)),
        sign("RockSign", (-3.6, 0, z0 + 57), "当心落石", rotation=(0, 20, 0)),
        sign("BoatSign", (3.6, 0, z0 + 68.5), "乘船渡河", colour="FlagBlue", rotation=(0, -20, 0)),
    ])
    from world import section2_route  # the whole world's routes are laid out together
    root = obj("Section2", children=[scenery(ground), scenery(slope), log_start, rock_level, hazards, scenery(supports),
                                     water, scenery(decor),
                                     boat_low, boat_high, section2_route()])
    return {"objects": [root]}


def write_all(writer):
    for name, (shader, colour) in HAZARD_MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    writer.json(HAZ + "AxeGate.json", axe_gate())
    writer.json(HAZ + "PendulumGate.json", pendulum_gate())
    writer.json(HAZ + "PlumStakes.json", plum_stakes())
    writer.json(HAZ + "RotatingPlatform.json", rotating_platform())
    writer.json(HAZ + "RollingLog.json", rolling_log())
    writer.json(HAZ + "FallingRock.json", falling_rock())
    writer.json(HAZ + "Boat.json", boat())
    writer.json("Prefab/Course/Section2.json", section2())
