"""The skin and wing showcases on the start pad (Prefab/World/Showcases.json, root "Showcases").

Three skin showcases stand on the right of the start pad in front of the training machines,
facing the path; seven wing showcases: four along the left front edge, three behind the machines. Each root carries a trigger box on the tap layer of its kind and
the showcase component; a showcase's front (where the player reads its sign) is its -Z side.

Skin showcase: a round stand, the point the day's skin model is put on (GeneratePoint, turned to
face the front) and a sign with a WorldRichText (words in Label, the video icon in Icon).
Wing showcase: a smaller stand with a post, the wing itself (nested Prefab/Wings/<prefabName>),
the buy-or-wear sign above it and the wing's name from the wing table under the sign.
"""

import csv
import os

from common import LAYER_SKIN_SHOWCASE, LAYER_WING_SHOWCASE, ROOT, material, obj, part

MAT = "Materials/World/"
ROOT_NAME = "Showcases"

MATERIALS = {
    "ShowcaseBase": ("Lit", "#F5F7FA"), "ShowcaseTrim": ("Lit", "#FFD23F"), "ShowcaseSkinTop": ("Lit", "#FF7EB6"),
    "ShowcaseWingTop": ("Lit", "#6FC3FF"), "ShowcaseBoard": ("Lit", "#2B3445"), "ShowcasePost": ("Lit", "#C9D1DE"),
    "ShowcaseGlow": ("Transparent", [1.0, 0.95, 0.7, 0.18]), "SignIcon": ("Transparent", [1, 1, 1, 1]),
}

# Clear of the portals and the training machines (right, beside the home portal): the skin
# showcases in front of the machines, seen from the start; the free first one nearest, so a tap
# on it is never caught by another showcase along the same line of sight.
SKIN_X, SKIN_ZS = 4.5, (2.5, 3.9, 5.3)
# (x, z, facing yaw): four along the left front edge, three behind the machines (seen on turning round).
WING_POSITIONS = ((-4.6, 2.0, -90), (-4.6, 3.1, -90), (-4.6, 4.2, -90), (-4.6, 5.3, -90), (4.5, -2.2, 90),
                  (4.5, -3.3, 90), (4.5, -4.4, 90))


def m(name):
    return MAT + name


def wing_rows():
    with open(os.path.join(ROOT, "assets", "Tables", "WingConfig.csv"), encoding="utf-8") as f:
        return [(row["wingName"], row["prefabName"]) for row in csv.DictReader(f)]


def sign_board(width, y, z=0.0):
    return part("Board", "Cube", m("ShowcaseBoard"), (0, y, z + 0.03), (width, 0.46, 0.05), shadows=False)


def skin_showcase(i, z):
    name = "SkinShowcase%d" % (i + 1)
    base = "%s/%s/" % (ROOT_NAME, name)
    sign = obj("Sign", position=(0, 2.5, -0.02), components=[
        {"type": "WorldRichText", "text": "切换皮肤", "spriteSet": "UI/TextSprites", "label": base + "Sign/Label",
         "icon": base + "Sign/Icon"}], children=[
        obj("Label", components=[{"type": "TextMesh", "text": "切换皮肤", "fontSize": 64, "characterSize": 0.28,
                                  "color": [1, 1, 1, 1]}]),
        obj("Icon", scale=(0.28, 0.28, 0.01), active=False, components=[
            {"type": "MeshFilter", "mesh": "Mesh/Primitives/Cube"},
            {"type": "MeshRenderer", "material": m("SignIcon"), "castShadows": False}]),
    ])
    children = [
        part("Base", "Cylinder", m("ShowcaseBase"), (0, 0.12, 0), (1.5, 0.24, 1.5)),
        part("Top", "Cylinder", m("ShowcaseSkinTop"), (0, 0.27, 0), (1.3, 0.06, 1.3)),
        part("Trim", "Cylinder", m("ShowcaseTrim"), (0, 0.2, 0), (1.56, 0.05, 1.56)),
        part("Glow", "Cylinder", m("ShowcaseGlow"), (0, 1.3, 0), (1.2, 2.0, 1.2), shadows=False),
        part("PostL", "Cylinder", m("ShowcasePost"), (-0.9, 1.25, 0.05), (0.08, 2.5, 0.08)),
        part("PostR", "Cylinder", m("ShowcasePost"), (0.9, 1.25, 0.05), (0.08, 2.5, 0.08)),
        sign_board(1.9, 2.5),
        obj("GeneratePoint", position=(0, 0.3, 0), rotation=(0, 180, 0)),
        sign,
    ]
    # Thin across the row, as for the wings: a slanting ray to one sign must not clip its neighbour.
    comps = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.4, 0], "size": [1.1, 2.8, 0.5]},
             {"type": "CharacterSkinShowPlane", "generatePoint": base + "GeneratePoint", "tipTxt": base + "Sign"}]
    return obj(name, position=(SKIN_X, 0, z), rotation=(0, 90, 0), layer=LAYER_SKIN_SHOWCASE,
               components=comps, children=children)


def wing_showcase(i, x, z, yaw, wing_name, prefab):
    name = "WingShowcase%d" % (i + 1)
    base = "%s/%s/" % (ROOT_NAME, name)
    children = [
        part("Base", "Cylinder", m("ShowcaseBase"), (0, 0.1, 0), (1.05, 0.2, 1.05)),
        part("Top", "Cylinder", m("ShowcaseWingTop"), (0, 0.22, 0), (0.9, 0.05, 0.9)),
        part("Trim", "Cylinder", m("ShowcaseTrim"), (0, 0.16, 0), (1.1, 0.04, 1.1)),
        part("Post", "Cylinder", m("ShowcasePost"), (0, 0.8, 0.1), (0.1, 1.2, 0.1)),
        {"name": "Wing", "prefab": "Prefab/Wings/" + prefab, "position": [0, 1.45, 0.05], "rotation": [0, 180, 0]},
        sign_board(0.9, 2.35),
        obj("Sign", position=(0, 2.35, -0.02), components=[
            {"type": "TextMesh", "text": "购买", "fontSize": 64, "characterSize": 0.28, "color": [1, 0.9, 0.45, 1]}]),
        obj("Name", position=(0, 2.0, -0.02), components=[
            {"type": "TextMesh", "text": wing_name, "fontSize": 48, "characterSize": 0.15, "color": [1, 1, 1, 1]}]),
    ]
    # Thin across the row: a slanting tap ray to one stand's sign must not clip its neighbour first.
    comps = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1.3, 0], "size": [0.8, 2.6, 0.4]},
             {"type": "CharacterWingPlane", "wingIdx": i, "tipTxt": base + "Sign"}]
    return obj(name, position=(x, 0, z), rotation=(0, yaw, 0), layer=LAYER_WING_SHOWCASE,
               components=comps, children=children)


def showcases():
    rows = wing_rows()
    skins = [skin_showcase(i, z) for i, z in enumerate(SKIN_ZS)]
    wings = [wing_showcase(i, x, z, yaw, *rows[i]) for i, (x, z, yaw) in enumerate(WING_POSITIONS)]
    return {"objects": [obj(ROOT_NAME, children=skins + wings)]}


def write_all(writer):
    for name, (shader, colour) in MATERIALS.items():
        writer.json(MAT + name + ".mat", material(shader, colour))
    writer.json("Prefab/World/Showcases.json", showcases())
