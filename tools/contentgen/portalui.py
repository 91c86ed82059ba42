"""The portal panel and the world panel (Prefab/UI/Portal.json, Prefab/UI/World.json) and the
portal icons of the destination list (UI/Portals/*.png).

Both panels follow the look of the tips and the main menu: a dark rounded card with a soft
shadow and a light stroke, a gold title, pill buttons (orange to act, teal to travel, slate to
back out), the close cross in the top right corner. Object names are the field names with the
first letter capitalised, so scripts reach them ("PortalPanel/Card/LockPanel/UnlockBtn").

The destination list has five entries under Content (one fewer than the six checkpoint
portals), tiles in a row that a layout group centres: an inactive entry takes no room.
"""

import math
import os
import struct
import sys
import zlib

from common import r

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "uiart"))
import uiart  # noqa: E402  (shapes and the canvas of the menu icons)

ENTRY_COUNT = 5

# The icon of each checkpoint portal: (sprite name, swirl colour, dark rim, mark drawn in the middle).
PORTAL_ICONS = [
    ("Start", "2ec4b6", "178f85", "flag"),
    ("CheckPoint1", "8a6cff", "5a40c9", 1),
    ("CheckPoint2", "4ea8ff", "2a6fc9", 2),
    ("CheckPoint3", "ff9f1c", "d4700a", 3),
    ("CheckPoint4", "ff5d73", "c7334a", 4),
    ("CheckPoint5", "7bd389", "3f9e52", 5),
]

COLORS = {"normalColor": "#FFFFFFFF", "highlightedColor": "#F2F2F2FF", "pressedColor": "#C8C8C8FF",
          "selectedColor": "#FFFFFFFF", "disabledColor": "#8C8C8C99", "fadeDuration": 0.08}
SCALE_CURVE = {"keys": [[0, 0.6, 0, 2.2], [0.7, 1.04, 0, 0], [1, 1, 0, 0]]}
ALPHA_CURVE = {"keys": [[0, 0, 0, 2.5], [0.6, 1, 0, 0], [1, 1, 0, 0]]}
CREAM, GOLD, MUTED = "#F7F3E8", "#FFC83D", "#B9C0DA"
ORANGE, TEAL, SLATE = "#FF9F1C", "#2EC4B6", "#5B6485FF"


# --- widgets ------------------------------------------------------------------------------------

def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), position=(0, 0), size=(0, 0)):
    anchor_max = anchor_min if anchor_max is None else anchor_max
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": r(list(position)), "sizeDelta": r(list(size))}


def stretch():
    return rect((0, 0), (1, 1))


def node(name, components, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text(name, rt, content, size, colour=CREAM, align="MiddleCenter"):
    return node(name, [rt, {"type": "ShadowText", "text": content, "fontSize": size, "color": colour,
                            "alignment": align, "raycastTarget": False, "horizontalOverflow": "Overflow",
                            "verticalOverflow": "Overflow", "effectColor": "#00000099", "effectDistance": [2, -2]}])


def image(name, rt, sprite, colour="#FFFFFFFF", sliced=None, raycast=False):
    comps = [rt, {"type": "Image", "color": colour, "raycastTarget": raycast, "sprite": sprite}]
    if sliced:
        comps[1]["imageType"] = "Sliced"
        if sprite.endswith("Outline"):
            comps[1]["fillCenter"] = False  # see-through middle: nothing to blend there
        comps.append({"type": "SpriteBorder", "border": [sliced] * 4})
    else:
        comps[1]["preserveAspect"] = True
    return node(name, comps)


def pill_button(name, path, rt, label, colour, label_name="Label", size=34):
    """A pill-shaped button; `path` is its object path from the prefab root."""
    return node(name, [rt, {"type": "Image", "color": colour, "raycastTarget": True, "sprite": "UI/Common/Pill",
                            "imageType": "Sliced"},
                       {"type": "SpriteBorder", "border": [32, 32, 32, 32]},
                       {"type": "Button", "targetGraphic": path, "interactable": True, "colors": COLORS}],
                [text(label_name, stretch(), label, size)])


def close_button(path):
    return node("CloseBtn", [rect((1, 1), (1, 1), (1, 1), (-12, -12), (72, 72)),
                             {"type": "Image", "color": "#FFFFFFFF", "raycastTarget": True, "sprite": "UI/Icons/Close",
                              "preserveAspect": True},
                             {"type": "Button", "targetGraphic": path, "interactable": True, "colors": COLORS}])


def card_back(width, height):
    """Shadow, background and stroke of a card."""
    return [
        image("Shadow", rect(size=(width + 40, height + 40), position=(0, -8)), "UI/Common/Shadow", "#0000005A", 50),
        image("Background", stretch(), "UI/Common/RoundRect", "#262C4AFF", 30, raycast=True),
        image("Stroke", stretch(), "UI/Common/RoundRectOutline", "#FFFFFF26", 30),
    ]


def canvas(name, order, model, panel):
    return {"objects": [node(name, [
        {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": order},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1, "screenMatchMode": "Expand"},
        {"type": model}], [panel])]}


def panel_node(name, fields, children):
    comps = [stretch(), {"type": "CanvasGroup"},
             dict({"type": name, "animDuration": 0.3}, **fields, scaleCurve=SCALE_CURVE, alphaCurve=ALPHA_CURVE)]
    # The dim lets touches through: the player walks out of a portal to close its panel.
    dim = node("Dim", [stretch(), {"type": "Image", "color": "#0A0C1866", "raycastTarget": False}])
    return node(name, comps, [dim] + children, active=False)


# --- portal panel -------------------------------------------------------------------------------

P = "PortalCanvas/PortalPanel/Card/"


def portal_entry(i):
    base = P + "UnlockPanel/Content/PortalPointItem%d/" % i
    return node("PortalPointItem%d" % i, [
        rect(size=(212, 300)),
        {"type": "PortalPointItem", "portalName": base + "PortalName", "portalBtn": base + "PortalBtn",
         "portalBtnTxt": base + "PortalBtn/PortalBtnTxt", "icon": base + "Icon"}], [
        image("Tile", stretch(), "UI/Common/RoundRect", "#1B2037FF", 30),
        image("Stroke", stretch(), "UI/Common/RoundRectOutline", "#FFFFFF1F", 30),
        image("Halo", rect((0.5, 1), pivot=(0.5, 1), position=(0, -14), size=(150, 150)), "UI/Common/Circle", "#FFFFFF12"),
        image("Icon", rect((0.5, 1), pivot=(0.5, 1), position=(0, -22), size=(134, 134)), "UI/Portals/Start"),
        text("PortalName", rect((0.5, 1), pivot=(0.5, 1), position=(0, -166), size=(200, 44)), "", 32),
        pill_button("PortalBtn", base + "PortalBtn", rect((0.5, 0), pivot=(0.5, 0), position=(0, 18), size=(176, 68)),
                    "传送", TEAL, label_name="PortalBtnTxt", size=30),
    ])


def portal_panel():
    width, height = 1300, 560
    unlock = node("UnlockPanel", [stretch()], [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), position=(0, -22), size=(600, 60)), "传送门", 42, GOLD),
        text("Hint", rect((0.5, 1), pivot=(0.5, 1), position=(0, -84), size=(900, 40)),
             "选择已解锁的检查点，立即传送过去", 28, MUTED),
        node("Content", [rect(position=(0, -40), size=(width - 80, 320)),
                         {"type": "HorizontalLayoutGroup", "spacing": 28, "childControlWidth": False,
                          "childControlHeight": False, "childForceExpandWidth": False,
                          "childForceExpandHeight": False, "childAlignment": "MiddleCenter"}],
             [portal_entry(i) for i in range(ENTRY_COUNT)]),
    ])
    lock = node("LockPanel", [stretch()], [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), position=(0, -22), size=(600, 60)), "传送门未解锁", 42, GOLD),
        image("Halo", rect(position=(0, 88), size=(210, 210)), "UI/Common/Circle", "#8A6CFF2E"),
        image("PortalIcon", rect(position=(0, 88), size=(172, 172)), "UI/Portals/Locked"),
        image("CoinImg", rect(position=(-250, -56), size=(64, 64)), "UI/Icons/Coin"),
        text("UnlockPriceTxt", rect(position=(20, -56), size=(460, 60)), "", 44),
        text("Hint", rect(position=(0, -108), size=(900, 40)), "解锁后可随时从任意传送门传送到这里", 26, MUTED),
        pill_button("CancleBtn", P + "LockPanel/CancleBtn",
                    rect((0.5, 0), pivot=(0.5, 0), position=(-150, 34), size=(240, 80)), "取消", SLATE),
        pill_button("UnlockBtn", P + "LockPanel/UnlockBtn",
                    rect((0.5, 0), pivot=(0.5, 0), position=(150, 34), size=(240, 80)), "解锁", ORANGE),
    ], active=False)
    card = node("Card", [rect(size=(width, height))],
                card_back(width, height) + [unlock, lock, close_button(P + "CloseBtn")])
    fields = {"unlockPanel": P + "UnlockPanel", "lockPanel": P + "LockPanel", "closeBtn": P + "CloseBtn",
              "content": P + "UnlockPanel/Content", "cancleBtn": P + "LockPanel/CancleBtn",
              "unlockBtn": P + "LockPanel/UnlockBtn", "unlockPriceTxt": P + "LockPanel/UnlockPriceTxt"}
    return canvas("PortalCanvas", 50, "PortalModel", panel_node("PortalPanel", fields, [card]))


# --- world panel --------------------------------------------------------------------------------

W = "WorldCanvas/WorldPanel/Card/"


def world_choice(name, button, x, icon, title, hint, colour, label, extra=None):
    """A world's tile: its picture, name and hint, and the pill button that goes there."""
    children = [
        image("Tile", stretch(), "UI/Common/RoundRect", "#1B2037FF", 30),
        image("Stroke", stretch(), "UI/Common/RoundRectOutline", "#FFFFFF1F", 30),
        image("Halo", rect((0.5, 1), pivot=(0.5, 1), position=(0, -16), size=(156, 156)), "UI/Common/Circle", "#FFFFFF12"),
        image("Icon", rect((0.5, 1), pivot=(0.5, 1), position=(0, -24), size=(140, 140)), icon),
        text("Name", rect((0.5, 1), pivot=(0.5, 1), position=(0, -172), size=(360, 50)), title, 38),
        text("Hint", rect((0.5, 1), pivot=(0.5, 1), position=(0, -224), size=(380, 34)), hint, 24, MUTED),
    ] + (extra or []) + [
        pill_button(button, W + name + "/" + button, rect((0.5, 0), pivot=(0.5, 0), position=(0, 22), size=(230, 76)),
                    label, colour, size=32),
    ]
    return node(name, [rect(position=(x, -34), size=(420, 420))], children)


def world_panel():
    width, height = 1040, 620
    count = text("ChallengeTxt", rect((0.5, 0), pivot=(0.5, 0), position=(0, 110), size=(380, 40)), "", 30, GOLD)
    card = node("Card", [rect(size=(width, height))], card_back(width, height) + [
        text("Title", rect((0.5, 1), pivot=(0.5, 1), position=(0, -22), size=(600, 60)), "选择世界", 42, GOLD),
        world_choice("MainWorld", "MainWorldBtn", -235, "UI/Portals/MainWorld", "主世界", "回到主世界的赛道起点", TEAL, "前往"),
        world_choice("ChallengeWorld", "ChallengeBtn", 235, "UI/Portals/ChallengeWorld", "挑战世界", "更难的赛道，每天限次进入", ORANGE,
                     "挑战", [count]),
        close_button(W + "CloseBtn"),
    ])
    fields = {"mainWorldBtn": W + "MainWorld/MainWorldBtn", "challengeBtn": W + "ChallengeWorld/ChallengeBtn",
              "challengeTxt": W + "ChallengeWorld/ChallengeTxt", "closeBtn": W + "CloseBtn"}
    return canvas("WorldCanvas", 51, "WorldModel", panel_node("WorldPanel", fields, [card]))


# --- icons --------------------------------------------------------------------------------------

S = 128


def png_bytes(canvas):
    rows = []
    for y in range(canvas.h):
        row = bytearray(b"\x00")
        for x in range(canvas.w):
            row += bytes(max(0, min(255, int(round(v * 255)))) for v in canvas.px[y * canvas.w + x])
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.w, canvas.h, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


# Seven-segment strokes of the digits 1..5 in a 0..1 box: (x0, y0, x1, y1), y down.
DIGITS = {
    1: [(0.55, 0.0, 0.55, 1.0), (0.3, 0.2, 0.55, 0.0)],
    2: [(0.1, 0.0, 0.9, 0.0), (0.9, 0.0, 0.9, 0.5), (0.9, 0.5, 0.1, 0.5), (0.1, 0.5, 0.1, 1.0), (0.1, 1.0, 0.9, 1.0)],
    3: [(0.1, 0.0, 0.9, 0.0), (0.9, 0.0, 0.9, 1.0), (0.25, 0.5, 0.9, 0.5), (0.1, 1.0, 0.9, 1.0)],
    4: [(0.1, 0.0, 0.1, 0.55), (0.1, 0.55, 0.95, 0.55), (0.72, 0.0, 0.72, 1.0)],
    5: [(0.9, 0.0, 0.1, 0.0), (0.1, 0.0, 0.1, 0.5), (0.1, 0.5, 0.9, 0.5), (0.9, 0.5, 0.9, 1.0), (0.9, 1.0, 0.1, 1.0)],
}


def swirl(c, colour, dark):
    """A round portal: a dark rim, a glowing disc and three light spiral arms."""
    col, drk = uiart.hexc(colour), uiart.hexc(dark)
    c.fill(uiart.Circle(64, 64, 56), uiart.vgrad(col, drk, 8, 120), uiart.INK, 4)
    c.fill(uiart.Circle(64, 64, 42), uiart.mix(drk, uiart.INK, 0.35))
    for arm in range(3):
        pts = []
        for k in range(14):
            t = k / 13
            a = math.radians(arm * 120 + t * 260)
            rad = 8 + 32 * t
            pts.append((64 + rad * math.cos(a), 64 + rad * math.sin(a)))
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            c.fill(uiart.Segment(ax, ay, bx, by, 3.2), uiart.mix(col, uiart.WHITE, 0.45))
    c.fill(uiart.Circle(64, 64, 9), uiart.mix(col, uiart.WHITE, 0.7))


def badge(c, mark):
    """The mark in a gold coin at the bottom right: a digit, or a flag for the start."""
    c.fill(uiart.Circle(96, 96, 26), uiart.vgrad(uiart.GOLD_LIGHT, uiart.GOLD, 70, 122), uiart.INK, 3.5)
    if mark == "flag":
        c.fill(uiart.Segment(88, 82, 88, 112, 2.6), uiart.INK)
        c.fill(uiart.Polygon([(89, 82), (110, 89), (89, 97)], 1.0), uiart.CORAL)
        return
    x0, y0, w, h = 86, 82, 20, 28
    for sx, sy, ex, ey in DIGITS[mark]:
        c.fill(uiart.Segment(x0 + sx * w, y0 + sy * h, x0 + ex * w, y0 + ey * h, 3.2), uiart.INK)


def icon_portal(colour, dark, mark):
    def draw(c):
        swirl(c, colour, dark)
        badge(c, mark)
    return draw


def icon_locked(c):
    swirl(c, "9aa3bf", "5b6485")
    body = uiart.Box(64, 76, 24, 20, 6)
    c.fill(uiart.Ring(uiart.Box(64, 52, 14, 20, 14), 4.5), uiart.GOLD_DARK)
    c.fill(body, uiart.vgrad(uiart.GOLD_LIGHT, uiart.GOLD, 56, 96), uiart.INK, 3)
    c.fill(uiart.Circle(64, 72, 5), uiart.INK)
    c.fill(uiart.Segment(64, 72, 64, 84, 2.5), uiart.INK)


def icon_main_world(c):
    uiart.icon_world(c)


def icon_challenge_world(c):
    """A crimson globe with a gold crown: the harder world."""
    globe = uiart.Circle(64, 70, 48)
    c.fill(globe, uiart.vgrad(uiart.CORAL, uiart.CORAL_DARK, 22, 118), uiart.INK, 4)
    land = uiart.Union(uiart.Circle(46, 62, 14), uiart.Circle(84, 84, 16), uiart.Circle(60, 100, 9))
    c.fill(uiart.Within(land, uiart.Circle(64, 70, 46)), uiart.mix(uiart.CORAL_DARK, uiart.INK, 0.35))
    crown = uiart.Polygon([(34, 38), (40, 10), (54, 26), (64, 4), (74, 26), (88, 10), (94, 38)], 1.5)
    c.fill(crown, uiart.vgrad(uiart.GOLD_LIGHT, uiart.GOLD_DARK, 4, 38), uiart.INK, 3.5)
    for x in (40, 64, 88):
        c.fill(uiart.Circle(x, 10 if x != 64 else 5, 4), uiart.CREAM)


ICONS = dict([(name, icon_portal(col, dark, mark)) for name, col, dark, mark in PORTAL_ICONS] +
             [("Locked", icon_locked), ("MainWorld", icon_main_world), ("ChallengeWorld", icon_challenge_world)])


def write_all(writer):
    writer.json("Prefab/UI/Portal.json", portal_panel())
    writer.json("Prefab/UI/World.json", world_panel())
    for name, draw in ICONS.items():
        c = uiart.Canvas(S, S)
        draw(c)
        writer.binary("UI/Portals/%s.png" % name, png_bytes(c))
