"""What the player uses in the worlds: the two running machines and the gates on the start pad,
the checkpoint portals at the course's doors (Prefab/World/Interactables.json, root
"Interactables"), and the challenge world (Prefab/World/ChallengeWorld.json, root "ChallengeWorld").

Start pad: the home portal's gate on the left (checkpoints.py holds it), the main world's gate
behind it, the speed and stamina machines on the right, all off the autopilot's line.

Checkpoint portals: 检查点k stands on a small platform to the right of the k-th door after the
start door, LEAD before the door, facing the path; its arrival point is on the path beside it,
so a traveller still runs through the door and takes the checkpoint. A prefab cannot name
objects of another, so the game scene sets each portal's gradientDoor (an override per portal,
door_of_portal() lists them). Portals left over when the
course has fewer doors stand on the left before the last door, without a door of their own.

The challenge world lies 600 m to the side, beyond the camera's far plane from every part of
the main world; challenge.py lays out its course with the building blocks and materials here.

Prices rise along the course; the starting record holds one PortalData per name.
"""

from checkpoints import DOORS
from common import LAYER_GROUND, LAYER_IGNORE_RAYCAST, material, obj, part, r
from course import ground_box, pillar
import gates
from gates import MAT, local_point, m

# (portal name, icon, gate colour, unlock price)
CHECKPOINT_PORTALS = [
    ("检查点1", "CheckPoint1", "Violet", 100),
    ("检查点2", "CheckPoint2", "Sky", 200),
    ("检查点3", "CheckPoint3", "Orange", 300),
    ("检查点4", "CheckPoint4", "Coral", 400),
    ("检查点5", "CheckPoint5", "Green", 500),
]
OBJECT_NAMES = ["CheckPoint%d" % (i + 1) for i in range(len(CHECKPOINT_PORTALS))]
MAIN_GATE = (-3.8, 0, -3.2)   # the main world's gate, on the start pad behind the home gate
MAIN_ARRIVAL = (-0.6, 0, -3.2)
MACHINES = [("SpeedMachine", "速度", (3.2, 0, 0.6)), ("EnergyMachine", "体力", (5.0, 0, 0.6))]
CHALLENGE_ORIGIN = (600, 0, 0)
LEAD = 1.2  # a checkpoint portal (and its arrival point) stands this far before its door

WORLD_MATERIALS = {
    "MachineBody": ("Lit", "#39405E"), "MachineTrim": ("Lit", "#FF9F1C"), "MachineBelt": ("Lit", "#1E2130"),
    "MachineStripe": ("Lit", "#5A627F"), "MachineRail": ("Lit", "#D8DEE9"), "MachineScreenSpeed": ("Unlit", "#FFD23F"),
    "MachineScreenEnergy": ("Unlit", "#5CD65C"),
    "ChallengeStone": ("Lit", "#6E5A8A"), "ChallengeStoneDark": ("Lit", "#4A3B61"), "ChallengePath": ("Lit", "#E7C8A0"),
    "ChallengePathEdge": ("Lit", "#C0895A"), "ChallengeGrass": ("Lit", "#8F6BC7"), "Trophy": ("Lit", "#FFC83D"),
    "ChallengeWater": ("Transparent", [0.4, 0.42, 0.95, 0.72]), "ChallengeSeabed": ("Lit", "#2A1B45"),
}
WORLD_MATERIALS.update(gates.GATE_MATERIALS)


# --- running machines -----------------------------------------------------------------------------

BELT_TOP = 0.14


def machine(name, train, position):
    """A treadmill facing +z: base and belt (the belt is solid only while training), a console
    with a coloured screen at the front, short hand rails and the sign over the console."""
    path = "Interactables/Machines/" + name
    screen = "MachineScreenSpeed" if train == "速度" else "MachineScreenEnergy"
    belt = obj("Belt", position=(0, BELT_TOP - 0.04, 0), layer=LAYER_GROUND, components=[
        {"type": "BoxCollider", "size": [1.0, 0.08, 2.3], "enabled": False}], children=[
        part("Rubber", "Cube", m("MachineBelt"), (0, 0, 0), (1.0, 0.08, 2.3))] + [
        part("Stripe%d" % i, "Cube", m("MachineStripe"), (0, 0.041, -1.0 + i * 0.4), (0.96, 0.005, 0.06), shadows=False)
        for i in range(6)])
    children = [
        part("Base", "Cube", m("MachineBody"), (0, 0.05, 0.05), (1.3, 0.1, 2.6)),
        part("TrimL", "Cube", m("MachineTrim"), (-0.6, 0.11, 0.05), (0.1, 0.06, 2.6)),
        part("TrimR", "Cube", m("MachineTrim"), (0.6, 0.11, 0.05), (0.1, 0.06, 2.6)),
        belt,
        part("PostL", "Cylinder", m("MachineRail"), (-0.55, 0.7, 1.2), (0.09, 1.2, 0.09)),
        part("PostR", "Cylinder", m("MachineRail"), (0.55, 0.7, 1.2), (0.09, 1.2, 0.09)),
        part("RailL", "Cylinder", m("MachineRail"), (-0.55, 1.05, 0.85), (0.07, 0.7, 0.07), rotation=(90, 0, 0)),
        part("RailR", "Cylinder", m("MachineRail"), (0.55, 1.05, 0.85), (0.07, 0.7, 0.07), rotation=(90, 0, 0)),
        part("Console", "Cube", m("MachineBody"), (0, 1.32, 1.22), (1.2, 0.36, 0.22), rotation=(-25, 0, 0)),
        part("Screen", "Cube", m(screen), (0, 1.34, 1.1), (0.8, 0.2, 0.02), rotation=(-25, 0, 0), shadows=False),
        part("Board", "Cube", m("GateBoard"), (0, 1.95, 1.25), (1.7, 0.5, 0.06), shadows=False),
        obj("Sign", position=(0, 1.95, 1.21), components=[
            {"type": "TextMesh", "text": "", "fontSize": 64, "characterSize": 0.3, "color": [1, 1, 1, 1]}]),
        obj("EnterPos", position=(0, BELT_TOP, -0.2)),
    ]
    return obj(name, position=position, components=[
        # Taller than a jump, so jumping off the belt does not count as leaving the machine.
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3.0, 0], "size": [1.3, 6.0, 2.6]},
        {"type": "RunningMachine", "trainType": train, "enterPos": path + "/EnterPos", "tipTxt": path + "/Sign",
         "collider": path + "/Belt"}], children=children)


# --- gates ------------------------------------------------------------------------------------------

def portal_gate(root, name, label, icon, colour, price, position, yaw, arrival):
    path = root + "/" + name
    point, point_yaw = local_point(position, yaw, arrival, 0)
    comps = [gates.trigger(),
             {"type": "Portal", "portalName": label, "isUnLock": False, "portalPoint": path + "/Point",
              "icon": "UI/Portals/" + icon, "unlockCoin": price}]
    return obj(name, position=position, rotation=(0, yaw, 0), layer=LAYER_IGNORE_RAYCAST, components=comps, children=[
        gates.gate_parts(label, colour), obj("Point", position=point, rotation=(0, point_yaw, 0))])


def world_gate(root, name, label, colour, position, yaw, arrival):
    path = root + "/" + name
    point, point_yaw = local_point(position, yaw, arrival, 0)
    return obj(name, position=position, rotation=(0, yaw, 0), layer=LAYER_IGNORE_RAYCAST, components=[
        gates.trigger(1.35), {"type": "WorldPortal", "portalPoint": path + "/Point"}], children=[
        gates.gate_parts(label, colour, radius=1.35, ring="WorldRing"),
        obj("Point", position=point, rotation=(0, point_yaw, 0))])


def checkpoint_portals():
    doors = [d for d in DOORS if d[1] != "起点"]
    portals, alcoves = [], []
    for i, (label, icon, colour, price) in enumerate(CHECKPOINT_PORTALS):
        if i < len(doors):
            _, _, z, width, floor = doors[i]
            half = width / 2
            gate_z = z - LEAD
            # A platform beside the path (its top a hair lower, so it never fights a wider pad's).
            alcoves.append(ground_box("Alcove%d" % (i + 1), (half - 0.05, floor - 1.01, gate_z - 1.8),
                                      (half + 3.4, floor - 0.01, gate_z + 1.8), "Path", edge="PathEdge"))
            alcoves.append(pillar("AlcovePillar%d" % (i + 1), half + 1.9, gate_z, floor - 1.01))
            position, yaw, arrival = (half + 1.9, floor, gate_z), 90, (half - 0.6, floor, gate_z)
        else:
            # Left of the path before the last door, 3 m apart backwards, facing the path.
            _, _, z, width, floor = DOORS[-1]
            position, yaw = (-(width / 2 + 1.0), floor, z - 1.6 - 3.0 * (i - len(doors))), -90
            arrival = (position[0] + 1.4, floor, position[2])
        portals.append(portal_gate("Interactables/Portals", OBJECT_NAMES[i], label, icon, colour, price, position,
                                   yaw, arrival))
    return obj("Portals", children=portals), obj("Alcoves", children=alcoves)


def door_of_portal():
    """(portal object, door object) pairs for the scene's gradientDoor overrides."""
    doors = [d[0] for d in DOORS if d[1] != "起点"]
    return list(zip(OBJECT_NAMES, doors))


def interactables():
    machines = obj("Machines", children=[machine(n, t, p) for n, t, p in MACHINES])
    portals, alcoves = checkpoint_portals()
    gate = world_gate("Interactables", "MainWorldPortal", "世界传送门", "Sky", MAIN_GATE, -90, MAIN_ARRIVAL)
    return {"objects": [obj("Interactables", children=[machines, portals, alcoves, gate])]}


# --- challenge world ----------------------------------------------------------------------------------

def world_box(name, lo, hi, colour, edge=None):
    """course.ground_box in this world's materials."""
    box = ground_box(name, lo, hi, "Path", edge="PathEdge" if edge else None)
    for piece in box["children"]:
        renderer = piece["components"][1]
        renderer["material"] = m(edge if piece["name"].startswith("Rim") else colour)
    return box


def stone(name, x, z, top=0.0, radius=1.0):
    return obj(name, position=(x, 0, z), layer=LAYER_GROUND, components=[
        {"type": "BoxCollider", "center": [0, top - 1.5, 0], "size": [radius * 1.5, 3, radius * 1.5]}], children=[
        part("Body", "Cylinder", m("ChallengeStone"), (0, top - 1.5, 0), (radius * 2, 3, radius * 2)),
        part("Cap", "Cylinder", m("ChallengePath"), (0, top + 0.005, 0), (radius * 1.8, 0.02, radius * 1.8),
             shadows=False)])


def trophy(name, z):
    return obj(name, position=(0, 0, z), children=[
        part("Plinth", "Cube", m("ChallengeStoneDark"), (0, 0.3, 0), (1.2, 0.6, 1.2)),
        part("Stem", "Cylinder", m("Trophy"), (0, 0.85, 0), (0.18, 0.5, 0.18)),
        part("Cup", "Sphere", m("Trophy"), (0, 1.35, 0), (0.8, 0.7, 0.8)),
        part("Lip", "Cylinder", m("Trophy"), (0, 1.62, 0), (0.86, 0.06, 0.86)),
        part("HandleL", "Sphere", m("Trophy"), (-0.45, 1.4, 0), (0.16, 0.4, 0.16)),
        part("HandleR", "Sphere", m("Trophy"), (0.45, 1.4, 0), (0.16, 0.4, 0.16))])


def arch(name, z, text, beam):
    return obj(name, position=(0, 0, z), children=[
        part("PillarL", "Cylinder", m("ChallengeStoneDark"), (-2.9, 2, 0), (0.55, 4, 0.55)),
        part("PillarR", "Cylinder", m("ChallengeStoneDark"), (2.9, 2, 0), (0.55, 4, 0.55)),
        part("Beam", "Cube", m(beam), (0, 4.2, 0), (6.6, 0.8, 0.5)),
        part("CapL", "Sphere", m("GateGold"), (-2.9, 4.8, 0), (0.55, 0.55, 0.55)),
        part("CapR", "Sphere", m("GateGold"), (2.9, 4.8, 0), (0.55, 0.55, 0.55)),
        obj("Sign", position=(0, 4.2, -0.3), components=[
            {"type": "TextMesh", "text": text, "fontSize": 64, "characterSize": 0.5, "color": [1, 1, 1, 1]}])])


def write_all(writer):
    for name, (shader, colour) in WORLD_MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    writer.json("Prefab/World/Interactables.json", interactables())
