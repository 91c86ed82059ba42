#!/usr/bin/env python3
"""Plays the world example scripts with the shipped game binary, as a player's fingers would, and
checks the log and the save they leave: training on the speed machine ends with a jump and keeps
its gain, the world panel spends one challenge entry, and a portal unlocked with coins is still
unlocked (and usable) after a restart.

    world_scripts_test.py <obstaclerun> <repository root>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from gamerun import check, finish, saved_game  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples")
HERE = os.path.dirname(os.path.abspath(__file__))



def play(script, folder):
    # A settings file of the machine's user (advertisement behaviour, say) must not steer the run.
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder + "-config"))
    result = subprocess.run([GAME, "--headless", "--script", script, "--data-dir", folder],
                            capture_output=True, text=True, timeout=280, env=env)
    return result.returncode, result.stdout + result.stderr



def test_training(tmp):
    code, log = play(os.path.join(EXAMPLES, "train-speed.txt"), os.path.join(tmp, "train"))
    check(code == 0, "train-speed.txt exits 0 (%d): %s" % (code, log[-300:]))
    entered = log.find("切换到 PlayerState_SpeedTrain")
    left = log.find("当前PlayerState_SpeedTrain 切换到 PlayerState_JumpUp")
    check(entered >= 0, "the character trains on the speed machine")
    check(left > entered, "a jump ends the training")
    # The same walk without confirming: what the training itself added stays in the save.
    with open(os.path.join(EXAMPLES, "train-speed.txt")) as f:
        steps = [line for line in f if not line.startswith("click SureTrainBtn")]
    walk = os.path.join(tmp, "walk.txt")
    with open(walk, "w") as f:
        f.writelines(steps)
    code, log = play(walk, os.path.join(tmp, "walk"))
    check(code == 0 and "PlayerState_SpeedTrain" not in log, "the walk alone does not train")
    trained, walked = saved_game(os.path.join(tmp, "train")), saved_game(os.path.join(tmp, "walk"))
    check(trained["characterData"]["characterSpeedUINum"] > walked["characterData"]["characterSpeedUINum"],
          "the trained speed is kept (%s vs %s)" % (trained["characterData"]["characterSpeedUINum"],
                                                    walked["characterData"]["characterSpeedUINum"]))


def test_challenge_world(tmp):
    folder = os.path.join(tmp, "challenge")
    code, log = play(os.path.join(EXAMPLES, "challenge-world.txt"), folder)
    check(code == 0, "challenge-world.txt exits 0 (%d): %s" % (code, log[-300:]))
    check("插屏广告展示已触发" in log, "opening the world panel shows the interstitial")
    check(saved_game(folder)["challengeWorldNum"] == 4, "one of five entries spent: %s" % saved_game(folder)["challengeWorldNum"])


def test_unlock_survives_a_restart(tmp):
    folder = os.path.join(tmp, "unlock")
    code, log = play(os.path.join(EXAMPLES, "unlock-portal.txt"), folder)
    check(code == 0, "unlock-portal.txt exits 0 (%d): %s" % (code, log[-300:]))
    record = saved_game(folder)
    check(record["coinNum"] == 400, "the unlock cost 100 of 500 coins once: %s" % record["coinNum"])
    check({"portalName": "检查点1", "isLock": False} in record["portalDataList"], "the save holds the unlock")
    travel = os.path.join(HERE, "travel-to-checkpoint1.txt")
    code, log = play(travel, folder)
    check(code == 0 and "传送到：检查点1" in log, "after a restart 检查点1 is unlocked and travelled to (%d)" % code)
    check({"portalName": "检查点1", "isLock": False} in saved_game(folder)["portalDataList"], "and stays so")
    code, _ = play(travel, os.path.join(tmp, "fresh"))
    check(code == 3, "on a new save the same trip is refused: 检查点1 is locked (%d)" % code)


def main():
    tmp = tempfile.mkdtemp(prefix="world-scripts-")
    try:
        for test in (test_training, test_challenge_world, test_unlock_survives_a_restart):
            test(tmp)
            print("ran", test.__name__)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
