"""Shared helpers of the content generators: file output, number rounding, scene-file objects."""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(ROOT, "assets", "Resources")

# Object layers of the course and the world taps (GameDefine's masks use the same numbers).
LAYER_DEFAULT = 0
# Trigger volumes that are no obstacle (doors, portals, zones): out of the default ray mask, so
# the NPC runners' obstacle ray does not take them for a wall to jump.
LAYER_IGNORE_RAYCAST = 2
LAYER_WATER = 4
LAYER_GROUND = 8
LAYER_SKIN_SHOWCASE = 9
LAYER_WING_SHOWCASE = 10
LAYER_CHEST = 11


def r(value, digits=4):
    """Rounds floats (also inside lists) so the files stay short and stable."""
    if isinstance(value, (list, tuple)):
        return [r(v, digits) for v in value]
    if isinstance(value, float):
        out = round(value, digits)
        if out == int(out):
            return int(out)
        return out
    return value


class Writer:
    """Writes generated files under assets/Resources, or only compares them in check mode."""

    def __init__(self, check=False):
        self.check = check
        self.stale = []
        self.written = 0

    def text(self, resource_path, content):
        full = os.path.join(RESOURCES, resource_path)
        if self.check:
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() == content:
                        return
            except OSError:
                pass
            self.stale.append(resource_path)
            return
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
        self.written += 1

    def binary(self, resource_path, content):
        full = os.path.join(RESOURCES, resource_path)
        if self.check:
            try:
                with open(full, "rb") as f:
                    if f.read() == content:
                        return
            except OSError:
                pass
            self.stale.append(resource_path)
            return
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(content)
        self.written += 1

    def json(self, resource_path, doc):
        self.text(resource_path, dumps(doc) + "\n")


def dumps(doc):
    """JSON with one object per line at the top levels: readable diffs, small files."""
    return json.dumps(doc, ensure_ascii=False, indent=1, separators=(",", ": "))


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None,
        layer=None, active=None, static=False):
    """One object of a scene or prefab file; empty parts are left out."""
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None and layer != 0:
        o["layer"] = layer
    if static:
        o["static"] = True
    if active is not None:
        o["active"] = active
    if position is not None and any(v != 0 for v in position):
        o["position"] = r(list(position))
    if rotation is not None and any(v != 0 for v in rotation):
        o["rotation"] = r(list(rotation))
    if scale is not None and any(v != 1 for v in scale):
        o["scale"] = r(list(scale))
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(primitive, material):
    """MeshFilter and MeshRenderer of a primitive with a material."""
    return [{"type": "MeshFilter", "mesh": "Mesh/Primitives/" + primitive},
            {"type": "MeshRenderer", "material": material}]


def part(name, primitive, material, position, scale, rotation=None, shadows=True, static=False):
    """A visible primitive piece."""
    comps = mesh(primitive, material)
    if not shadows:
        comps[1]["castShadows"] = False
    return obj(name, position=position, rotation=rotation, scale=scale, components=comps, static=static)


# Components of plain scenery: nothing here moves, hides or recolours the object it sits on.
SCENERY_COMPONENTS = {"MeshFilter", "MeshRenderer", "BoxCollider", "SphereCollider", "CapsuleCollider", "TextMesh"}


def scenery(o):
    """Marks the visible pieces under `o` static, so the renderer may merge them: course geometry that
    never moves. A prefab instance, an object that starts hidden, or one with any other component
    (a hazard, a timed platform, a fading door, a script) is left alone with everything under it.
    Returns `o`."""
    if "prefab" in o or o.get("active") is False:
        return o
    types = {c.get("type") for c in o.get("components", [])}
    if not types <= SCENERY_COMPONENTS:
        return o
    if "MeshRenderer" in types:
        o["static"] = True
    for child in o.get("children", []):
        scenery(child)
    return o


def material(shader, color):
    return {"shader": shader, "color": color}
