#!/usr/bin/env python3
"""Writes the bag screen's prefabs and the sprite set of inline text icons.

    python3 tools/uiart/bagprefab.py [assets folder]           # default: assets/ of this checkout
    python3 tools/uiart/bagprefab.py --check                   # exit 1 when a file differs

Prefab/UI/Bag.json (the canvas with BagModel's panel), Prefab/UI/BagItem.json (one pooled entry
widget), UI/TextSprites.json (names usable in <sprite name="..."> markup). Deterministic; uses the
shared pieces of uiprefabs.py. Objects carry the name of their field, first letter capitalised.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (CURVES, BUTTON_COLOURS, Node, button_component, card, full, image, pill_button,  # noqa: E402
                       finish, rect, ribbon, sliced, text, write, write_text)

CELL = 168
TABS = [("PropTab", "道具", "Prop"), ("EggTab", "宠物蛋", "Egg"), ("PetTab", "宠物", "Pet")]


def bag_item():
    root = Node("BagItem", rect((0.5, 0.5), (0, 0), (CELL, CELL)))
    bg = Node("Background", full(), *sliced("UI/Common/RoundRect", "#34406BFF", 30, raycast=True))
    frame = Node("SelectedFrame", rect((0.5, 0.5), (0, 0), (CELL + 10, CELL + 10)),
                 *sliced("UI/Common/RoundRectOutline", "#FFD23FFF", 30))  # the toggle fades it in and out
    glow = Node("Glow", rect((0.5, 0.5), (0, 6), (CELL - 30, CELL - 30)), image("UI/Common/Circle", "#FFFFFF14"))
    img = Node("ItemImg", rect((0.5, 0.5), (0, 6), (CELL - 44, CELL - 44)), image(None, preserve=True))
    follow = Node("FollowIcon", rect((0, 1), (8, -8), (74, 36), pivot=(0, 1)), *sliced("UI/Common/Pill", "#3FB950FF", 18),
                  active=False)
    follow.add(Node("Label", full(), text("跟随", 22, "#FFFFFF")))
    num = Node("NumObject", rect((1, 0), (-8, 8), (70, 38), pivot=(1, 0)), *sliced("UI/Common/Pill", "#00000099", 18))
    num_txt = Node("NumTxt", full(), text("1", 26, "#FFE69A"))
    num.add(num_txt)
    root.add(bg, frame, glow, img, follow, num)
    root.components.append(lambda: {"type": "Toggle", "targetGraphic": bg.path, "graphic": frame.path,
                                     "isOn": False, "interactable": True, "colors": BUTTON_COLOURS})
    root.components.append(lambda: {"type": "BagItemUI", "itemImg": img.path, "followIcon": follow.path,
                                    "numObject": num.path, "numTxt": num_txt.path})
    return root


def small_button(name, label, colour, pos, size=(72, 72)):
    b = Node(name, rect((0.5, 0.5), pos, size), *sliced("UI/Common/RoundRect", colour, 24, raycast=True))
    b.components.append(button_component(b))
    b.add(Node("Label", full(), text(label, 44, "#FFFFFF")))
    return b


def bag():
    root = Node("BagCanvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 70},
                {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                 "matchWidthOrHeight": 1, "screenMatchMode": "Expand"})
    panel = Node("BagPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (1540, 880), (0, -24), "#262C4AFF")
    panel.add(body)
    body.add(ribbon("背包", 420, "#FF9F1C"))
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    body.add(close)

    # tabs along the top of the grid
    tabs = Node("Tabs", rect((0, 1), (60, -120), (900, 90), pivot=(0, 1)), {"type": "ToggleGroup", "allowSwitchOff": False})
    body.add(tabs)
    for i, (name, label, kind) in enumerate(TABS):
        tab = Node(name, rect((0, 0.5), (i * 230, 0), (216, 84), pivot=(0, 0.5)))
        off = Node("Background", full(), *sliced("UI/Common/Pill", "#3A4470FF", 32, raycast=True))
        on = Node("Checked", full(), *sliced("UI/Common/Pill", "#FF9F1CFF", 32))
        tab.add(off, on, Node("Label", full(), text(label, 38)))
        tab.components.append(lambda bgn=off, g=on, first=(i == 0): {
            "type": "Toggle", "targetGraphic": bgn.path, "graphic": g.path, "group": tabs.path, "isOn": first,
            "interactable": True, "colors": BUTTON_COLOURS})
        tab.components.append({"type": "BagTabItemUI", "bagItemType": kind})
        tabs.add(tab)

    # the grid of entries
    well = Node("GridWell", rect((0, 0), (60, 60), (900, 620), pivot=(0, 0)),
                *sliced("UI/Common/RoundRect", "#1B2037FF", 30))
    body.add(well)
    grid = Node("BagItemParent", rect((0, 1), (24, -24), (852, 572), pivot=(0, 1)),
                {"type": "ToggleGroup", "allowSwitchOff": True},
                {"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [4, 8]})
    well.add(grid)
    empty = Node("EmptyTxt", rect((0.5, 0.5), (0, 0), (800, 80)), text("暂时没有道具", 40, "#8C93B8", shadow=False),
                 active=False)
    well.add(empty)

    # details on the right
    side = Node("Details", rect((1, 0), (-60, 60), (480, 710), pivot=(1, 0)),
                *sliced("UI/Common/RoundRect", "#1B2037FF", 30))
    body.add(side)
    side.add(Node("Heading", rect((0.5, 1), (0, -26), (420, 56), pivot=(0.5, 1)), text("物品说明", 36, "#FFE69A")))
    tip = Node("TipContextTxt", rect((0.5, 1), (0, -100), (420, 220), pivot=(0.5, 1)),
               dict(text("", 32, "#F7F3E8", "UpperLeft", shadow=False), horizontalOverflow="Wrap"))
    side.add(tip)
    nums = Node("NumInputObj", rect((0.5, 0), (0, 260), (420, 80)), active=False)
    side.add(nums)
    sub = small_button("SubstractBtn", "-", "#4EA8FF", (-150, 0))
    add = small_button("AddNumBtn", "+", "#4EA8FF", (150, 0))
    field = Node("NumInputField", rect((0.5, 0.5), (0, 0), (200, 72)), *sliced("UI/Common/RoundRect", "#F7F3E8FF", 24,
                                                                                  raycast=True))
    field_txt = Node("Text", full(), text("1", 38, "#232038", shadow=False))
    field.add(field_txt)
    field.components.append(lambda: {"type": "InputField", "textComponent": field_txt.path, "text": "1",
                                     "contentType": "IntegerNumber", "characterLimit": 4, "targetGraphic": field.path,
                                     "interactable": True, "colors": BUTTON_COLOURS})
    nums.add(sub, field, add)
    use = pill_button("UseBtn", "使用", "#3FB950", (-108, 60), (200, 96), anchor=(0.5, 0), active=False)
    dispose = pill_button("DisposeBtn", "丢弃", "#FF5D73", (108, 60), (200, 96), anchor=(0.5, 0), active=False)
    detail = pill_button("DetailInfoBtn", "详情", "#8A6CFF", (0, 60), (240, 96), anchor=(0.5, 0), active=False)
    side.add(use, dispose, detail)

    panel.components.append(lambda: dict({
        "type": "BagPanel", "animDuration": 0.3, "tipContextTxt": tip.path, "bagItemParent": grid.path,
        "tabItemToggleGroup": tabs.path, "itemToggleGroup": grid.path, "closeBtn": close.path, "useBtn": use.path,
        "detailInfoBtn": detail.path, "disposeBtn": dispose.path, "numInputObj": nums.path, "addNumBtn": add.path,
        "substractBtn": sub.path, "numInputField": field.path, "emptyTxt": empty.path}, **CURVES))
    root.components.append({"type": "BagModel"})
    return root


def text_sprites():
    return json.dumps({"$type": "SpriteSet", "sprites": [{"name": "VIDEO", "sprite": "UI/Icons/Video"}]},
                      ensure_ascii=False, indent=1) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    resources = os.path.join(assets, "Resources")
    stale = []
    for path, root in ((os.path.join(resources, "Prefab", "UI", "Bag.json"), bag()),
                       (os.path.join(resources, "Prefab", "UI", "BagItem.json"), bag_item())):
        if not write(path, root, check):
            stale.append(path)
    sprites = os.path.join(resources, "UI", "TextSprites.json")
    if not write_text(sprites, text_sprites(), check):
        stale.append(sprites)
    return finish(stale, check, assets, "tools/uiart/bagprefab.py", "wrote the bag prefabs and the text sprite set")


if __name__ == "__main__":
    sys.exit(main())
