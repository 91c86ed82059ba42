#!/usr/bin/env python3
"""Draws the bag and store icons of the game as 128 x 128 RGBA PNG files (standard library only).

    python3 tools/icongen/icongen.py [assets folder]      # default: assets/ of this checkout

One icon per row of the pet, skin, wing, egg and prop tables, named as the tables name them
(pet, egg, prop and wing rows by `iconName`, skin rows by `prefabName`), written to
Resources/UI/BagItem/{Pets,Characters,Wings,Eggs,Props}/. The drawing is deterministic: the
same tables give the same bytes.

Sections: PNG writer - colours - shapes (signed distances) - canvas - icon frame - pets -
characters - wings - eggs - props - main.
"""

import json
import math
import os
import struct
import sys
import zlib

SIZE = 128

# --- PNG writer -------------------------------------------------------------------------------


def write_png(path, width, height, rgba_rows):
    """rgba_rows: list of bytes objects, top row first, 4 bytes per pixel."""

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


# --- colours ----------------------------------------------------------------------------------


def hexc(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighter(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], alpha)


WHITE = (1, 1, 1, 1)
BLACK = hexc("1d1a26")
INK = hexc("2b2235")


def vgrad(c0, c1, y0, y1):
    span = max(y1 - y0, 1e-6)
    return lambda x, y: mix(c0, c1, min(max((y - y0) / span, 0.0), 1.0))


def rgrad(c0, c1, cx, cy, r):
    return lambda x, y: mix(c0, c1, min(math.hypot(x - cx, y - cy) / r, 1.0))


# --- shapes (signed distance in pixels, negative inside) ---------------------------------------


class Shape:
    bbox = (0, 0, SIZE, SIZE)

    def sdf(self, x, y):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry, angle=0.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.cos, self.sin = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        m = max(rx, ry) + 1
        self.bbox = (cx - m, cy - m, cx + m, cy + m)

    def sdf(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        px, py = dx * self.cos + dy * self.sin, -dx * self.sin + dy * self.cos
        k0 = math.hypot(px / self.rx, py / self.ry)
        k1 = math.hypot(px / (self.rx * self.rx), py / (self.ry * self.ry))
        if k1 < 1e-9:
            return -min(self.rx, self.ry)
        return k0 * (k0 - 1.0) / k1


class Egg(Shape):
    """An ellipse with a taller top half: the classic egg outline."""

    def __init__(self, cx, cy, rx, ry_top, ry_bottom):
        self.top = Ellipse(cx, cy, rx, ry_top)
        self.bottom = Ellipse(cx, cy, rx, ry_bottom)
        self.cy = cy
        self.bbox = (cx - rx - 1, cy - ry_top - 1, cx + rx + 1, cy + ry_bottom + 1)

    def sdf(self, x, y):
        return self.top.sdf(x, y) if y < self.cy else self.bottom.sdf(x, y)


class RoundRect(Shape):
    def __init__(self, cx, cy, hw, hh, radius):
        self.cx, self.cy, self.hw, self.hh, self.radius = cx, cy, hw, hh, radius
        self.bbox = (cx - hw - 1, cy - hh - 1, cx + hw + 1, cy + hh + 1)

    def sdf(self, x, y):
        qx = abs(x - self.cx) - self.hw + self.radius
        qy = abs(y - self.cy) - self.hh + self.radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - self.radius


class Polygon(Shape):
    def __init__(self, points):
        self.points = points
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.bbox = (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)

    def sdf(self, x, y):
        pts = self.points
        d = float("inf")
        sign = 1.0
        j = len(pts) - 1
        for i in range(len(pts)):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0), 1.0)
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)


class Capsule(Shape):
    """A thick line segment with round ends."""

    def __init__(self, ax, ay, bx, by, r):
        self.a, self.b, self.r = (ax, ay), (bx, by), r
        self.bbox = (min(ax, bx) - r - 1, min(ay, by) - r - 1, max(ax, bx) + r + 1, max(ay, by) + r + 1)

    def sdf(self, x, y):
        (ax, ay), (bx, by) = self.a, self.b
        px, py, ex, ey = x - ax, y - ay, bx - ax, by - ay
        t = min(max((px * ex + py * ey) / max(ex * ex + ey * ey, 1e-9), 0.0), 1.0)
        return math.hypot(px - ex * t, py - ey * t) - self.r


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes
        self.bbox = (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
                     max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes))

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)


class Subtract(Shape):
    def __init__(self, shape, cut):
        self.shape, self.cut, self.bbox = shape, cut, shape.bbox

    def sdf(self, x, y):
        return max(self.shape.sdf(x, y), -self.cut.sdf(x, y))


class Intersect(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                     min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), self.b.sdf(x, y))


class Offset(Shape):
    """Grows (positive) or shrinks the shape: outlines are an offset shape painted underneath."""

    def __init__(self, shape, amount):
        self.shape, self.amount = shape, amount
        b = shape.bbox
        self.bbox = (b[0] - amount, b[1] - amount, b[2] + amount, b[3] + amount)

    def sdf(self, x, y):
        return self.shape.sdf(x, y) - self.amount


class Ring(Shape):
    def __init__(self, shape, width):
        self.shape, self.width = shape, width
        b = shape.bbox
        self.bbox = (b[0] - width, b[1] - width, b[2] + width, b[3] + width)

    def sdf(self, x, y):
        return abs(self.shape.sdf(x, y)) - self.width


class Move(Shape):
    def __init__(self, shape, dx, dy):
        self.shape, self.dx, self.dy = shape, dx, dy
        b = shape.bbox
        self.bbox = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)

    def sdf(self, x, y):
        return self.shape.sdf(x - self.dx, y - self.dy)


class Mirror(Shape):
    """The shape reflected about the icon's vertical centre line."""

    def __init__(self, shape):
        self.shape = shape
        b = shape.bbox
        self.bbox = (SIZE - b[2], b[1], SIZE - b[0], b[3])

    def sdf(self, x, y):
        return self.shape.sdf(SIZE - x, y)


def both_sides(shape):
    return Union(shape, Mirror(shape))


def star(cx, cy, outer, inner, points=5, angle=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(angle + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Polygon(pts)


def heart(cx, cy, s):
    lobes = Union(Circle(cx - s * 0.5, cy - s * 0.15, s * 0.55), Circle(cx + s * 0.5, cy - s * 0.15, s * 0.55))
    tip = Polygon([(cx - s * 1.02, cy + s * 0.05), (cx + s * 1.02, cy + s * 0.05), (cx, cy + s * 1.15)])
    return Union(lobes, tip)


def bolt(cx, cy, s):
    pts = [(0.15, -1.0), (-0.55, 0.1), (-0.05, 0.1), (-0.25, 1.0), (0.55, -0.2), (0.05, -0.2), (0.35, -1.0)]
    return Polygon([(cx + x * s, cy + y * s) for x, y in pts])


def polyline(points, r):
    return Union(*[Capsule(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], r)
                   for i in range(len(points) - 1)])


# --- canvas -----------------------------------------------------------------------------------


class Canvas:
    """Premultiplied RGBA floats; shapes are painted with analytic anti-aliasing."""

    def __init__(self):
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]

    def paint(self, shape, fill, opacity=1.0, clip=None):
        x0, y0, x1, y1 = shape.bbox
        x0, y0 = max(int(math.floor(x0)), 0), max(int(math.floor(y0)), 0)
        x1, y1 = min(int(math.ceil(x1)), SIZE), min(int(math.ceil(y1)), SIZE)
        solid = None if callable(fill) else fill
        for y in range(y0, y1):
            cy = y + 0.5
            row = y * SIZE
            for x in range(x0, x1):
                cx = x + 0.5
                d = shape.sdf(cx, cy)
                if clip is not None:
                    d = max(d, clip.sdf(cx, cy))
                cover = 0.5 - d
                if cover <= 0.0:
                    continue
                if cover > 1.0:
                    cover = 1.0
                r, g, b, a = solid if solid else fill(cx, cy)
                a *= cover * opacity
                p = self.px[row + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def outlined(self, shape, fill, line=INK, width=2.5, clip=None):
        self.paint(Offset(shape, width), line, clip=clip)
        self.paint(shape, fill, clip=clip)

    def shadowed(self, shape, fill, line=INK, width=2.5, drop=3.0):
        self.paint(Move(Offset(shape, width), 0, drop), (0, 0, 0, 0.22))
        self.outlined(shape, fill, line, width)

    def rows(self):
        out = []
        for y in range(SIZE):
            row = bytearray()
            for x in range(SIZE):
                r, g, b, a = self.px[y * SIZE + x]
                if a <= 0.0:
                    row += b"\x00\x00\x00\x00"
                    continue
                row += bytes((min(int(r / a * 255 + 0.5), 255), min(int(g / a * 255 + 0.5), 255),
                              min(int(b / a * 255 + 0.5), 255), min(int(a * 255 + 0.5), 255)))
            out.append(bytes(row))
        return out


# --- icon frame -------------------------------------------------------------------------------

RARITY = {  # background top, bottom, rim
    "神话": ("ffe27a", "f0a020", "fff4c2"),
    "传说": ("ff8a7a", "d93a3a", "ffd0c8"),
    "史诗": ("c59bff", "7446d6", "eadbff"),
    "稀有": ("9ce08a", "3f9e4a", "dcf5d2"),
    "普通": ("cfe3f2", "7f9db8", "eef6fc"),
}


def rarity_name(r):
    """The rarity label of a petRarity value, as the game names it."""
    if r <= 0.1:
        return "神话"
    if r <= 0.2:
        return "传说"
    if r <= 0.4:
        return "史诗"
    if r <= 0.6:
        return "稀有"
    return "普通"


def frame(c, top, bottom, rim):
    plate = RoundRect(64, 64, 61, 61, 22)
    c.paint(plate, vgrad(hexc(top), hexc(bottom), 4, 124))
    c.paint(Ring(RoundRect(64, 64, 57.5, 57.5, 19), 1.6), with_alpha(hexc(rim), 0.85))
    c.paint(Ellipse(64, 26, 50, 20), (1, 1, 1, 0.16), clip=plate)
    c.paint(Ellipse(64, 112, 40, 8), (0, 0, 0, 0.12))
    return plate


def sparkle(c, x, y, s, colour=(1, 1, 1, 0.9)):
    c.paint(star(x, y, s, s * 0.28, 4, -90), colour)


def eyes(c, lx, rx, y, r=5.5, iris=INK, shine=True):
    for x in (lx, rx):
        c.paint(Circle(x, y, r), iris)
        if shine:
            c.paint(Circle(x + r * 0.35, y - r * 0.38, r * 0.36), WHITE)


def cheeks(c, lx, rx, y, colour=hexc("ff8fa3", 0.55)):
    c.paint(Ellipse(lx, y, 6, 3.6), colour)
    c.paint(Ellipse(rx, y, 6, 3.6), colour)


def smile(c, x, y, w, colour=INK, width=1.6):
    arc = Subtract(Circle(x, y - w * 0.6, w), Circle(x, y - w * 0.6 - 2.5, w))
    c.paint(Intersect(arc, RoundRect(x, y + w * 0.3, w * 1.2, w * 0.6, 0)), colour)


# --- pets -------------------------------------------------------------------------------------


def pet_face(c, body, belly=None, eye_y=68, cheek=True):
    head = Circle(64, 70, 33)
    c.shadowed(head, vgrad(lighter(body, 0.25), darker(body, 0.12), 37, 103))
    if belly:
        c.paint(Ellipse(64, 84, 20, 14), belly)
    eyes(c, 52, 76, eye_y)
    if cheek:
        cheeks(c, 45, 83, eye_y + 10)
    return head


def pet_rabbit(c):
    body = hexc("f6f2ea")
    for side in (-1, 1):
        ear = Ellipse(64 + side * 14, 32, 8.5, 24, side * 12)
        c.outlined(ear, body)
        c.paint(Ellipse(64 + side * 14, 34, 4.2, 17, side * 12), hexc("ffb3c4"))
    pet_face(c, body, hexc("ffffff"))
    c.paint(Ellipse(64, 80, 4, 3), hexc("ff8fa3"))
    smile(c, 64, 88, 5)
    for x, h in ((22, 16), (30, 22), (38, 14), (90, 15), (98, 22), (106, 16)):
        c.outlined(Polygon([(x - 5, 116), (x + 5, 116), (x, 116 - h)]), hexc("6cc24a"), width=1.5)


def pet_fish(c):
    body = hexc("5fb8ff")
    for side in (-1, 1):
        c.outlined(Polygon([(64 + side * 28, 70), (64 + side * 50, 52), (64 + side * 46, 90)]), hexc("ffb14a"))
    c.outlined(Polygon([(52, 40), (64, 22), (78, 40)]), hexc("ffb14a"))
    pet_face(c, body, hexc("d9f1ff"))
    c.paint(Ellipse(64, 86, 6, 5), INK)
    c.paint(Ellipse(64, 87.5, 3.5, 2.5), hexc("ff7d95"))
    for x, y, r in ((24, 30, 6), (18, 48, 4), (104, 30, 5), (110, 46, 3.5)):
        c.paint(Ring(Circle(x, y, r), 1.2), (1, 1, 1, 0.9))
        c.paint(Circle(x + r * 0.35, y - r * 0.35, r * 0.25), (1, 1, 1, 0.9))


def pet_crab(c):
    body = hexc("ff6a3d")
    for side in (-1, 1):
        claw = Subtract(Circle(64 + side * 44, 44, 14), Polygon([(64 + side * 44, 44), (64 + side * 64, 30),
                                                                  (64 + side * 64, 50)]))
        c.outlined(Capsule(64 + side * 26, 74, 64 + side * 42, 52, 5), body)
        c.outlined(claw, lighter(body, 0.1))
        c.outlined(Capsule(64 + side * 11, 46, 64 + side * 14, 32, 3), body, width=2)
        c.outlined(Circle(64 + side * 14, 30, 7), WHITE, width=2)
        c.paint(Circle(64 + side * 14, 30, 3.6), INK)
    head = Ellipse(64, 76, 36, 27)
    c.shadowed(head, vgrad(lighter(body, 0.25), darker(body, 0.1), 50, 103))
    cheeks(c, 44, 84, 80)
    smile(c, 64, 84, 7)


def pet_deer(c):
    body = hexc("c98a52")
    antler = hexc("7a4d2a")
    for side in (-1, 1):
        c.outlined(polyline([(64 + side * 14, 42), (64 + side * 22, 22), (64 + side * 30, 12)], 3.2), antler, width=1.8)
        c.outlined(polyline([(64 + side * 20, 28), (64 + side * 34, 26)], 3), antler, width=1.8)
        c.outlined(Ellipse(64 + side * 33, 50, 12, 6, side * 25), body)
    pet_face(c, body)
    c.paint(Ellipse(64, 86, 14, 10), hexc("f3dcc0"))
    c.paint(Ellipse(64, 81, 5, 3.5), INK)
    for x, y in ((46, 48), (80, 46), (58, 42), (72, 54)):
        c.paint(Circle(x, y, 2.6), hexc("f3dcc0"))


def pet_turtle(c):
    shell = hexc("8f7a4c")
    c.shadowed(Ellipse(64, 56, 44, 30), vgrad(lighter(shell, 0.2), darker(shell, 0.2), 26, 86))
    for x, y in ((64, 46), (44, 54), (84, 54), (54, 36), (74, 36)):
        c.paint(Polygon([(x + 8 * math.cos(math.radians(a)), y + 8 * math.sin(math.radians(a)))
                         for a in range(0, 360, 60)]), lighter(shell, 0.35))
    head = Circle(64, 84, 25)
    c.outlined(head, vgrad(hexc("a5d86a"), hexc("6ca63c"), 59, 109))
    eyes(c, 55, 73, 82, 4.6)
    cheeks(c, 48, 80, 92)
    smile(c, 64, 96, 5)


def pet_fox(c):
    body = hexc("ff8a35")
    for side in (-1, 1):
        ear = Polygon([(64 + side * 8, 44), (64 + side * 34, 14), (64 + side * 34, 54)])
        c.outlined(ear, body)
        c.paint(Polygon([(64 + side * 16, 44), (64 + side * 31, 24), (64 + side * 31, 48)]), hexc("3b2a2a"))
    pet_face(c, body)
    c.paint(Union(Circle(52, 86, 13), Circle(76, 86, 13)), hexc("fff6ea"))
    c.paint(Ellipse(64, 80, 5, 3.5), INK)
    smile(c, 64, 90, 4)


def pet_penguin(c):
    body = hexc("2d4a6b")
    c.shadowed(Circle(64, 70, 33), vgrad(hexc("40658f"), hexc("1f344d"), 37, 103))
    c.paint(Union(Circle(53, 72, 15), Circle(75, 72, 15), Ellipse(64, 88, 22, 14)), hexc("f4fbff"))
    eyes(c, 54, 74, 70, 4.8)
    c.outlined(Polygon([(56, 80), (72, 80), (64, 90)]), hexc("ffab2e"), width=1.6)
    cheeks(c, 46, 82, 82)
    for x, y, s in ((24, 30, 8), (104, 34, 6), (108, 96, 5)):
        c.paint(Union(Capsule(x - s, y, x + s, y, 1.2), Capsule(x, y - s, x, y + s, 1.2),
                      Capsule(x - s * 0.7, y - s * 0.7, x + s * 0.7, y + s * 0.7, 1.2),
                      Capsule(x - s * 0.7, y + s * 0.7, x + s * 0.7, y - s * 0.7, 1.2)), hexc("e8fbff"))
    _ = body


def pet_lizard(c):
    body = hexc("e4572e")
    spikes = [Polygon([(x - 7, 44 - abs(x - 64) * 0.3), (x + 7, 44 - abs(x - 64) * 0.3), (x, 24 - abs(x - 64) * 0.25)])
              for x in (46, 64, 82)]
    for s in spikes:
        c.outlined(s, hexc("ffc23d"))
    pet_face(c, body, cheek=False)
    for x, y, r in ((42, 56, 3.5), (86, 58, 3), (58, 92, 3), (76, 90, 2.5), (44, 84, 2.5)):
        c.paint(Circle(x, y, r), hexc("ffd23f"))
    c.paint(Ellipse(64, 82, 12, 3), darker(body, 0.45))
    for x in (36, 60, 92):
        c.paint(Ellipse(x, 114, 5, 2.2), (1, 0.75, 0.3, 0.7))


def pet_eagle(c):
    for side in (-1, 1):
        c.outlined(Ellipse(64 + side * 40, 82, 12, 26, side * 30), hexc("6e4527"))
    c.shadowed(Circle(64, 70, 33), vgrad(hexc("ffffff"), hexc("dcdcdc"), 37, 103))
    c.outlined(Polygon([(54, 78), (74, 78), (70, 92), (64, 98)]), hexc("ffc21a"), width=1.8)
    for side in (-1, 1):
        c.paint(Polygon([(64 + side * 4, 58), (64 + side * 24, 56), (64 + side * 22, 62)]), INK)
    eyes(c, 52, 76, 68, 4.8, iris=hexc("5a3a1a"))
    c.outlined(bolt(104, 30, 14), hexc("ffe14d"), width=1.8)


def pet_whale(c):
    body = hexc("3f74d8")
    c.outlined(Polygon([(96, 76), (118, 58), (120, 92)]), body)
    c.shadowed(Ellipse(60, 74, 42, 30), vgrad(lighter(body, 0.25), darker(body, 0.15), 44, 104))
    c.paint(Intersect(Ellipse(60, 74, 42, 30), RoundRect(60, 96, 44, 10, 0)), hexc("cfe6ff"))
    eyes(c, 44, 66, 70, 4.8)
    cheeks(c, 38, 74, 80)
    smile(c, 55, 84, 6)
    for dx in (-8, 0, 8):
        c.paint(Capsule(60, 42, 60 + dx * 1.4, 22, 2.6), hexc("bfe6ff"))
        c.paint(Circle(60 + dx * 1.6, 20, 4), hexc("bfe6ff"))


def pet_cat(c):
    body = hexc("5b4a9e")
    for side in (-1, 1):
        c.outlined(Polygon([(64 + side * 10, 44), (64 + side * 30, 20), (64 + side * 34, 56)]), body)
        c.paint(Polygon([(64 + side * 16, 44), (64 + side * 28, 28), (64 + side * 30, 50)]), hexc("ff9fd0"))
    pet_face(c, body, cheek=False)
    eyes(c, 52, 76, 68, 6, iris=hexc("ffd23f"))
    c.paint(Ellipse(52, 68, 1.6, 5), INK)
    c.paint(Ellipse(76, 68, 1.6, 5), INK)
    c.paint(Polygon([(60, 78), (68, 78), (64, 82)]), hexc("ff9fd0"))
    for side in (-1, 1):
        for dy in (-2, 3):
            c.paint(Capsule(64 + side * 14, 82 + dy, 64 + side * 30, 80 + dy * 2, 0.8), (1, 1, 1, 0.85))
    for x, y, s in ((46, 50, 4), (82, 92, 3.5), (100, 26, 6), (24, 96, 5)):
        c.paint(star(x, y, s, s * 0.45), hexc("ffe97a"))


def pet_dragon(c):
    body = hexc("2fb27a")
    for side in (-1, 1):
        c.outlined(Polygon([(64 + side * 10, 44), (64 + side * 22, 10), (64 + side * 24, 46)]), hexc("ffd34d"))
        c.outlined(Polygon([(64 + side * 28, 58), (64 + side * 50, 40), (64 + side * 40, 68)]), hexc("e94b4b"))
    pet_face(c, body, hexc("c8f5d8"), cheek=False)
    eyes(c, 52, 76, 68, 6, iris=hexc("ff4d4d"))
    c.paint(Ellipse(52, 68, 1.8, 4.6), INK)
    c.paint(Ellipse(76, 68, 1.8, 4.6), INK)
    for side in (-1, 1):
        c.paint(polyline([(64 + side * 8, 84), (64 + side * 30, 90), (64 + side * 44, 102)], 1.5), hexc("ffd34d"))
        c.paint(Circle(64 + side * 6, 80, 2), darker(body, 0.5))
    sparkle(c, 24, 26, 8)
    sparkle(c, 106, 104, 6)


PET_DRAWERS = [pet_rabbit, pet_fish, pet_crab, pet_deer, pet_turtle, pet_fox, pet_penguin, pet_lizard, pet_eagle,
               pet_whale, pet_cat, pet_dragon]


# --- characters -------------------------------------------------------------------------------

SKIN = hexc("ffd9b8")


def bust(c, shirt, skin=SKIN, hair=None, hair_style="short"):
    c.shadowed(RoundRect(64, 122, 40, 30, 22), vgrad(lighter(shirt, 0.2), darker(shirt, 0.2), 92, 128))
    c.paint(RoundRect(64, 90, 9, 8, 3), darker(skin, 0.08))
    head = Circle(64, 60, 28)
    c.shadowed(head, skin)
    if hair:
        cap = Subtract(Circle(64, 56, 30.5), RoundRect(64, 78, 40, 20, 0))
        if hair_style == "spiky":
            cap = Union(cap, Polygon([(38, 48), (40, 26), (50, 38), (56, 18), (64, 34), (74, 16), (80, 36),
                                      (90, 24), (90, 48)]))
        elif hair_style == "long":
            cap = Union(cap, RoundRect(38, 74, 8, 26, 7), RoundRect(90, 74, 8, 26, 7))
        c.outlined(Subtract(cap, Ellipse(64, 64, 23, 14)), hair)
    eyes(c, 54, 74, 62, 3.6)
    cheeks(c, 47, 81, 70)
    smile(c, 64, 74, 5.5)
    return head


def char_runner(c):
    bust(c, hexc("3fa2ff"), hair=hexc("5b3a22"))
    c.outlined(RoundRect(64, 44, 29, 4.5, 3), hexc("ff4d4d"), width=1.8)
    c.paint(Capsule(40, 116, 88, 104, 3), (1, 1, 1, 0.8))


def char_sunny(c):
    bust(c, hexc("ff9b2e"), hair=hexc("6b3f1f"))
    c.outlined(Union(Subtract(Circle(64, 44, 28), RoundRect(64, 60, 34, 14, 0)), Ellipse(84, 44, 22, 5)), hexc("ffd23a"))
    c.paint(Circle(64, 118, 7), hexc("fff06a"))
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.paint(Capsule(64 + 9 * math.cos(r), 118 + 9 * math.sin(r), 64 + 13 * math.cos(r), 118 + 13 * math.sin(r), 1.4),
                hexc("fff06a"))


def char_clever(c):
    bust(c, hexc("8fd14f"), hair=hexc("2f6b2a"), hair_style="spiky")
    c.paint(Capsule(46, 54, 50, 52, 1.4), INK)
    c.paint(Capsule(78, 52, 82, 54, 1.4), INK)


def char_basketball(c):
    bust(c, hexc("e9453b"), skin=hexc("c98a5e"), hair=hexc("1f1a1a"))
    c.paint(RoundRect(64, 112, 10, 10, 3), WHITE)
    c.paint(RoundRect(64, 112, 5, 7, 1), hexc("e9453b"))
    c.outlined(RoundRect(64, 44, 28, 4, 3), WHITE, width=1.6)
    ball = Circle(100, 100, 15)
    c.outlined(ball, hexc("ff8a1f"))
    c.paint(Intersect(Union(Capsule(85, 100, 115, 100, 1.1), Capsule(100, 85, 100, 115, 1.1),
                            Ring(Circle(86, 100, 10), 1.1), Ring(Circle(114, 100, 10), 1.1)), ball), INK)


def char_ranger(c):
    hood = hexc("3c8a3e")
    c.shadowed(Union(Circle(64, 58, 36), Polygon([(64, 6), (44, 34), (84, 34)])), vgrad(lighter(hood, 0.2), hood, 10, 90))
    bust(c, hexc("8a5a2b"))
    c.outlined(Subtract(Union(Circle(64, 58, 34), Polygon([(64, 8), (46, 34), (82, 34)])), Circle(64, 64, 26)), hood)
    c.outlined(Ellipse(96, 108, 5, 12, 30), hexc("ffdf6b"), width=1.6)


def char_pirate(c):
    bust(c, hexc("b3262e"), hair=hexc("3a2414"))
    hat = Union(Ellipse(64, 36, 40, 10), Subtract(Circle(64, 36, 24), RoundRect(64, 52, 30, 14, 0)))
    c.outlined(hat, hexc("26222b"))
    c.paint(Circle(64, 26, 5), WHITE)
    c.paint(Union(Circle(62, 25, 1.4), Circle(66, 25, 1.4)), INK)
    c.paint(Ellipse(74, 62, 7, 6), INK)
    c.paint(Capsule(50, 50, 90, 62, 1.2), INK)
    c.paint(RoundRect(64, 108, 3, 14, 1), hexc("ffd34d"))


def char_astronaut(c):
    bust(c, hexc("eef2f7"), hair=hexc("4a3220"))
    c.paint(Ring(Circle(64, 60, 34), 4), hexc("dfe6ef"))
    c.paint(Ring(Circle(64, 60, 34), 1.5), hexc("9aa8b8"))
    c.paint(Circle(64, 60, 31), (0.55, 0.8, 1.0, 0.28))
    c.paint(Ellipse(50, 46, 8, 4, -30), (1, 1, 1, 0.7))
    c.paint(RoundRect(64, 112, 12, 6, 2), hexc("3f74d8"))
    c.paint(Circle(58, 112, 2), hexc("ff4d4d"))
    c.paint(Circle(70, 112, 2), hexc("7be07b"))


def char_martial(c):
    bust(c, hexc("f7f3ea"), hair=hexc("1f1a1a"))
    c.outlined(Circle(64, 28, 8), hexc("1f1a1a"), width=1.8)
    c.outlined(RoundRect(64, 44, 29, 4, 3), hexc("e23b3b"), width=1.6)
    c.paint(Union(Capsule(92, 44, 108, 52, 2.5), Capsule(92, 44, 106, 38, 2.5)), hexc("e23b3b"))
    c.paint(RoundRect(64, 116, 40, 3.5, 1), INK)
    c.paint(Polygon([(52, 96), (64, 110), (76, 96)]), hexc("e6ded0"))


def char_ninja(c):
    suit = hexc("2a2438")
    bust(c, suit)
    c.outlined(Subtract(Circle(64, 60, 30), RoundRect(64, 60, 24, 6, 5)), suit)
    c.paint(RoundRect(64, 43, 31, 3.5, 2), hexc("8a4dd8"))
    c.paint(Union(Capsule(94, 43, 110, 36, 2), Capsule(94, 43, 108, 50, 2)), hexc("8a4dd8"))
    eyes(c, 54, 74, 60, 3.4)
    c.outlined(star(100, 104, 10, 4, 4, -45), hexc("b8c0cc"), width=1.5)


def char_princess(c):
    bust(c, hexc("8fd3ff"), hair=hexc("d8f3ff"), hair_style="long")
    c.outlined(Polygon([(46, 36), (52, 24), (58, 32), (64, 18), (70, 32), (76, 24), (82, 36)]), hexc("c8ecff"), width=1.6)
    c.paint(Circle(64, 27, 3), hexc("5fb8ff"))
    for x, y, s in ((22, 26, 7), (108, 30, 6), (104, 108, 5)):
        c.paint(Union(Capsule(x - s, y, x + s, y, 1.1), Capsule(x, y - s, x, y + s, 1.1),
                      Capsule(x - s * 0.7, y - s * 0.7, x + s * 0.7, y + s * 0.7, 1.1),
                      Capsule(x - s * 0.7, y + s * 0.7, x + s * 0.7, y - s * 0.7, 1.1)), WHITE)


def char_fire_knight(c):
    bust(c, hexc("9aa3ad"))
    helm = hexc("d8342c")
    c.outlined(Polygon([(60, 30), (54, 8), (66, 18), (72, 2), (76, 22), (86, 12), (80, 32)]), hexc("ffa21f"))
    c.outlined(Subtract(Circle(64, 58, 31), RoundRect(64, 62, 22, 5, 3)), vgrad(lighter(helm, 0.2), darker(helm, 0.2), 28, 90))
    eyes(c, 55, 73, 62, 3)
    c.paint(RoundRect(64, 112, 14, 10, 4), helm)
    c.paint(Polygon([(64, 104), (58, 114), (64, 120), (70, 114)]), hexc("ffd34d"))


def char_mech(c):
    bust(c, hexc("6c7a89"))
    c.outlined(RoundRect(64, 58, 30, 28, 10), vgrad(hexc("c4ccd6"), hexc("7b8794"), 30, 86))
    c.paint(RoundRect(64, 58, 22, 7, 4), hexc("15202b"))
    c.paint(RoundRect(55, 58, 5, 3, 2), hexc("4df3ff"))
    c.paint(RoundRect(73, 58, 5, 3, 2), hexc("4df3ff"))
    c.outlined(Capsule(64, 30, 64, 14, 2), hexc("9aa3ad"), width=1.6)
    c.paint(Circle(64, 12, 4.5), hexc("ff4d4d"))
    for y in (74, 79):
        c.paint(Capsule(52, y, 76, y, 1), hexc("4a5561"))
    c.paint(Circle(64, 112, 6), hexc("4df3ff"))


def char_koi(c):
    bust(c, hexc("e8343b"), hair=hexc("2a1d17"))
    hood = Union(Subtract(Circle(64, 46, 31), RoundRect(64, 66, 36, 16, 0)), Polygon([(84, 34), (108, 18), (104, 48)]))
    c.outlined(hood, hexc("fff6ee"))
    c.paint(Intersect(Union(Circle(50, 30, 9), Circle(78, 38, 7), Polygon([(96, 26), (106, 20), (104, 40)])), hood),
            hexc("ff7a1f"))
    c.paint(Circle(44, 40, 3.5), INK)
    for x in (56, 72):
        c.paint(Subtract(Circle(x, 112, 7), Circle(x, 116, 7)), hexc("ffd34d"))


def char_wizard(c):
    bust(c, hexc("3d52c4"), hair=hexc("e8e8f0"))
    robe = hexc("6a3fc9")
    c.outlined(Union(Polygon([(40, 40), (72, 2), (90, 40)]), Ellipse(64, 40, 38, 7)), vgrad(lighter(robe, 0.2), robe, 2, 46))
    c.paint(star(66, 26, 6, 2.6), hexc("ffe14d"))
    c.paint(star(78, 36, 3.5, 1.5), hexc("ffe14d"))
    c.paint(Polygon([(52, 78), (76, 78), (64, 100)]), hexc("f2f2f7"))
    c.outlined(Capsule(104, 86, 110, 126, 2.5), hexc("8a5a2b"), width=1.6)
    c.paint(star(104, 82, 8, 3.4), hexc("ffe14d"))


def char_king(c):
    cape = hexc("c4222d")
    c.shadowed(RoundRect(64, 122, 46, 32, 22), cape)
    bust(c, hexc("7b2cbf"), hair=hexc("8a5a2b"))
    crown = Polygon([(40, 40), (38, 14), (50, 28), (64, 8), (78, 28), (90, 14), (88, 40)])
    c.outlined(crown, vgrad(hexc("fff07a"), hexc("f0a020"), 8, 40))
    for x, col in ((52, "ff4d4d"), (64, "4da6ff"), (76, "4dff88")):
        c.paint(Circle(x, 33, 3), hexc(col))
    c.paint(Union(Circle(52, 80, 7), Circle(64, 84, 8), Circle(76, 80, 7)), hexc("a87448"))
    smile(c, 64, 76, 4)
    c.paint(RoundRect(64, 102, 42, 3.5, 2), WHITE)


def char_unicorn(c):
    bust(c, hexc("fef6ff"), hair=None)
    hood = Subtract(Circle(64, 56, 32), Circle(64, 64, 24))
    c.outlined(hood, hexc("fdf7ff"))
    rainbow = ["ff5f6d", "ffb347", "ffe66d", "7be07b", "5fb8ff", "b07cff"]
    for i, col in enumerate(rainbow):
        c.paint(Intersect(Ring(Circle(64, 58, 33 + i * 0.0), 2.2), RoundRect(98 - i * 0, 60 + i * 7, 9, 3.5, 0)), hexc(col))
        c.paint(Capsule(96 - i * 3, 30 + i * 6, 104 - i * 1, 40 + i * 8, 2.6), hexc(col))
    c.outlined(Polygon([(56, 28), (72, 28), (64, -2)]), vgrad(hexc("fff8c2"), hexc("ffc94d"), 0, 28), width=1.8)
    for y in (8, 15, 22):
        c.paint(Capsule(60 + (y - 8) * 0.1, y + 2, 68 - (y - 8) * 0.1, y - 1, 0.9), hexc("e0a42a"))
    sparkle(c, 22, 28, 7)
    sparkle(c, 104, 108, 6)


CHARACTER_DRAWERS = [char_runner, char_sunny, char_clever, char_basketball, char_ranger, char_pirate, char_astronaut,
                     char_martial, char_ninja, char_princess, char_fire_knight, char_mech, char_koi, char_wizard,
                     char_king, char_unicorn]


# --- wings ------------------------------------------------------------------------------------


def feather_wing(c, colours, count=5, shoulder=(70, 66), spread=(-40, 70), length=(52, 30), width=9, line=INK,
                 tip=None):
    feathers = []
    for i in range(count):
        t = i / max(count - 1, 1)
        angle = spread[0] + (spread[1] - spread[0]) * t
        L = length[0] + (length[1] - length[0]) * t
        a = math.radians(angle)
        cx, cy = shoulder[0] + math.cos(a) * L * 0.55, shoulder[1] + math.sin(a) * L * 0.55
        feathers.append((Ellipse(cx, cy, L * 0.55, width, angle), i, cx, cy, angle, L))
    whole = both_sides(Union(*[f[0] for f in feathers]))
    c.paint(Move(Offset(whole, 2.5), 0, 3), (0, 0, 0, 0.22))
    for shape, i, cx, cy, angle, L in reversed(feathers):
        colour = colours[min(i, len(colours) - 1)]
        pair = both_sides(shape)
        c.outlined(pair, colour, line=line, width=2.2)
        a = math.radians(angle)
        vein = Capsule(shoulder[0] + math.cos(a) * 4, shoulder[1] + math.sin(a) * 4, cx + math.cos(a) * L * 0.4,
                       cy + math.sin(a) * L * 0.4, 0.8)
        c.paint(both_sides(vein), with_alpha(darker(colour, 0.3), 0.6))
        if tip:
            c.paint(both_sides(Circle(cx + math.cos(a) * L * 0.42, cy + math.sin(a) * L * 0.42, 3)), tip)
    c.outlined(Capsule(64, 50, 64, 84, 5), hexc("8a6a4a"), width=2)


def wing_feather(c):
    feather_wing(c, [hexc("ffffff"), hexc("f4f6f8"), hexc("e8ecf0"), hexc("dde3ea"), hexc("d0d8e2")], line=hexc("6b7a8c"))


def wing_butterfly(c):
    for side in (1,):
        upper = Ellipse(92, 48, 26, 20, -30)
        lower = Ellipse(86, 84, 17, 15, 20)
        c.paint(Move(Offset(both_sides(Union(upper, lower)), 2.5), 0, 3), (0, 0, 0, 0.22))
        c.outlined(both_sides(upper), vgrad(hexc("ff7ab6"), hexc("ffb347"), 28, 70))
        c.outlined(both_sides(lower), vgrad(hexc("ffb347"), hexc("ff5f6d"), 70, 100))
        for x, y, r in ((100, 44, 6), (86, 54, 4), (88, 86, 5)):
            c.paint(both_sides(Circle(x, y, r)), hexc("fff3a8"))
            c.paint(both_sides(Circle(x, y, r * 0.45)), hexc("5b2a86"))
        _ = side
    c.outlined(Capsule(64, 40, 64, 96, 4.5), hexc("3b2a2a"), width=1.8)
    c.paint(both_sides(polyline([(66, 40), (74, 24), (78, 20)], 1.2)), hexc("3b2a2a"))


def wing_angel(c):
    c.paint(Ring(Ellipse(64, 22, 20, 6), 2.6), hexc("ffe14d"))
    feather_wing(c, [hexc("ffffff"), hexc("fffdf2"), hexc("fff8dc"), hexc("fff1c2"), hexc("ffe9a8"), hexc("ffe08a")],
                 count=6, line=hexc("c9a43a"))
    sparkle(c, 24, 100, 7, hexc("fff6c2"))
    sparkle(c, 104, 100, 7, hexc("fff6c2"))


def wing_demon(c):
    pts = [(68, 52), (92, 24), (116, 34), (114, 60), (106, 76), (98, 66), (92, 84), (84, 74), (76, 90), (68, 70)]
    wing = Polygon(pts)
    c.paint(Move(Offset(both_sides(wing), 2.5), 0, 3), (0, 0, 0, 0.25))
    c.outlined(both_sides(wing), vgrad(hexc("7b3fb0"), hexc("2a1640"), 24, 90))
    for a, b in (((70, 54), (92, 26)), ((72, 56), (112, 40)), ((72, 58), (104, 72)), ((70, 62), (88, 80))):
        c.paint(both_sides(Capsule(a[0], a[1], b[0], b[1], 1.1)), hexc("c48bff", 0.8))
    c.paint(both_sides(Circle(92, 24, 3)), hexc("ff4d6d"))
    c.outlined(Capsule(64, 50, 64, 84, 5), hexc("3b2a2a"), width=2)
    c.paint(Ellipse(64, 106, 30, 6), (1, 0.2, 0.3, 0.35))


def wing_lucky(c):
    gold = [hexc("fff3a0"), hexc("ffe566"), hexc("ffd23f"), hexc("f7b924"), hexc("e9a21a")]
    feather_wing(c, gold, line=hexc("a86f0a"), tip=hexc("fffbe0"))
    clover = Union(*[Circle(64 + 7 * math.cos(math.radians(a)), 66 + 7 * math.sin(math.radians(a)), 7)
                     for a in (45, 135, 225, 315)])
    c.outlined(clover, hexc("43c15a"), width=2)
    c.paint(Capsule(64, 66, 70, 84, 1.6), hexc("2f8a3e"))
    c.paint(Circle(64, 66, 2.5), hexc("b8f5c2"))


def wing_phoenix(c):
    fire = [hexc("ffe14d"), hexc("ffb02e"), hexc("ff7a1f"), hexc("f2451f"), hexc("d62828"), hexc("b01c3a")]
    feather_wing(c, fire, count=6, line=hexc("7a1010"), length=(56, 32), tip=hexc("fff3a8"))
    for x, y, s in ((24, 104, 6), (104, 104, 6), (64, 24, 7)):
        c.paint(Union(Circle(x, y + s * 0.4, s * 0.7), Polygon([(x - s * 0.7, y + s * 0.4), (x, y - s * 1.3),
                                                                (x + s * 0.7, y + s * 0.4)])), hexc("ffb02e"))
        c.paint(Circle(x, y + s * 0.5, s * 0.35), hexc("fff3a8"))


def wing_galaxy(c):
    space = [hexc("7dd3ff"), hexc("6aa8ff"), hexc("6a7dff"), hexc("7b5cff"), hexc("8f45e8"), hexc("6b2fb8")]
    feather_wing(c, space, count=6, line=hexc("23124a"), length=(56, 32))
    for x, y, s in ((88, 36, 4), (102, 56, 3), (80, 70, 2.6), (110, 80, 3.2), (92, 92, 2.4)):
        c.paint(both_sides(star(x, y, s, s * 0.42)), hexc("fff7c2"))
    sparkle(c, 64, 22, 9, hexc("fff7c2"))


WING_DRAWERS = [wing_feather, wing_butterfly, wing_angel, wing_demon, wing_lucky, wing_phoenix, wing_galaxy]


# --- eggs -------------------------------------------------------------------------------------


def egg_shape():
    return Egg(64, 70, 33, 45, 35)


def egg_base(c, top, bottom, line=INK):
    egg = egg_shape()
    c.paint(Ellipse(64, 108, 30, 6), (0, 0, 0, 0.2))
    c.outlined(egg, vgrad(hexc(top), hexc(bottom), 25, 105), line=line, width=2.6)
    return egg


def egg_shine(c, egg):
    c.paint(Ellipse(50, 46, 7, 13, 25), (1, 1, 1, 0.55), clip=egg)
    c.paint(Circle(46, 66, 3), (1, 1, 1, 0.45), clip=egg)


def egg_grass(c):
    egg = egg_base(c, "f8f6e4", "d8efb0")
    for x in range(30, 100, 9):
        c.paint(Polygon([(x - 6, 106), (x + 6, 106), (x + 2, 80 + (x * 7) % 11)]), hexc("5fb84a"), clip=egg)
    c.paint(Circle(60, 52, 4), hexc("a8d86a"), clip=egg)
    c.paint(Circle(76, 40, 3), hexc("a8d86a"), clip=egg)
    egg_shine(c, egg)


def egg_stream(c):
    egg = egg_base(c, "dff4ff", "6ec1f0")
    for base in (52, 70, 88):
        pts = [(20 + i * 4, base + 4 * math.sin(i * 0.9)) for i in range(23)]
        c.paint(polyline(pts, 2.2), (1, 1, 1, 0.85), clip=egg)
    egg_shine(c, egg)


def egg_sand(c):
    egg = egg_base(c, "fff1cf", "e9c98a")
    for x, y, r in ((52, 50, 3), (74, 44, 2.5), (82, 66, 3.5), (46, 78, 2.5), (66, 88, 3), (58, 66, 2)):
        c.paint(Circle(x, y, r), hexc("c8975a"), clip=egg)
    shell = Subtract(Circle(70, 82, 10), RoundRect(70, 90, 12, 6, 0))
    c.paint(shell, hexc("ff9f8a"), clip=egg)
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        c.paint(Capsule(70, 84, 70 + 9 * math.cos(r), 84 + 9 * math.sin(r), 0.8), hexc("e06a55"), clip=egg)
    egg_shine(c, egg)


def egg_forest(c):
    egg = egg_base(c, "b8e6a0", "3f9a4a")
    for x, y, a in ((50, 50, -30), (78, 58, 35), (58, 80, 10), (80, 86, -40), (66, 36, 60)):
        c.paint(Ellipse(x, y, 8, 4, a), hexc("2f7a3a"), clip=egg)
        c.paint(Ellipse(x, y, 6, 0.8, a), hexc("8fd37a"), clip=egg)
    egg_shine(c, egg)


def egg_rock(c):
    egg = egg_base(c, "c9c9c9", "7d7d82")
    for pts in (((44, 50), (54, 44), (60, 54), (50, 60)), ((70, 64), (84, 60), (86, 74), (74, 78)),
                ((52, 84), (62, 80), (66, 92), (54, 94))):
        c.paint(Polygon(list(pts)), hexc("9a9aa0"), clip=egg)
    c.paint(polyline([(64, 28), (60, 40), (68, 48), (62, 58)], 1.2), hexc("4a4a50"), clip=egg)
    egg_shine(c, egg)


def egg_sunset(c):
    egg = egg_base(c, "ffd36b", "ff6f91")
    for y in (56, 74, 92):
        c.paint(Ellipse(64, y, 40, 3.5), hexc("a34fd0", 0.7), clip=egg)
    c.paint(Circle(76, 44, 8), hexc("fff2b0"), clip=egg)
    egg_shine(c, egg)


def egg_ice(c):
    egg = egg_base(c, "f2fdff", "9fe4f5", line=hexc("2b5a7a"))
    for x, y, s in ((54, 56, 9), (76, 72, 11), (58, 90, 7), (78, 42, 6)):
        c.paint(Polygon([(x, y - s), (x + s * 0.55, y), (x, y + s), (x - s * 0.55, y)]), (1, 1, 1, 0.9), clip=egg)
        c.paint(Polygon([(x, y - s), (x + s * 0.55, y), (x, y)]), hexc("c8f3ff"), clip=egg)
    egg_shine(c, egg)


def egg_lava(c):
    egg = egg_base(c, "5a2a2a", "24121a", line=hexc("120808"))
    for pts in ([(40, 54), (52, 60), (58, 52), (70, 62), (86, 56)], [(44, 82), (56, 76), (66, 86), (80, 78), (90, 84)],
                [(60, 30), (64, 42), (58, 52)]):
        c.paint(polyline(pts, 3.2), hexc("ff6a1f", 0.6), clip=egg)
        c.paint(polyline(pts, 1.4), hexc("ffd23f"), clip=egg)
    egg_shine(c, egg)


def egg_thunder(c):
    egg = egg_base(c, "8a6bff", "3b2a8f")
    c.outlined(bolt(64, 70, 26), hexc("ffe14d"), line=hexc("a86f0a"), width=1.6)
    for x, y in ((42, 48), (86, 90)):
        sparkle(c, x, y, 5, hexc("fff7c2"))
    egg_shine(c, egg)


def egg_deep_sea(c):
    egg = egg_base(c, "3f7fd8", "0f2a5e")
    for x, y, r in ((52, 54, 6), (76, 46, 4), (72, 74, 7), (50, 86, 4.5), (84, 92, 3.5)):
        c.paint(Ring(Circle(x, y, r), 1.2), (0.8, 0.95, 1, 0.85), clip=egg)
        c.paint(Circle(x + r * 0.35, y - r * 0.35, r * 0.25), (0.8, 0.95, 1, 0.85), clip=egg)
    egg_shine(c, egg)


def egg_star(c):
    egg = egg_base(c, "2a2f7a", "0d0f2e")
    for x, y, s in ((56, 46, 7), (78, 62, 5), (50, 76, 4), (70, 88, 6), (82, 40, 3), (62, 64, 2.5)):
        c.paint(star(x, y, s, s * 0.45), hexc("ffe97a"), clip=egg)
    c.paint(Ellipse(64, 70, 40, 6, -25), (0.7, 0.6, 1, 0.3), clip=egg)
    egg_shine(c, egg)


def egg_dragon(c):
    egg = egg_base(c, "ffe77a", "f0a020", line=hexc("7a4a0a"))
    for row, y in enumerate(range(44, 104, 10)):
        for x in range(26 + (row % 2) * 7, 104, 14):
            c.paint(Subtract(Circle(x, y, 7), Circle(x, y - 3.5, 6)), hexc("d9482b", 0.85), clip=egg)
    c.paint(star(64, 40, 7, 3), hexc("fff8d8"), clip=egg)
    egg_shine(c, egg)


EGG_DRAWERS = [egg_grass, egg_stream, egg_sand, egg_forest, egg_rock, egg_sunset, egg_ice, egg_lava, egg_thunder,
               egg_deep_sea, egg_star, egg_dragon]


# --- props ------------------------------------------------------------------------------------


def ticket(c, top, bottom):
    body = Subtract(RoundRect(64, 66, 50, 32, 7), Union(Circle(14, 66, 9), Circle(114, 66, 9)))
    c.shadowed(body, vgrad(hexc(top), hexc(bottom), 34, 98))
    for y in range(40, 96, 8):
        c.paint(RoundRect(88, y, 1.2, 2.5, 1), (1, 1, 1, 0.75))
    return body


def prop_revive(c):
    ticket(c, "ff9aa8", "e0455e")
    c.outlined(heart(54, 62, 14), WHITE, line=hexc("9c1f35"), width=1.8)
    c.paint(Union(RoundRect(54, 63, 2.2, 7, 1), RoundRect(54, 63, 7, 2.2, 1)), hexc("e0455e"))
    c.paint(Ellipse(104, 66, 4, 10), (1, 1, 1, 0.35))


def prop_lottery(c):
    ticket(c, "fff08a", "f2a91e")
    c.outlined(star(54, 66, 19, 8), hexc("ff5f6d"), line=hexc("8a3a0a"), width=1.8)
    c.paint(star(54, 66, 8, 3.4), hexc("fff8c2"))
    for x, y in ((100, 46), (102, 86)):
        sparkle(c, x, y, 5)


def flask(c, liquid_top, liquid_bottom):
    bottle = Union(Circle(64, 82, 30), RoundRect(64, 40, 11, 18, 4))
    c.shadowed(bottle, (0.92, 0.97, 1.0, 0.9), line=hexc("2b3a4a"))
    liquid = Intersect(Circle(64, 82, 26), RoundRect(64, 94, 30, 22, 0))
    c.paint(liquid, vgrad(hexc(liquid_top), hexc(liquid_bottom), 70, 110))
    c.paint(Ellipse(64, 72, 26, 4), with_alpha(lighter(hexc(liquid_top), 0.4), 0.9), clip=Circle(64, 82, 26))
    c.outlined(RoundRect(64, 20, 13, 7, 3), hexc("b07a4a"), line=hexc("4a2a14"), width=2)
    c.paint(Ellipse(48, 74, 5, 11, 20), (1, 1, 1, 0.6))
    for x, y, r in ((58, 92, 3), (72, 86, 2.2), (66, 100, 1.8)):
        c.paint(Circle(x, y, r), (1, 1, 1, 0.55))


def prop_energy(c):
    flask(c, "8ef07a", "2f9e3a")
    c.outlined(bolt(66, 88, 13), hexc("ffe14d"), line=hexc("6b5a0a"), width=1.6)


def prop_speed(c):
    flask(c, "7fd0ff", "2a64d8")
    arrow = Polygon([(50, 84), (68, 84), (68, 76), (82, 90), (68, 104), (68, 96), (50, 96)])
    c.outlined(arrow, WHITE, line=hexc("1a3a8a"), width=1.6)
    for y in (34, 46, 58):
        c.paint(Capsule(94, y, 114, y, 2), (1, 1, 1, 0.8))


PROP_DRAWERS = [prop_revive, prop_lottery, prop_energy, prop_speed]
PROP_FRAMES = [("ffd0d6", "f2758a", "ffeef1"), ("fff3b0", "f5b83a", "fffbe0"), ("c8f5c0", "5cbf62", "ecfbe8"),
               ("c8e8ff", "5f9ff0", "eaf5ff")]


# --- main -------------------------------------------------------------------------------------


def load_rows(assets, table):
    with open(os.path.join(assets, "Resources", "Config", table + ".json"), encoding="utf-8") as f:
        return json.load(f)["list"]


def price_frame(price, prices):
    """Dearer rows get rarer frames: the five rarity frames split the sorted prices evenly."""
    ordered = sorted(prices)
    rank = ordered.index(price) / max(len(ordered) - 1, 1)
    names = ["普通", "稀有", "史诗", "传说", "神话"]
    return RARITY[names[min(int(rank * len(names)), len(names) - 1)]]


def draw(drawers, i, frame_colours):
    c = Canvas()
    frame(c, *frame_colours)
    drawers[i % len(drawers)](c)
    return c


def emit(folder, name, canvas):
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, name + ".png"), SIZE, SIZE, canvas.rows())


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "assets"))
    out = os.path.join(assets, "Resources", "UI", "BagItem")
    eggs, pets = load_rows(assets, "EggConfig"), load_rows(assets, "PetConfig")
    skins, wings, props = load_rows(assets, "CharacterConfig"), load_rows(assets, "WingConfig"), load_rows(assets, "PropConfig")

    for i, row in enumerate(eggs):
        emit(os.path.join(out, "Eggs"), row["iconName"], draw(EGG_DRAWERS, i, RARITY[rarity_name(row["petRarity"])]))
    for i, row in enumerate(pets):
        rarity = rarity_name(eggs[i]["petRarity"]) if i < len(eggs) else "普通"
        emit(os.path.join(out, "Pets"), row["iconName"], draw(PET_DRAWERS, i, RARITY[rarity]))
    skin_prices = [row["Price"] for row in skins]
    for i, row in enumerate(skins):
        emit(os.path.join(out, "Characters"), row["prefabName"],
             draw(CHARACTER_DRAWERS, i, price_frame(row["Price"], skin_prices)))
    wing_prices = [row["Price"] for row in wings]
    for i, row in enumerate(wings):
        emit(os.path.join(out, "Wings"), row["iconName"], draw(WING_DRAWERS, i, price_frame(row["Price"], wing_prices)))
    for i, row in enumerate(props):
        emit(os.path.join(out, "Props"), row["iconName"], draw(PROP_DRAWERS, i, PROP_FRAMES[i % len(PROP_FRAMES)]))
    print("icons written to", out)


if __name__ == "__main__":
    main()
