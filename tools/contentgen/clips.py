"""The character's animation clips and its animator controller, as clip files.

Keys are Euler angles in degrees on skeleton bones (see skeleton.py) and the hips' height; tangents
are Catmull-Rom inside a clip, wrapped round for looping clips and flat at the ends of the others.
Sign conventions: +x on a leg or arm that hangs down swings it backward, −x forward; +x on the spine
leans forward; −z on the left arm lifts it outward, +z on the right arm.
"""

from common import r
from skeleton import HIPS_HEIGHT, path

H = HIPS_HEIGHT


def tangents(keys, length, loop):
    """(time, value) pairs → [time, value, in, out] with Catmull-Rom slopes."""
    n = len(keys)
    out = []
    for i, (t, v) in enumerate(keys):
        if 0 < i < n - 1:
            (t0, v0), (t1, v1) = keys[i - 1], keys[i + 1]
            slope = (v1 - v0) / (t1 - t0)
        elif loop and n > 2:
            (t0, v0), (t1, v1) = keys[n - 2], keys[1]
            slope = (v1 - v0) / (t1 + length - t0)
        else:
            slope = 0.0
        out.append(r([float(t), float(v), float(slope), float(slope)]))
    return out


class Clip:
    def __init__(self, name, length, loop):
        self.name, self.length, self.loop = name, length, loop
        self.curves = []

    def key(self, bone, prop, times, values):
        """One property of a bone ("x" rotation, "px" position...) through (times, values)."""
        props = {"x": "localEulerAngles.x", "y": "localEulerAngles.y", "z": "localEulerAngles.z",
                 "px": "localPosition.x", "py": "localPosition.y", "pz": "localPosition.z"}
        keys = list(zip(times, values))
        self.curves.append({"path": path(bone), "property": props[prop],
                            "curve": {"keys": tangents(keys, self.length, self.loop)}})
        return self

    def doc(self):
        return {"$type": "AnimationClip", "name": self.name, "length": self.length, "loop": self.loop,
                "curves": self.curves}


def idle():
    c = Clip("Idle", 2.4, True)
    t = [0, 1.2, 2.4]
    c.key("Hips", "py", t, [H, H - 0.012, H])
    c.key("mixamorig:Spine2", "x", t, [0, 3, 0])
    c.key("LeftArm", "z", t, [-6, -10, -6]).key("RightArm", "z", t, [6, 10, 6])
    c.key("LeftArm", "x", t, [2, -2, 2]).key("RightArm", "x", t, [2, -2, 2])
    c.key("LeftForeArm", "x", t, [-12, -16, -12]).key("RightForeArm", "x", t, [-12, -16, -12])
    c.key("Head", "y", [0, 0.8, 1.6, 2.4], [0, 10, -6, 0])
    c.key("Head", "x", t, [0, -3, 0])
    return c


def run():
    # One stride of each leg in 0.6 s at playback speed 1 ("MoveSpeed" = 0.4 × m/s): 1.5 m a cycle.
    c = Clip("Run", 0.6, True)
    t = [0, 0.15, 0.3, 0.45, 0.6]
    c.key("LeftUpLeg", "x", t, [-42, 0, 36, 0, -42]).key("RightUpLeg", "x", t, [36, 0, -42, 0, 36])
    c.key("LeftLeg", "x", t, [15, 30, 35, 100, 15]).key("RightLeg", "x", t, [35, 100, 15, 30, 35])
    c.key("LeftArm", "x", t, [42, 0, -48, 0, 42]).key("RightArm", "x", t, [-48, 0, 42, 0, -48])
    c.key("LeftArm", "z", [0, 0.6], [-10, -10]).key("RightArm", "z", [0, 0.6], [10, 10])
    c.key("LeftForeArm", "x", t, [-60, -80, -100, -80, -60]).key("RightForeArm", "x", t, [-100, -80, -60, -80, -100])
    c.key("Hips", "py", t, [H + 0.02, H - 0.015, H + 0.02, H - 0.015, H + 0.02])
    c.key("Hips", "y", t, [7, 0, -7, 0, 7])
    c.key("Spine", "x", [0, 0.6], [12, 12])
    c.key("Spine", "y", t, [-9, 0, 9, 0, -9])
    c.key("Head", "x", [0, 0.6], [-8, -8])
    return c


def jump_up():
    c = Clip("JumpUp", 0.45, False)
    t = [0, 0.15, 0.45]
    c.key("Hips", "py", t, [H, H + 0.03, H + 0.03])
    c.key("LeftUpLeg", "x", t, [0, -55, -75]).key("RightUpLeg", "x", t, [0, -20, -30])
    c.key("LeftLeg", "x", t, [0, 85, 105]).key("RightLeg", "x", t, [0, 40, 55])
    # Arms thrown up and forward (−180 would be straight up); the forearms stay nearly straight, as
    # a further forward bend would carry them past the vertical and behind the head.
    c.key("LeftArm", "x", t, [0, -115, -135]).key("RightArm", "x", t, [0, -95, -120])
    c.key("LeftArm", "z", t, [-10, -28, -35]).key("RightArm", "z", t, [10, 28, 35])
    c.key("LeftForeArm", "x", t, [-10, -15, -10]).key("RightForeArm", "x", t, [-10, -15, -10])
    c.key("Spine", "x", t, [6, -5, -8])
    c.key("Head", "x", t, [0, -10, -12])
    return c


def jump_down():
    c = Clip("JumpDown", 0.5, False)
    t = [0, 0.5]
    c.key("LeftUpLeg", "x", t, [-45, -25]).key("RightUpLeg", "x", t, [-12, -22])
    c.key("LeftLeg", "x", t, [70, 40]).key("RightLeg", "x", t, [35, 40])
    c.key("LeftArm", "x", t, [-150, -125]).key("RightArm", "x", t, [-135, -115])
    c.key("LeftArm", "z", t, [-30, -38]).key("RightArm", "z", t, [30, 38])
    c.key("LeftForeArm", "x", t, [-35, -20]).key("RightForeArm", "x", t, [-30, -20])
    c.key("Spine", "x", t, [0, 10])
    c.key("Head", "x", t, [6, 12])
    return c


def die():
    # Knees buckle, then the body topples forward and lies face down, arms thrown over the head.
    c = Clip("Die", 1.2, False)
    t = [0, 0.25, 0.7, 1.2]
    c.key("Hips", "py", t, [H, H - 0.12, 0.3, 0.19])
    c.key("Hips", "pz", t, [0, 0.05, 0.3, 0.42])
    c.key("Hips", "x", t, [0, 10, 70, 86])
    c.key("Spine", "x", t, [0, 15, 5, 0])
    c.key("LeftUpLeg", "x", t, [0, -28, -10, 2]).key("RightUpLeg", "x", t, [0, -22, -6, 4])
    c.key("LeftLeg", "x", t, [0, 55, 25, 12]).key("RightLeg", "x", t, [0, 45, 20, 8])
    c.key("LeftArm", "x", t, [0, -60, -150, -168]).key("RightArm", "x", t, [0, -55, -140, -165])
    c.key("LeftArm", "z", t, [-8, -15, -28, -32]).key("RightArm", "z", t, [8, 15, 28, 32])
    c.key("LeftForeArm", "x", t, [-10, -30, -15, -5]).key("RightForeArm", "x", t, [-10, -30, -15, -5])
    c.key("Head", "y", t, [0, 0, 20, 32])
    return c


def wing_flap():
    """For the wing templates' own Animation: the two wings beat gently about the spine."""
    c = Clip("WingFlap", 1.2, True)
    t = [0, 0.6, 1.2]
    c.curves.append({"path": "Left", "property": "localEulerAngles.y",
                     "curve": {"keys": tangents(list(zip(t, [18, 38, 18])), 1.2, True)}})
    c.curves.append({"path": "Right", "property": "localEulerAngles.y",
                     "curve": {"keys": tangents(list(zip(t, [-18, -38, -18])), 1.2, True)}})
    c.curves.append({"path": "Left", "property": "localEulerAngles.z",
                     "curve": {"keys": tangents(list(zip(t, [-4, 6, -4])), 1.2, True)}})
    c.curves.append({"path": "Right", "property": "localEulerAngles.z",
                     "curve": {"keys": tangents(list(zip(t, [4, -6, 4])), 1.2, True)}})
    return c


CONTROLLER = "Animation/Character/Controller"


def controller():
    base = "Animation/Character/"
    return {
        "$type": "AnimatorController",
        "parameters": [{"name": "MoveSpeed", "default": 1}],
        "layers": [
            {"name": "Base Layer", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": base + "Idle", "loop": True},
                {"name": "Run", "clip": base + "Run", "loop": True, "speedParameter": "MoveSpeed"},
                {"name": "JumpUp", "clip": base + "JumpUp", "loop": False},
                {"name": "JumpDown", "clip": base + "JumpDown", "loop": False},
                {"name": "Die", "clip": base + "Die", "loop": False}]},
            {"name": "Arms", "weight": 1, "states": [{"name": "DoNothing"}]}]}


def write_all(writer):
    for make in (idle, run, jump_up, jump_down, die, wing_flap):
        clip = make()
        writer.json("Animation/Character/%s.json" % clip.name, clip.doc())
    writer.json(CONTROLLER + ".json", controller())
