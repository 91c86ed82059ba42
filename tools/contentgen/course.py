"""The first course section, the follow-camera rig and the on-screen controls canvas.

Section 1 runs along +z from the start area at the origin (the home portal's point):
a runway, a 1.5 m gap over the water, a platform, a 1.6 m wall to jump up (the wall probe's
test), a raised stretch that ends in a ledge to run off, a lower run, a jump onto the vanishing
glass tiles over the water and the finish area with the pumpkin lane (checkpoints.py). All
walkable boxes are on the ground layer; the water below is a solid collider on the water layer,
tagged "Water", that kills. The route for the autopilot runs through the middle.
"""

from common import LAYER_GROUND, LAYER_WATER, material, obj, part, r, scenery

MAT = "Materials/Course/"

COURSE_MATERIALS = {
    "Grass": ("Lit", "#7BCB5A"), "GrassDark": ("Lit", "#5AA848"), "Path": ("Lit", "#F2D49B"),
    "PathEdge": ("Lit", "#D9A35F"), "Stone": ("Lit", "#A9B3BF"), "StoneDark": ("Lit", "#7F8A99"),
    "Wood": ("Lit", "#A8703F"), "Leaves": ("Lit", "#3FA34D"), "Sand": ("Lit", "#EEDCA5"),
    "Stripe": ("Lit", "#FFCE3A"), "StripeDark": ("Lit", "#333333"), "Arrow": ("Lit", "#FFE066"),
    "FlagRed": ("Lit", "#FF5A4E"), "FlagBlue": ("Lit", "#4E9BFF"), "FlagYellow": ("Lit", "#FFD23F"),
    "FlagGreen": ("Lit", "#5CD65C"), "Pillar": ("Lit", "#E9ECF2"), "Banner": ("Lit", "#FF7043"),
    "Cloud": ("Unlit", "#FFFFFF"), "Seabed": ("Lit", "#1F5E99"),
    "Water": ("Transparent", [0.24, 0.66, 0.96, 0.72]),
}


def m(name):
    return MAT + name


# --- building blocks --------------------------------------------------------------------------------

def ground_box(name, lo, hi, colour, edge=None):
    """A walkable block from lo to hi (x, y, z corners), collider on the ground layer."""
    size = [hi[i] - lo[i] for i in range(3)]
    centre = [(hi[i] + lo[i]) / 2 for i in range(3)]
    children = []
    if edge:
        # A darker rim a hair above the top face, both long sides: reads as the path's border.
        for side, x in (("L", lo[0] + 0.15), ("R", hi[0] - 0.15)):
            children.append(part("Rim" + side, "Cube", m(edge), (x - centre[0], size[1] / 2 + 0.005, 0),
                                 (0.3, 0.02, size[2])))
    box = obj(name, position=centre, layer=LAYER_GROUND, children=children or None,
              components=[{"type": "BoxCollider", "size": r(size)}])
    body = part("Body", "Cube", m(colour), (0, 0, 0), size)
    box.setdefault("children", []).insert(0, body)
    return box


def brick_face(name, z, top, width, rows=4):
    """Mortar lines across a wall's front face (just in front of it), so it reads as a wall."""
    children = []
    for i in range(1, rows):
        y = -1 + (top + 1) * i / rows
        children.append(part("Course%d" % i, "Cube", m("StoneDark"), (0, y, 0), (width, 0.06, 0.02), shadows=False))
    for i in range(rows):
        y = -1 + (top + 1) * (i + 0.5) / rows
        offset = 0.6 if i % 2 else 0.0
        for j in range(-2, 3):
            x = j * 1.2 + offset
            if abs(x) < width / 2 - 0.1:
                children.append(part("Joint%d_%d" % (i, j + 2), "Cube", m("StoneDark"), (x, y, 0),
                                     (0.06, (top + 1) / rows, 0.02), shadows=False))
    return obj(name, position=(0, 0, z), children=children)


def pillar(name, x, z, top_y, bottom_y=-3.0, radius=0.45):
    h = top_y - bottom_y
    return part(name, "Cylinder", m("StoneDark"), (x, bottom_y + h / 2, z), (radius * 2, h, radius * 2))


def flag(name, x, z, colour, height=3.2):
    return obj(name, position=(x, 0, z), children=[
        part("Pole", "Cylinder", m("Pillar"), (0, height / 2, 0), (0.08, height, 0.08)),
        part("Cloth", "Cube", m(colour), (0.35, height - 0.35, 0), (0.7, 0.45, 0.03)),
        part("Knob", "Sphere", m("FlagYellow"), (0, height + 0.05, 0), (0.14, 0.14, 0.14))])


def arch(name, z, text, colour):
    return obj(name, position=(0, 0, z), children=[
        part("PillarL", "Cylinder", m("Pillar"), (-2.7, 2, 0), (0.5, 4, 0.5)),
        part("PillarR", "Cylinder", m("Pillar"), (2.7, 2, 0), (0.5, 4, 0.5)),
        part("Beam", "Cube", m(colour), (0, 4.2, 0), (6.2, 0.8, 0.5)),
        part("CapL", "Sphere", m("FlagYellow"), (-2.7, 4.75, 0), (0.5, 0.5, 0.5)),
        part("CapR", "Sphere", m("FlagYellow"), (2.7, 4.75, 0), (0.5, 0.5, 0.5)),
        obj("Sign", position=(0, 4.2, -0.3), components=[
            {"type": "TextMesh", "text": text, "fontSize": 64, "characterSize": 0.5, "color": [1, 1, 1, 1]}])])


def chevron(name, z, y=0.0):
    """A painted arrow on the path pointing along +z."""
    return obj(name, position=(0, y + 0.012, z), children=[
        part("ArmL", "Cube", m("Arrow"), (-0.35, 0, -0.25), (0.25, 0.02, 1.0), (0, 45, 0), shadows=False),
        part("ArmR", "Cube", m("Arrow"), (0.35, 0, -0.25), (0.25, 0.02, 1.0), (0, -45, 0), shadows=False)])


def stripes(name, z, y, width, count=6):
    """Warning stripes across the path at a drop or a gap."""
    step = width / count
    children = [part("Stripe%d" % i, "Cube", m("Stripe" if i % 2 == 0 else "StripeDark"),
                     (-width / 2 + step * (i + 0.5), 0, 0), (step, 0.02, 0.5), shadows=False) for i in range(count)]
    return obj(name, position=(0, y + 0.012, z), children=children)


def tree(name, x, z, base_y, size=1.0):
    return obj(name, position=(x, base_y, z), children=[
        part("Trunk", "Cylinder", m("Wood"), (0, 0.9 * size, 0), (0.35 * size, 1.8 * size, 0.35 * size)),
        part("Crown", "Sphere", m("Leaves"), (0, 2.3 * size, 0), (1.9 * size, 1.7 * size, 1.9 * size)),
        part("CrownTop", "Sphere", m("GrassDark"), (0.2 * size, 3.0 * size, 0.1 * size), (1.1 * size, 1.0 * size, 1.1 * size))])


def island(name, x, z, radius, trees):
    top = -2.2
    children = [part("Sand", "Cylinder", m("Sand"), (0, -0.6, 0), (radius * 2, 1.2, radius * 2)),
                part("Turf", "Cylinder", m("Grass"), (0, 0.02, 0), (radius * 1.7, 0.06, radius * 1.7))]
    for i, (dx, dz, s) in enumerate(trees):
        children.append(tree("Tree%d" % i, dx, dz, 0.05, s))
    return obj(name, position=(x, top, z), children=children)


def cloud(name, x, y, z, s):
    return obj(name, position=(x, y, z), children=[
        part("Puff%d" % i, "Sphere", m("Cloud"), (dx * s, dy * s, 0), (w * s, w * 0.6 * s, w * 0.8 * s), shadows=False)
        for i, (dx, dy, w) in enumerate(((0, 0, 3), (1.8, -0.2, 2.2), (-1.7, -0.3, 2.0), (0.6, 0.6, 2.0)))])


# --- section 1 ----------------------------------------------------------------------------------------

ROUTE = [  # (name, position, take-off)
    ("P0", (0, 0, 1), False), ("P1", (0, 0, 8), False), ("Gap", (0, 0, 18.0), True),
    ("P2", (0, 0, 21.5), False), ("Wall", (0, 0, 27.2), True), ("P3", (0, 1.6, 30), False),
    ("P4", (0, 1.6, 34.5), False), ("P5", (0, 0, 38.5), False), ("TileJump", (0, 0, 40.9), True),
    ("T1", (0, 0, 45), False), ("T2", (0, 0, 48.6), False), ("P7", (0, 0, 55), False), ("End", (0, 0, 59), False)]

# The vanishing glass tiles (checkpoints.py) bridge the water between the lower run and the finish pad.
TILE_GAP = (41.5, 42.7)


def section1():
    ground = obj("Ground", children=[
        ground_box("StartPad", (-6, -1, -6), (6, 0, 6), "Grass"),
        ground_box("Runway", (-2, -1, 6), (2, 0, 18), "Path", edge="PathEdge"),
        ground_box("PlatformB", (-2.5, -1, 19.5), (2.5, 0, 28), "Path", edge="PathEdge"),
        ground_box("WallBlock", (-2.5, -1, 28), (2.5, 1.6, 36), "Stone", edge="StoneDark"),
        ground_box("LowerRun", (-2.5, -1, 36), (2.5, 0, TILE_GAP[0]), "Path", edge="PathEdge"),
        ground_box("FinishPad", (-6, -1, 50), (6, 0, 62), "Grass"),
    ])
    supports = obj("Supports", children=[
        pillar("Support%d" % i, x, z, -1) for i, (x, z) in enumerate(
            [(-5, -5), (5, -5), (-5, 5), (5, 5), (0, 12), (0, 23.7), (-2, 32), (2, 32), (0, 39),
             (-5, 51), (5, 51), (-5, 61), (5, 61)])])
    water = obj("Water", tag="Water", layer=LAYER_WATER, position=(0, -3, 30),
                components=[{"type": "BoxCollider", "size": [120, 1, 140]}, {"type": "Water"}],
                children=[part("Surface", "Plane", m("Water"), (0, 0.5, 0), (12, 1, 14), shadows=False),
                          part("Seabed", "Plane", m("Seabed"), (0, -3, 0), (12, 1, 14), shadows=False, static=True)])
    decor = obj("Decor", children=[
        flag("FlagA", -5.4, -5.4, "FlagRed"), flag("FlagB", 5.4, -5.4, "FlagBlue"),
        flag("FlagC", -5.4, 5.4, "FlagYellow"), flag("FlagD", 5.4, 5.4, "FlagGreen"),
        flag("FlagE", -5.4, 61.4, "FlagGreen"), flag("FlagF", 5.4, 61.4, "FlagRed"),
        chevron("Arrow1", 9), chevron("Arrow2", 13), chevron("Arrow3", 23), chevron("Arrow4", 38.5),
        brick_face("WallFace", 27.985, 1.6, 5),
        stripes("GapWarning", 17.6, 0, 4), stripes("WallWarning", 27.5, 0, 5), stripes("LedgeWarning", 35.6, 1.6, 5),
        stripes("TileWarning", TILE_GAP[0] - 0.3, 0, 5),
        island("IslandA", -11, 14, 3.2, [(0, 0, 1.0), (1.4, 1.0, 0.7)]),
        island("IslandB", 12, 30, 3.8, [(-1, 0.5, 1.1), (1.2, -1.2, 0.8), (0.2, 1.8, 0.6)]),
        island("IslandC", -10, 44, 2.6, [(0, 0, 0.9)]),
        cloud("Cloud1", -14, 15, 20, 1.0), cloud("Cloud2", 16, 17, 40, 1.3), cloud("Cloud3", -6, 19, 62, 1.1),
        cloud("Cloud4", 10, 14, 4, 0.8),
    ])
    path_children = [obj(name, position=pos) for name, pos, _ in ROUTE]
    points = [{"point": "Section1/Path/" + name, "jump": jump} for name, _, jump in ROUTE]
    path = obj("Path", components=[{"type": "AutopilotPath", "reachRadius": 0.6, "points": points}],
               children=path_children)
    home = obj("HomePortalPoint", position=(0, 0, -1.5))
    root = obj("Section1", children=[home, scenery(ground), scenery(supports), water, scenery(decor), path])
    return {"objects": [root]}


# --- camera rig -----------------------------------------------------------------------------------------

def camera_rig():
    # Distance by pitch: close when looking up from below, farther when looking down from above.
    keys = [[-70, 2.2, 0, 0.012], [-20, 3.8, 0.03, 0.03], [0, 4.6, 0.035, 0.035], [30, 5.6, 0.03, 0.03],
            [70, 6.8, 0.02, 0]]
    rig = obj("ThirdPersonCamera", components=[{
        "type": "MyThirdPersonCamera", "smoothRotateSpeed": 12, "smoothMoveSpeed": 6, "isEnableRay": True,
        "obstacleLayer": [LAYER_GROUND], "minRayDistance": 1.2, "maxRayDistance": 8,
        "cameraMoveCurve": {"keys": keys}}],
        children=[obj("Main Camera", tag="MainCamera", position=(0, 0, -4.6),
                      components=[{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.2, "farClipPlane": 400}])])
    return {"objects": [rig]}


# --- on-screen controls -----------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


def controls():
    # A 1920 × 1080 reference layout scaled with the screen height. The touch pad lies under
    # everything; the joystick takes the left part, the jump button sits bottom right.
    pad = obj("TouchPad", components=[rect((0, 0), (1, 1)), {"type": "TouchPad", "sensitivity": 0.02}])
    # Round shapes from the UI sprite set (tools/uiart): a dark disc with a light rim and a white
    # knob for the stick, an orange disc with a rim for the jump button.
    ring = obj("Background", components=[rect((0, 0), (0, 0), (270, 270), (300, 300)),
                                         {"type": "Image", "sprite": "UI/Common/Circle", "color": [0.08, 0.1, 0.18, 0.3]}],
               children=[obj("Rim", components=[rect((0, 0), (1, 1)),
                                                {"type": "Image", "sprite": "UI/Common/CircleRing",
                                                 "color": [1, 1, 1, 0.55], "raycastTarget": False}]),
                         obj("Handle", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (130, 130)),
                                                   {"type": "Image", "sprite": "UI/Common/Circle",
                                                    "color": [1, 1, 1, 0.8]}])])
    stick = obj("Joystick", components=[
        rect((0, 0), (0.42, 0.75)),
        {"type": "VirtualJoystick", "joystickType": "Fixed", "handleRange": 1, "deadZone": 0,
         "background": "Controls/Joystick/Background", "handle": "Controls/Joystick/Background/Handle"}],
        children=[ring])
    jump = obj("JumpBtn", components=[rect((1, 0), (1, 0), (-230, 230), (230, 230)),
                                      {"type": "TouchButton", "buttonName": "JumpBtn"}],
               children=[obj("Face", components=[rect((0, 0), (1, 1)),
                                                 {"type": "Image", "sprite": "UI/Common/Circle",
                                                  "color": [1, 0.6, 0.16, 0.88]}]),
                         obj("Rim", components=[rect((0, 0), (1, 1)),
                                                {"type": "Image", "sprite": "UI/Common/CircleRing",
                                                 "color": [1, 1, 1, 0.6], "raycastTarget": False}]),
                         obj("Label", components=[rect((0, 0), (1, 1)),
                                                  {"type": "Text", "text": "跳", "fontSize": 88, "alignment": "MiddleCenter",
                                                   "color": [1, 1, 1, 1]}])])
    # The settings' joystick choice: the fixed stick's place, and the area in which the floating
    # stick comes up under the finger (the left part below the menus). Neither is drawn.
    static_pos = obj("JoystickStaticPos", components=[rect((0, 0), (0, 0), (270, 270), (10, 10))])
    area = obj("JoystickArea", components=[rect((0, 0), (0.45, 0.78))])
    canvas = obj("Controls", components=[
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1, "screenMatchMode": "Expand"}],
        children=[pad, static_pos, area, stick, jump])
    return {"objects": [canvas]}


def write_all(writer):
    for name, (shader, colour) in COURSE_MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    writer.json("Prefab/Course/Section1.json", section1())
    writer.json("Prefab/Camera/ThirdPersonCamera.json", camera_rig())
    writer.json("Prefab/UI/Controls.json", controls())
