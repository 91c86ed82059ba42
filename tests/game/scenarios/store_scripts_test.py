#!/usr/bin/env python3
"""Plays the store with the shipped game binary, as a player's fingers would, and checks the save it
leaves: the example script buys a revive coupon with a new player's coins; on a save with 10 000
coins a skin is bought and put on and a wing bought and worn, each for its table price.

    store_scripts_test.py <obstaclerun> <repository root>
"""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from gamerun import check, clean_env, finish, saved_game  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples")
HERE = os.path.dirname(os.path.abspath(__file__))


def play(script, folder, *flags):
    env = clean_env(folder + "-config")
    result = subprocess.run([GAME, "--headless", "--script", script, "--data-dir", folder, *flags],
                            capture_output=True, text=True, timeout=1200, env=env)
    return result.returncode, result.stdout + result.stderr


def set_coins(folder, coins):
    """Rewrites the stored save with `coins` coins, as a player who earned them would have it."""
    db = sqlite3.connect(os.path.join(folder, "preferences.db"))
    try:
        record = json.loads(db.execute("SELECT value FROM preferences WHERE key = 'GameData'").fetchone()[0])
        record["coinNum"] = coins
        db.execute("UPDATE preferences SET value = ? WHERE key = 'GameData'",
                   (json.dumps(record, ensure_ascii=False, separators=(",", ":")),))
        db.commit()
    finally:
        db.close()


def table(name):
    with open(os.path.join(ROOT, "assets", "Resources", "Config", name + ".json"), encoding="utf-8") as f:
        return json.load(f)["list"]


def test_example_buys_a_coupon(tmp):
    folder = os.path.join(tmp, "example")
    code, log = play(os.path.join(EXAMPLES, "open-store.txt"), folder)
    check(code == 0, "open-store.txt exits 0 (%d): %s" % (code, log[-300:]))
    check("插屏广告展示已触发" in log, "opening the store shows the interstitial")
    record = saved_game(folder)
    check(record["coinNum"] == 400, "the coupon cost 100 of 500 coins: %s" % record["coinNum"])
    check(record["reviveCouponNum"] == 1, "and the coupon is counted: %s" % record["reviveCouponNum"])
    check({"itemType": 0, "configIdx": 0, "canMerge": True, "num": 1, "isPetAndFollow": False}
          in record["bagData"]["bagItemList"], "and it is in the bag: %s" % record["bagData"])


def test_skin_and_wing(tmp):
    folder = os.path.join(tmp, "skin-and-wing")
    first = os.path.join(tmp, "first-start.txt")
    with open(first, "w") as f:
        f.write("wait-for DailyCheckPanel/Card/CloseBtn 1200\nclick DailyCheckPanel/Card/CloseBtn\n"
                "wait-for FixSettingBtn\nquit\n")
    code, _ = play(first, folder)
    check(code == 0, "a first start makes the save (%d)" % code)
    set_coins(folder, 10000)
    before = saved_game(folder)
    code, log = play(os.path.join(HERE, "buy-skin-and-wing.txt"), folder)
    check(code == 0, "buy-skin-and-wing.txt exits 0 (%d): %s" % (code, log[-300:]))
    after = saved_game(folder)
    skin, wing = table("CharacterConfig")[1]["Price"], table("WingConfig")[0]["Price"]
    check(after["haveSkinList"] == before["haveSkinList"] + [1], "the skin is owned: %s" % after["haveSkinList"])
    check(after["characterData"]["currentSkinIdx"] == 1, "and worn: %s" % after["characterData"]["currentSkinIdx"])
    check(after["haveWingList"] == [0], "the wing is owned: %s" % after["haveWingList"])
    check(after["characterData"]["currentWingIdx"] == 0, "and worn: %s" % after["characterData"]["currentWingIdx"])
    check(after["coinNum"] == 10000 - skin - wing, "coins fell by both prices: %s" % after["coinNum"])


def main():
    tmp = tempfile.mkdtemp(prefix="store-scripts-")
    try:
        test_example_buys_a_coupon(tmp)
        test_skin_and_wing(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
