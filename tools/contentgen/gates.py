"""The standing portal gates: a ring of blocks around a glowing translucent disc on a round pad,
with a name board above. Shared by the checkpoint portals (interactables.py), the home portal
(checkpoints.py) and the two world gates.

A gate is built in its own space with its front towards -z (where the player stands to read the
board and walk in); the object that holds it turns it to face the path. Its trigger volume is the
ring's opening, GATE_TRIGGER deep, so a player walking past the gate's side does not open it.
"""

import math

from common import obj, part, scenery

MAT = "Materials/World/"

# Core colours of the gates: (translucent disc, bright inner glow).
GATE_COLOURS = {
    "Teal": ([0.18, 0.77, 0.71, 0.55], "#9FF5EC"), "Violet": ([0.54, 0.42, 1.0, 0.55], "#CBBEFF"),
    "Sky": ([0.31, 0.66, 1.0, 0.55], "#BFE0FF"), "Orange": ([1.0, 0.62, 0.11, 0.55], "#FFD9A0"),
    "Coral": ([1.0, 0.36, 0.45, 0.55], "#FFC2CB"), "Green": ([0.48, 0.83, 0.54, 0.55], "#CDF5D3"),
    "Crimson": ([0.86, 0.16, 0.3, 0.6], "#FF9FB0"),
}

GATE_MATERIALS = {"GateRing": ("Lit", "#5B4FCF"), "GateGold": ("Lit", "#FFC83D"), "GateFoot": ("Lit", "#8C96A5"),
                  "GatePad": ("Lit", "#3A3F63"), "GateBoard": ("Lit", "#2B3445"), "WorldRing": ("Lit", "#2F6FD6")}
for _name, (_core, _glow) in GATE_COLOURS.items():
    GATE_MATERIALS["Core" + _name] = ("Transparent", _core)
    GATE_MATERIALS["Glow" + _name] = ("Unlit", _glow)

GATE_TRIGGER = 1.6  # depth of the trigger volume through the ring: a step into the gate opens it
HOME_GATE_OFFSET = (-3.8, 2.7)  # the home portal's gate, along x and z from its arrival point


def m(name):
    return MAT + name


def gate_parts(label, colour, radius=1.05, ring="GateRing", offset=(0.0, 0.0), yaw=0.0):
    """The visible parts of a gate whose ring has `radius`, turned by `yaw` about its centre and
    moved by `offset` (x, z) in the holder (for a holder that stands elsewhere, as the home portal)."""
    cy = radius + 0.3
    segments = 18
    pieces = []
    for k in range(segments):
        a = 2 * math.pi * k / segments
        gold = k % (segments // 6) == 0
        pieces.append(part("Ring%d" % k, "Cube", m("GateGold" if gold else ring),
                           (radius * math.cos(a), cy + radius * math.sin(a), 0),
                           (2 * math.pi * radius / segments * 1.12, 0.24 if not gold else 0.3, 0.3 if not gold else 0.38),
                           rotation=(0, 0, math.degrees(a) + 90)))
    pieces += [
        part("Core", "Cylinder", m("Core" + colour), (0, cy, 0), (radius * 1.8, 0.03, radius * 1.8),
             rotation=(90, 0, 0), shadows=False),
        part("Glow", "Cylinder", m("Glow" + colour), (0, cy, 0.02), (radius * 0.9, 0.02, radius * 0.9),
             rotation=(90, 0, 0), shadows=False),
        part("Pad", "Cylinder", m("GatePad"), (0, 0.04, 0), (radius * 2.3, 0.08, 1.4)),
        part("PadRim", "Cylinder", m("Glow" + colour), (0, 0.05, 0), (radius * 2.0, 0.08, 1.1), shadows=False),
        part("FootL", "Cube", m("GateFoot"), (-radius * 0.85, 0.16, 0), (0.5, 0.32, 0.55)),
        part("FootR", "Cube", m("GateFoot"), (radius * 0.85, 0.16, 0), (0.5, 0.32, 0.55)),
        part("Board", "Cube", m("GateBoard"), (0, cy + radius + 0.55, 0), (0.45 * len(label) + 0.7, 0.56, 0.08),
             shadows=False),
        obj("Sign", position=(0, cy + radius + 0.55, -0.06), components=[
            {"type": "TextMesh", "text": label, "fontSize": 64, "characterSize": 0.36, "color": [1, 1, 1, 1]}]),
    ]
    return scenery(obj("Gate", position=(offset[0], 0, offset[1]), rotation=(0, yaw, 0), children=pieces))


def trigger(radius=1.05, centre=(0, 0, 0), size=None):
    """The gate's trigger volume (a box in the holder's space)."""
    size = size or (radius * 2, radius * 2 + 0.4, GATE_TRIGGER)
    return {"type": "BoxCollider", "isTrigger": True, "center": [centre[0], centre[1] + size[1] / 2, centre[2]],
            "size": list(size)}


def local_point(gate_pos, gate_yaw, world_pos, world_yaw):
    """Position and yaw, in the space of a holder at gate_pos turned by gate_yaw, of a world pose."""
    t = math.radians(gate_yaw)
    dx, dy, dz = (world_pos[i] - gate_pos[i] for i in range(3))
    return (dx * math.cos(t) - dz * math.sin(t), dy, dx * math.sin(t) + dz * math.cos(t)), world_yaw - gate_yaw


def home_gate(offset):
    """For the home portal: its gate at `offset` (x, z) facing the path, and its trigger volume."""
    yaw = -90 if offset[0] < 0 else 90
    return (gate_parts("起点", "Teal", offset=offset, yaw=yaw),
            trigger(centre=(offset[0], 0, offset[1]), size=(GATE_TRIGGER, 2.5, 2.1)))
