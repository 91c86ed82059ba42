"""The NPC runners' rig (Prefab/Player/NPC) and their path networks (World/NpcPaths in World.json).

The rig is the player's (a capsule on a frictionless material, five ground probe points, the pet
follow point, the default skin as first child) on the runners' layer, which passes through the
player's layer and itself: a crowd leaving a portal shoves nobody into the water.

Networks. Runners spawned at a portal take its network (PortalHome, PortalCheckPoint1..5): a few
metres through that portal's door. Passing a door hands them the door's network (DoorStart,
DoorCheckPoint1..5): the course section after it, to just past the next door, so a runner goes on
section by section; the finish door has none (runners stand on the finish pad). A network is a row
of stations; each station holds one or more points (lanes, or the same spot with different waits
before a hazard), and every point links to every point of the next station, so the random walk
draws a lane and a wait at each station. The backbone is the autopilot's route through each section;
runners jump by themselves wherever the ground ends or something stands in the way (their ray
table), so the stations need no jump marks and none stands at a take-off: a runner lands well past
it and would turn back for it.
"""

from checkpoints import DOORS
from common import obj, r
from interactables import LEAD

ROOT = "World/NpcPaths"
LAYER_PLAYER = 12
LAYER_NPC = 13
RIG = "Prefab/Player/NPC"


def door_z(name):
    return next(d[2] for d in DOORS if d[0] == name)


def door_width(name):
    return next(d[3] for d in DOORS if d[0] == name)


# --- the rig ------------------------------------------------------------------------------------

def rig():
    def child(name, position=None, children=None, components=None):
        return obj(name, position=position, layer=LAYER_NPC, children=children, components=components)

    probes = [child("Center"), child("Front", (0, 0, 0.18)), child("Back", (0, 0, -0.18)),
              child("Left", (-0.18, 0, 0)), child("Right", (0.18, 0, 0))]
    collider = {"type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0],
                "material": {"friction": 0, "bounciness": 0, "frictionCombine": "Minimum", "bounceCombine": "Minimum"}}
    root = obj("NPC", layer=LAYER_NPC, components=[
        {"type": "Rigidbody", "mass": 1, "constraints": "FreezeRotation", "interpolation": "Interpolate"},
        {"type": "NPCController", "moveSpeed": 3.8, "rotateSpeed": 10, "jumpForce": 7, "jumpForwardPower": 2,
         "checkDistance": 2, "cliffCheckDistance": 1.5, "moveSpeedParameter": "MoveSpeed",
         "passThroughLayers": [LAYER_PLAYER, LAYER_NPC]}], children=[
        {"name": "Model", "prefab": "Prefab/Characters/Character_01"},
        child("Collider", components=[collider]),
        child("GroundCheckTarget", (0, 0.1, 0), children=probes),
        child("PetFollowTarget", (0, 0, -1.2))])
    return {"objects": [root]}


# --- networks -----------------------------------------------------------------------------------

def st(z, xs=(0,), waits=(0,)):
    """A station at z: a point per lane x and per wait."""
    return [(x, z, w) for x in xs for w in waits]


def network(name, stations):
    prefix = "%s/%s" % (ROOT, name)
    names = [["S%d_%d" % (i, k) for k in range(len(points))] for i, points in enumerate(stations)]
    children = []
    for i, points in enumerate(stations):
        following = ["%s/%s" % (prefix, n) for n in names[i + 1]] if i + 1 < len(stations) else []
        for k, (x, z, wait) in enumerate(points):
            comp = {"type": "MyPathPoint", "waitTime": r(float(wait))}
            if following:
                comp["nextPointList"] = following
            children.append(obj(names[i][k], position=(x, 0, z), components=[comp]))
    return obj(name, components=[{"type": "MyPath", "startPointList": ["%s/%s" % (prefix, n) for n in names[0]]}],
               children=children)


def past(door, dz=1.0):
    return door_z(door) + dz


HAZARD_WAITS = (0, 0.6, 1.3)   # before a swinging hazard: straight on, or a beat later
DOCK_WAITS = (0, 1.5, 3.0)     # at a dock: a runner may catch the boat in, or find the water


def portal_networks():
    nets = [network("PortalHome", [st(0.5, (-1.2, 0, 1.2)), st(past("StartDoor", 1.3))])]
    doors = [d[0] for d in DOORS if d[1] == "检查点"]
    for i, door in enumerate(doors):
        # The portal's arrival is LEAD before the door at the path's right: run through the door.
        z = door_z(door)
        nets.append(network("PortalCheckPoint%d" % (i + 1), [st(z - LEAD + 0.6, (door_width(door) / 2 - 1.2,)),
                                                             st(past(door))]))
    return nets


def door_networks():
    s2, s3, s4, s5 = 62, 164, 236, 298
    sections = {
        "DoorStart": [st(8, (-0.8, 0, 0.8)), st(14.0), st(21.5, (-0.8, 0.8)), st(past("CheckPointDoor1"))],
        "DoorCheckPoint1": [st(30), st(33.0, (-0.8, 0.8)), st(45), st(48.6),
                            st(55, (-2, 0, 2)), st(past("CheckPointDoor2"))],
        "DoorCheckPoint2": [st(s2 + 1), st(s2 + 3.5, waits=HAZARD_WAITS), st(s2 + 8.5, waits=HAZARD_WAITS),
                            st(s2 + 15.3, waits=HAZARD_WAITS), st(s2 + 21), st(s2 + 24.5, (-1.6,)),
                            st(s2 + 28.2, (-1.6,)), st(s2 + 31.8, (-1.0,)), st(s2 + 36.3), st(s2 + 41),
                            st(s2 + 50, (-0.6, 0.6)), st(s2 + 58), st(s2 + 67, (-0.8, 0.8)),
                            st(s2 + 69.9, waits=DOCK_WAITS), st(s2 + 74.4), st(s2 + 90.5), st(s2 + 96, (-2, 0, 2)),
                            st(past("CheckPointDoor3"))],
        "DoorCheckPoint3": [st(s3 + 1), st(s3 + 2.8, waits=HAZARD_WAITS), st(s3 + 9.5), st(s3 + 14.4),
                            st(s3 + 21.6), st(s3 + 27.6), st(s3 + 29.5, (-1.6,)), st(s3 + 33.2, (-1.6,)),
                            st(s3 + 36.8, (-1.0,)), st(s3 + 40), st(s3 + 49), st(s3 + 55.5),
                            st(s3 + 59.1), st(s3 + 64, (-2, 0, 2)), st(past("CheckPointDoor4"))],
        "DoorCheckPoint4": [st(s4 + 1), st(s4 + 2.5, waits=HAZARD_WAITS), st(s4 + 7.5, waits=HAZARD_WAITS),
                            st(s4 + 13), st(s4 + 25, (-0.8, 0.8)), st(s4 + 27.9, waits=DOCK_WAITS), st(s4 + 32.4),
                            st(s4 + 48.5), st(s4 + 52, (-2, 0, 2)), st(past("CheckPointDoor5"))],
        "DoorCheckPoint5": [st(s5 + 1.3, waits=HAZARD_WAITS), st(s5 + 7.5), st(s5 + 8.5, (-1.6,)),
                            st(s5 + 12.2, (-1.6,)), st(s5 + 15.8, (-1.0,)), st(s5 + 20.3), st(s5 + 25.5),
                            st(s5 + 33), st(s5 + 39.5), st(s5 + 43.1), st(s5 + 50, (-2, 0, 2)),
                            st(past("FinishDoor", -4)), st(past("FinishDoor", 4), (-4.5, -2.5, -0.5, 1.5, 3.5))],
    }
    return [network(name, stations) for name, stations in sections.items()]


def npc_paths():
    return obj("NpcPaths", children=portal_networks() + door_networks())


def door_path_overrides():
    """(door object, network) pairs for the scene's platformPath overrides."""
    names = {"StartDoor": "DoorStart"}
    names.update({"CheckPointDoor%d" % i: "DoorCheckPoint%d" % i for i in range(1, 6)})
    return [(door, ROOT + "/" + net) for door, net in names.items()]


def write_all(writer):
    writer.json(RIG + ".json", rig())
