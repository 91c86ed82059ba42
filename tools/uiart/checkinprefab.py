#!/usr/bin/env python3
"""Writes the prefabs of the daily check-in and the newbie gift pack.

    python3 tools/uiart/checkinprefab.py [assets folder]       # default: assets/ of this checkout
    python3 tools/uiart/checkinprefab.py --check               # exit 1 when a file differs

Prefab/UI/DailyCheck.json (DailyCheckModel's panel: seven day cards and the claim button) and
Prefab/UI/NewbieGiftPack.json (the gift pack's panel: seven slots with their play times).
Deterministic; uses the shared pieces of uiprefabs.py. Objects carry the name of their field, first
letter capitalised; the per-day and per-slot objects carry their index.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (CURVES, Node, button_component, canvas, card, full, image, pill_button, finish, rect,  # noqa: E402
                       ribbon, sliced, text, write)

COUPON, TICKET = "UI/BagItem/Props/Prop_ReviveCoupon", "UI/BagItem/Props/Prop_LotteryTicket"
COINS = "UI/Icons/CoinPile"
DAYS = [(COUPON, "复活券x1"), (TICKET, "抽奖券x2"), (COINS, "金币x1000"), (COUPON, "复活券x2"),
        ("UI/BagItem/Eggs/Egg_04", "稀有蛋x1"), (COUPON, "复活券x3"), ("UI/BagItem/Eggs/Egg_10", "传说蛋x1")]
GIFTS = [("UI/BagItem/Eggs/Egg_01", "普通蛋x2"), (TICKET, "抽奖券x1"), (COINS, "金币x1000"),
         ("UI/BagItem/Eggs/Egg_04", "稀有蛋x1"), (TICKET, "抽奖券x5"), (COUPON, "复活券x5"),
         ("UI/BagItem/Eggs/Egg_07", "史诗蛋x1")]
# Seconds of play after which each slot opens: one minute to two hours.
GIFT_TIMES = [60, 300, 600, 1200, 1800, 3600, 7200]
CHINESE_DIGITS = "一二三四五六七"


def close_button():
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    return close


def modal(name, order, width, colour, title, title_colour, subtitle):
    """The canvas with its model, the hidden panel over a dim, the card with its title, close button
    and a line under the title. Returns the canvas, the panel and the card."""
    root = canvas(name + "Canvas", order, {"type": name + "Model"})
    panel = Node(name + "Panel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (width, 640), (0, -30), colour)
    panel.add(body)
    body.add(ribbon(title, 460, title_colour))
    body.add(close_button())
    body.add(Node("Subtitle", rect((0.5, 1), (0, -100), (1200, 50)), text(subtitle, 32, "#C9D1F0", shadow=False)))
    return root, panel, body


def row_x(i, count, spacing):
    return -spacing * (count - 1) / 2 + i * spacing


# --- daily check-in ---------------------------------------------------------------------------


def daily_check():
    root, panel, body = modal("DailyCheck", 60, 1560, "#262C4AFF", "每日签到", "#3FB950", "每天登录都能领取一份奖励，七天一轮")
    imgs, marks = [], []
    for i, (picture, label) in enumerate(DAYS):
        day = Node("Day%d" % i, rect((0.5, 0.5), (row_x(i, 7, 206), 30), (192, 330)))
        tile = Node("RewardImg", full(), *sliced("UI/Common/RoundRect", "#FFFFFFFF", 30))
        day.add(tile, Node("Stroke", full(), *sliced("UI/Common/RoundRectOutline", "#FFFFFF30", 30)))
        day.add(Node("DayTxt", rect((0.5, 1), (0, -36), (180, 50)), text("第%s天" % CHINESE_DIGITS[i], 34)))
        day.add(Node("Well", rect((0.5, 0.5), (0, 10), (150, 150)), image("UI/Common/Circle", "#00000040")))
        day.add(Node("Picture", rect((0.5, 0.5), (0, 10), (126, 126)), image(picture, preserve=True)))
        day.add(Node("RewardTxt", rect((0.5, 0), (0, 40), (186, 44)), text(label, 28, "#FFFFFF")))
        mark = Node("ClaimedMark", rect((0.5, 0.5), (0, 10), (170, 60)), *sliced("UI/Common/Pill", "#3FB950F0", 24),
                    active=False)
        mark.add(Node("Label", full(), text("已领取", 30, "#FFFFFF")))
        day.add(mark)
        body.add(day)
        imgs.append(tile)
        marks.append(mark)
    get = pill_button("GetBtn", "领取", "#FF9F1C", (0, 60), (360, 110), font=44, anchor=(0.5, 0))
    body.add(get)
    panel.components.append(lambda: dict({
        "type": "DailyCheckPanel", "animDuration": 0.3, "rewardImgs": [t.path for t in imgs],
        "closeBtn": close_path(body), "getBtn": get.path,
        "getBtnTxt": get.children[-1].path, "normalColor": "#3A4470FF", "selectedColor": "#FF9F1CFF",
        "claimedMarks": [m.path for m in marks]}, **CURVES))
    return root


def close_path(body):
    return next(c.path for c in body.children if c.name == "CloseBtn")


# --- newbie gift pack -------------------------------------------------------------------------


def newbie_gift_pack():
    root, panel, body = modal("NewbieGiftPack", 62, 1600, "#2B2257FF", "新手礼包", "#FF5D73",
                              "游戏时间越长，礼物越多，每份只能领取一次")
    imgs, btns, txts = [], [], []
    for i, (picture, label) in enumerate(GIFTS):
        slot = Node("Slot%d" % i, rect((0.5, 0.5), (row_x(i, 7, 214), -30), (200, 440)))
        slot.add(Node("Background", full(), *sliced("UI/Common/RoundRect", "#3B3070FF", 30)))
        slot.add(Node("Stroke", full(), *sliced("UI/Common/RoundRectOutline", "#FFFFFF26", 30)))
        slot.add(Node("Glow", rect((0.5, 1), (0, -120), (190, 190)), image("UI/LuckySpin/Sunburst", "#FFC83D55")))
        img = Node("RewardImg", rect((0.5, 1), (0, -120), (140, 140)), image(picture, preserve=True))
        slot.add(img)
        slot.add(Node("RewardTxt", rect((0.5, 1), (0, -232), (196, 44)), text(label, 30, "#FFFFFF")))
        minutes = GIFT_TIMES[i] // 60
        slot.add(Node("NeedTxt", rect((0.5, 1), (0, -280), (196, 40)),
                      text("在线%d分钟" % minutes if minutes < 60 else "在线%d小时" % (minutes // 60), 26, "#C9D1F0",
                           shadow=False)))
        btn = pill_button("RewardBtn", "可领取", "#FF9F1C", (0, 30), (176, 80), font=32, anchor=(0.5, 0))
        slot.add(btn)
        body.add(slot)
        imgs.append(img)
        btns.append(btn)
        txts.append(btn.children[-1])
    panel.components.append(lambda: dict({
        "type": "NewbieGiftPackPanel", "animDuration": 0.3, "timeTxts": [t.path for t in txts],
        "rewardBtns": [b.path for b in btns], "rewardImgs": [m.path for m in imgs],
        "disableColor": "#8A8AA0C8", "enableColor": "#FFFFFFFF", "rewardTimes": GIFT_TIMES,
        "closeBtn": close_path(body)}, **CURVES))
    return root


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    ui = os.path.join(assets, "Resources", "Prefab", "UI")
    stale = []
    for name, root in (("DailyCheck", daily_check()), ("NewbieGiftPack", newbie_gift_pack())):
        path = os.path.join(ui, name + ".json")
        if not write(path, root, check):
            stale.append(path)
    return finish(stale, check, assets, "tools/uiart/checkinprefab.py", "wrote the check-in and gift-pack prefabs")


if __name__ == "__main__":
    sys.exit(main())
