#!/usr/bin/env python3
"""Draws the HUD and menu sprites of the game as RGBA PNG files (standard library only).

    python3 tools/uiart/uiart.py [assets folder]      # default: assets/ of this checkout

Writes Resources/UI/Common/ (white panel shapes that scene files tint: rounded rectangles,
pills, a circle, a ring, a soft shadow; nine-sliced through SpriteBorder) and Resources/UI/Icons/
(coloured 128 x 128 icons: coin, revive coupon, lottery ticket, speed, jump, stamina, the seven
menu screens, the player's avatar, close, tuning). Deterministic: the same script gives the
same bytes.

Sections: PNG writer - colours - shapes (signed distances) - canvas - panel shapes - icons - main.
"""

import math
import os
import struct
import sys
import zlib

# --- PNG writer -------------------------------------------------------------------------------


def write_png(path, width, height, pixels):
    """pixels: flat list of (r, g, b, a) floats 0..1, top row first."""
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            r, g, b, a = pixels[y * width + x]
            row += bytes((_byte(r), _byte(g), _byte(b), _byte(a)))
        rows.append(bytes(row))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    with open(path, "wb") as f:
        f.write(data + chunk(b"IEND", b""))


def _byte(v):
    return max(0, min(255, int(round(v * 255))))


# --- colours ----------------------------------------------------------------------------------


def hexc(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


WHITE = (1.0, 1.0, 1.0, 1.0)
INK = hexc("232038")
GOLD = hexc("ffc83d")
GOLD_DARK = hexc("d98e04")
GOLD_LIGHT = hexc("ffe69a")
CORAL = hexc("ff5d73")
CORAL_DARK = hexc("c7334a")
VIOLET = hexc("8a6cff")
VIOLET_DARK = hexc("5a40c9")
TEAL = hexc("2ec4b6")
TEAL_DARK = hexc("178f85")
GREEN = hexc("7bd389")
GREEN_DARK = hexc("3f9e52")
SKY = hexc("4ea8ff")
SKY_DARK = hexc("2a6fc9")
ORANGE = hexc("ff9f1c")
ORANGE_DARK = hexc("d4700a")
CREAM = hexc("fff6e0")
SKIN = hexc("ffd7b0")
BROWN = hexc("6b3f2a")

# --- shapes (signed distance in pixels, negative inside) ---------------------------------------


class Shape:
    def sdf(self, x, y):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Box(Shape):
    """A rectangle with rounded corners, centred at (cx, cy), half sizes hw, hh."""

    def __init__(self, cx, cy, hw, hh, radius=0.0, angle=0.0):
        self.cx, self.cy, self.hw, self.hh, self.r = cx, cy, hw, hh, radius
        self.cos, self.sin = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        px, py = dx * self.cos + dy * self.sin, -dx * self.sin + dy * self.cos
        qx = abs(px) - self.hw + self.r
        qy = abs(py) - self.hh + self.r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - self.r


class Segment(Shape):
    """A thick line with round ends."""

    def __init__(self, ax, ay, bx, by, r):
        self.ax, self.ay, self.bx, self.by, self.r = ax, ay, bx, by, r

    def sdf(self, x, y):
        px, py, ex, ey = x - self.ax, y - self.ay, self.bx - self.ax, self.by - self.ay
        t = min(max((px * ex + py * ey) / max(ex * ex + ey * ey, 1e-9), 0.0), 1.0)
        return math.hypot(px - ex * t, py - ey * t) - self.r


class Polygon(Shape):
    def __init__(self, points, round_by=0.0):
        self.points, self.round_by = points, round_by

    def sdf(self, x, y):
        pts = self.points
        d = float("inf")
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = min(max((wx * ex + wy * ey) / max(ex * ex + ey * ey, 1e-9), 0.0), 1.0)
            d = min(d, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            if (yi > y) != (yj > y) and x < xi + (y - yi) * ex / (ey if ey != 0 else 1e-9):
                inside = not inside
            j = i
        return (-1.0 if inside else 1.0) * math.sqrt(d) - self.round_by


class Ring(Shape):
    def __init__(self, shape, half_width):
        self.shape, self.hw = shape, half_width

    def sdf(self, x, y):
        return abs(self.shape.sdf(x, y)) - self.hw


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)


class Cut(Shape):
    def __init__(self, shape, *cuts):
        self.shape, self.cuts = shape, cuts

    def sdf(self, x, y):
        d = self.shape.sdf(x, y)
        for c in self.cuts:
            d = max(d, -c.sdf(x, y))
        return d


class Within(Shape):
    def __init__(self, shape, clip):
        self.shape, self.clip = shape, clip

    def sdf(self, x, y):
        return max(self.shape.sdf(x, y), self.clip.sdf(x, y))


def star(cx, cy, r_out, r_in, points=5, rotation=-90.0):
    pts = []
    for i in range(points * 2):
        a = math.radians(rotation + i * 180.0 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Polygon(pts, 1.0)


# --- canvas -----------------------------------------------------------------------------------


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (width * height)

    def fill(self, shape, paint, outline=None, outline_width=0.0, feather=1.0):
        """Paints `shape` (a colour or a function of x, y) over the canvas, optionally outlined."""
        for y in range(self.h):
            for x in range(self.w):
                d = shape.sdf(x + 0.5, y + 0.5)
                if outline is not None:
                    cov = _coverage(d - outline_width, feather)
                    if cov > 0:
                        self._over(x, y, outline, cov)
                cov = _coverage(d, feather)
                if cov > 0:
                    colour = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                    self._over(x, y, colour, cov)

    def _over(self, x, y, colour, coverage):
        i = y * self.w + x
        dr, dg, db, da = self.px[i]
        sa = colour[3] * coverage
        oa = sa + da * (1 - sa)
        if oa <= 0:
            return
        self.px[i] = (
            (colour[0] * sa + dr * da * (1 - sa)) / oa,
            (colour[1] * sa + dg * da * (1 - sa)) / oa,
            (colour[2] * sa + db * da * (1 - sa)) / oa,
            oa,
        )

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def _coverage(d, feather):
    return min(max(0.5 - d / feather, 0.0), 1.0)


def vgrad(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, min(max((y - y0) / max(y1 - y0, 1e-6), 0.0), 1.0))


# --- panel shapes (white, tinted by the scene) --------------------------------------------------


def panel_shapes():
    out = {}

    def rounded(size, radius):
        c = Canvas(size, size)
        h = size / 2
        c.fill(Box(h, h, h - 0.5, h - 0.5, radius), WHITE)
        return c

    out["RoundRect"] = rounded(96, 28)
    out["RoundRectSmall"] = rounded(48, 12)
    out["Pill"] = rounded(64, 31.5)
    out["PillThin"] = rounded(24, 11.5)
    circle = Canvas(128, 128)
    circle.fill(Circle(64, 64, 63), WHITE)
    out["Circle"] = circle
    ring = Canvas(128, 128)
    ring.fill(Ring(Circle(64, 64, 58), 5), WHITE)
    out["CircleRing"] = ring
    outline = Canvas(96, 96)
    outline.fill(Ring(Box(48, 48, 44.5, 44.5, 26), 3.0), WHITE)
    out["RoundRectOutline"] = outline
    # A soft shadow: alpha falls off over 20 px outside a rounded core.
    shadow = Canvas(112, 112)
    core = Box(56, 56, 28, 28, 16)
    for y in range(112):
        for x in range(112):
            d = core.sdf(x + 0.5, y + 0.5)
            a = 1.0 if d <= 0 else max(0.0, 1.0 - d / 26.0) ** 2
            shadow.px[y * 112 + x] = (0.0, 0.0, 0.0, a)
    out["Shadow"] = shadow
    # The settings' on/off switch, coloured (not tinted): a grey track with the knob left, and a
    # green one with the knob right that the toggle shows over it while on.
    for name, track, knob, knob_x in (("SwitchOff", hexc("#4A5578"), hexc("#D8DCEB"), 32),
                                      ("SwitchOn", hexc("#3FB950"), WHITE, 96)):
        switch = Canvas(128, 64)
        switch.fill(Box(64, 32, 63.5, 31.5, 31.5), track)
        switch.fill(Circle(knob_x, 32, 25), knob)
        out[name] = switch
    return out


# --- icons (128 x 128, drawn with y pointing down) ----------------------------------------------

S = 128


def icon_coin(c):
    c.fill(Circle(64, 66, 54), GOLD_DARK, INK, 4)
    c.fill(Circle(64, 60, 52), vgrad(GOLD_LIGHT, GOLD, 10, 110))
    c.fill(Ring(Circle(64, 60, 40), 3.5), GOLD_DARK)
    c.fill(star(64, 61, 27, 12), vgrad(CREAM, GOLD_LIGHT, 34, 88), GOLD_DARK, 2.5)
    c.fill(Segment(34, 38, 44, 28, 4), (1, 1, 1, 0.7))


def coin_at(c, cx, cy, r):
    """One coin of radius `r` centred at (cx, cy), drawn as icon_coin draws its 52-pixel coin."""
    k = r / 52.0
    c.fill(Circle(cx, cy + 6 * k, r + 2 * k), GOLD_DARK, INK, 4 * k)
    c.fill(Circle(cx, cy, r), vgrad(GOLD_LIGHT, GOLD, cy - 50 * k, cy + 50 * k))
    c.fill(Ring(Circle(cx, cy, 40 * k), 3.5 * k), GOLD_DARK)
    c.fill(star(cx, cy + 1 * k, 27 * k, 12 * k), vgrad(CREAM, GOLD_LIGHT, cy - 26 * k, cy + 28 * k), GOLD_DARK, 2.5 * k)


def icon_coin_pile(c):
    # A heap of three: the check-in's and gift pack's 1000 coins, more than the one coin of a price.
    coin_at(c, 38, 78, 30)
    coin_at(c, 90, 78, 30)
    coin_at(c, 64, 56, 36)
    c.fill(Segment(44, 34, 52, 27, 3), (1, 1, 1, 0.7))


def ticket(colour, dark):
    body = Box(64, 64, 54, 36, 10, -12)
    notch_l = Circle(64 - 54 * math.cos(math.radians(12)), 64 + 54 * math.sin(math.radians(12)), 12)
    notch_r = Circle(64 + 54 * math.cos(math.radians(12)), 64 - 54 * math.sin(math.radians(12)), 12)
    shape = Cut(body, notch_l, notch_r)
    return shape, vgrad(colour, dark, 28, 100)


def heart(cx, cy, r):
    """Two lobes and a point; `r` is a lobe's radius."""
    return Union(Circle(cx - r * 0.72, cy - r * 0.3, r), Circle(cx + r * 0.72, cy - r * 0.3, r),
                 Polygon([(cx - r * 1.62, cy + r * 0.05), (cx + r * 1.62, cy + r * 0.05), (cx, cy + r * 1.9)], 1))


def icon_revive_coupon(c):
    shape, paint = ticket(CORAL, CORAL_DARK)
    c.fill(shape, paint, INK, 4)
    c.fill(heart(64, 60, 15), WHITE)
    c.fill(Box(64, 66, 11, 3.5, 1.5), CORAL_DARK)
    c.fill(Box(64, 66, 3.5, 11, 1.5), CORAL_DARK)


def icon_lottery_ticket(c):
    shape, paint = ticket(GOLD, GOLD_DARK)
    c.fill(shape, paint, INK, 4)
    c.fill(star(64, 65, 25, 11), CORAL, INK, 2.5)


def icon_speed(c):
    bolt = Polygon([(74, 8), (30, 70), (60, 70), (48, 120), (98, 52), (66, 52), (84, 8)], 2)
    c.fill(bolt, vgrad(GOLD_LIGHT, ORANGE, 8, 120), INK, 4)


def icon_jump(c):
    for top, colour in ((14, TEAL), (52, TEAL_DARK)):
        chevron = Polygon([(64, top), (110, top + 40), (90, top + 52), (64, top + 30), (38, top + 52), (18, top + 40)], 3)
        c.fill(chevron, colour, INK, 4)
    c.fill(Box(64, 116, 34, 5, 5), INK)


def icon_energy(c):
    c.fill(Box(60, 68, 42, 30, 9), CREAM, INK, 4)
    c.fill(Box(110, 68, 5, 12, 3), INK)
    for i in range(3):
        c.fill(Box(34 + i * 26, 68, 9, 20, 3), vgrad(GREEN, GREEN_DARK, 48, 88))


def icon_gear(c):
    teeth = [Box(64, 64, 10, 54, 4, a * 45) for a in range(4)]
    gear = Cut(Union(Circle(64, 64, 42), *teeth), Circle(64, 64, 17))
    c.fill(gear, vgrad(hexc("dfe6f5"), hexc("9aa8c7"), 10, 118), INK, 4)


def icon_bag(c):
    c.fill(Ring(Box(64, 34, 22, 20, 14), 6), BROWN, INK, 3)
    c.fill(Box(64, 76, 44, 42, 18), vgrad(ORANGE, ORANGE_DARK, 34, 118), INK, 4)
    c.fill(Box(64, 58, 44, 14, 10), ORANGE_DARK)
    c.fill(Box(64, 90, 22, 14, 6), hexc("ffc36b"), INK, 3)


def icon_gift(c):
    c.fill(Box(64, 84, 44, 32, 6), vgrad(CORAL, CORAL_DARK, 52, 116), INK, 4)
    c.fill(Box(64, 52, 50, 13, 6), CORAL, INK, 4)
    c.fill(Box(64, 84, 9, 32, 0), GOLD)
    c.fill(Box(64, 52, 9, 13, 0), GOLD)
    for side in (-1, 1):
        c.fill(Ring(Circle(64 + side * 16, 28, 12), 5), GOLD, INK, 2.5)


def icon_wheel(c):
    colours = [CORAL, GOLD, TEAL, VIOLET, SKY, GREEN]
    centre = (64, 66)
    rim = Circle(centre[0], centre[1], 52)
    c.fill(rim, INK)
    for i, colour in enumerate(colours):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians(i * 60 - 30)
        tri = Polygon([centre, (centre[0] + 80 * math.cos(a0), centre[1] + 80 * math.sin(a0)),
                       (centre[0] + 80 * math.cos(a1), centre[1] + 80 * math.sin(a1))])
        c.fill(Within(tri, Circle(centre[0], centre[1], 46)), colour)
    c.fill(Circle(centre[0], centre[1], 10), WHITE, INK, 3)
    c.fill(Polygon([(52, 4), (76, 4), (64, 24)], 2), WHITE, INK, 3)


def icon_world(c):
    globe = Circle(64, 64, 52)
    c.fill(globe, vgrad(SKY, SKY_DARK, 12, 116), INK, 4)
    land = Union(Circle(44, 48, 18), Circle(58, 36, 12), Circle(86, 78, 20), Circle(72, 96, 12), Circle(36, 84, 8))
    c.fill(Within(land, Circle(64, 64, 50)), GREEN)
    c.fill(Within(Ring(Box(64, 64, 80, 16, 16), 2), globe), (1, 1, 1, 0.35))
    c.fill(Segment(38, 30, 48, 24, 4), (1, 1, 1, 0.6))


def icon_calendar(c):
    c.fill(Box(64, 70, 50, 46, 12), CREAM, INK, 4)
    c.fill(Within(Box(64, 44, 50, 20, 0), Box(64, 70, 50, 46, 12)), CORAL)
    for x in (40, 88):
        c.fill(Box(x, 24, 6, 14, 5), INK)
    c.fill(Union(Segment(44, 84, 58, 98, 6), Segment(58, 98, 86, 66, 6)), GREEN_DARK)


def icon_store(c):
    c.fill(Box(64, 86, 46, 32, 6), CREAM, INK, 4)
    c.fill(Box(64, 96, 14, 22, 4), SKY_DARK)
    awning = Box(64, 44, 54, 20, 8)
    c.fill(awning, CORAL, INK, 4)
    for i in range(3):
        c.fill(Within(Box(30 + i * 34, 44, 8, 20, 0), awning), WHITE)
    c.fill(Box(64, 16, 30, 8, 4), GOLD, INK, 3)


def icon_player(c):
    c.fill(Circle(64, 64, 56), vgrad(GOLD_LIGHT, GOLD, 8, 120), INK, 4)
    c.fill(Circle(64, 70, 34), SKIN, INK, 3)
    c.fill(Within(Circle(64, 56, 36), Box(64, 40, 40, 16, 0)), BROWN)
    for x in (52, 76):
        c.fill(Circle(x, 70, 5), INK)
    c.fill(Within(Ring(Circle(64, 80, 12), 3), Box(64, 92, 16, 8, 0)), INK)


def icon_close(c):
    c.fill(Circle(64, 64, 50), CORAL, INK, 4)
    c.fill(Union(Segment(44, 44, 84, 84, 8), Segment(84, 44, 44, 84, 8)), WHITE)


def icon_tuning(c):
    c.fill(Circle(64, 64, 52), vgrad(hexc("dfe6f5"), hexc("9aa8c7"), 12, 116), INK, 4)
    arc = Within(Ring(Circle(64, 72, 36), 7), Box(64, 50, 50, 28, 0))
    c.fill(arc, TEAL)
    c.fill(Segment(64, 72, 88, 46, 6), CORAL_DARK)
    c.fill(Circle(64, 72, 10), INK)


def icon_video(c):
    """The rewarded-video mark shown inline in signs: a play triangle on a rounded red screen."""
    c.fill(Box(64, 64, 56, 44, 14), vgrad(CORAL, CORAL_DARK, 20, 108), INK, 4)
    c.fill(Polygon([(52, 42), (52, 86), (88, 64)], 3), WHITE)


ICONS = {
    "Coin": icon_coin,
    "CoinPile": icon_coin_pile,
    "Video": icon_video,
    "ReviveCoupon": icon_revive_coupon,
    "LotteryTicket": icon_lottery_ticket,
    "Speed": icon_speed,
    "Jump": icon_jump,
    "Energy": icon_energy,
    "Setting": icon_gear,
    "Bag": icon_bag,
    "NewbieGift": icon_gift,
    "Lottery": icon_wheel,
    "World": icon_world,
    "DailyCheck": icon_calendar,
    "Store": icon_store,
    "PlayerAvatar": icon_player,
    "Close": icon_close,
    "Tuning": icon_tuning,
}


# --- lucky spin and advertisement art ---------------------------------------------------------

WHEEL = 512


def wheel_art():
    """The wheel, drawn in one pass: six sectors (sector 0 at the top, then clockwise; the prize
    pictures are separate images placed by the scene), a gold rim with bulbs, a hub."""
    c = Canvas(WHEEL, WHEEL)
    cx = cy = WHEEL / 2
    sector_colours = [(CORAL, CORAL_DARK), (GOLD, GOLD_DARK), (VIOLET, VIOLET_DARK),
                      (TEAL, TEAL_DARK), (SKY, SKY_DARK), (GREEN, GREEN_DARK)]
    r_face, r_rim = 226.0, 252.0
    for y in range(WHEEL):
        for x in range(WHEEL):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            r = math.hypot(px, py)
            if r > r_rim + 1:
                continue
            # clockwise angle from the top, in degrees
            a = (math.degrees(math.atan2(px, -py)) + 30.0) % 360.0
            k = int(a // 60) % 6
            light, dark = sector_colours[k]
            colour = mix(light, dark, min(max((r - 60) / 180.0, 0.0), 1.0) * 0.55)
            edge = min(a % 60.0, 60.0 - a % 60.0) * math.pi / 180.0 * r  # px to the nearest divider
            if edge < 3.0:
                colour = mix(colour, CREAM, 0.9 * (1 - edge / 3.0))
            if r > r_face:
                colour = mix(GOLD_LIGHT, GOLD_DARK, min(max((r - r_face) / (r_rim - r_face), 0.0), 1.0))
            if r > r_rim - 4:
                colour = INK
            cov = min(max(r_rim + 0.5 - r, 0.0), 1.0)
            c._over(x, y, colour, cov)
    for i in range(18):
        a = math.radians(i * 20.0)
        bx, by = cx + 239 * math.sin(a), cy - 239 * math.cos(a)
        c.fill(Circle(bx, by, 6.5), CREAM if i % 2 == 0 else GOLD_LIGHT, GOLD_DARK, 1.5)
    c.fill(Circle(cx, cy, 46), vgrad(GOLD_LIGHT, GOLD_DARK, cy - 46, cy + 46), INK, 4)
    c.fill(star(cx, cy, 30, 13), vgrad(CREAM, GOLD_LIGHT, cy - 30, cy + 30), GOLD_DARK, 2)
    return c


def pointer_art():
    c = Canvas(96, 128)
    arrow = Polygon([(48, 124), (14, 40), (82, 40)], 3)
    c.fill(Union(arrow, Circle(48, 40, 34)), vgrad(CORAL, CORAL_DARK, 6, 124), INK, 4)
    c.fill(Circle(48, 40, 14), CREAM, INK, 3)
    return c


def sunburst_art():
    """Soft rays behind a won prize (tinted by the scene)."""
    n = 256
    c = Canvas(n, n)
    for y in range(n):
        for x in range(n):
            px, py = x + 0.5 - n / 2, y + 0.5 - n / 2
            r = math.hypot(px, py) / (n / 2)
            if r >= 1:
                continue
            a = math.atan2(py, px)
            ray = 0.5 + 0.5 * math.cos(a * 12)
            alpha = (0.25 + 0.55 * ray) * (1 - r) ** 1.4
            c._over(x, y, WHITE, alpha)
    return c


def skull_badge_art():
    """The death panel's badge: a dizzy character face in a ring."""
    c = Canvas(S, S)
    c.fill(Circle(64, 64, 58), vgrad(CORAL, CORAL_DARK, 6, 122), INK, 4)
    c.fill(Circle(64, 60, 38), SKIN, INK, 3.5)
    for ex in (50, 78):
        c.fill(Segment(ex - 7, 50, ex + 7, 62, 2.6), INK)
        c.fill(Segment(ex - 7, 62, ex + 7, 50, 2.6), INK)
    c.fill(Within(Circle(64, 84, 10), Box(64, 90, 12, 6)), INK)
    for i in range(3):
        a = math.radians(-150 + i * 60)
        c.fill(star(64 + 46 * math.cos(a), 24 + 14 * math.sin(a), 9, 4), GOLD, INK, 1.5)
    return c


def ad_art():
    """The stand-in advertisement's picture: an invented game's poster, plainly an advertisement."""
    w, h = 640, 360
    c = Canvas(w, h)
    c.fill(Box(w / 2, h / 2, w / 2, h / 2, 28), vgrad(hexc("5b2bd6"), hexc("ff5d8f"), 0, h))
    for i in range(7):
        c.fill(Circle(60 + i * 90, 300 - (i % 3) * 30, 38 + (i % 2) * 14), (1, 1, 1, 0.08))
    c.fill(Box(w / 2, 300, 300, 28, 14), (0, 0, 0, 0.18))
    c.fill(star(82, 78, 52, 22), vgrad(GOLD_LIGHT, GOLD, 26, 130), GOLD_DARK, 3)
    c.fill(Circle(562, 76, 48), vgrad(GOLD_LIGHT, ORANGE, 28, 124), ORANGE_DARK, 3)
    c.fill(Box(562, 76, 28, 8, 4), CREAM)
    c.fill(Box(562, 76, 8, 28, 4), CREAM)
    return c


SPIN_ART = {
    "Wheel": wheel_art,
    "Pointer": pointer_art,
    "Sunburst": sunburst_art,
}

# --- main -------------------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    common = os.path.join(assets, "Resources", "UI", "Common")
    icons = os.path.join(assets, "Resources", "UI", "Icons")
    os.makedirs(common, exist_ok=True)
    os.makedirs(icons, exist_ok=True)
    shapes = panel_shapes()
    for name, canvas in shapes.items():
        canvas.save(os.path.join(common, name + ".png"))
    for name, draw in ICONS.items():
        canvas = Canvas(S, S)
        draw(canvas)
        canvas.save(os.path.join(icons, name + ".png"))
    spin = os.path.join(assets, "Resources", "UI", "LuckySpin")
    os.makedirs(spin, exist_ok=True)
    for name, draw in SPIN_ART.items():
        draw().save(os.path.join(spin, name + ".png"))
    ads = os.path.join(assets, "Resources", "UI", "Ads")
    os.makedirs(ads, exist_ok=True)
    ad_art().save(os.path.join(ads, "AdPoster.png"))
    skull_badge_art().save(os.path.join(icons, "DieBadge.png"))
    print("wrote %d panel shapes, %d icons and the spin and advertisement art" % (len(shapes), len(ICONS) + 1))


if __name__ == "__main__":
    main()
