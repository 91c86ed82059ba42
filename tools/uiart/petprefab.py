#!/usr/bin/env python3
"""Writes the pet panel's and the follow-slot offer's prefabs.

    python3 tools/uiart/petprefab.py [assets folder]           # default: assets/ of this checkout
    python3 tools/uiart/petprefab.py --check                   # exit 1 when a file differs

Prefab/UI/Pet.json (PetModel's panel: icon, name, the two bonus lines, rarity and description, the
add-to-bag and release buttons and the follow switch) and Prefab/UI/Reward_AddFollowNum.json (the
offer to watch an advertisement for three follow places). Deterministic; uses the shared pieces of
uiprefabs.py. Objects carry the name of their field, first letter capitalised.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (CURVES, BUTTON_COLOURS, Node, button_component, canvas, card, full, image,  # noqa: E402
                       pill_button, finish, rect, ribbon, sliced, text, write)


def close_button():
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    return close


def follow_toggle():
    """A pill that lights up while the pet follows; its label says 跟随 or 已跟随."""
    t = Node("FollowToggle", rect((0.5, 0), (170, 70), (300, 100), pivot=(0.5, 0)),
             *sliced("UI/Common/Pill", "#4EA8FF", 32, raycast=True))
    on = Node("On", full(), *sliced("UI/Common/Pill", "#3FB950", 32))
    t.add(on)
    t.add(Node("Shine", rect((0, 0.5), (0, 0), (-24, -16), anchor_max=(1, 1)), *sliced("UI/Common/Pill", "#FFFFFF30", 32)))
    label = Node("FollowText", full(), text("跟随", 40))
    t.add(label)
    t.components.append(lambda: {"type": "Toggle", "targetGraphic": t.path, "graphic": on.path, "isOn": False,
                                 "interactable": True, "colors": BUTTON_COLOURS})
    return t, label


def pet():
    root = canvas("PetCanvas", 74, {"type": "PetModel"})
    panel = Node("PetPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (1100, 720), (0, -24), "#262C4AFF")
    panel.add(body)
    body.add(ribbon("宠物", 360, "#B36BFF"))
    well = Node("IconWell", rect((0, 0.5), (70, 40), (400, 400), pivot=(0, 0.5)),
                *sliced("UI/Common/RoundRect", "#1B2037FF", 30))
    well.add(Node("Halo", rect((0.5, 0.5), (0, 0), (340, 340)), image("UI/Common/Circle", "#B36BFF44")))
    icon = Node("PetIcon", rect((0.5, 0.5), (0, 0), (300, 300)), image(None, preserve=True))
    well.add(icon)
    body.add(well)
    name = Node("PetNameTxt", rect((0, 1), (510, -130), (520, 70), pivot=(0, 1)), text("", 52, "#FFE69A", "MiddleLeft"))
    speed = Node("SpeedBuffTxt", rect((0, 1), (560, -220), (460, 56), pivot=(0, 1)),
                 text("速度加成：0%", 38, align="MiddleLeft"))
    jump = Node("JumpBuffTxt", rect((0, 1), (560, -290), (460, 56), pivot=(0, 1)),
                text("跳跃加成：0%", 38, align="MiddleLeft"))
    body.add(Node("SpeedIcon", rect((0, 1), (510, -228), (40, 40), pivot=(0, 1)), image("UI/Icons/Speed", preserve=True)))
    body.add(Node("JumpIcon", rect((0, 1), (510, -298), (40, 40), pivot=(0, 1)), image("UI/Icons/Jump", preserve=True)))
    desc = Node("PetDescriptionTxt", rect((0, 1), (510, -370), (520, 160), pivot=(0, 1)),
                dict(text("", 32, "#D8DDF2", "UpperLeft", shadow=False), horizontalOverflow="Wrap"))
    body.add(name, speed, jump, desc)
    add_bag = pill_button("AddBagBtn", "放入背包", "#3FB950", (170, 70), (300, 100), font=40, anchor=(0.5, 0))
    add_bag.components[0]["pivot"] = [0.5, 0]
    release = pill_button("ReleaseBtn", "放生", "#FF6B6B", (-170, 70), (300, 100), font=40, anchor=(0.5, 0))
    release.components[0]["pivot"] = [0.5, 0]
    toggle, label = follow_toggle()
    body.add(add_bag, release, toggle)
    close = close_button()
    body.add(close)
    panel.components.append(lambda: dict({
        "type": "PetPanel", "animDuration": 0.3, "closeBtn": close.path, "petIcon": icon.path,
        "petNameTxt": name.path, "speedBuffTxt": speed.path, "jumpBuffTxt": jump.path,
        "petDescriptionTxt": desc.path, "releaseBtn": release.path, "addBagBtn": add_bag.path,
        "followToggle": toggle.path, "followText": label.path}, **CURVES))
    return root


def reward_add_follow_num():
    root = canvas("Reward_AddFollowNumCanvas", 76, {"type": "Reward_AddFollowNumModel"})
    panel = Node("Reward_AddFollowNumPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (900, 560), (0, -24), "#262C4AFF")
    panel.add(body)
    body.add(ribbon("跟随位", 360, "#FF9F1C"))
    slots = Node("Slots", rect((0.5, 0.5), (0, 80), (600, 150)))
    for i, colour in enumerate(("#3FB950", "#FFC23D", "#FFC23D")):
        slot = Node("Slot%d" % (i + 1), rect((0.5, 0.5), ((i - 1) * 190, 0), (150, 150)),
                    *sliced("UI/Common/RoundRect", "#1B2037FF", 30))
        slot.add(Node("Paw", rect((0.5, 0.5), (0, 0), (96, 96)), image("UI/Common/Circle", colour)))
        slot.add(Node("Number", full(), text(str(i + 1), 52, "#FFFFFF")))
        slots.add(slot)
    body.add(slots)
    body.add(Node("InfoTxt", rect((0.5, 0.5), (0, -60), (780, 90)),
                  dict(text("观看一段广告，同时跟随的宠物增加到 3 只", 36, "#F7F3E8", shadow=False),
                       horizontalOverflow="Wrap")))
    upgrate = pill_button("UpgrateBtn", "看广告解锁", "#FF9F1C", (0, 60), (380, 110), font=42, anchor=(0.5, 0))
    upgrate.components[0]["pivot"] = [0.5, 0]
    upgrate.add(Node("VideoIcon", rect((0, 0.5), (46, 0), (56, 56)), image("UI/Icons/Video", preserve=True)))
    body.add(upgrate)
    close = close_button()
    body.add(close)
    panel.components.append(lambda: dict({
        "type": "Reward_AddFollowNumPanel", "animDuration": 0.3, "closeBtn": close.path,
        "upgrateBtn": upgrate.path}, **CURVES))
    return root


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    resources = os.path.join(assets, "Resources")
    stale = []
    for path, root in ((os.path.join(resources, "Prefab", "UI", "Pet.json"), pet()),
                       (os.path.join(resources, "Prefab", "UI", "Reward_AddFollowNum.json"), reward_add_follow_num())):
        if not write(path, root, check):
            stale.append(path)
    return finish(stale, check, assets, "tools/uiart/petprefab.py", "wrote the pet panel's prefabs")


if __name__ == "__main__":
    sys.exit(main())
