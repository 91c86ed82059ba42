#!/usr/bin/env python3
"""Writes the store's prefabs and the wing information panel.

    python3 tools/uiart/storeprefab.py [assets folder]         # default: assets/ of this checkout
    python3 tools/uiart/storeprefab.py --check                 # exit 1 when a file differs

Prefab/UI/Store.json (the canvas with StoreModel's panel: four tabs and their pages),
Prefab/UI/StoreCharacterItem.json and Prefab/UI/StoreWingItem.json (one entry of each list, copied
once per table row), Prefab/UI/Wing.json (WingModel's panel). Deterministic; uses the shared pieces
of uiprefabs.py. Objects carry the name of their field, first letter capitalised.

Sections: shared pieces - entries - pages - store - wing panel - main.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uiprefabs import (CURVES, BUTTON_COLOURS, Node, button_component, canvas, card, full, image, pill_button,  # noqa: E402
                       finish, rect, ribbon, sliced, text, write)

# --- shared pieces ----------------------------------------------------------------------------

GOLD = "#FFD23FFF"
WELL = "#1B2037FF"
TABS = [("PropItemCard", "道具", "PropPanel"), ("EggItemCard", "宠物蛋", "EggPanel"),
        ("CharacterItemCard", "皮肤", "CharacterPanel"), ("WingItemCard", "翅膀", "WingPanel")]
PROPS = [  # button, picture, name, description, price
    ("BuyReviveBtn", "UI/BagItem/Props/Prop_ReviveCoupon", "复活券", "死亡后在检查点复活", 100),
    ("BuyLotteryTicketBtn", "UI/BagItem/Props/Prop_LotteryTicket", "抽奖券", "幸运转盘抽奖一次", 200),
    ("BuyEnergyMedicineBtn", "UI/BagItem/Props/Prop_EnergyPotion", "体力药剂", "120秒体力消耗减半", 200),
    ("BuySpeedMedicineBtn", "UI/BagItem/Props/Prop_SpeedPotion", "速度药剂", "60秒速度成长加快", 200),
]
EGGS = [  # button, picture, rarity label, colour of the label, price
    ("CommonEggBtn", "UI/BagItem/Eggs/Egg_01", "普通蛋", "#FFFFFF", 1000),
    ("RareEggBtn", "UI/BagItem/Eggs/Egg_04", "稀有蛋", "#7CE07C", 3000),
    ("EpicEggBtn", "UI/BagItem/Eggs/Egg_07", "史诗蛋", "#C58CFF", 5000),
    ("LegendaryEggBtn", "UI/BagItem/Eggs/Egg_09", "传说蛋", "#FF6B6B", 10000),
    ("MythicEggBtn", "UI/BagItem/Eggs/Egg_11", "神话蛋", "#FFD23F", 20000),
]
PAGE = (1560, 660)


def coin_button(name, price, colour="#3FB950", size=(230, 84)):
    """A price button: the coin icon and the price."""
    b = pill_button(name, "", colour, (0, 34), size, font=36, anchor=(0.5, 0))
    b.children[-1] = Node("Label", rect((0.5, 0.5), (22, 0), (160, 60)), text(str(price), 38, "#FFFFFF"))
    b.children[-1].parent = b
    b.add(Node("Coin", rect((0.5, 0.5), (-62, 0), (52, 52)), image("UI/Icons/Coin", preserve=True)))
    return b


def goods_card(name, picture, title, title_colour, line, button):
    """One good on the prop or egg page: its picture on a glow, name, a line of text, the button."""
    c = Node(name, rect((0.5, 0.5), (0, 0), (280, 600)))
    c.add(Node("Background", full(), *sliced("UI/Common/RoundRect", "#313A63FF", 30)))
    c.add(Node("Stroke", full(), *sliced("UI/Common/RoundRectOutline", "#FFFFFF22", 30)))
    c.add(Node("Glow", rect((0.5, 1), (0, -150), (230, 230)), image("UI/LuckySpin/Sunburst", "#FFC83D66")))
    c.add(Node("Picture", rect((0.5, 1), (0, -150), (170, 170)), image(picture, preserve=True)))
    c.add(Node("Title", rect((0.5, 1), (0, -290), (260, 56)), text(title, 40, title_colour)))
    c.add(Node("Line", rect((0.5, 1), (0, -350), (250, 44)), text(line, 26, "#C9D1F0", shadow=False)))
    c.add(button)
    return c


def place_row(nodes, spacing):
    x0 = -spacing * (len(nodes) - 1) / 2
    for i, n in enumerate(nodes):
        n.components[0]["anchoredPosition"] = [x0 + i * spacing, 0]
    return nodes


# --- entries ----------------------------------------------------------------------------------


def entry_frame(root, size):
    bg = Node("Background", full(), *sliced("UI/Common/RoundRect", "#34406BFF", 28, raycast=True))
    frame = Node("SelectedFrame", rect((0.5, 0.5), (0, 0), (size[0] + 10, size[1] + 10)),
                 *sliced("UI/Common/RoundRectOutline", GOLD, 28))
    root.add(bg, frame)
    root.components.append(lambda: {"type": "Toggle", "targetGraphic": bg.path, "graphic": frame.path,
                                    "isOn": False, "interactable": True, "colors": BUTTON_COLOURS})


def owned_mark():
    mark = Node("OwnedMark", rect((1, 1), (-6, -6), (84, 36), pivot=(1, 1)), *sliced("UI/Common/Pill", "#3FB950FF", 18),
                active=False)
    mark.add(Node("Label", full(), text("已拥有", 22, "#FFFFFF")))
    return mark


def character_item():
    size = (176, 196)
    root = Node("StoreCharacterItem", rect((0.5, 0.5), (0, 0), size))
    entry_frame(root, size)
    icon = Node("Icon", rect((0.5, 1), (0, -74), (124, 124)), image(None, preserve=True))
    name = Node("Name", rect((0.5, 0), (0, 26), (170, 40)), text("", 26, "#F7F3E8"))
    mark = owned_mark()
    root.add(icon, name, mark)
    root.components.append(lambda: {"type": "StoreCharacterItem", "toggle": root.path, "icon": icon.path,
                                    "name": name.path, "ownedMark": mark.path})
    return root


def wing_item():
    size = (260, 290)
    root = Node("StoreWingItem", rect((0.5, 0.5), (0, 0), size))
    entry_frame(root, size)
    root.add(Node("Glow", rect((0.5, 1), (0, -100), (210, 210)), image("UI/Common/Circle", "#FFFFFF14")))
    icon = Node("Icon", rect((0.5, 1), (0, -100), (170, 170)), image(None, preserve=True))
    name = Node("Name", rect((0.5, 0), (0, 76), (250, 44)), text("", 30, "#F7F3E8"))
    price_tag = Node("PriceTag", rect((0.5, 0), (0, 30), (170, 46)), *sliced("UI/Common/Pill", "#00000066", 20))
    price = Node("PriceTxt", full(), text("$0", 28, "#FFE69A"))
    price_tag.add(price)
    mark = owned_mark()
    root.add(icon, name, price_tag, mark)
    root.components.append(lambda: {"type": "StoreWingItem", "toggle": root.path, "icon": icon.path,
                                    "name": name.path, "priceTxt": price.path, "ownedMark": mark.path})
    return root


# --- pages ------------------------------------------------------------------------------------


def page(name, active):
    return Node(name, rect((0.5, 0), (0, 40), PAGE, pivot=(0.5, 0)), active=active)


def prop_page():
    p = page("PropPanel", True)
    cards = [goods_card(b + "Card", pic, title, "#FFFFFF", line, coin_button(b, price))
             for b, pic, title, line, price in PROPS]
    ad = pill_button("AdGetCoinBtn", "", "#FF9F1C", (0, 34), (230, 84), font=34, anchor=(0.5, 0))
    ad.children[-1] = Node("Label", rect((0.5, 0.5), (24, 0), (160, 60)), text("免费领取", 34, "#FFFFFF"))
    ad.children[-1].parent = ad
    ad.add(Node("Video", rect((0.5, 0.5), (-74, 0), (48, 48)), image("UI/Icons/Video", preserve=True)))
    cards.append(goods_card("AdGetCoinCard", "UI/Icons/Coin", "金币x200", "#FFE69A", "看广告免费获得", ad))
    p.add(*place_row(cards, 304))
    return p


def egg_page():
    p = page("EggPanel", False)
    cards = [goods_card(b + "Card", pic, title, colour, "随机获得一枚", coin_button(b, price))
             for b, pic, title, colour, price in EGGS]
    p.add(*place_row(cards, 304))
    return p


def list_page(name, parent_name, cell, columns, spacing):
    """A page with a well holding a grid of entries on the left and a side column on the right."""
    p = page(name, False)
    well = Node("ListWell", rect((0, 0.5), (0, 0), (1150, 660), pivot=(0, 0.5)), *sliced("UI/Common/RoundRect", WELL, 30))
    grid = Node(parent_name, rect((0.5, 0.5), (0, 0), (1110, 620)), {"type": "ToggleGroup", "allowSwitchOff": False},
                {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": list(spacing),
                 "constraint": "FixedColumnCount", "constraintCount": columns, "childAlignment": "MiddleCenter"})
    well.add(grid)
    side = Node("Side", rect((1, 0.5), (0, 0), (380, 660), pivot=(1, 0.5)), *sliced("UI/Common/RoundRect", WELL, 30))
    side.add(Node("Glow", rect((0.5, 1), (0, -170), (280, 280)), image("UI/LuckySpin/Sunburst", "#FFC83D55")))
    preview = Node("PreviewImg", rect((0.5, 1), (0, -170), (220, 220)), image(None, preserve=True))
    preview_txt = Node("PreviewTxt", rect((0.5, 1), (0, -330), (360, 56)), text("", 40, "#FFE69A"))
    side.add(preview, preview_txt)
    p.add(well, side)
    return p, grid, side, preview, preview_txt


def character_page():
    p, grid, side, preview, preview_txt = list_page("CharacterPanel", "CharacterItemParent", (176, 196), 6, (10, 10))
    buy = pill_button("BuyCharacterBtn", "$0购买", "#3FB950", (0, 150), (300, 100), font=38, anchor=(0.5, 0))
    use = pill_button("UseCharacterBtn", "穿上", "#4EA8FF", (0, 150), (300, 100), font=40, anchor=(0.5, 0), active=False)
    side.add(buy, use)
    return p, grid, buy, use, preview, preview_txt


def wing_page():
    p, grid, side, preview, preview_txt = list_page("WingPanel", "WingItemParent", (260, 290), 4, (14, 14))
    buy = pill_button("BuyWingBtn", "$0购买", "#3FB950", (0, 170), (300, 100), font=38, anchor=(0.5, 0))
    use = pill_button("UseWingBtn", "装备", "#4EA8FF", (0, 170), (300, 100), font=40, anchor=(0.5, 0), active=False)
    info = pill_button("WingInfoBtn", "详情", "#8A6CFF", (0, 50), (300, 90), font=36, anchor=(0.5, 0))
    side.add(buy, use, info)
    return p, grid, buy, use, info, preview, preview_txt


# --- store ------------------------------------------------------------------------------------


def store():
    root = canvas("StoreCanvas", 72, {"type": "StoreModel"})
    panel = Node("StorePanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (1660, 920), (0, -30), "#262C4AFF")
    panel.add(body)
    body.add(ribbon("商店", 420, "#FF9F1C"))
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    body.add(close)

    tabs = Node("Tabs", rect((0, 1), (50, -110), (1000, 90), pivot=(0, 1)), {"type": "ToggleGroup", "allowSwitchOff": False})
    body.add(tabs)
    toggles = {}
    for i, (name, label, _) in enumerate(TABS):
        tab = Node(name, rect((0, 0.5), (i * 240, 0), (224, 84), pivot=(0, 0.5)))
        off = Node("Background", full(), *sliced("UI/Common/Pill", "#3A4470FF", 32, raycast=True))
        on = Node("Checked", full(), *sliced("UI/Common/Pill", "#FF9F1CFF", 32))
        tab.add(off, on, Node("Label", full(), text(label, 38)))
        tab.components.append(lambda bgn=off, g=on, first=(i == 0): {
            "type": "Toggle", "targetGraphic": bgn.path, "graphic": g.path, "group": tabs.path, "isOn": first,
            "interactable": True, "colors": BUTTON_COLOURS})
        tabs.add(tab)
        toggles[name] = tab

    props, eggs = prop_page(), egg_page()
    characters, character_parent, buy_character, use_character, character_img, character_txt = character_page()
    wings, wing_parent, buy_wing, use_wing, wing_info, wing_img, wing_txt = wing_page()
    body.add(props, eggs, characters, wings)

    def find(node, name):
        if node.name == name:
            return node
        for c in node.children:
            hit = find(c, name)
            if hit:
                return hit
        return None

    fields = {"type": "StorePanel", "animDuration": 0.3, "closeBtn": close.path}
    for name, _, page_name in TABS:
        fields[name[0].lower() + name[1:]] = toggles[name].path
        fields[page_name[0].lower() + page_name[1:]] = {"PropPanel": props, "EggPanel": eggs,
                                                         "CharacterPanel": characters, "WingPanel": wings}[page_name].path
    for button in ["AdGetCoinBtn"] + [p[0] for p in PROPS] + [e[0] for e in EGGS]:
        fields[button[0].lower() + button[1:]] = find(body, button).path
    fields.update({
        "buyCharacterBtn": buy_character.path, "buyBtnTxt": buy_character.children[-1].path,
        "useCharacterBtn": use_character.path, "storeCharacterItemPrefab": "Prefab/UI/StoreCharacterItem",
        "characterItemParent": character_parent.path, "buyWingBtn": buy_wing.path, "useWingBtn": use_wing.path,
        "useWingTxt": use_wing.children[-1].path, "wingInfoBtn": wing_info.path,
        "storeWingItemPrefab": "Prefab/UI/StoreWingItem", "wingItemParent": wing_parent.path,
        "characterPreviewImg": character_img.path, "characterPreviewTxt": character_txt.path,
        "wingPreviewImg": wing_img.path, "wingPreviewTxt": wing_txt.path})
    panel.components.append(lambda: dict(fields, **CURVES))
    return root


# --- wing panel -------------------------------------------------------------------------------


def wing_panel():
    root = canvas("WingCanvas", 74, {"type": "WingModel"})
    panel = Node("WingPanel", full(), {"type": "CanvasGroup"}, active=False)
    root.add(panel)
    panel.add(Node("Dim", full(), image(None, "#0A0C18B8", raycast=True)))
    body = card("Card", (800, 600), (0, -60), "#2B2257FF")
    panel.add(body)
    body.add(ribbon("翅膀详情", 420, "#8A6CFF"))
    close = Node("CloseBtn", rect((1, 1), (-20, -20), (96, 96), pivot=(1, 1)),
                 image("UI/Icons/Close", raycast=True, preserve=True))
    close.components.append(button_component(close))
    body.add(close)
    body.add(Node("Glow", rect((0.5, 1), (0, -180), (280, 280)), image("UI/LuckySpin/Sunburst", "#FFC83D66")))
    icon = Node("WingIcon", rect((0.5, 1), (0, -180), (200, 200)), image(None, preserve=True))
    name = Node("WingNameTxt", rect((0.5, 1), (0, -320), (700, 60)), text("", 46, "#FFE69A"))
    stats = Node("Stats", rect((0.5, 1), (0, -405), (700, 90)), *sliced("UI/Common/RoundRect", "#1B2037FF", 24))
    speed = Node("SpeedBuffTxt", rect((0.25, 0.5), (0, 0), (330, 60)), text("", 34))
    jump = Node("JumpBuffTxt", rect((0.75, 0.5), (0, 0), (330, 60)), text("", 34))
    stats.add(speed, jump)
    desc = Node("WingDescriptionTxt", rect((0.5, 0), (0, 40), (700, 100), pivot=(0.5, 0)),
                dict(text("", 30, "#C9D1F0", shadow=False), horizontalOverflow="Wrap"))
    body.add(icon, name, stats, desc)
    panel.components.append(lambda: dict({
        "type": "WingPanel", "animDuration": 0.3, "closeBtn": close.path, "wingIcon": icon.path,
        "wingNameTxt": name.path, "speedBuffTxt": speed.path, "jumpBuffTxt": jump.path,
        "wingDescriptionTxt": desc.path}, **CURVES))
    return root


# --- main -------------------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    assets = args[0] if args else os.path.join(here, "..", "..", "assets")
    ui = os.path.join(assets, "Resources", "Prefab", "UI")
    stale = []
    for name, root in (("Store", store()), ("StoreCharacterItem", character_item()), ("StoreWingItem", wing_item()),
                       ("Wing", wing_panel())):
        path = os.path.join(ui, name + ".json")
        if not write(path, root, check):
            stale.append(path)
    return finish(stale, check, assets, "tools/uiart/storeprefab.py", "wrote the store and wing prefabs")


if __name__ == "__main__":
    sys.exit(main())
