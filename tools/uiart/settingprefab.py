#!/usr/bin/env python3
"""Writes the settings screen's prefab: view sensitivity, fixed or floating joystick, music,
effects and vibration, with 保存, 应用 and the close button.

    python3 tools/uiart/settingprefab.py [assets folder]      # default: assets/ of this checkout
    python3 tools/uiart/settingprefab.py --check              # exit 1 when the prefab differs

Prefab/UI/Setting.json. Deterministic; uses the shared pieces of uiprefabs.py. Objects carry the
name of their field, first letter capitalised (bgmSourceToggle -> BgmSourceToggle). The game scene
points SettingModel's joystick fields at the on-screen controls.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (BUTTON_COLOURS, CURVES, Node, button_component, canvas, card, full,  # noqa: E402
                       generate_one, image, pill_button, rect, ribbon, sliced, text)

ROW_LEFT = -400
ROW_TOP = 240
ROW_STEP = 108


def switch(name, y):
    """An on/off switch: the off picture, and the on picture over it while on (the toggle's graphic)."""
    s = Node(name, rect((0.5, 0.5), (300, y), (140, 70)), image("UI/Common/SwitchOff", raycast=True))
    on = Node("On", full(), image("UI/Common/SwitchOn"))
    s.add(on)
    s.components.append(lambda: {"type": "Toggle", "targetGraphic": s.path, "graphic": on.path, "isOn": True,
                                 "interactable": True, "colors": BUTTON_COLOURS})
    return s


def row(body, index, label, hint=None):
    y = ROW_TOP - index * ROW_STEP
    body.add(Node("Row%d" % index, rect((0.5, 0.5), (0, y), (860, 96)), *sliced("UI/Common/RoundRect", "#34406BFF", 30)))
    body.add(Node("Row%dLabel" % index, rect((0.5, 0.5), (ROW_LEFT, y + (12 if hint else 0)), (400, 56), pivot=(0, 0.5)),
                  text(label, 40, align="MiddleLeft")))
    if hint:
        body.add(Node("Row%dHint" % index, rect((0.5, 0.5), (ROW_LEFT, y - 26), (520, 34), pivot=(0, 0.5)),
                      text(hint, 26, "#AEB6D8", "MiddleLeft", shadow=False)))
    return y


def sensitivity_slider(y):
    s = Node("ViewSensititySlider", rect((0.5, 0.5), (110, y), (440, 60)))
    s.add(Node("Track", rect((0.5, 0.5), (0, 0), (440, 20)), *sliced("UI/Common/PillThin", "#0E1122B0", 12, raycast=True)))
    fill_area = Node("FillArea", rect((0.5, 0.5), (0, 0), (424, 14)))
    fill = Node("Fill", full(), *sliced("UI/Common/PillThin", "#2EC4B6FF", 12))
    fill_area.add(fill)
    s.add(fill_area)
    handle_area = Node("HandleArea", rect((0.5, 0.5), (0, 0), (400, 56)))
    # The slider stretches the knob over its area's height: only its width is its own.
    handle = Node("Handle", rect((0.5, 0.5), (0, 0), (56, 0)), image("UI/Common/Circle", raycast=True))
    handle_area.add(handle)
    s.add(handle_area)
    s.components.append(lambda: {"type": "Slider", "fillRect": fill.path, "handleRect": handle.path,
                                 "targetGraphic": handle.path, "minValue": 1, "maxValue": 30, "wholeNumbers": True,
                                 "value": 10, "colors": BUTTON_COLOURS})
    return s


def setting():
    root = canvas("SettingCanvas", 60, {"type": "SettingModel"})
    panel = Node("SettingPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (1000, 860), (0, -20))
    panel.add(body)
    body.add(ribbon("设置", 420, "#4EA8FF"))
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (84, 84), pivot=(1, 1)), image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    body.add(close)

    y = row(body, 0, "视角灵敏度")
    slider = sensitivity_slider(y)
    body.add(slider)
    value = Node("ViewSensitityTxt", rect((0.5, 0.5), (380, y), (90, 56)), text("10", 40, "#FFE69A"))
    body.add(value)
    toggles = {}
    for i, (field, label, hint) in enumerate((("fixedJoystickToggle", "固定摇杆", "关闭后，摇杆出现在手指按下的位置"),
                                              ("bgmSourceToggle", "背景音乐", None),
                                              ("effectSourceToggle", "音效", None),
                                              ("vibrateShortToggle", "震动", None)), start=1):
        y = row(body, i, label, hint)
        toggles[field] = switch(field[0].upper() + field[1:], y)
        body.add(toggles[field])

    save = pill_button("SaveBtn", "保存", "#4EA8FFFF", (-190, 80), (320, 110), anchor=(0.5, 0))
    apply = pill_button("ApplyBtn", "应用", "#3FB950FF", (190, 80), (320, 110), anchor=(0.5, 0))
    body.add(save, apply)
    panel.components.append(lambda: dict({
        "type": "SettingPanel", "animDuration": 0.3, "viewSensititySlider": slider.path,
        "fixedJoystickToggle": toggles["fixedJoystickToggle"].path, "bgmSourceToggle": toggles["bgmSourceToggle"].path,
        "effectSourceToggle": toggles["effectSourceToggle"].path,
        "vibrateShortToggle": toggles["vibrateShortToggle"].path, "applyBtn": apply.path, "saveBtn": save.path,
        "closeBtn": close.path, "viewSensitityTxt": value.path}, **CURVES))
    return root


def main():
    return generate_one("tools/uiart/settingprefab.py", "Prefab/UI/Setting.json", setting)


if __name__ == "__main__":
    sys.exit(main())
