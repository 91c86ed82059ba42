#!/usr/bin/env python3
"""Plays the incubation example scripts with the shipped game binary: a new player's egg (the
settings key testStarterEggs) goes into the middle machine; a run an hour later (testClockOffsetSeconds,
a test-build setting) finishes it, the save then holds the machine's record with eggConfigIdx -1
and after a restart the same pet waits in the machine; and a kill -9 right after the start leaves
the egg in the machine on the next start.

    incubation_scripts_test.py <obstaclerun> <repository root>
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from gamerun import check, finish, saved_game, saved_text  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples", "hatch-egg")
MACHINE = 1  # IncubationMachineAnchor2, straight behind the start pad


def config(folder, settings):
    """A config folder of its own with these settings (nothing of the machine's user)."""
    home = folder + "-config"
    os.makedirs(os.path.join(home, "ObstacleRun"), exist_ok=True)
    with open(os.path.join(home, "ObstacleRun", "settings.json"), "w") as f:
        json.dump(settings, f)
    return dict(os.environ, XDG_CONFIG_HOME=home)


def play(script, folder, settings):
    result = subprocess.run([GAME, "--headless", "--seed", "5", "--script", os.path.join(EXAMPLES, script),
                             "--data-dir", folder], capture_output=True, text=True, timeout=280,
                            env=config(folder, settings))
    return result.returncode, result.stdout + result.stderr


def record_of(game):
    for record in (game or {}).get("incubationMachineEggDataList", []):
        if record["incubationMachineIdx"] == MACHINE:
            return record
    return None


def eggs_in_bag(game):
    return sum(1 for item in game["bagData"]["bagItemList"] if item["itemType"] == 1)


def test_place_finish_and_restart(tmp):
    folder = os.path.join(tmp, "hatch")
    code, log = play("place-egg.txt", folder, {"testStarterEggs": [0]})
    check(code == 0, "place-egg.txt exits 0 (%d): %s" % (code, log[-400:]))
    game = saved_game(folder)
    record = record_of(game)
    check(record is not None and record["eggConfigIdx"] == 0 and record["petConfigIdx"] == 0,
          "the middle machine holds the egg: %s" % record)
    check(game is not None and eggs_in_bag(game) == 0, "the egg left the bag")

    code, log = play("finish-egg.txt", folder, {"testClockOffsetSeconds": 3600})
    check(code == 0, "finish-egg.txt an hour later exits 0 (%d): %s" % (code, log[-400:]))
    record = record_of(saved_game(folder))
    check(record is not None and record["eggConfigIdx"] == -1 and record["petConfigIdx"] == 0,
          "hatched: the record keeps the pet with eggConfigIdx -1: %s" % record)

    code, log = play("visit-pet.txt", folder, {"testClockOffsetSeconds": 3600})
    check(code == 0, "visit-pet.txt exits 0 (%d): %s" % (code, log[-400:]))
    check("孵化机 1 里的宠物 0 等待领取" in log, "after a restart the same pet waits in the machine")
    check(record_of(saved_game(folder)) == record, "and its record is unchanged")

    # Without the test setting the hour has not passed: nothing to finish.
    fresh = os.path.join(tmp, "early")
    play("place-egg.txt", fresh, {"testStarterEggs": [0]})
    code, _ = play("finish-egg.txt", fresh, {})
    check(code != 0, "an egg placed a moment ago offers no finish button")
    check(record_of(saved_game(fresh))["eggConfigIdx"] == 0, "and stays an egg")


def test_kill_right_after_the_start(tmp):
    folder = os.path.join(tmp, "killed")
    env = config(folder, {"testStarterEggs": [0]})
    longer = os.path.join(tmp, "place-and-stay.txt")
    with open(os.path.join(EXAMPLES, "place-egg.txt")) as f:
        steps = [line for line in f if not line.startswith("quit")]
    with open(longer, "w") as f:
        f.writelines(steps + ["wait 100000\n"])
    game = subprocess.Popen([GAME, "--headless", "--seed", "5", "--script", longer, "--data-dir", folder],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    placed = False
    deadline = time.time() + 240
    while time.time() < deadline and game.poll() is None:
        try:
            text = saved_text(folder)
        except Exception:  # the store may be mid-write; look again
            text = None
        if text and '"incubationMachineIdx":%d' % MACHINE in text:
            placed = True
            break
        time.sleep(0.005)
    game.send_signal(signal.SIGKILL)
    game.wait()
    check(placed, "the record reached the store while the game ran")
    saved = saved_game(folder)
    check(record_of(saved) is not None and eggs_in_bag(saved) == 0,
          "killed at once: the egg is in the machine and not in the bag, never neither")
    code, log = play("check-egg.txt", folder, {})
    check(code == 0, "the next start shows the egg in the machine (%d): %s" % (code, log[-400:]))


def main():
    tmp = tempfile.mkdtemp(prefix="incubation-scripts-")
    try:
        test_place_finish_and_restart(tmp)
        test_kill_right_after_the_start(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
