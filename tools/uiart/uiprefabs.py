#!/usr/bin/env python3
"""Writes the prefabs of the death panel, the lucky spin and the advertisement overlay.

    python3 tools/uiart/uiprefabs.py [assets folder]     # default: assets/ of this checkout
    python3 tools/uiart/uiprefabs.py --check             # exit 1 when a prefab differs from what would be written

Prefab/UI/CharacterDie.json, Prefab/UI/LuckySpin.json, Prefab/Platform/TapAD.json. Deterministic.
Objects carry the name of the field that holds them, first letter capitalised (reviveBtn →
ReviveBtn). Layout is in the 1920 x 1080 reference resolution. The wheel's prize pictures sit
in their sectors: sector k is centred k x 60 degrees clockwise from the top (see tools/uiart/uiart.py).

Sections: helpers - shared pieces - death panel - lucky spin - advertisement overlay - main.
"""

import json
import math
import os
import sys

# --- helpers ----------------------------------------------------------------------------------

CURVES = {
    "scaleCurve": {"keys": [[0, 0.6, 0, 2.2], [0.7, 1.04, 0, 0], [1, 1, 0, 0]]},
    "alphaCurve": {"keys": [[0, 0, 0, 2.5], [0.6, 1, 0, 0], [1, 1, 0, 0]]},
}
BUTTON_COLOURS = {"normalColor": "#FFFFFFFF", "highlightedColor": "#F2F2F2FF", "pressedColor": "#C8C8C8FF",
                  "selectedColor": "#FFFFFFFF", "disabledColor": "#8C8C8C99", "fadeDuration": 0.08}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


class Node:
    def __init__(self, name, *components, active=True, rotation=None):
        self.name, self.components, self.children = name, list(components), []
        self.active, self.rotation, self.parent = active, rotation, None

    def add(self, *nodes):
        for n in nodes:
            n.parent = self
            self.children.append(n)
        return self

    @property
    def path(self):
        return self.name if self.parent is None else self.parent.path + "/" + self.name

    def json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        if self.rotation is not None:
            out["rotation"] = self.rotation
        out["components"] = [c() if callable(c) else c for c in self.components]
        if self.children:
            out["children"] = [c.json() for c in self.children]
        return out


def image(sprite=None, colour="#FFFFFFFF", raycast=False, border=None, preserve=False, fill_center=True):
    c = {"type": "Image", "color": colour, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if border:
        c["imageType"] = "Sliced"
        if not fill_center:
            c["fillCenter"] = False
    if preserve:
        c["preserveAspect"] = True
    return c


def sliced(sprite, colour, border, raycast=False):
    # An outline's middle is see-through: not drawing it saves blending nothing over the panel.
    fill_center = not sprite.endswith("Outline")
    return [image(sprite, colour, raycast, border, fill_center=fill_center),
            {"type": "SpriteBorder", "border": [border] * 4}]


def text(value, size, colour="#F7F3E8", align="MiddleCenter", shadow=True):
    c = {"type": "ShadowText" if shadow else "Text", "text": value, "fontSize": size, "color": colour,
         "alignment": align, "raycastTarget": False, "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}
    if shadow:
        c.update({"effectColor": "#00000099", "effectDistance": [2, -2]})
    return c


def button_component(node):
    return lambda: {"type": "Button", "targetGraphic": node.path, "interactable": True, "colors": BUTTON_COLOURS}


def pill_button(name, label, colour, pos, size=(300, 96), font=38, anchor=(0.5, 0.5), active=True):
    b = Node(name, rect(anchor, pos, size), *sliced("UI/Common/Pill", colour, 32, raycast=True), active=active)
    b.components.append(button_component(b))
    b.add(Node("Shine", rect((0, 0.5), (0, 0), (-24, -16), anchor_max=(1, 1)),
               *sliced("UI/Common/Pill", "#FFFFFF30", 32)))
    b.add(Node("Label", full(), text(label, font)))
    return b


def card(name, size, pos=(0, 0), colour="#262C4AFF"):
    c = Node(name, rect((0.5, 0.5), pos, size))
    c.add(Node("Shadow", rect((0.5, 0.5), (0, -10), (size[0] + 40, size[1] + 40)),
               *sliced("UI/Common/Shadow", "#0000005A", 50)))
    c.add(Node("Background", full(), *sliced("UI/Common/RoundRect", colour, 30, raycast=True)))
    c.add(Node("Stroke", full(), *sliced("UI/Common/RoundRectOutline", "#FFFFFF26", 30)))
    return c


def ribbon(label, width, colour):
    r = Node("Ribbon", rect((0.5, 1), (0, 0), (width, 104)), *sliced("UI/Common/Pill", colour, 32))
    r.add(Node("Title", full(), text(label, 50, "#FFFFFF")))
    return r


def canvas(name, order, model=None):
    comps = [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": order},
             {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
              "matchWidthOrHeight": 1, "screenMatchMode": "Expand"}]
    if model:
        comps.append(model)
    return Node(name, *comps)


# --- death panel ------------------------------------------------------------------------------


def character_die():
    root = canvas("CharacterDieCanvas", 90, {"type": "CharacterDieModel"})
    panel = Node("CharacterDiePanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (860, 600), (0, -10))
    panel.add(body)
    body.add(ribbon("失败了！", 460, "#FF5D73"))
    body.add(Node("Badge", rect((0.5, 1), (0, -96), (170, 170), pivot=(0.5, 1)),
                  image("UI/Icons/DieBadge", preserve=True)))
    info = Node("InfoTxt", rect((0.5, 0.5), (0, -20), (760, 60)), text("", 38))
    body.add(info)
    home = pill_button("BackHomeBtn", "回到起点", "#4EA8FF", (-190, 70), (320, 110), anchor=(0.5, 0))
    revive = pill_button("ReviveBtn", "复活", "#3FB950", (190, 70), (320, 110), anchor=(0.5, 0))
    revive.children[-1].components[0] = rect((0.5, 0.5), (-34, 0), (160, 60))
    revive.add(Node("CouponImg", rect((0.5, 0.5), (62, 0), (74, 74)), image("UI/Icons/ReviveCoupon", preserve=True)))
    coupon_num = Node("CouponNumTxt", rect((0.5, 0.5), (122, -18), (80, 40)), text("x0", 28, "#FFFFFF", "MiddleLeft"))
    revive.add(coupon_num)
    ad = pill_button("AdReviveBtn", "看广告复活", "#FF9F1C", (190, 70), (320, 110), anchor=(0.5, 0), active=False)
    ad.add(Node("AdTag", rect((1, 1), (-18, 14), (86, 44), pivot=(1, 1)), *sliced("UI/Common/Pill", "#C7334AFF", 20)))
    ad.children[-1].add(Node("Label", full(), text("广告", 24, "#FFFFFF")))
    world = pill_button("BackMainWorldBtn", "返回主世界", "#8A6CFF", (0, 70), (420, 110), anchor=(0.5, 0), active=False)
    body.add(home, revive, ad, world)
    panel.components.append(lambda: dict({
        "type": "CharacterDiePanel", "animDuration": 0.3, "backHomeBtn": home.path, "reviveBtn": revive.path,
        "adReviveBtn": ad.path, "backMainWorldBtn": world.path, "couponNumTxt": coupon_num.path,
        "infoTxt": info.path}, **CURVES))
    return root


# --- lucky spin -------------------------------------------------------------------------------

PRIZES = [  # sector order: picture, shown count, name under it
    ("UI/BagItem/Eggs/Egg_12", 1, "神话蛋"),
    ("UI/BagItem/Props/Prop_LotteryTicket", 1, "抽奖券"),
    ("UI/BagItem/Eggs/Egg_10", 1, "传说蛋"),
    ("UI/BagItem/Props/Prop_ReviveCoupon", 1, "复活券"),
    ("UI/BagItem/Wings/Wing_05", 1, "翅膀"),
    ("UI/Icons/Coin", 200, "金币"),
]


def slot(name, size, img_name, num_name):
    s = Node(name, rect((0.5, 0.5), (0, 0), size))
    s.add(Node("Tile", full(), *sliced("UI/Common/RoundRect", "#1B2037E8", 30)))
    s.add(Node("Glow", rect((0.5, 0.5), (0, 14), (size[0] * 0.95, size[0] * 0.95)),
               image("UI/LuckySpin/Sunburst", "#FFC83D99")))
    img = Node(img_name, rect((0.5, 0.5), (0, 14), (size[0] * 0.62, size[0] * 0.62)), image(None, preserve=True))
    num = Node(num_name, rect((0.5, 0), (0, 8), (size[0], 44), pivot=(0.5, 0)), text("x1", 30, "#FFE69A"))
    s.add(img, num)
    return s, img, num


def lucky_spin():
    root = canvas("LuckySpinCanvas", 80)
    panel = Node("LuckySpinPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (1000, 1000), (0, -20), "#2B2257FF")
    panel.add(body)
    body.add(ribbon("幸运转盘", 480, "#8A6CFF"))
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    body.add(close)
    stage = Node("WheelStage", rect((0.5, 0.5), (0, 70), (640, 640)))
    body.add(stage)
    stage.add(Node("WheelShadow", rect((0.5, 0.5), (0, -12), (680, 680)),
                   image("UI/Common/Circle", "#00000055")))
    wheel = Node("LuckSpinImg", rect((0.5, 0.5), (0, 0), (640, 640)), image("UI/LuckySpin/Wheel"))
    stage.add(wheel)
    for k, (sprite, num, label) in enumerate(PRIZES):
        a = math.radians(k * 60)
        r = 160
        x, y = r * math.sin(a), r * math.cos(a)
        prize = Node("Prize%d" % k, rect((0.5, 0.5), (round(x, 2), round(y, 2)), (120, 150)),
                     rotation=[0, 0, -k * 60])
        # the name towards the rim, upright in the top sector as on a real wheel
        prize.add(Node("Icon", rect((0.5, 0.5), (0, -14), (104, 104)), image(sprite, preserve=True)))
        prize.add(Node("Label", rect((0.5, 0.5), (0, 62), (160, 40)),
                       text(label + ("x%d" % num if num > 1 else ""), 28, "#FFFFFF")))
        wheel.add(prize)
    stage.add(Node("Pointer", rect((0.5, 1), (0, 58), (84, 112), pivot=(0.5, 1)), image("UI/LuckySpin/Pointer")))
    single = pill_button("SinglePullBtn", "单抽", "#FF9F1C", (-210, 70), (340, 116), anchor=(0.5, 0))
    ten = pill_button("TenPullBtn", "十连抽", "#FF5D73", (210, 70), (340, 116), anchor=(0.5, 0))
    for btn, n in ((single, 1), (ten, 10)):
        btn.children[-1].components[0] = rect((0.5, 0.5), (-36, 0), (180, 60))
        btn.add(Node("TicketImg", rect((0.5, 0.5), (72, 0), (70, 70)), image("UI/Icons/LotteryTicket", preserve=True)))
        btn.add(Node("CostTxt", rect((0.5, 0.5), (132, -18), (80, 40)), text("x%d" % n, 28, "#FFFFFF", "MiddleLeft")))
    body.add(single, ten)

    # single result
    single_view = Node("SinglePullResultPanel", full(), active=False)
    panel.add(single_view)
    single_view.add(Node("Dim", full(), image(None, "#0A0C18A0", raycast=True)))
    scard = card("Card", (620, 600), (0, 0))
    single_view.add(scard)
    scard.add(ribbon("恭喜获得", 420, "#FFC83D"))
    scard.add(Node("Glow", rect((0.5, 0.5), (0, 40), (420, 420)), image("UI/LuckySpin/Sunburst", "#FFC83DCC")))
    s_img = Node("SinglePullResultImg", rect((0.5, 0.5), (0, 40), (220, 220)), image(None, preserve=True))
    s_num = Node("SinglePullResultNumTxt", rect((0.5, 0.5), (0, -110), (300, 60)), text("x1", 46, "#FFE69A"))
    s_ok = pill_button("SinglePullResultSureBtn", "确定", "#3FB950", (0, 50), (280, 100), anchor=(0.5, 0))
    scard.add(s_img, s_num, s_ok)

    # ten result
    ten_view = Node("TenPullResultPanel", full(), active=False)
    panel.add(ten_view)
    ten_view.add(Node("Dim", full(), image(None, "#0A0C18A0", raycast=True)))
    tcard = card("Card", (1180, 660), (0, 0))
    ten_view.add(tcard)
    tcard.add(ribbon("恭喜获得", 420, "#FFC83D"))
    grid = Node("Slots", rect((0.5, 0.5), (0, 40), (1080, 420)))
    tcard.add(grid)
    imgs, nums = [], []
    for i in range(10):
        s, img, num = slot("Slot%d" % i, (190, 196), "TenPullResultImg%d" % i, "TenPullResultNumTxt%d" % i)
        col, row = i % 5, i // 5
        s.components[0] = rect((0.5, 0.5), (-440 + col * 220, 106 - row * 216), (190, 196))
        grid.add(s)
        imgs.append(img)
        nums.append(num)
    t_ok = pill_button("TenPullResultSureBtn", "确定", "#3FB950", (0, 44), (280, 100), anchor=(0.5, 0))
    tcard.add(t_ok)

    panel.components.append(lambda: dict({
        "type": "LuckySpinPanel", "animDuration": 0.3, "luckSpinImg": wheel.path, "offsetAngle": 30.0,
        "closeBtn": close.path, "singlePullBtn": single.path, "tenPullBtn": ten.path,
        "singlePullResultPanel": single_view.path, "singlePullResultImg": s_img.path,
        "singlePullResultNumTxt": s_num.path, "singlePullResultSureBtn": s_ok.path,
        "tenPullResultPanel": ten_view.path, "tenPullResultImgs": [n.path for n in imgs],
        "tenPullResultNumTxts": [n.path for n in nums], "tenPullResultSureBtn": t_ok.path}, **CURVES))
    root.components.append({
        "type": "LuckySpinModel",
        # eases out: fast at first, resting exactly at 1 so the wheel stops inside the drawn sector
        "rotateSpeedAnimCurve": {"keys": [[0, 0, 0, 2.6], [0.55, 0.86, 0.9, 0.9], [1, 1, 0, 0]]},
        "rotateMaxAngleNum": 7, "rotateMinAngleNum": 4, "rotateTime": 4.5,
        "gridProbability": [0.03, 0.22, 0.07, 0.25, 0.03, 0.4],
        "gridSprites": [p[0] for p in PRIZES], "gridNums": [p[1] for p in PRIZES]})
    return root


# --- advertisement overlay ----------------------------------------------------------------------


def tap_ad():
    root = Node("TapAD", {"type": "TapAD"})
    cv = canvas("AdCanvas", 1000)
    root.add(cv)
    panel = Node("AdPanel", full(), active=False)
    cv.add(panel)
    panel.add(Node("Blocker", full(), image(None, "#05060CFF", raycast=True)))
    reward = Node("RewardContent", full())
    inter = Node("InterstitialContent", full(), active=False)
    panel.add(reward, inter)
    for content, headline, sub in ((reward, "超级萌宠大冒险", "全新版本 · 百种萌宠等你收集"),
                                   (inter, "星际跑酷王", "一键下载 · 立即开跑")):
        content.add(Node("Poster", rect((0.5, 0.5), (0, 60), (1280, 720)), image("UI/Ads/AdPoster")))
        content.add(Node("Headline", rect((0.5, 0.5), (0, 120), (1200, 120)), text(headline, 84, "#FFFFFF")))
        content.add(Node("Sub", rect((0.5, 0.5), (0, 10), (1200, 60)), text(sub, 44, "#FFE69A")))
        dl = Node("Download", rect((0.5, 0.5), (0, -150), (420, 110)), *sliced("UI/Common/Pill", "#3FB950FF", 32))
        dl.add(Node("Label", full(), text("立即下载", 46)))
        content.add(dl)
    tag = Node("AdLabel", rect((0, 1), (40, -36), (128, 60), pivot=(0, 1)), *sliced("UI/Common/Pill", "#FF9F1CFF", 24))
    tag.add(Node("Label", full(), text("广告", 34, "#FFFFFF")))
    panel.add(tag)
    timer = Node("Countdown", rect((1, 1), (-180, -36), (170, 72), pivot=(1, 1)),
                 *sliced("UI/Common/Pill", "#00000099", 30))
    count = Node("CountdownTxt", full(), text("15秒", 38, "#FFFFFF"))
    timer.add(count)
    panel.add(timer)
    hint = Node("HintTxt", rect((0.5, 0), (0, 60), (1400, 60), pivot=(0.5, 0)), text("", 38, "#FFFFFF"))
    panel.add(hint)
    close = Node("AdCloseBtn", rect((1, 1), (-40, -30), (84, 84), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True), active=False)
    close.components.append(button_component(close))
    panel.add(close)
    cv.components.append(lambda: {
        "type": "AdOverlay", "tapAD": root.path, "adPanel": panel.path, "countdownTxt": count.path,
        "hintTxt": hint.path, "adCloseBtn": close.path, "rewardContent": reward.path,
        "interstitialContent": inter.path})
    return root


# --- main -------------------------------------------------------------------------------------


def write_text(path, content, check):
    """Writes a generated file, or with `check` returns whether the file already holds exactly it."""
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                return f.read() == content
        except OSError:
            return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    return True


def write(path, root, check):
    """Writes the prefab of `root` (see write_text)."""
    return write_text(path, json.dumps({"objects": [root.json()]}, ensure_ascii=False, indent=1) + "\n", check)


def finish(stale, check, assets, script, done):
    """The generator's exit status: with `check`, names the stale files and how to remake them."""
    if check:
        for path in stale:
            print("out of date: " + os.path.relpath(path, assets))
        if stale:
            print("run: python3 " + script)
        return 1 if stale else 0
    print(done)
    return 0


def generate_one(script, relative_path, build):
    """The main() of a generator of one prefab: writes (or with --check compares) the prefab that
    `build()` makes at Resources/<relative_path> of the assets folder given on the command line."""
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    path = os.path.join(assets, "Resources", *relative_path.split("/"))
    stale = [] if write(path, build(), check) else [path]
    return finish(stale, check, assets, script, "wrote 1 prefab")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    prefabs = os.path.join(assets, "Resources", "Prefab")
    stale = []
    for path, root in ((os.path.join(prefabs, "UI", "CharacterDie.json"), character_die()),
                       (os.path.join(prefabs, "UI", "LuckySpin.json"), lucky_spin()),
                       (os.path.join(prefabs, "Platform", "TapAD.json"), tap_ad())):
        if not write(path, root, check):
            stale.append(path)
    return finish(stale, check, assets, "tools/uiart/uiprefabs.py", "wrote 3 prefabs")


if __name__ == "__main__":
    sys.exit(main())
