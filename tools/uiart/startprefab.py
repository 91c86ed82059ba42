#!/usr/bin/env python3
"""Writes the start scene's screen: the title, the login status, 重试, and the store-platform
stand-in's login and compliance screens drawn over it.

    python3 tools/uiart/startprefab.py [assets folder]        # default: assets/ of this checkout
    python3 tools/uiart/startprefab.py --check                # exit 1 when the prefab differs

Prefab/Platform/StartScreen.json. Deterministic; uses the shared pieces of uiprefabs.py. Objects
carry the name of their field, first letter capitalised (retryBtn -> RetryBtn).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (Node, card, full, image, pill_button, rect, ribbon, sliced, text,  # noqa: E402
                       button_component, canvas, generate_one)

HEALTH_ADVICE = ("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。"
                 "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。")


def backdrop():
    """Sky, soft clouds and two rolling hills: the look of the course outside."""
    sky = Node("Backdrop", full(), image(None, "#54B9EEFF"))
    for i, (x, y, w) in enumerate(((-640, 330, 300), (-520, 360, 220), (560, 300, 340), (700, 340, 220), (120, 420, 180))):
        sky.add(Node("Cloud%d" % i, rect((0.5, 0.5), (x, y), (w, w * 0.55)), image("UI/Common/Circle", "#FFFFFFB0")))
    sky.add(Node("HillBack", rect((0.5, 0), (-520, -40), (1700, 560)), image("UI/Common/Circle", "#6CC56FFF")))
    sky.add(Node("HillFront", rect((0.5, 0), (560, -110), (2000, 600)), image("UI/Common/Circle", "#46A652FF")))
    sky.add(Node("Ground", rect((0, 0), (0, 0), (0, 150), pivot=(0.5, 0), anchor_max=(1, 0)), image(None, "#46A652FF")))
    return sky


def start_screen():
    root = canvas("StartScreen", 10)
    root.add(backdrop())
    title = Node("Title", rect((0.5, 0.5), (0, 210), (1400, 200)), text("障碍跑酷", 160, "#FFFFFF"))
    title.components[1]["effectDistance"] = [6, -6]
    title.components[1]["effectColor"] = "#1E4F8AAA"
    root.add(title)
    root.add(Node("Subtitle", rect((0.5, 0.5), (0, 80), (1400, 70)), text("萌宠相伴 · 一路狂奔", 52, "#FFF3B0")))
    status_bg = Node("Status", rect((0.5, 0.5), (0, -200), (760, 88)), *sliced("UI/Common/Pill", "#1B2A4E99", 32))
    status = Node("StatusTxt", full(), text("正在初始化…", 40, "#FFFFFF"))
    status_bg.add(status)
    root.add(status_bg)
    retry = pill_button("RetryBtn", "重试", "#FF9F1CFF", (0, -330), (340, 110), font=46, active=False)
    root.add(retry)
    advice = Node("HealthAdvice", rect((0.5, 0), (0, 30), (1800, 80), pivot=(0.5, 0)))
    advice.add(Node("Backing", rect((0.5, 0.5), (0, 0), (1780, 96)), *sliced("UI/Common/Pill", "#1F5E2E8C", 32)))
    advice.add(Node("Heading", rect((0.5, 1), (0, 0), (1800, 36), pivot=(0.5, 1)), text("健康游戏忠告", 28, "#FFFFFF")))
    advice.add(Node("Body", rect((0.5, 0), (0, 0), (1800, 36), pivot=(0.5, 0)), text(HEALTH_ADVICE, 26, "#F2FFF0")))
    root.add(advice)
    root.components.append(lambda: {"type": "TapInit", "retryBtn": retry.path, "statusTxt": status.path})
    root.add(login_overlay())
    return root


def account_button(name, label, x):
    b = Node(name, rect((0.5, 0.5), (x, 20), (300, 230)), *sliced("UI/Common/RoundRect", "#34406BFF", 30, raycast=True))
    b.components.append(button_component(b))
    selected = Node(name.replace("Btn", "Selected"), rect((0.5, 0.5), (0, 0), (316, 246)),
                    *sliced("UI/Common/RoundRectOutline", "#FFD23FFF", 30), active=False)
    b.add(selected)
    b.add(Node("Avatar", rect((0.5, 0.5), (0, 30), (120, 120)), image("UI/Icons/PlayerAvatar", preserve=True)))
    b.add(Node("Label", rect((0.5, 0), (0, 24), (280, 56), pivot=(0.5, 0)), text(label, 40)))
    return b, selected


def login_overlay():
    """The stand-in's own screens; a real platform SDK draws these itself."""
    cv = Node("LoginOverlay", full())
    panel = Node("LoginPanel", full(), active=False)
    cv.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18A0", raycast=True)))
    body = card("Card", (900, 660), (0, -10))
    panel.add(body)
    body.add(ribbon("TapTap 登录", 520, "#19C2C9FF"))
    body.add(Node("Prompt", rect((0.5, 1), (0, -110), (800, 60), pivot=(0.5, 1)), text("请选择登录账号", 40, "#DDE3FF")))
    guest, guest_sel = account_button("GuestBtn", "游客", -180)
    test, test_sel = account_button("TestAccountBtn", "测试账号", 180)
    body.add(guest, test)
    cancel = pill_button("CancelBtn", "取消", "#6C7893FF", (-190, 125), (320, 104), anchor=(0.5, 0))
    login = pill_button("LoginBtn", "登录", "#3FB950FF", (190, 125), (320, 104), anchor=(0.5, 0))
    body.add(cancel, login)
    body.add(Node("Terms", rect((0.5, 0), (0, 26), (820, 40), pivot=(0.5, 0)),
                  text("登录即表示同意《用户协议》与《隐私政策》", 26, "#AEB6D8", shadow=False)))
    check = Node("CompliancePanel", rect((0.5, 0.5), (0, -200), (760, 88)), active=False)
    check.add(Node("Background", full(), *sliced("UI/Common/Pill", "#19C2C9FF", 32)))
    check.add(Node("Label", full(), text("正在进行实名与防沉迷认证…", 40, "#FFFFFF")))
    cv.add(check)
    cv.components.append(lambda: {
        "type": "TapLoginOverlay", "loginPanel": panel.path, "guestBtn": guest.path, "testAccountBtn": test.path,
        "guestSelected": guest_sel.path, "testAccountSelected": test_sel.path, "loginBtn": login.path,
        "cancelBtn": cancel.path, "compliancePanel": check.path})
    return cv


def main():
    return generate_one("tools/uiart/startprefab.py", "Prefab/Platform/StartScreen.json", start_screen)


if __name__ == "__main__":
    sys.exit(main())
