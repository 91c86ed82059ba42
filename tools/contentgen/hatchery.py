"""The incubation machines and what lives in them: the egg shell mesh with one texture per egg row,
the egg template (rocking and shaking clips, crack shader, light lines, shell splinters), one small
pet figure per pet row (mesh and palette texture), the pet and hatch-effect templates, and the
hatchery that stands on each IncubationMachineAnchor of the start plaza.

  Mesh/Egg/Egg.obj, Textures/Egg/Egg_NN.png            the shell and its looks (EggConfig rows)
  Mesh/Pet/Pet_NN.obj, Textures/Pet/Pet_NN.png         the pet figures (PetConfig rows)
  Animation/Egg/*.json                                 Idle, Rotate, Shake and the egg's controller
  Textures/Effects/{Glow,Spark}.png                    particle sprites
  Prefab/World/{Egg,Pet,HatchEffect,IncubationMachine}.json

Rarity reads from the shell: 普通 plain, 稀有 a green ring, 史诗 a purple zigzag, 传说 red bands
trimmed in gold, 神话 a gold band studded with stars (the same bands as GameManager.GetRarityName).
Pet figures are built from ellipsoids and cones around a shared body plan, facing +z in the game;
each piece takes one cell of its pet's 4 x 4 palette texture.
"""

import json
import math
import os

from checkpoints import png
from common import LAYER_DEFAULT, LAYER_GROUND, RESOURCES, material, obj, part, r
from primitives import ObjMesh, add_band

MAT = "Materials/World/"

# --- egg rows ------------------------------------------------------------------------------------
# (top colour, bottom colour, motif, motif colour) per EggConfig row, as the bag icons paint them.
EGGS = [
    ("f8f6e4", "d8efb0", "grass", "5fb84a"),
    ("dff4ff", "6ec1f0", "waves", "ffffff"),
    ("fff1cf", "e9c98a", "dots", "c8975a"),
    ("b8e6a0", "3f9a4a", "leaves", "2f7a3a"),
    ("c9c9c9", "7d7d82", "patches", "9a9aa0"),
    ("ffd36b", "ff6f91", "stripes", "a34fd0"),
    ("f2fdff", "9fe4f5", "diamonds", "ffffff"),
    ("5a2a2a", "24121a", "veins", "ff8a2a"),
    ("8a6bff", "3b2a8f", "bolts", "ffe14d"),
    ("3f7fd8", "0f2a5e", "bubbles", "cdeeff"),
    ("2a2f7a", "0d0f2e", "stars", "ffe97a"),
    ("ffe77a", "f0a020", "scales", "d9482b"),
]
PET_COUNT = 12


def rarity_name(value):
    if value <= 0.1:
        return "神话"
    if value <= 0.2:
        return "传说"
    if value <= 0.4:
        return "史诗"
    if value <= 0.6:
        return "稀有"
    return "普通"


def hexc(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def egg_mesh(segments=24, stacks=16, height=0.74, radius=0.26):
    """An egg standing on its bottom at the origin, wider below; u runs round, v from bottom to top."""
    m = ObjMesh("egg shell, %.2f m tall, standing on the origin" % height)

    def profile(t):
        theta = math.pi * t
        return radius * math.sin(theta) * (1 + 0.13 * math.cos(theta)), height * (1 - math.cos(theta)) / 2

    rings = []
    for j in range(stacks + 1):
        t = j / stacks
        rr, y = profile(t)
        e = 1e-3
        (r0, y0), (r1, y1) = profile(max(t - e, 0)), profile(min(t + e, 1))
        dr, dy = r1 - r0, y1 - y0
        length = math.hypot(dr, dy) or 1
        nr, ny = dy / length, -dr / length
        ring = []
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            ring.append(m.vertex((rr * math.cos(a), y, rr * math.sin(a)), (i / segments, t),
                                 (nr * math.cos(a), ny, nr * math.sin(a))))
        rings.append(ring)
    add_band(m, rings, segments)
    return m


def motif(kind, u, v):
    """Coverage 0..1 of the row's motif at texture point (u round, v up), repeated four times round."""
    x, y = (u * 4) % 1.0, v
    cell = int(u * 4)
    if kind == "grass":
        blade = abs(((u * 40) % 1.0) - 0.5) * 2
        return 1.0 if y < 0.28 - 0.12 * blade else 0.0
    if kind == "waves":
        return 1.0 if any(abs(y - c - 0.025 * math.sin(u * math.pi * 16)) < 0.012 for c in (0.35, 0.5, 0.65)) else 0.0
    if kind in ("dots", "bubbles"):
        best = 0.0
        for cx, cy, rad in ((0.3, 0.35, 0.07), (0.7, 0.55, 0.05), (0.45, 0.75, 0.045), (0.8, 0.25, 0.06)):
            d = math.hypot((x - cx) * 1.0, (y - cy) * 2.0)
            if kind == "dots" and d < rad:
                best = 1.0
            if kind == "bubbles" and abs(d - rad) < 0.012:
                best = 1.0
        return best
    if kind == "leaves":
        for cx, cy, ang in ((0.3, 0.35, 0.6), (0.7, 0.6, -0.5), (0.5, 0.8, 0.3)):
            dx, dy = x - cx, (y - cy) * 2
            ca, sa = math.cos(ang), math.sin(ang)
            px, py = dx * ca + dy * sa, -dx * sa + dy * ca
            if (px / 0.16) ** 2 + (py / 0.06) ** 2 < 1:
                return 1.0
        return 0.0
    if kind == "patches":
        for cx, cy, rad in ((0.25, 0.4, 0.12), (0.7, 0.65, 0.1), (0.55, 0.2, 0.09)):
            if abs(x - cx) + abs(y - cy) * 2 < rad * 1.6:
                return 1.0
        return 0.0
    if kind == "stripes":
        return 1.0 if any(abs(y - c) < 0.018 for c in (0.42, 0.58, 0.74)) else 0.0
    if kind == "diamonds":
        for cx, cy, s in ((0.3, 0.4, 0.09), (0.7, 0.62, 0.1), (0.5, 0.8, 0.06)):
            if abs(x - cx) / 0.55 + abs(y - cy) * 2 < s:
                return 1.0
        return 0.0
    if kind == "veins":
        line = 0.3 + 0.15 * cell % 2 + 0.06 * math.sin(u * math.pi * 12)
        return 1.0 if abs(y - line) < 0.02 or abs(y - line - 0.3) < 0.015 else 0.0
    if kind == "bolts":
        zig = 0.5 + 0.18 * (abs(((y * 5) % 1.0) - 0.5) * 2 - 0.5)
        return 1.0 if abs(x - zig) < 0.06 and 0.25 < y < 0.8 else 0.0
    if kind == "stars":
        for cx, cy, s in ((0.3, 0.33, 0.17), (0.72, 0.62, 0.13), (0.42, 0.82, 0.1), (0.8, 0.22, 0.08)):
            dx, dy = (x - cx), (y - cy) * 2
            a = math.atan2(dy, dx)
            spike = s * (0.45 + 0.55 * abs(math.cos(a * 2.5)))
            if math.hypot(dx, dy) < spike:
                return 1.0
        return 0.0
    if kind == "scales":
        row = int(y * 10)
        sx = (u * 24 + 0.5 * (row % 2)) % 1.0
        sy = (y * 10) % 1.0
        d = math.hypot(sx - 0.5, (sy - 0.9) * 1.2)
        return 1.0 if 0.32 < d < 0.5 and sy < 0.9 else 0.0
    return 0.0


RARITY_BAND = {"稀有": "5cd65c", "史诗": "a55cff", "传说": "ff4d4d", "神话": "ffd23f"}
GOLD = hexc("ffd23f")


def rarity_band(rarity, u, v):
    """The rarity's mark round the egg's waist: (colour, coverage) or None."""
    if rarity == "普通":
        return None
    colour = hexc(RARITY_BAND[rarity])
    if rarity == "稀有":
        return (colour, 1.0) if abs(v - 0.52) < 0.028 else None
    if rarity == "史诗":
        zig = 0.52 + 0.05 * (abs(((u * 16) % 1.0) - 0.5) * 4 - 1)
        return (colour, 1.0) if abs(v - zig) < 0.03 else None
    if rarity == "传说":
        for c in (0.44, 0.6):
            if abs(v - c) < 0.035:
                return (colour, 1.0)
            if abs(v - c) < 0.05:
                return (GOLD, 1.0)
        return None
    # 神话: a wide gold band with white star studs
    if abs(v - 0.52) < 0.07:
        sx, sy = (u * 12) % 1.0, (v - 0.45) / 0.14
        if math.hypot(sx - 0.5, (sy - 0.5) * 0.6) < 0.22:
            return ((255, 255, 240), 1.0)
        return (colour, 1.0)
    if abs(v - 0.52) < 0.085:
        return ((200, 140, 20), 1.0)
    return None


def egg_texture(i, rarity, width=256, height=128):
    top, bottom, kind, ink = EGGS[i]
    top, bottom, ink = hexc(top), hexc(bottom), hexc(ink)

    def pixel(x, y):
        u, v = (x + 0.5) / width, 1 - (y + 0.5) / height  # image rows run top down; v runs up
        c = lerp(bottom, top, min(max((v - 0.1) / 0.8, 0), 1))
        cover = motif(kind, u, v)
        if cover:
            c = lerp(c, ink, 0.85 * cover)
        band = rarity_band(rarity, u, v)
        if band:
            c = band[0]
        return c + (255,)
    return png(width, height, pixel)


# --- pet figures ---------------------------------------------------------------------------------

class PetMesh:
    """Pieces in OBJ space (right-handed: the figure looks along −z, which the loader turns into the
    game's +z), each with the uv of one palette cell."""

    SCALE = 1.35  # the plan below is drawn for a figure about half a metre tall

    def __init__(self, name):
        self.m = ObjMesh("pet figure " + name)

    @staticmethod
    def cell_uv(cell):
        cx, cy = cell % 4, cell // 4
        return ((cx + 0.5) / 4, 1 - (cy + 0.5) / 4)

    @staticmethod
    def rotate(p, rot):
        x, y, z = p
        ax, ay, az = (math.radians(a) for a in rot)
        y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
        x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
        x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
        return (x, y, z)

    def ball(self, centre, radii, cell, rot=(0, 0, 0), segments=12, stacks=8):
        centre, radii = tuple(c * self.SCALE for c in centre), tuple(c * self.SCALE for c in radii)
        uv = self.cell_uv(cell)
        rings = []
        for j in range(stacks + 1):
            phi = math.pi * j / stacks - math.pi / 2
            ring = []
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                u = (math.cos(phi) * math.cos(a), math.sin(phi), math.cos(phi) * math.sin(a))
                p = self.rotate(tuple(radii[k] * u[k] for k in range(3)), rot)
                n = self.rotate(tuple(u[k] / radii[k] for k in range(3)), rot)
                ln = math.sqrt(sum(c * c for c in n)) or 1
                ring.append(self.m.vertex(tuple(centre[k] + p[k] for k in range(3)), uv, tuple(c / ln for c in n)))
            rings.append(ring)
        add_band(self.m, rings, segments)

    def cone(self, base, radius, height, cell, rot=(0, 0, 0), segments=10):
        """Base disc at `base`, tip `height` along the rotated +y."""
        base, radius, height = tuple(c * self.SCALE for c in base), radius * self.SCALE, height * self.SCALE
        uv = self.cell_uv(cell)
        slope = radius / height
        ny, nr = slope / math.sqrt(1 + slope * slope), 1 / math.sqrt(1 + slope * slope)
        tip = self.m.vertex(tuple(base[k] + self.rotate((0, height, 0), rot)[k] for k in range(3)), uv,
                            self.rotate((0, 1, 0), rot))
        ring = []
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            p = self.rotate((radius * math.cos(a), 0, radius * math.sin(a)), rot)
            n = self.rotate((nr * math.cos(a), ny, nr * math.sin(a)), rot)
            ring.append(self.m.vertex(tuple(base[k] + p[k] for k in range(3)), uv, n))
        for i in range(segments):
            self.m.tri(ring[i], tip, ring[i + 1])

    def eyes(self, y, z, spread, size=0.03):
        for side in (-1, 1):
            self.ball((side * spread, y, z), (size, size * 1.15, size * 0.7), 3)
            self.ball((side * spread + 0.008, y + 0.012, z - size * 0.6), (size * 0.35,) * 3, 4)


# Palette cells: 0 body, 1 belly, 2 accent, 3 eye, 4 shine, 5 cheek, 6 second accent, 7 dark.
PETS = [
    ("rabbit", ["f4f1ea", "ffd9e2", "ff9fb8", "2a2238", "ffffff", "ff8fa3", "8fd37a", "c9c0b5"]),
    ("fish", ["5cc6ff", "d9f4ff", "2f8fe0", "1a2238", "ffffff", "ff9fb8", "ffe14d", "2a64a0"]),
    ("crab", ["ff6f4d", "ffc2a8", "d9482b", "1a1a22", "ffffff", "ffb0a0", "ffffff", "a33a22"]),
    ("deer", ["c98a52", "f6e0c2", "7a4f2a", "2a1a10", "ffffff", "ff9f8a", "f6f0e4", "5a3a1f"]),
    ("turtle", ["8fd37a", "e8f5c8", "8d8d95", "1a2218", "ffffff", "ff9f8a", "b9b9c0", "5a5a62"]),
    ("fox", ["ff8a2a", "fff2e0", "ffd36b", "2a1a10", "ffffff", "ff8fa3", "3a2a22", "c05a14"]),
    ("penguin", ["2a3550", "f6fbff", "ffb02a", "10141f", "ffffff", "ff9fb8", "9fe4f5", "182038"]),
    ("lizard", ["c0392b", "ffd23f", "ff8a2a", "1a0a0a", "ffffff", "ff9f8a", "5a1a14", "7a1f18"]),
    ("eagle", ["6a4fd8", "f6f0ff", "ffe14d", "1a1430", "ffffff", "ffb0d0", "3b2a8f", "ffd23f"]),
    ("whale", ["2f5fc0", "cfe3ff", "1a3a8a", "0a1430", "ffffff", "ff9fb8", "7fd0ff", "10245a"]),
    ("cat", ["2a2f7a", "c8c8ff", "ffe97a", "0a0a1a", "ffffff", "ff8fa3", "8a7aff", "141838"]),
    ("dragon", ["ffcf3a", "fff2b0", "e0482b", "2a1408", "ffffff", "ff9f8a", "ff8a2a", "b06a10"]),
]


def pet_palette(colours):
    cells = [hexc(c) for c in colours] + [(255, 255, 255)] * (16 - len(colours))

    def pixel(x, y):
        return cells[(y // 8) * 4 + x // 8] + (255,)
    return png(32, 32, pixel)


def critter(p, body=(0.17, 0.16, 0.19), head=0.13, head_at=(0, 0.4, -0.1), feet=True, belly=True):
    """The shared plan: a round body, a big head in front, eyes and cheeks, little feet."""
    p.ball((0, 0.2, 0.02), body, 0)
    if belly:
        p.ball((0, 0.19, -0.09), (body[0] * 0.7, body[1] * 0.75, body[2] * 0.55), 1)
    hx, hy, hz = head_at
    p.ball((hx, hy, hz), (head, head * 0.95, head * 0.95), 0)
    p.eyes(hy + 0.02, hz - head * 0.82, head * 0.42)
    for side in (-1, 1):
        p.ball((side * head * 0.62, hy - head * 0.3, hz - head * 0.7), (0.025, 0.016, 0.01), 5)
    if feet:
        for side in (-1, 1):
            p.ball((side * 0.09, 0.04, -0.06), (0.05, 0.04, 0.07), 7)
            p.ball((side * 0.09, 0.04, 0.1), (0.05, 0.04, 0.06), 7)


def build_pet(kind):
    p = PetMesh(kind)
    if kind == "rabbit":
        critter(p)
        for side in (-1, 1):
            p.ball((side * 0.06, 0.62, -0.08), (0.035, 0.13, 0.03), 0, rot=(0, 0, side * -12))
            p.ball((side * 0.06, 0.62, -0.1), (0.02, 0.1, 0.012), 2, rot=(0, 0, side * -12))
        p.ball((0, 0.22, 0.2), (0.05,) * 3, 1)
    elif kind == "fish":
        p.ball((0, 0.3, 0), (0.14, 0.16, 0.22), 0)
        p.ball((0, 0.26, -0.06), (0.1, 0.1, 0.15), 1)
        p.eyes(0.34, -0.19, 0.07, 0.032)
        p.cone((0, 0.3, 0.18), 0.1, 0.16, 2, rot=(90, 0, 0))
        p.cone((0, 0.44, 0.0), 0.05, 0.1, 2, rot=(-20, 0, 0))
        for side in (-1, 1):
            p.ball((side * 0.14, 0.26, -0.02), (0.02, 0.05, 0.07), 2)
        p.ball((0, 0.06, 0), (0.1, 0.02, 0.1), 6)
    elif kind == "crab":
        p.ball((0, 0.16, 0), (0.22, 0.1, 0.16), 0)
        p.ball((0, 0.12, -0.05), (0.16, 0.06, 0.1), 1)
        for side in (-1, 1):
            p.cone((side * 0.06, 0.22, -0.08), 0.012, 0.12, 2)
            p.ball((side * 0.06, 0.35, -0.08), (0.035, 0.04, 0.035), 6)
            p.ball((side * 0.06, 0.355, -0.11), (0.018,) * 3, 3)
            p.ball((side * 0.28, 0.2, -0.1), (0.08, 0.06, 0.06), 2)
            for k in range(3):
                p.ball((side * 0.2, 0.05, -0.06 + 0.07 * k), (0.05, 0.018, 0.018), 7)
    elif kind == "deer":
        critter(p, body=(0.15, 0.15, 0.2), feet=False)
        for side in (-1, 1):
            for z in (-0.08, 0.12):
                p.ball((side * 0.08, 0.07, z), (0.03, 0.08, 0.03), 7)
            p.cone((side * 0.05, 0.5, -0.1), 0.018, 0.16, 7, rot=(0, 0, side * -25))
            p.cone((side * 0.1, 0.58, -0.1), 0.012, 0.08, 7, rot=(0, 0, side * -70))
            p.ball((side * 0.13, 0.44, -0.08), (0.05, 0.025, 0.02), 0, rot=(0, 0, side * 20))
        for x, z in ((0.06, 0.05), (-0.08, -0.02), (0.02, 0.14)):
            p.ball((x, 0.33, z), (0.025, 0.012, 0.025), 6)
    elif kind == "turtle":
        p.ball((0, 0.16, 0.02), (0.22, 0.12, 0.24), 2)
        p.ball((0, 0.2, 0.02), (0.2, 0.12, 0.22), 6)
        for x, z in ((0, 0.02), (0.1, -0.08), (-0.1, 0.1), (0.09, 0.12), (-0.1, -0.08)):
            p.ball((x, 0.3, z), (0.05, 0.025, 0.05), 7)
        p.ball((0, 0.2, -0.27), (0.09, 0.08, 0.09), 0)
        p.eyes(0.23, -0.34, 0.04, 0.022)
        for side in (-1, 1):
            for z in (-0.14, 0.16):
                p.ball((side * 0.18, 0.06, z), (0.05, 0.04, 0.05), 0)
    elif kind == "fox":
        critter(p)
        for side in (-1, 1):
            p.cone((side * 0.07, 0.49, -0.1), 0.05, 0.12, 0, rot=(0, 0, side * -15))
            p.cone((side * 0.07, 0.5, -0.11), 0.028, 0.08, 6, rot=(0, 0, side * -15))
        p.ball((0, 0.34, -0.22), (0.05, 0.04, 0.05), 1)
        p.ball((0, 0.35, -0.27), (0.018,) * 3, 7)
        p.ball((0, 0.3, 0.26), (0.09, 0.09, 0.18), 0, rot=(-35, 0, 0))
        p.ball((0, 0.42, 0.38), (0.05, 0.05, 0.07), 1, rot=(-35, 0, 0))
    elif kind == "penguin":
        p.ball((0, 0.28, 0), (0.16, 0.25, 0.15), 0)
        p.ball((0, 0.25, -0.06), (0.12, 0.2, 0.1), 1)
        p.eyes(0.42, -0.13, 0.055, 0.028)
        p.cone((0, 0.37, -0.13), 0.03, 0.08, 2, rot=(-90, 0, 0))
        for side in (-1, 1):
            p.ball((side * 0.17, 0.28, 0.0), (0.03, 0.14, 0.07), 0, rot=(0, 0, side * 15))
            p.ball((side * 0.06, 0.03, -0.05), (0.05, 0.025, 0.07), 2)
        p.ball((0, 0.5, 0.0), (0.05, 0.02, 0.05), 6)
    elif kind == "lizard":
        p.ball((0, 0.12, 0.0), (0.13, 0.09, 0.24), 0)
        p.ball((0, 0.15, -0.26), (0.1, 0.08, 0.1), 0)
        p.eyes(0.2, -0.33, 0.05, 0.024)
        p.cone((0, 0.1, 0.2), 0.06, 0.3, 0, rot=(90, 0, 0))
        for side in (-1, 1):
            for z in (-0.12, 0.12):
                p.ball((side * 0.14, 0.05, z), (0.06, 0.025, 0.035), 7)
        for x, z in ((0.05, -0.08), (-0.05, 0.02), (0.04, 0.12), (-0.02, -0.18)):
            p.ball((x, 0.2, z), (0.03, 0.015, 0.03), 1)
    elif kind == "eagle":
        critter(p, body=(0.15, 0.18, 0.16), head=0.12, head_at=(0, 0.43, -0.07))
        p.cone((0, 0.42, -0.17), 0.03, 0.08, 2, rot=(-100, 0, 0))
        for side in (-1, 1):
            p.ball((side * 0.2, 0.28, 0.04), (0.14, 0.035, 0.09), 6, rot=(0, 0, side * 25))
            p.ball((side * 0.3, 0.34, 0.05), (0.06, 0.02, 0.06), 7, rot=(0, 0, side * 25))
        p.cone((0, 0.53, -0.05), 0.03, 0.07, 7, rot=(-20, 0, 0))
    elif kind == "whale":
        p.ball((0, 0.3, 0.02), (0.2, 0.17, 0.26), 0)
        p.ball((0, 0.24, -0.06), (0.15, 0.1, 0.2), 1)
        p.eyes(0.33, -0.2, 0.1, 0.026)
        for side in (-1, 1):
            p.ball((side * 0.12, 0.38, 0.36), (0.1, 0.025, 0.05), 2, rot=(0, side * 30, 0))
            p.ball((side * 0.2, 0.22, -0.04), (0.05, 0.02, 0.07), 2, rot=(0, 0, side * 30))
        p.ball((0, 0.34, 0.26), (0.06, 0.06, 0.08), 0)
        for k, (x, y) in enumerate(((0, 0.52), (-0.04, 0.58), (0.04, 0.6))):
            p.ball((x, y, -0.02), (0.025 - 0.004 * k,) * 3, 6)
    elif kind == "cat":
        critter(p)
        for side in (-1, 1):
            p.cone((side * 0.075, 0.49, -0.1), 0.045, 0.09, 0, rot=(0, 0, side * -18))
            p.cone((side * 0.075, 0.5, -0.11), 0.025, 0.06, 5, rot=(0, 0, side * -18))
        p.cone((0, 0.28, 0.2), 0.03, 0.28, 0, rot=(-30, 0, 0))
        for x, y, z in ((0.06, 0.3, 0.05), (-0.08, 0.25, -0.02), (0.0, 0.5, -0.1), (0.09, 0.45, -0.05)):
            p.ball((x, y, z), (0.02,) * 3, 2)
    else:  # dragon
        critter(p, head_at=(0, 0.42, -0.11))
        for side in (-1, 1):
            p.cone((side * 0.06, 0.52, -0.08), 0.03, 0.12, 4, rot=(30, 0, side * -20))
            p.ball((side * 0.2, 0.34, 0.08), (0.14, 0.02, 0.1), 2, rot=(0, side * 20, side * 35))
        p.ball((0, 0.38, -0.23), (0.07, 0.05, 0.06), 1)
        p.cone((0, 0.16, 0.18), 0.07, 0.26, 0, rot=(80, 0, 0))
        for k in range(3):
            p.cone((0, 0.34 - 0.05 * k, 0.1 + 0.08 * k), 0.025, 0.06, 2, rot=(-10, 0, 0))
    return p.m


# --- egg template --------------------------------------------------------------------------------

def clip(name, length, curves):
    return {"$type": "AnimationClip", "name": name, "length": length, "loop": name == "Idle", "curves": [
        {"path": "Shell", "property": prop, "curve": {"keys": [r([float(t), float(v), 0.0, 0.0]) for t, v in keys]}}
        for prop, keys in curves]}


def egg_clips():
    rock = clip("Rotate", 1.0, [("localEulerAngles.z", [(0, 0), (0.25, 16), (0.5, 0), (0.75, -16), (1, 0)])])
    shake = clip("Shake", 0.6, [
        ("localEulerAngles.z", [(0, 0), (0.1, 9), (0.2, -9), (0.3, 7), (0.4, -7), (0.5, 4), (0.6, 0)]),
        ("localEulerAngles.x", [(0, 0), (0.15, -5), (0.3, 5), (0.45, -3), (0.6, 0)]),
        ("localPosition.y", [(0, 0), (0.15, 0.05), (0.3, 0), (0.45, 0.03), (0.6, 0)])])
    idle = clip("Idle", 2.0, [("localEulerAngles.z", [(0, 0), (1, 1.5), (2, 0)])])
    controller = {"$type": "AnimatorController",
                  "parameters": [{"name": "Rotate Speed", "default": 1}, {"name": "Shake Speed", "default": 1}],
                  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                      {"name": "Idle", "clip": "Animation/Egg/Idle", "loop": True},
                      {"name": "Rotate", "clip": "Animation/Egg/Rotate", "loop": False, "speedParameter": "Rotate Speed"},
                      {"name": "Shake", "clip": "Animation/Egg/Shake", "loop": False, "speedParameter": "Shake Speed"}]}]}
    return {"Idle": idle, "Rotate": rock, "Shake": shake, "Controller": controller}


def particles(name, settings, texture="Textures/Effects/Glow", blend="Additive", position=(0, 0, 0), rotation=None,
              active=None):
    main = {"looping": False, "playOnAwake": False, "simulationSpace": "World"}
    main.update(settings)
    return obj(name, position=position, rotation=rotation, active=active,
               components=[{"type": "ParticleSystem", "main": main, "texture": texture, "blend": blend}])


LIGHT_LINES = 5


def egg_prefab():
    root = "Egg"
    lines = []
    for k in range(LIGHT_LINES):
        a = 2 * math.pi * k / LIGHT_LINES
        lines.append(particles("LightLine%d" % (k + 1), {
            "duration": 0.6, "startLifetime": [0.5, 0.7], "startSpeed": [1.6, 2.2], "startSize": [0.05, 0.08],
            "startColor": [1, 0.95, 0.7, 1], "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}],
            "shape": "Cone", "shapeAngle": 4, "shapeRadius": 0.01, "endSizeMultiplier": 0.3, "maxParticles": 30},
            position=(0.12 * math.cos(a), 0.3, 0.12 * math.sin(a)),
            rotation=(-70, math.degrees(-a) + 90, 0)))
    pieces = particles("EggPiece", {
        "duration": 0.5, "startLifetime": [0.5, 0.9], "startSpeed": [1.2, 2.4], "startSize": [0.04, 0.08],
        "startRotation": [0, 360], "startColor": [1, 0.97, 0.88, 1], "gravityModifier": 0.8, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 10}], "shape": "Cone", "shapeAngle": 55, "shapeRadius": 0.12,
        "maxParticles": 40}, texture="UI/Common/Circle", blend="Alpha", position=(0, 0.3, 0), rotation=(-90, 0, 0))
    shell = obj("Shell", components=[{"type": "MeshFilter", "mesh": "Mesh/Egg/Egg"},
                                     {"type": "MeshRenderer", "material": MAT + "EggShell"}])
    comps = [{"type": "Animator", "controller": "Animation/Egg/Controller"},
             {"type": "Egg", "eggRenderer": root + "/Shell", "meshFilter": root + "/Shell",
              "lightLinePS": ["%s/LightLine%d" % (root, k + 1) for k in range(LIGHT_LINES)],
              "eggPiecePS": root + "/EggPiece", "rotateCount": 2, "shakeCount": 3, "breakCount": 4,
              "rotateSpeeds": [1.0, 1.4], "rotateSpaceTimes": [0.35, 0.2], "shakeSpeeds": [1.2, 1.6, 2.0],
              "shakeSpaceTimes": [0.25, 0.15, 0.1], "delayGeneratePetTime": 0.3}]
    return {"objects": [obj(root, components=comps, children=[shell] + lines + [pieces])]}


def pet_prefab():
    return {"objects": [obj("Pet", components=[
        {"type": "MeshFilter", "mesh": "Mesh/Pet/Pet_01"}, {"type": "MeshRenderer", "material": MAT + "PetSkin"},
        {"type": "PetController", "meshRenderer": "Pet", "meshFilter": "Pet"}])]}


def hatch_effect_prefab():
    burst = particles("Burst", {
        "duration": 1.0, "startLifetime": [0.7, 1.2], "startSpeed": [1.5, 3.0], "startSize": [0.08, 0.16],
        "startColor": [1, 0.85, 0.4, 1], "gravityModifier": 0.25, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 40}], "shape": "Sphere", "shapeRadius": 0.15, "endSizeMultiplier": 0.2,
        "colorOverLifetime": [[0, [1, 1, 0.8, 1]], [0.5, [1, 0.6, 0.9, 1]], [1, [0.6, 0.8, 1, 0]]],
        "maxParticles": 60, "playOnAwake": True}, texture="Textures/Effects/Spark", position=(0, 0.3, 0))
    ring = particles("Ring", {
        "duration": 0.6, "startLifetime": [0.6, 0.6], "startSpeed": [0, 0], "startSize": [0.9, 0.9],
        "startColor": [1, 0.95, 0.7, 0.8], "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
        "shape": "Point", "endSizeMultiplier": 2.2, "maxParticles": 2, "playOnAwake": True,
        "colorOverLifetime": [[0, [1, 1, 0.9, 0.9]], [1, [1, 0.8, 0.5, 0]]]}, position=(0, 0.3, 0))
    return {"objects": [obj("HatchEffect", components=[
        {"type": "PoolAutoRecycle", "poolType": "孵化完成粒子", "isAutoActiveRecycle": True, "recycleTimer": 2}],
        children=[burst, ring])]}


def glow_texture(size=32, hard=False):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        if hard:
            a = max(0.0, 1 - d) ** 0.6
            star = max(0.0, 1 - min(abs(x + 0.5 - size / 2), abs(y + 0.5 - size / 2)) / 2.0) * max(0.0, 1 - d)
            a = min(1.0, a * 0.7 + star)
        else:
            a = max(0.0, 1 - d) ** 2
        return (255, 255, 255, int(round(255 * a)))
    return png(size, size, pixel)


# --- the hatchery ----------------------------------------------------------------------------------

HATCHERY_MATERIALS = {
    "EggShell": ("Crackable", "#FFFFFF"), "PetSkin": ("Lit", "#FFFFFF"),
    "HatchBase": ("Lit", "#F2A65A"), "HatchBaseDark": ("Lit", "#C8733A"), "HatchTrim": ("Lit", "#FFE3A3"),
    "HatchNest": ("Lit", "#D9B27C"), "HatchStraw": ("Lit", "#F3D38C"), "HatchPost": ("Lit", "#FFF4DC"),
    "HatchLamp": ("Unlit", "#FFD86B"), "HatchRoof": ("Lit", "#FF6F61"), "HatchGlass": ("Transparent", [0.8, 0.95, 1.0, 0.12]),
    "HatchBoard": ("Lit", "#5B3A29"),
}


# The egg and the pet sit under the roof with the sun behind them as the player walks up: a little
# light of their own keeps their colours readable.
LIFTED = {"EggShell": [0.22, 0.22, 0.2, 1], "PetSkin": [0.2, 0.2, 0.2, 1], "HatchTrim": [0.15, 0.13, 0.08, 1]}


def m(name):
    return MAT + name


def hatchery():
    """A round warm nest box: a padded base, a straw nest with the egg, a glass dome on four posts,
    a heating lamp under a red roof and the sign 孵化器. Its trigger covers the front step."""
    root = "IncubationMachine"
    posts = []
    for k in range(4):
        a = math.radians(45 + 90 * k)
        posts.append(part("Post%d" % (k + 1), "Cylinder", m("HatchPost"), (0.78 * math.cos(a), 1.05, 0.78 * math.sin(a)),
                          (0.09, 1.3, 0.09)))
    straw = [part("Straw%d" % k, "Capsule", m("HatchStraw"),
                  (0.42 * math.cos(math.radians(30 * k)), 0.62, 0.42 * math.sin(math.radians(30 * k))),
                  (0.08, 0.07, 0.08), rotation=(90, -30 * k, 0), shadows=False) for k in range(12)]
    body = [
        part("Plinth", "Cylinder", m("HatchBaseDark"), (0, 0.1, 0), (2.0, 0.2, 2.0)),
        part("Base", "Cylinder", m("HatchBase"), (0, 0.35, 0), (1.7, 0.3, 1.7)),
        part("Trim", "Cylinder", m("HatchTrim"), (0, 0.51, 0), (1.78, 0.04, 1.78)),
        part("Nest", "Cylinder", m("HatchNest"), (0, 0.56, 0), (1.0, 0.08, 1.0)),
    ] + straw + posts + [
        part("Dome", "Sphere", m("HatchGlass"), (0, 1.0, 0), (1.5, 1.3, 1.5), shadows=False),
        # The roof casts no shadow: the egg and the pet under it must read in their own colours.
        part("Ring", "Cylinder", m("HatchTrim"), (0, 1.7, 0), (1.7, 0.08, 1.7), shadows=False),
        part("Roof", "Cone", m("HatchRoof"), (0, 2.02, 0), (1.9, 0.6, 1.9), shadows=False),
        part("RoofEgg", "Sphere", m("HatchTrim"), (0, 2.52, 0), (0.36, 0.46, 0.36), shadows=False),
        part("RoofEggSpotA", "Sphere", m("HatchRoof"), (0.1, 2.6, 0.14), (0.09, 0.09, 0.06), shadows=False),
        part("RoofEggSpotB", "Sphere", m("HatchRoof"), (-0.12, 2.46, 0.13), (0.07, 0.07, 0.05), shadows=False),
        part("Lamp", "Sphere", m("HatchLamp"), (0, 1.62, 0), (0.22, 0.16, 0.22), shadows=False),
        part("Board", "Cube", m("HatchBoard"), (0, 1.98, 0.99), (1.1, 0.36, 0.06), shadows=False),
        obj("Sign", position=(0, 1.98, 1.03), rotation=(0, 180, 0), components=[
            {"type": "TextMesh", "text": "孵化器", "fontSize": 64, "characterSize": 0.26, "color": [1, 0.93, 0.75, 1]}]),
        part("Step", "Cube", m("HatchBaseDark"), (0, 0.02, 1.25), (1.2, 0.04, 0.6)),
    ]
    # A warm panel on the base's front: a thermometer and three lamps.
    body += [part("Panel", "Cube", m("HatchTrim"), (0, 0.35, 0.86), (0.7, 0.22, 0.04), shadows=False),
             part("Thermo", "Cube", m("HatchRoof"), (-0.18, 0.35, 0.885), (0.26, 0.06, 0.01), shadows=False)] + [
        part("PanelLamp%d" % k, "Sphere", m("HatchLamp"), (0.08 + 0.1 * k, 0.35, 0.885), (0.06, 0.06, 0.02),
             shadows=False) for k in range(3)]
    points = [obj("EggGeneratePoint", position=(0, 0.6, 0)),
              obj("PetGeneratePoint", position=(0, 0.6, 0))]
    # The machine faces +z, towards the start pad: the player walks onto the front step.
    comps = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 1.2], "size": [2.4, 3.0, 1.8]},
             {"type": "IncubationMachine", "eggGeneratePoint": root + "/EggGeneratePoint",
              "petGeneratePoint": root + "/PetGeneratePoint"}]
    # The solid base keeps the player out of the dome: the trigger reaches over the front step.
    body_collider = obj("Body", layer=LAYER_GROUND, components=[
        {"type": "BoxCollider", "center": [0, 1.2, 0], "size": [1.8, 2.4, 1.8]}])
    return {"objects": [obj(root, layer=LAYER_DEFAULT, components=comps, children=body + points + [body_collider])]}


def egg_rows():
    with open(os.path.join(RESOURCES, "Config", "EggConfig.json"), encoding="utf-8") as f:
        return json.load(f)["list"]


def write_all(writer):
    writer.text("Mesh/Egg/Egg.obj", egg_mesh().text())
    for i, row in enumerate(egg_rows()):
        writer.binary("Textures/Egg/%s.png" % row["meshTexture"], egg_texture(i % len(EGGS), rarity_name(row["petRarity"])))
    for i, (kind, colours) in enumerate(PETS):
        writer.text("Mesh/Pet/Pet_%02d.obj" % (i + 1), build_pet(kind).text())
        writer.binary("Textures/Pet/Pet_%02d.png" % (i + 1), pet_palette(colours))
    for name, doc in egg_clips().items():
        writer.json("Animation/Egg/%s.json" % name, doc)
    writer.binary("Textures/Effects/Glow.png", glow_texture())
    writer.binary("Textures/Effects/Spark.png", glow_texture(hard=True))
    for name, (shader, colour) in HATCHERY_MATERIALS.items():
        doc = material(shader, colour)
        if name in LIFTED:
            doc["colors"] = {"_EmissionColor": LIFTED[name]}
        writer.json(MAT + name + ".mat", doc)
    writer.json("Prefab/World/Egg.json", egg_prefab())
    writer.json("Prefab/World/Pet.json", pet_prefab())
    writer.json("Prefab/World/HatchEffect.json", hatch_effect_prefab())
    writer.json("Prefab/World/IncubationMachine.json", hatchery())
