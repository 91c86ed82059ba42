#!/usr/bin/env python3
"""Plays the pet and chest example scripts with the shipped game binary: an egg hatched an hour
later (testClockOffsetSeconds, a test-build setting) goes from the machine into the bag and follows
the character (the save holds the flag, the jump bonus the HUD shows rises from zero); and the
plaza chest tapped twice pays exactly once.

    pets_scripts_test.py <obstaclerun> <repository root>
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from gamerun import check, finish, saved_game  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples")


def play(script, folder, settings):
    home = folder + "-config"
    os.makedirs(os.path.join(home, "ObstacleRun"), exist_ok=True)
    with open(os.path.join(home, "ObstacleRun", "settings.json"), "w") as f:
        json.dump(settings, f)
    result = subprocess.run([GAME, "--headless", "--seed", "5", "--script", os.path.join(EXAMPLES, script),
                             "--data-dir", folder], capture_output=True, text=True, timeout=280,
                            env=dict(os.environ, XDG_CONFIG_HOME=home))
    return result.returncode, result.stdout + result.stderr


def test_hatched_pet_follows(tmp):
    folder = os.path.join(tmp, "pet")
    code, log = play("hatch-egg/place-egg.txt", folder, {"testStarterEggs": [0]})
    check(code == 0, "place-egg.txt exits 0 (%d): %s" % (code, log[-400:]))
    later = {"testClockOffsetSeconds": 3600}
    code, log = play("hatch-egg/finish-egg.txt", folder, later)
    check(code == 0, "finish-egg.txt exits 0 (%d): %s" % (code, log[-400:]))
    code, log = play("pets/follow-pet.txt", folder, later)
    check(code == 0, "follow-pet.txt exits 0 (%d): %s" % (code, log[-600:]))
    game = saved_game(folder) or {}
    pets = [i for i in game.get("bagData", {}).get("bagItemList", []) if i["itemType"] == 2]
    check(len(pets) == 1 and pets[0]["isPetAndFollow"] is True, "the hatched pet is in the bag and follows: %s" % pets)
    check(not game.get("incubationMachineEggDataList"), "the machine gave its pet away")
    follows = re.findall(r"宠物 0 开始跟随：速度加成合计 ([0-9.e-]+)，跳跃加成合计 ([0-9.e-]+)", log)
    check(len(follows) == 1 and float(follows[0][1]) > 0, "the jump bonus shown rises from zero: %s" % follows)


def test_chest_pays_once(tmp):
    folder = os.path.join(tmp, "chest")
    code, log = play("pets/open-chest.txt", folder, {})
    check(code == 0, "open-chest.txt exits 0 (%d): %s" % (code, log[-600:]))
    with open(os.path.join(ROOT, "assets", "Resources", "GameData", "InitData.json")) as f:
        start = json.load(f)
    game = saved_game(folder) or {}
    coins = game.get("coinNum", 0) - start.get("coinNum", 0)
    grown = len(game.get("bagData", {}).get("bagItemList", [])) - len(start["bagData"]["bagItemList"])
    check((coins == 100 and grown == 0) or (coins == 0 and grown == 1),
          "two taps pay once: coins +%d, bag +%d" % (coins, grown))


def main():
    tmp = tempfile.mkdtemp(prefix="pets-scripts-")
    try:
        test_hatched_pet_follows(tmp)
        test_chest_pays_once(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
