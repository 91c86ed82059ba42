#!/usr/bin/env python3
"""Writes the incubation panel's prefabs.

    python3 tools/uiart/eggprefab.py [assets folder]           # default: assets/ of this checkout
    python3 tools/uiart/eggprefab.py --check                   # exit 1 when a file differs

Prefab/UI/Egg.json (the canvas with EggModel's panel: the start view with the bag's eggs and the
in-incubation view with the egg's progress) and Prefab/UI/EggItem.json (one pooled egg icon, pool
kind 孵蛋界面UI物品). Deterministic; uses the shared pieces of uiprefabs.py. Objects carry the name
of their field, first letter capitalised.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (CURVES, BUTTON_COLOURS, Node, button_component, card, full, image, pill_button,  # noqa: E402
                       finish, rect, ribbon, sliced, text, write)

CELL = 160


def egg_item():
    root = Node("EggItem", rect((0.5, 0.5), (0, 0), (CELL, CELL)))
    bg = Node("Background", full(), *sliced("UI/Common/RoundRect", "#34406BFF", 30, raycast=True))
    frame = Node("SelectedFrame", rect((0.5, 0.5), (0, 0), (CELL + 10, CELL + 10)),
                 *sliced("UI/Common/RoundRectOutline", "#FFD23FFF", 30))  # the toggle fades it in and out
    glow = Node("Glow", rect((0.5, 0.5), (0, 0), (CELL - 30, CELL - 30)), image("UI/Common/Circle", "#FFFFFF14"))
    img = Node("ItemImg", rect((0.5, 0.5), (0, 0), (CELL - 40, CELL - 40)), image(None, preserve=True))
    root.add(bg, frame, glow, img)
    root.components.append(lambda: {"type": "Toggle", "targetGraphic": bg.path, "graphic": frame.path,
                                     "isOn": False, "interactable": True, "colors": BUTTON_COLOURS})
    root.components.append(lambda: {"type": "EggItemUI", "itemImg": img.path})
    return root


def progress_bar(name, pos, size):
    bar = Node(name, rect((0.5, 0.5), pos, size))
    bar.add(Node("Track", full(), *sliced("UI/Common/Pill", "#0E1122FF", 22)))
    area = Node("FillArea", rect((0, 0), (0, 0), (-12, -12), anchor_max=(1, 1)))
    fill = Node("Fill", rect((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)), *sliced("UI/Common/Pill", "#FFC23DFF", 16))
    fill.add(Node("Shine", rect((0, 0.5), (0, 0), (-12, -14), anchor_max=(1, 1)),
                  *sliced("UI/Common/Pill", "#FFFFFF40", 10)))
    area.add(fill)
    bar.add(area)
    bar.components.append(lambda: {"type": "Slider", "interactable": False, "transition": "None",
                                   "fillRect": fill.path, "minValue": 0, "maxValue": 1, "value": 0})
    return bar


def start_view():
    view = Node("SartIncubationPanel", full())
    view.add(Node("Heading", rect((0, 1), (60, -120), (700, 60), pivot=(0, 1)),
                  text("选择一颗宠物蛋放进孵化器", 36, "#FFE69A", "MiddleLeft")))
    well = Node("EggWell", rect((0, 0), (60, 60), (700, 520), pivot=(0, 0)),
                *sliced("UI/Common/RoundRect", "#1B2037FF", 30))
    view.add(well)
    empty = Node("EmptyEggListTip", rect((0.5, 0.5), (0, 0), (600, 120)),
                 text("背包里还没有宠物蛋\n可以在商店里购买", 34, "#8A94C4", shadow=False), active=False)
    well.add(empty)
    grid = Node("EggParent", rect((0, 1), (22, -22), (656, 476), pivot=(0, 1)),
                {"type": "ToggleGroup", "allowSwitchOff": True},
                {"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [4, 8]})
    well.add(grid)
    side = Node("Details", rect((1, 0), (-60, 60), (400, 600), pivot=(1, 0)),
                *sliced("UI/Common/RoundRect", "#1B2037FF", 30))
    view.add(side)
    side.add(Node("Heading", rect((0.5, 1), (0, -26), (340, 56), pivot=(0.5, 1)), text("蛋的说明", 36, "#FFE69A")))
    tip = Node("TipContextTxt", rect((0.5, 1), (0, -100), (340, 300), pivot=(0.5, 1)),
               dict(text("", 32, "#F7F3E8", "UpperLeft", shadow=False), horizontalOverflow="Wrap"))
    side.add(tip)
    start = pill_button("StartIncubationBtn", "开始孵化", "#3FB950", (0, 70), (300, 100), font=40, anchor=(0.5, 0),
                        active=False)
    side.add(start)
    return view, grid, tip, start, empty


def in_view():
    view = Node("InIncubationPanel", full(), active=False)
    halo = Node("Halo", rect((0.5, 0.5), (0, 130), (340, 340)), image("UI/Common/Circle", "#FFC23D55"))
    icon = Node("IncubationEggIcon", rect((0.5, 0.5), (0, 130), (250, 250)), image(None, preserve=True))
    name = Node("IncubationEggNameTxt", rect((0.5, 0.5), (0, -30), (600, 64)), text("", 44, "#FFFFFF"))
    bar = progress_bar("IncubationSlider", (0, -110), (760, 48))
    tip = Node("IncubationTipTxt", rect((0.5, 0.5), (0, -170), (600, 56)), text("孵化进度：0%", 36, "#FFE69A"))
    # Side by side and centred whichever of the two shows (the finish button only once complete).
    row = Node("Buttons", rect((0.5, 0), (0, 70), (700, 100), pivot=(0.5, 0)),
               {"type": "HorizontalLayoutGroup", "spacing": 40, "childAlignment": "MiddleCenter",
                "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                "childForceExpandHeight": False})
    finish_btn = pill_button("FinishIncubationBtn", "完成孵化", "#FF9F1C", (0, 0), (320, 100), font=40, active=False)
    stop_btn = pill_button("StopIncubationBtn", "取回宠物蛋", "#4EA8FF", (0, 0), (320, 100), font=40)
    row.add(finish_btn, stop_btn)
    view.add(halo, icon, name, bar, tip, row)
    return view, icon, name, bar, tip, finish_btn, stop_btn


def egg():
    root = Node("EggCanvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 72},
                {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                 "matchWidthOrHeight": 1, "screenMatchMode": "Expand"})
    panel = Node("EggPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (1280, 800), (0, -24), "#262C4AFF")
    panel.add(body)
    body.add(ribbon("孵化器", 420, "#FF9F1C"))
    start, grid, tip, start_btn, empty = start_view()
    inside, icon, name, bar, progress, finish_btn, stop_btn = in_view()
    body.add(start, inside)
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    body.add(close)
    panel.components.append(lambda: dict({
        "type": "EggPanel", "animDuration": 0.3, "sartIncubationPanel": start.path, "inIncubationPanel": inside.path,
        "startIncubationBtn": start_btn.path, "closeBtn": close.path, "incubationEggIcon": icon.path,
        "incubationEggNameTxt": name.path, "incubationSlider": bar.path, "incubationTipTxt": progress.path,
        "finishIncubationBtn": finish_btn.path, "stopIncubationBtn": stop_btn.path, "eggParent": grid.path,
        "toggleGroup": grid.path, "tipContextTxt": tip.path,
        "emptyEggListTip": empty.path}, **CURVES))
    root.components.append({"type": "EggModel"})
    return root


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    resources = os.path.join(assets, "Resources")
    stale = []
    for path, root in ((os.path.join(resources, "Prefab", "UI", "Egg.json"), egg()),
                       (os.path.join(resources, "Prefab", "UI", "EggItem.json"), egg_item())):
        if not write(path, root, check):
            stale.append(path)
    return finish(stale, check, assets, "tools/uiart/eggprefab.py", "wrote the incubation panel's prefabs")


if __name__ == "__main__":
    sys.exit(main())
