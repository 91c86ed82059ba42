"""The course's doors, the home portal and the timed platforms of section 1.

Doors (Prefab/Course/Doors.json, root "Doors"): the home portal where the character starts and
restarts, the start door 起点 on the first runway, two checkpoint doors and the finish door 终点 at
the end of section 1. Every door is a trigger volume across the path with a GradientDoor (doorIdx
0..3 along the course) and a revive point just past it; each is an arch with a translucent curtain
fading upwards and a sign carrying the door's role.

Timed platforms (Prefab/Course/TimedPlatforms.json, root "TimedPlatforms"): the vanishing glass
tiles that bridge the water after the lower run (course.TILE_GAP; the route jumps onto them) and a
lane on the finish pad between two rows of pumpkins that rise and sink in waves.
"""

import struct
import zlib

import gates
from common import LAYER_GROUND, LAYER_IGNORE_RAYCAST, material, obj, part, r
from course import MAT, TILE_GAP, flag, m

TEX = "Textures/Course/"

DOOR_MATERIALS = {
    "DoorStart": ("Lit", "#FF7043"), "DoorCheck": ("Lit", "#35C46A"), "DoorFinish": ("Lit", "#4E9BFF"),
    "DoorGold": ("Lit", "#FFD23F"), "DoorPillar": ("Lit", "#F5F7FA"), "DoorBase": ("Lit", "#8C96A5"),
    "SignBoard": ("Lit", "#2B3445"),
    "CurtainStart": ("Transparent", [1.0, 0.55, 0.3, 0.22]), "CurtainCheck": ("Transparent", [0.3, 0.9, 0.5, 0.22]),
    "CurtainFinish": ("Transparent", [0.35, 0.65, 1.0, 0.22]),
    "PortalRing": ("Lit", "#7E57C2"), "PortalGlow": ("Unlit", "#B39DFF"), "PortalCore": ("Transparent", [0.75, 0.6, 1.0, 0.5]),
    "Pumpkin": ("Lit", "#FF8A1F"), "PumpkinRib": ("Lit", "#E56F0B"), "PumpkinStem": ("Lit", "#4E7D2A"),
}

DOOR_STYLE = {  # role → (beam material, curtain material)
    "起点": ("DoorStart", "CurtainStart"), "检查点": ("DoorCheck", "CurtainCheck"),
    "终点": ("DoorFinish", "CurtainFinish"), "下一关": ("DoorFinish", "CurtainFinish"),
}

# (object name, role, z of the door, width of the path there, floor height)
DOORS = [
    ("StartDoor", "起点", 4.5, 4.0, 0.0),
    ("CheckPointDoor1", "检查点", 24.5, 5.0, 0.0),   # after the gap
    ("CheckPointDoor2", "检查点", 58.6, 8.0, 0.0),   # from here on the end of each section's pad (world.py)
    ("CheckPointDoor3", "检查点", 161.0, 8.0, 0.0),
    ("CheckPointDoor4", "检查点", 232.0, 8.0, 0.0),
    ("CheckPointDoor5", "检查点", 296.2, 8.0, 0.0),
    ("FinishDoor", "终点", 360.0, 10.0, 0.0),
]

HOME = (0, 0, -1.5)  # the home portal's arrival point: where the player object stands in the scene


# --- textures ---------------------------------------------------------------------------------------

def png(width, height, pixel):
    """A small RGBA PNG from pixel(x, y) -> (r, g, b, a), standard library only."""
    rows = b"".join(b"\0" + bytes(v for x in range(width) for v in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def glass_tile(x, y, size=64):
    """Ice-blue glass: a bright rim, a soft diagonal sheen and two hairline cracks."""
    edge = min(x, y, size - 1 - x, size - 1 - y)
    if edge < 3:
        return (235, 250, 255, 255)
    t = (x + y) / (2 * size)
    base = (120 + int(60 * t), 205 + int(30 * t), 245, 255)
    if abs((x - y) - 10) < 2 and 12 < x < 52:
        return (240, 252, 255, 255)  # sheen
    if (abs(x - 2 * y + 30) < 1 and 20 < y < 40) or (abs(x + y - 84) < 1 and 34 < x < 50):
        return (70, 150, 200, 255)  # cracks
    return base


# --- doors ------------------------------------------------------------------------------------------

def door(name, role, idx, z, width, floor):
    beam, curtain = DOOR_STYLE[role]
    half = width / 2 + 0.35
    h = 4.2
    children = [
        part("BaseL", "Cube", m("DoorBase"), (-half, floor + 0.15, 0), (0.9, 0.3, 0.9)),
        part("BaseR", "Cube", m("DoorBase"), (half, floor + 0.15, 0), (0.9, 0.3, 0.9)),
        part("PillarL", "Cylinder", m("DoorPillar"), (-half, floor + h / 2, 0), (0.55, h, 0.55)),
        part("PillarR", "Cylinder", m("DoorPillar"), (half, floor + h / 2, 0), (0.55, h, 0.55)),
        part("RingL", "Cylinder", m(beam), (-half, floor + 1.2, 0), (0.62, 0.18, 0.62)),
        part("RingR", "Cylinder", m(beam), (half, floor + 1.2, 0), (0.62, 0.18, 0.62)),
        part("Beam", "Cube", m(beam), (0, floor + h + 0.2, 0), (2 * half + 0.8, 0.9, 0.6)),
        part("BeamTrim", "Cube", m("DoorGold"), (0, floor + h - 0.3, 0), (2 * half + 0.6, 0.12, 0.64)),
        part("CapL", "Sphere", m("DoorGold"), (-half, floor + h + 0.85, 0), (0.55, 0.55, 0.55)),
        part("CapR", "Sphere", m("DoorGold"), (half, floor + h + 0.85, 0), (0.55, 0.55, 0.55)),
        part("Board", "Cube", m("SignBoard"), (0, floor + h + 0.2, -0.32), (2.6 if role != "检查点" else 3.2, 0.7, 0.04),
             shadows=False),
        obj("Sign", position=(0, floor + h + 0.2, -0.36), components=[
            {"type": "TextMesh", "text": role, "fontSize": 64, "characterSize": 0.42, "color": [1, 1, 1, 1]}]),
    ]
    if role == "检查点":
        children.append(obj("Number", position=(0, floor + h - 0.75, -0.36), components=[
            {"type": "TextMesh", "text": "第 %d 站" % idx, "fontSize": 48, "characterSize": 0.24,
             "color": [1, 0.95, 0.6, 1]}]))
    # A curtain that fades upwards: three bands of the same translucent colour, thinner higher up.
    for i, (y0, y1) in enumerate(((0.0, 1.6), (0.0, 2.8), (0.0, 3.9))):
        children.append(part("Curtain%d" % i, "Cube", m(curtain), (0, floor + (y0 + y1) / 2, 0.02 * i),
                             (2 * half - 0.55, y1 - y0, 0.02), shadows=False))
    children.append(obj("RevivePoint", position=(0, floor, 1.2)))
    components = [
        {"type": "BoxCollider", "isTrigger": True, "center": r([0, floor + 2, 0]), "size": r([2 * half, 4, 0.6])},
        {"type": "GradientDoor", "gradientDoorType": role, "doorIdx": idx, "tipTxt": "Doors/%s/Sign" % name,
         "revivePoint": "Doors/%s/RevivePoint" % name}]
    return obj(name, position=(0, 0, z), layer=LAYER_IGNORE_RAYCAST, components=components, children=children)


def home_portal():
    x, y, z = HOME
    # The portal's gate and trigger stand to the side (gates.py): the character arrives on the
    # rings, outside the trigger, so a start or a restart opens no panel.
    gate, volume = gates.home_gate(gates.HOME_GATE_OFFSET)
    return obj("HomePortal", position=(x, y, z), layer=LAYER_IGNORE_RAYCAST, components=[volume,
        {"type": "Portal", "portalName": "起点", "isUnLock": True, "portalPoint": "Doors/HomePortal/Point",
         "icon": "UI/Portals/Start", "gradientDoor": "Doors/StartDoor"}],
        children=[
            part("Ring", "Cylinder", m("PortalRing"), (0, 0.03, 0), (2.4, 0.06, 2.4), shadows=False),
            part("Glow", "Cylinder", m("PortalGlow"), (0, 0.05, 0), (2.0, 0.06, 2.0), shadows=False),
            part("Core", "Cylinder", m("PortalCore"), (0, 0.07, 0), (1.5, 0.06, 1.5), shadows=False),
            gate,
            obj("Point"),
        ])


def doors():
    children = [home_portal()] + [door(name, role, i, z, w, f) for i, (name, role, z, w, f) in enumerate(DOORS)]
    return {"objects": [obj("Doors", children=children)]}


# --- timed platforms ------------------------------------------------------------------------------

TILE_LEN, TILE_GAP_BETWEEN, TILE_COUNT, TILE_WIDTH = 2.3, 0.1, 3, 4.2


def vanishing_tiles():
    tiles = []
    for i in range(TILE_COUNT):
        z = TILE_GAP[1] + i * (TILE_LEN + TILE_GAP_BETWEEN) + TILE_LEN / 2
        comps = [{"type": "MeshFilter", "mesh": "Mesh/Primitives/Cube"},
                 {"type": "MeshRenderer", "material": m("GlassTile"), "castShadows": False},
                 {"type": "BoxCollider", "size": [1, 1, 1]},
                 {"type": "AutoDisplayGround", "changeTime": 1.2, "emptyTime": 1.5}]
        tiles.append(obj("Tile%d" % i, position=(0, -0.15, z), scale=(TILE_WIDTH, 0.3, TILE_LEN), layer=LAYER_GROUND,
                         components=comps))
    return obj("VanishingFloor", children=tiles)


def pumpkin(name, x, z):
    rib = [part("Rib%d" % i, "Sphere", m("PumpkinRib"), (0, 0, 0), (1.25 - 0.35 * (i % 2), 0.95, 0.55 + 0.35 * (i % 2)),
                rotation=(0, 45 * i, 0)) for i in range(4)]
    # Default layer: the character can stand on a pumpkin, but the camera does not pull in for it.
    return obj(name, position=(x, 0, z), scale=(0.8, 0.8, 0.8), components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.6}],
        children=[part("Body", "Sphere", m("Pumpkin"), (0, 0, 0), (1.3, 1.0, 1.3))] + rib + [
            part("Stem", "Cylinder", m("PumpkinStem"), (0, 0.55, 0), (0.14, 0.25, 0.14))])


def pumpkin_wave():
    names, children = [], []
    for j, z in enumerate((52.0, 54.0, 56.0, 58.0)):
        for side, x in (("L", -2.5), ("R", 2.5)):
            name = "Pumpkin%s%d" % (side, j)
            children.append(pumpkin(name, x, z))
            names.append("TimedPlatforms/PumpkinWave/" + name)
    up = [[0, 0, 0, 0], [0.6, 1.08, 0.5, 0.5], [1, 1, 0, 0]]    # a small overshoot: a lively pop up
    down = [[0, 1, 0, 0], [1, 0, -1.6, 0]]
    return obj("PumpkinWave", components=[{
        "type": "PumpkinUpDownLevel", "pumpkins": names, "upCurve": {"keys": up}, "downCurve": {"keys": down},
        "cd": 0.8, "strength": 1.5, "waitTime": 1.2, "spaceTime": 0.15}], children=children)


def timed_platforms():
    decor = obj("Decor", children=[
        flag("FlagI", -3.6, 50.6, "FlagRed"), flag("FlagJ", 3.6, 50.6, "FlagGreen")])
    return {"objects": [obj("TimedPlatforms", children=[vanishing_tiles(), pumpkin_wave(), decor])]}


def write_all(writer):
    for name, (shader, colour) in DOOR_MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    glass = material("Transparent", [1, 1, 1, 1])
    glass["baseMap"] = TEX + "GlassTile"
    writer.json(MAT + "GlassTile.mat", glass)
    writer.binary(TEX + "GlassTile.png", png(64, 64, glass_tile))
    writer.json("Prefab/Course/Doors.json", doors())
    writer.json("Prefab/Course/TimedPlatforms.json", timed_platforms())
