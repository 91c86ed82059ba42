"""Character skins (one per row of the character table) and wings (one per row of the wing table).

Every skin is the shared skeleton (skeleton.py) dressed in primitive parts: a body in the look's
colours and the extras that make it recognisable (hats, ears, hair, capes...). Parts hang on the
bones, so the clips move them. Every wing template's root name contains "Wings"; it hangs on the
skin's "mixamorig:Spine2" behind the back and flaps with its own legacy Animation.
"""

import json
import math
import os

from common import RESOURCES, material, obj, part
from skeleton import BONES, children_of

MAT = "Materials/Character/"

# Colour name → material body. Names are the file names under Materials/Character/.
PALETTE = {
    "SkinLight": "#FFD9B8", "SkinTan": "#E8B48A", "SkinDark": "#9A6544", "White": "#F4F4F4",
    "Black": "#222428", "Charcoal": "#3A3D44", "Gray": "#9AA0A8", "Steel": "#C9D0D8",
    "Red": "#E5483B", "DarkRed": "#8E1F1B", "Orange": "#FF8A3D", "Yellow": "#FFD23F",
    "Gold": "#F5B922", "Green": "#4CB944", "DarkGreen": "#2E6B34", "Lime": "#A4E04A",
    "Teal": "#2EC4B6", "Sky": "#7CC8F2", "Ice": "#C9ECFF", "Blue": "#3D7BFF", "Navy": "#263A73",
    "Purple": "#8E5BD9", "Violet": "#C390F5", "Pink": "#FF9EC7", "Brown": "#8A5A34",
    "DarkBrown": "#5A3A22", "Cream": "#FFF2CC", "Cheek": "#FF9E9E", "Mouth": "#9C2F3A",
    "Rainbow1": "#FF5E5E", "Rainbow2": "#FFB84D", "Rainbow3": "#FFF25E", "Rainbow4": "#7BE36A",
    "Rainbow5": "#5EC8FF", "Rainbow6": "#A98BFF",
}
GLOW = {"FireGlow": "#FF7A1A", "FlameGlow": "#FFD84A", "StarGlow": "#FFF6B0", "EmberGlow": "#E8401C"}
GLASS = {"Glass": [0.75, 0.9, 1.0, 0.35]}


def m(name):
    return MAT + name


def p(name, primitive, colour, position, scale, rotation=None):
    return part(name, primitive, m(colour), position, scale, rotation)


# --- the body every skin starts from ---------------------------------------------------------------

def body(look):
    """Bone name → parts of the standard body in the look's colours."""
    c = look["colours"]
    parts = {
        "Hips": [p("Pelvis", "Capsule", c["pants"], (0, -0.01, 0), (0.32, 0.12, 0.22))],
        "Spine": [p("Torso", "Capsule", c["shirt"], (0, 0.2, 0), (0.36, 0.2, 0.25))],
        "Neck": [p("NeckMesh", "Cylinder", c["skin"], (0, 0.02, 0), (0.11, 0.08, 0.11))],
        "Head": head(c),
    }
    for side in ("Left", "Right"):
        parts[side + "Arm"] = [p("UpperArm", "Capsule", c.get("sleeve", c["shirt"]), (0, -0.11, 0), (0.1, 0.12, 0.1))]
        parts[side + "ForeArm"] = [p("ForeArmMesh", "Capsule", c.get("forearm", c["skin"]), (0, -0.1, 0), (0.09, 0.11, 0.09))]
        parts[side + "Hand"] = [p("HandMesh", "Sphere", c.get("hand", c["skin"]), (0, -0.04, 0), (0.1, 0.11, 0.1))]
        parts[side + "UpLeg"] = [p("Thigh", "Capsule", c["pants"], (0, -0.16, 0), (0.14, 0.17, 0.14))]
        parts[side + "Leg"] = [p("Shin", "Capsule", c.get("shin", c["pants"]), (0, -0.15, 0), (0.12, 0.16, 0.12))]
        parts[side + "Foot"] = [p("Shoe", "Cube", c["shoes"], (0, -0.02, 0.04), (0.13, 0.08, 0.24))]
    return parts


def head(c):
    eye = c.get("eyes", "Black")
    parts = [p("HeadMesh", "Sphere", c["skin"], (0, 0.17, 0), (0.42, 0.4, 0.4)),
             p("EyeL", "Sphere", eye, (-0.075, 0.19, 0.18), (0.06, 0.08, 0.04)),
             p("EyeR", "Sphere", eye, (0.075, 0.19, 0.18), (0.06, 0.08, 0.04)),
             p("ShineL", "Sphere", "White", (-0.065, 0.205, 0.197), (0.02, 0.02, 0.01)),
             p("ShineR", "Sphere", "White", (0.085, 0.205, 0.197), (0.02, 0.02, 0.01)),
             p("Mouth", "Cube", "Mouth", (0, 0.1, 0.185), (0.07, 0.014, 0.02))]
    if c.get("cheeks", True):
        parts += [p("CheekL", "Sphere", "Cheek", (-0.125, 0.13, 0.155), (0.06, 0.035, 0.02)),
                  p("CheekR", "Sphere", "Cheek", (0.125, 0.13, 0.155), (0.06, 0.035, 0.02))]
    if "hair" in c:
        parts.append(p("Hair", "Sphere", c["hair"], (0, 0.24, -0.02), (0.45, 0.3, 0.43)))
    return parts


def both(side_parts):
    """The same part on both sides: side_parts(side, sx) gives (bone, part) for side "Left"/"Right"."""
    out = []
    for side, sx in (("Left", -1), ("Right", 1)):
        out += side_parts(side, sx)
    return out


# --- the sixteen looks ----------------------------------------------------------------------------

def looks():
    L = []

    # 1 小跑者: orange tee, blue shorts, a red cap worn forward.
    L.append({"colours": dict(skin="SkinLight", shirt="Orange", pants="Blue", shin="SkinLight", shoes="White",
                              hair="Brown"),
              "extras": [("Head", p("CapCrown", "Sphere", "Red", (0, 0.28, -0.01), (0.48, 0.3, 0.47))),
                         ("Head", p("CapBrim", "Cylinder", "Red", (0, 0.3, 0.19), (0.32, 0.025, 0.24))),
                         ("Head", p("CapButton", "Sphere", "White", (0, 0.43, -0.01), (0.06, 0.04, 0.06)))]})

    # 2 阳光少年: yellow shirt, green trousers, spiky hair.
    spikes = [("Head", p("Spike%d" % i, "Cone", "Orange", (x, 0.37, z), (0.12, 0.16, 0.12), (rx, 0, rz)))
              for i, (x, z, rx, rz) in enumerate([(-0.1, 0.05, 15, 25), (0, 0.08, 20, 0), (0.1, 0.05, 15, -25),
                                                  (-0.07, -0.08, -20, 20), (0.07, -0.08, -20, -20)])]
    L.append({"colours": dict(skin="SkinTan", shirt="Yellow", pants="Green", shoes="Red", hair="Orange"),
              "extras": spikes})

    # 3 机灵鬼: a purple fox with pointed ears and a bushy tail.
    L.append({"colours": dict(skin="Cream", shirt="Purple", pants="Violet", shoes="Charcoal", hair="Orange"),
              "extras": both(lambda s, sx: [("Head", p("Ear" + s, "Cone", "Orange", (sx * 0.13, 0.4, 0), (0.12, 0.2, 0.07), (0, 0, -sx * 18))),
                                            ("Head", p("EarInner" + s, "Cone", "Pink", (sx * 0.13, 0.39, 0.02), (0.07, 0.13, 0.04), (0, 0, -sx * 18)))])
              + [("Hips", p("Tail", "Capsule", "Orange", (0, 0.05, -0.22), (0.14, 0.18, 0.14), (-55, 0, 0))),
                 ("Hips", p("TailTip", "Sphere", "White", (0, 0.19, -0.36), (0.13, 0.13, 0.13)))]})

    # 4 篮球小将: red jersey with a white number band, headband, a ball at the hip.
    L.append({"colours": dict(skin="SkinDark", shirt="Red", sleeve="SkinDark", pants="Red", shin="SkinDark",
                              shoes="White", hair="Black"),
              "extras": [("Head", p("Headband", "Cylinder", "White", (0, 0.24, 0), (0.44, 0.05, 0.42))),
                         ("Spine", p("Number", "Cube", "White", (0, 0.22, 0.125), (0.12, 0.14, 0.01))),
                         ("Hips", p("Ball", "Sphere", "Orange", (0.26, 0.02, 0.04), (0.22, 0.22, 0.22)))]})

    # 5 森林游侠: green hood and cloak, a quiver on the back.
    L.append({"colours": dict(skin="SkinLight", shirt="DarkGreen", pants="Brown", shoes="DarkBrown", hair="Brown"),
              "extras": [("Head", p("Hood", "Sphere", "Green", (0, 0.2, -0.04), (0.48, 0.46, 0.46))),
                         ("Head", p("HoodTip", "Cone", "Green", (0, 0.36, -0.2), (0.16, 0.22, 0.16), (-60, 0, 0))),
                         ("mixamorig:Spine2", p("Quiver", "Cylinder", "DarkBrown", (0.06, 0.02, -0.16), (0.1, 0.34, 0.1), (0, 0, 20))),
                         ("mixamorig:Spine2", p("Arrows", "Cone", "Cream", (0.12, 0.2, -0.16), (0.08, 0.1, 0.08), (0, 0, 20)))]})

    # 6 海盗船长: black tricorn hat, eye patch, red coat with gold buttons.
    L.append({"colours": dict(skin="SkinTan", shirt="DarkRed", pants="Charcoal", shoes="Black", hair="Black"),
              "extras": [("Head", p("HatBrim", "Cylinder", "Black", (0, 0.33, 0), (0.56, 0.03, 0.5))),
                         ("Head", p("HatTop", "Cylinder", "Black", (0, 0.4, 0), (0.34, 0.14, 0.32))),
                         ("Head", p("Skull", "Sphere", "White", (0, 0.41, 0.16), (0.07, 0.07, 0.02))),
                         ("Head", p("Patch", "Cylinder", "Black", (0.075, 0.19, 0.195), (0.09, 0.01, 0.09), (90, 0, 0))),
                         ("Head", p("PatchBand", "Cylinder", "Black", (0, 0.22, 0), (0.43, 0.015, 0.41), (0, 0, 12))),
                         ("Spine", p("Button1", "Sphere", "Gold", (0, 0.26, 0.125), (0.04, 0.04, 0.02))),
                         ("Spine", p("Button2", "Sphere", "Gold", (0, 0.16, 0.125), (0.04, 0.04, 0.02)))]})

    # 7 太空宇航员: white suit, glass helmet, backpack with a light.
    L.append({"colours": dict(skin="SkinLight", shirt="White", sleeve="White", forearm="White", hand="Gray",
                              pants="White", shoes="Gray", hair="Brown"),
              "extras": [("Head", p("Helmet", "Sphere", "Glass", (0, 0.18, 0), (0.52, 0.5, 0.5))),
                         ("Neck", p("Collar", "Cylinder", "Gray", (0, 0.03, 0), (0.26, 0.06, 0.26))),
                         ("mixamorig:Spine2", p("Backpack", "Cube", "Steel", (0, 0.0, -0.17), (0.3, 0.34, 0.12))),
                         ("mixamorig:Spine2", p("Beacon", "Sphere", "Red", (0.1, 0.12, -0.23), (0.05, 0.05, 0.05))),
                         ("Spine", p("Panel", "Cube", "Blue", (0, 0.22, 0.125), (0.14, 0.08, 0.01)))]})

    # 8 武术小子: white gi, black belt, red headband with tails.
    L.append({"colours": dict(skin="SkinTan", shirt="White", pants="White", shin="White", shoes="Black", hair="Black"),
              "extras": [("Spine", p("Belt", "Cylinder", "Black", (0, 0.02, 0), (0.38, 0.05, 0.27))),
                         ("Spine", p("BeltKnot", "Cube", "Black", (0, 0.0, 0.13), (0.06, 0.1, 0.02))),
                         ("Head", p("Band", "Cylinder", "Red", (0, 0.25, 0), (0.44, 0.045, 0.42))),
                         ("Head", p("BandTail", "Cube", "Red", (0.02, 0.2, -0.25), (0.04, 0.16, 0.02), (-30, 0, 10))),
                         ("Head", p("TopKnot", "Sphere", "Black", (0, 0.4, -0.06), (0.12, 0.1, 0.12)))]})

    # 9 影之忍者: all in black, a mask with an eye slit, a red scarf.
    L.append({"colours": dict(skin="Charcoal", shirt="Black", sleeve="Black", forearm="Black", hand="Charcoal",
                              pants="Black", shoes="Charcoal", eyes="White", cheeks=False),
              "extras": [("Head", p("Mask", "Sphere", "Black", (0, 0.16, 0), (0.43, 0.41, 0.41))),
                         ("Head", p("Slit", "Cube", "SkinLight", (0, 0.19, 0.17), (0.26, 0.07, 0.07))),
                         ("Neck", p("Scarf", "Cylinder", "Red", (0, 0.02, 0), (0.26, 0.07, 0.26))),
                         ("Neck", p("ScarfTail", "Cube", "Red", (0.05, -0.06, -0.16), (0.07, 0.22, 0.02), (-35, 0, 0))),
                         ("mixamorig:Spine2", p("Sword", "Cube", "Steel", (0, 0, -0.15), (0.04, 0.55, 0.02), (0, 0, 35)))]})

    # 10 冰雪公主: ice-blue gown with a cone skirt, long hair, a little crown.
    crown = [("Head", p("CrownSpike%d" % i, "Cone", "Ice", (0.08 * (i - 1), 0.42, 0.06), (0.05, 0.1, 0.05))) for i in range(3)]
    L.append({"colours": dict(skin="SkinLight", shirt="Sky", pants="Sky", shin="SkinLight", shoes="Ice", hair="Cream"),
              "extras": [("Hips", p("Skirt", "Cone", "Ice", (0, -0.12, 0), (0.5, 0.42, 0.46))),
                         ("Head", p("LongHair", "Capsule", "Cream", (0, 0.08, -0.12), (0.4, 0.24, 0.2))),
                         ("Head", p("CrownBand", "Cylinder", "Ice", (0, 0.36, 0.04), (0.22, 0.04, 0.2)))] + crown})

    # 11 火焰骑士: steel armour, a red plume, a shield.
    L.append({"colours": dict(skin="SkinLight", shirt="Steel", sleeve="Steel", forearm="Steel", hand="Gray",
                              pants="Gray", shin="Steel", shoes="Charcoal"),
              "extras": [("Head", p("Helm", "Sphere", "Steel", (0, 0.19, 0), (0.46, 0.44, 0.44))),
                         ("Head", p("Visor", "Cube", "Charcoal", (0, 0.19, 0.2), (0.3, 0.06, 0.04))),
                         ("Head", p("Plume", "Capsule", "FireGlow", (0, 0.43, -0.05), (0.08, 0.12, 0.2), (-20, 0, 0))),
                         ("LeftForeArm", p("Shield", "Cylinder", "DarkRed", (-0.07, -0.1, 0.02), (0.3, 0.03, 0.3), (0, 0, 90))),
                         ("LeftForeArm", p("Emblem", "Sphere", "Gold", (-0.09, -0.1, 0.02), (0.1, 0.1, 0.02), (0, 90, 0))),
                         ("Spine", p("Chest", "Sphere", "FireGlow", (0, 0.24, 0.12), (0.08, 0.08, 0.02)))]})

    # 12 机甲战士: a boxy robot with a visor and an antenna.
    L.append({"colours": dict(skin="Steel", shirt="Blue", sleeve="Gray", forearm="Blue", hand="Gray", pants="Gray",
                              shin="Blue", shoes="Charcoal", eyes="Teal", cheeks=False),
              "extras": [("Spine", p("ChestPlate", "Cube", "Blue", (0, 0.2, 0), (0.42, 0.36, 0.3))),
                         ("Spine", p("Core", "Sphere", "Teal", (0, 0.24, 0.155), (0.1, 0.1, 0.03))),
                         ("Head", p("HeadBox", "Cube", "Steel", (0, 0.17, 0), (0.45, 0.42, 0.43))),
                         ("Head", p("VisorBar", "Cube", "Teal", (0, 0.2, 0.22), (0.32, 0.08, 0.02))),
                         ("Head", p("Grille", "Cube", "Charcoal", (0, 0.07, 0.22), (0.16, 0.04, 0.02))),
                         ("Head", p("Antenna", "Cylinder", "Gray", (0.12, 0.42, 0), (0.02, 0.18, 0.02))),
                         ("Head", p("AntennaTip", "Sphere", "Red", (0.12, 0.52, 0), (0.05, 0.05, 0.05)))]
              + both(lambda s, sx: [(s + "Arm", p("ShoulderPad", "Cube", "Blue", (sx * 0.02, -0.01, 0), (0.16, 0.1, 0.16)))])})

    # 13 幸运锦鲤: red and white koi, a fin crest and a tail fin.
    L.append({"colours": dict(skin="White", shirt="Red", sleeve="White", pants="White", shoes="Red", hair="Red"),
              "extras": [("Head", p("Crest", "Sphere", "Red", (0, 0.38, -0.02), (0.05, 0.2, 0.28))),
                         ("Head", p("WhiskerL", "Cylinder", "Gold", (-0.13, 0.1, 0.17), (0.012, 0.16, 0.012), (0, 0, 65))),
                         ("Head", p("WhiskerR", "Cylinder", "Gold", (0.13, 0.1, 0.17), (0.012, 0.16, 0.012), (0, 0, -65))),
                         ("Hips", p("TailFin", "Sphere", "Red", (0, 0.02, -0.22), (0.04, 0.28, 0.2), (-20, 0, 0))),
                         ("Spine", p("Spot", "Sphere", "White", (0.07, 0.22, 0.12), (0.12, 0.1, 0.02))),
                         ("Spine", p("Coin", "Cylinder", "Gold", (-0.07, 0.12, 0.13), (0.1, 0.01, 0.1), (90, 0, 0)))]})

    # 14 星辰法师: purple robe, a tall pointed hat with a star, a staff.
    L.append({"colours": dict(skin="SkinLight", shirt="Purple", sleeve="Purple", pants="Navy", shoes="Navy",
                              hair="White"),
              "extras": [("Head", p("HatBrim", "Cylinder", "Navy", (0, 0.3, 0), (0.56, 0.02, 0.56))),
                         ("Head", p("HatCone", "Cone", "Navy", (0, 0.52, -0.03), (0.34, 0.46, 0.34), (-10, 0, 0))),
                         ("Head", p("HatStar", "Sphere", "StarGlow", (0, 0.5, 0.12), (0.07, 0.07, 0.02))),
                         ("Head", p("Beard", "Cone", "White", (0, 0.02, 0.16), (0.2, 0.22, 0.1), (180, 0, 0))),
                         ("Hips", p("Robe", "Cone", "Purple", (0, -0.14, 0), (0.44, 0.38, 0.4))),
                         ("RightHand", p("Staff", "Cylinder", "DarkBrown", (0, -0.02, 0), (0.035, 0.9, 0.035))),
                         ("RightHand", p("Orb", "Sphere", "StarGlow", (0, 0.44, 0), (0.12, 0.12, 0.12)))]})

    # 15 黄金国王: golden crown, red cape, white beard.
    crown = [("Head", p("CrownPoint%d" % i, "Cone", "Gold", (0.16 * math.sin(a), 0.43, 0.16 * math.cos(a)), (0.06, 0.1, 0.06)))
             for i, a in enumerate(i * 2 * math.pi / 5 for i in range(5))]
    L.append({"colours": dict(skin="SkinLight", shirt="Gold", sleeve="DarkRed", pants="DarkRed", shoes="Gold", hair="White"),
              "extras": [("Head", p("CrownBand", "Cylinder", "Gold", (0, 0.37, 0), (0.36, 0.07, 0.36))),
                         ("Head", p("Jewel", "Sphere", "Red", (0, 0.37, 0.18), (0.05, 0.05, 0.02))),
                         ("Head", p("Beard", "Sphere", "White", (0, 0.07, 0.14), (0.3, 0.18, 0.16))),
                         ("mixamorig:Spine2", p("Cape", "Cube", "DarkRed", (0, -0.16, -0.16), (0.44, 0.62, 0.03), (8, 0, 0))),
                         ("Neck", p("Fur", "Cylinder", "White", (0, 0.0, 0), (0.34, 0.07, 0.3)))] + crown})

    # 16 彩虹独角兽: white with a golden horn and a rainbow mane.
    mane = [("Head", p("Mane%d" % i, "Sphere", "Rainbow%d" % (i + 1), (0, 0.37 - 0.06 * i, -0.1 - 0.035 * i), (0.12, 0.12, 0.12)))
            for i in range(6)]
    L.append({"colours": dict(skin="White", shirt="White", pants="Pink", shoes="Violet", eyes="Purple"),
              "extras": [("Head", p("Horn", "Cone", "Gold", (0, 0.45, 0.08), (0.08, 0.22, 0.08), (20, 0, 0)))]
              + both(lambda s, sx: [("Head", p("Ear" + s, "Cone", "White", (sx * 0.13, 0.38, -0.02), (0.08, 0.14, 0.05), (0, 0, -sx * 20)))])
              + mane
              + [("Hips", p("Tail", "Sphere", "Rainbow6", (0, 0.0, -0.2), (0.1, 0.24, 0.1), (-40, 0, 0)))]})
    return L


def skeleton_tree(bone, parts):
    children = [skeleton_tree(c, parts) for c in children_of(bone)]
    return obj(bone, position=BONES[bone][1], children=parts.get(bone, []) + children)


def skin_prefab(prefab_name, look):
    parts = body(look)
    for bone, piece in look["extras"]:
        parts.setdefault(bone, []).append(piece)
    root = obj(prefab_name, components=[{"type": "Animator", "controller": "Animation/Character/Controller"}],
               children=[skeleton_tree("Hips", parts)])
    return {"objects": [root]}


# --- wings ----------------------------------------------------------------------------------------

def feather(name, colour, angle, length, width, depth=0.03, z=0.0, side=-1, primitive="Sphere"):
    """A long flat piece pointing out from the wing's pivot at `angle` degrees above the horizontal."""
    a = math.radians(angle)
    pos = (side * math.cos(a) * length / 2, math.sin(a) * length / 2, z)
    return p(name, primitive, colour, pos, (length, width, depth), (0, 0, -side * angle))


def wing_side(shape, side):
    s = side
    if shape == "feather":
        return [feather("Feather%d" % i, "White" if i % 2 else "Cream", -20 + 15 * i, 0.42 + 0.05 * i, 0.12, side=s)
                for i in range(5)]
    if shape == "butterfly":
        return [feather("Upper", "Violet", 28, 0.56, 0.4, side=s), feather("Lower", "Orange", -32, 0.42, 0.3, z=0.01, side=s),
                p("Spot1", "Sphere", "Yellow", (s * 0.3, 0.17, 0.025), (0.1, 0.1, 0.02)),
                p("Spot2", "Sphere", "Purple", (s * 0.18, -0.11, 0.03), (0.08, 0.08, 0.02))]
    if shape == "angel":
        return ([feather("Feather%d" % i, "White", -25 + 12 * i, 0.5 + 0.06 * i, 0.13, side=s) for i in range(7)]
                + [feather("Trim%d" % i, "Gold", -19 + 24 * i, 0.3, 0.05, z=0.02, side=s) for i in range(3)])
    if shape == "demon":
        return [feather("Bone", "Charcoal", 35, 0.62, 0.07, 0.07, side=s, primitive="Capsule"),
                feather("Membrane1", "DarkRed", 20, 0.6, 0.3, 0.02, side=s),
                feather("Membrane2", "DarkRed", -5, 0.5, 0.24, 0.02, z=0.005, side=s),
                p("Claw", "Cone", "Black", (s * 0.52, 0.37, 0), (0.06, 0.12, 0.06), (0, 0, s * 30))]
    if shape == "clover":
        leaves = []
        for i, (angle, length) in enumerate(((35, 0.5), (-15, 0.45))):
            a = math.radians(angle)
            cx, cy = s * math.cos(a) * length / 2, math.sin(a) * length / 2
            leaves += [p("Leaf%da" % i, "Sphere", "Green", (cx + s * 0.06, cy + 0.05, 0), (0.26, 0.22, 0.03)),
                       p("Leaf%db" % i, "Sphere", "Lime", (cx - s * 0.03, cy - 0.05, 0.005), (0.24, 0.2, 0.03))]
        return leaves + [p("Charm", "Sphere", "Gold", (s * 0.08, 0.02, 0.02), (0.09, 0.09, 0.04))]
    if shape == "phoenix":
        colours = ["EmberGlow", "FireGlow", "FlameGlow", "FireGlow", "EmberGlow", "FlameGlow"]
        return [feather("Flame%d" % i, colours[i], -30 + 14 * i, 0.5 + 0.07 * i, 0.12, side=s) for i in range(6)]
    if shape == "galaxy":
        stars = [p("Star%d" % i, "Sphere", "StarGlow", (s * (0.15 + 0.1 * i), 0.05 + 0.07 * (i % 3), 0.025), (0.035, 0.035, 0.02))
                 for i in range(5)]
        return [feather("Sky1", "Navy", 25, 0.66, 0.34, side=s), feather("Sky2", "Purple", -10, 0.5, 0.24, z=0.01, side=s)] + stars
    raise ValueError(shape)


WING_SHAPES = ["feather", "butterfly", "angel", "demon", "clover", "phoenix", "galaxy"]


def wing_prefab(prefab_name, shape):
    root_name = prefab_name.replace("Wing_", "Wings_")
    children = [obj("Left", rotation=(0, 18, 0), children=wing_side(shape, -1)),
                obj("Right", rotation=(0, -18, 0), children=wing_side(shape, 1))]
    root = obj(root_name, position=(0, 0.04, -0.14),
               components=[{"type": "Animation", "clip": "Animation/Character/WingFlap", "playAutomatically": True}],
               children=children)
    return {"objects": [root]}


def table(name):
    with open(os.path.join(RESOURCES, "Config", name + ".json"), encoding="utf-8") as f:
        return json.load(f)["list"]


def write_all(writer):
    for name, colour in PALETTE.items():
        writer.json(MAT + name + ".mat", material("Lit", colour))
    for name, colour in GLOW.items():
        writer.json(MAT + name + ".mat", material("Unlit", colour))
    for name, colour in GLASS.items():
        writer.json(MAT + name + ".mat", material("Transparent", colour))
    rows = table("CharacterConfig")
    all_looks = looks()
    if len(rows) > len(all_looks):
        raise SystemExit("CharacterConfig has %d rows but only %d looks are designed" % (len(rows), len(all_looks)))
    for row, look in zip(rows, all_looks):
        writer.json("Prefab/Characters/%s.json" % row["prefabName"], skin_prefab(row["prefabName"], look))
    wings = table("WingConfig")
    if len(wings) > len(WING_SHAPES):
        raise SystemExit("WingConfig has %d rows but only %d wing shapes are designed" % (len(wings), len(WING_SHAPES)))
    for row, shape in zip(wings, WING_SHAPES):
        writer.json("Prefab/Wings/%s.json" % row["prefabName"], wing_prefab(row["prefabName"], shape))
