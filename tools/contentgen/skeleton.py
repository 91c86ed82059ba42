"""The one skeleton every skin shares: named transforms from the hips up and down.

The skin's origin is at the soles, facing +z. Clips key these transforms by path from the skin's
root; the wings hang on "mixamorig:Spine2".
"""

# name: (parent, local position in metres); "Left" is −x (the character faces +z, +x is its right).
BONES = {
    "Hips": (None, (0, 0.72, 0)),
    "Spine": ("Hips", (0, 0.1, 0)),
    "mixamorig:Spine2": ("Spine", (0, 0.2, 0)),
    "Neck": ("mixamorig:Spine2", (0, 0.2, 0)),
    "Head": ("Neck", (0, 0.06, 0)),
    "LeftArm": ("mixamorig:Spine2", (-0.21, 0.14, 0)),
    "LeftForeArm": ("LeftArm", (0, -0.23, 0)),
    "LeftHand": ("LeftForeArm", (0, -0.21, 0)),
    "RightArm": ("mixamorig:Spine2", (0.21, 0.14, 0)),
    "RightForeArm": ("RightArm", (0, -0.23, 0)),
    "RightHand": ("RightForeArm", (0, -0.21, 0)),
    "LeftUpLeg": ("Hips", (-0.1, -0.03, 0)),
    "LeftLeg": ("LeftUpLeg", (0, -0.33, 0)),
    "LeftFoot": ("LeftLeg", (0, -0.31, 0)),
    "RightUpLeg": ("Hips", (0.1, -0.03, 0)),
    "RightLeg": ("RightUpLeg", (0, -0.33, 0)),
    "RightFoot": ("RightLeg", (0, -0.31, 0)),
}

HIPS_HEIGHT = BONES["Hips"][1][1]


def path(bone):
    """The bone's path from the skin root ("Hips/Spine/mixamorig:Spine2")."""
    names = []
    while bone is not None:
        names.append(bone)
        bone = BONES[bone][0]
    return "/".join(reversed(names))


def children_of(bone):
    return [name for name, (parent, _) in BONES.items() if parent == bone]
