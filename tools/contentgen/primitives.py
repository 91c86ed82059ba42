"""Primitive meshes as OBJ files: sphere, cylinder, capsule and cone.

OBJ space is right-handed; the engine's loader mirrors z into game space. Faces are written
counter-clockwise seen from outside, as OBJ expects, with smooth normals on curved surfaces.
"""

import math


class ObjMesh:
    def __init__(self, comment):
        self.comment = comment
        self.v, self.vt, self.vn, self.f = [], [], [], []

    def vertex(self, p, uv, n):
        self.v.append(p)
        self.vt.append(uv)
        self.vn.append(n)
        return len(self.v)

    def tri(self, a, b, c):
        # A pole's ring is one point: its band triangles have no area and would only cost a draw's
        # vertex and setup work.
        def same(i, j):
            return all(abs(x - y) < 1e-9 for x, y in zip(self.v[i - 1], self.v[j - 1]))
        if same(a, b) or same(b, c) or same(a, c):
            return
        self.f.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def text(self):
        def fmt(x):
            text = ("%.5f" % x).rstrip("0").rstrip(".")
            return "0" if text in ("", "-0") else text
        lines = ["# " + self.comment]
        lines += ["v %s %s %s" % tuple(fmt(c) for c in p) for p in self.v]
        lines += ["vt %s %s" % tuple(fmt(c) for c in t) for t in self.vt]
        lines += ["vn %s %s %s" % tuple(fmt(c) for c in n) for n in self.vn]
        lines += ["f %d/%d/%d %d/%d/%d %d/%d/%d" % (a, a, a, b, b, b, c, c, c) for a, b, c in self.f]
        return "\n".join(lines) + "\n"


def ring_point(i, segments, radius, y):
    a = 2 * math.pi * i / segments
    return (radius * math.cos(a), y, radius * math.sin(a)), (math.cos(a), 0.0, math.sin(a))


def add_band(m, rings, segments):
    """Joins consecutive rings of vertex ids (bottom to top) with outward-facing quads."""
    for lower, upper in zip(rings, rings[1:]):
        for i in range(segments):
            a, b = lower[i], lower[i + 1]
            c, d = upper[i + 1], upper[i]
            m.quad(a, d, c, b)


def add_cap(m, y, radius, segments, up):
    """A flat disc at height y facing up (+y) or down."""
    n = (0.0, 1.0 if up else -1.0, 0.0)
    centre = m.vertex((0.0, y, 0.0), (0.5, 0.5), n)
    ids = []
    for i in range(segments + 1):
        p, _ = ring_point(i, segments, radius, y)
        ids.append(m.vertex(p, (0.5 + 0.5 * p[0] / radius, 0.5 + 0.5 * p[2] / radius), n))
    for i in range(segments):
        if up:
            m.tri(centre, ids[i + 1], ids[i])
        else:
            m.tri(centre, ids[i], ids[i + 1])


def sphere(segments=16, stacks=12):
    """Diameter 1, centred."""
    m = ObjMesh("sphere, diameter 1")
    rings = []
    for j in range(stacks + 1):
        phi = math.pi * j / stacks - math.pi / 2
        y, rr = 0.5 * math.sin(phi), 0.5 * math.cos(phi)
        ring = []
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            n = (math.cos(phi) * math.cos(a), math.sin(phi), math.cos(phi) * math.sin(a))
            ring.append(m.vertex((rr * math.cos(a), y, rr * math.sin(a)), (i / segments, j / stacks), n))
        rings.append(ring)
    add_band(m, rings, segments)
    return m


def cylinder(segments=20):
    """Height 1 along y, diameter 1, centred."""
    m = ObjMesh("cylinder, height 1, diameter 1")
    rings = []
    for j, y in enumerate((-0.5, 0.5)):
        ring = []
        for i in range(segments + 1):
            p, n = ring_point(i, segments, 0.5, y)
            ring.append(m.vertex(p, (i / segments, j), n))
        rings.append(ring)
    add_band(m, rings, segments)
    add_cap(m, 0.5, 0.5, segments, True)
    add_cap(m, -0.5, 0.5, segments, False)
    return m


def capsule(segments=16, cap_stacks=6):
    """Height 2 along y (caps included), diameter 1, centred: the usual capsule collider shape."""
    m = ObjMesh("capsule, height 2, diameter 1")
    rings = []
    stacks = []
    for j in range(cap_stacks + 1):  # bottom cap, pole to equator
        stacks.append((-math.pi / 2 + (math.pi / 2) * j / cap_stacks, -0.5))
    for j in range(cap_stacks + 1):  # top cap, equator to pole
        stacks.append(((math.pi / 2) * j / cap_stacks, 0.5))
    for k, (phi, offset) in enumerate(stacks):
        y, rr = offset + 0.5 * math.sin(phi), 0.5 * math.cos(phi)
        ring = []
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            n = (math.cos(phi) * math.cos(a), math.sin(phi), math.cos(phi) * math.sin(a))
            ring.append(m.vertex((rr * math.cos(a), y, rr * math.sin(a)), (i / segments, (y + 1) / 2), n))
        rings.append(ring)
    add_band(m, rings, segments)
    return m


def cone(segments=20):
    """Height 1 along y (base at −0.5, tip at +0.5), base diameter 1."""
    m = ObjMesh("cone, height 1, base diameter 1")
    slope = 0.5  # radius over height
    ny = slope / math.sqrt(1 + slope * slope)
    nr = 1 / math.sqrt(1 + slope * slope)
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        am = (a0 + a1) / 2
        base0 = m.vertex((0.5 * math.cos(a0), -0.5, 0.5 * math.sin(a0)), (i / segments, 0),
                         (nr * math.cos(a0), ny, nr * math.sin(a0)))
        base1 = m.vertex((0.5 * math.cos(a1), -0.5, 0.5 * math.sin(a1)), ((i + 1) / segments, 0),
                         (nr * math.cos(a1), ny, nr * math.sin(a1)))
        tip = m.vertex((0.0, 0.5, 0.0), ((i + 0.5) / segments, 1), (nr * math.cos(am), ny, nr * math.sin(am)))
        m.tri(base0, tip, base1)
    add_cap(m, -0.5, 0.5, segments, False)
    return m


# Coarser stand-ins the engine draws once a shape covers little of the screen (Name_LOD1.obj below
# 8 % of its height, Name_LOD2.obj below 2.5 %): the far pumpkins and posts then cost a tenth of
# the triangles, and at that size the facets are a pixel or less.
DETAIL_LEVELS = {
    "Sphere": (sphere, [(16, 12), (10, 8), (6, 4)]),
    "Cylinder": (cylinder, [(20,), (10,), (6,)]),
    "Capsule": (capsule, [(16, 6), (10, 3), (6, 2)]),
    "Cone": (cone, [(20,), (10,), (6,)]),
}


def write_all(writer):
    for name, (make, levels) in DETAIL_LEVELS.items():
        for level, args in enumerate(levels):
            suffix = "" if level == 0 else "_LOD%d" % level
            writer.text("Mesh/Primitives/%s%s.obj" % (name, suffix), make(*args).text())
