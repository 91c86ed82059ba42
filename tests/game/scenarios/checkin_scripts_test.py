#!/usr/bin/env python3
"""Plays the day's check-in and the gift pack with the shipped game binary, as a player's fingers
would, and checks the save: on a new player's first day the check-in opens by itself and pays a revive
coupon once; after a minute of play the gift pack's first slot gives two eggs of one kind, once; on a
second start the same day the check-in opens again, already claimed.

    checkin_scripts_test.py <obstaclerun> <repository root>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from gamerun import check, clean_env, finish, saved_game  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples")


def play(script, folder):
    result = subprocess.run([GAME, "--headless", "--script", script, "--data-dir", folder],
                            capture_output=True, text=True, timeout=1200, env=clean_env(folder + "-config"))
    return result.returncode, result.stdout + result.stderr


def main():
    tmp = tempfile.mkdtemp(prefix="checkin-scripts-")
    try:
        folder = os.path.join(tmp, "player")
        code, log = play(os.path.join(EXAMPLES, "daily-check-and-gift.txt"), folder)
        check(code == 0, "daily-check-and-gift.txt exits 0 (%d): %s" % (code, log[-400:]))
        record = saved_game(folder)
        check(record["isDailyCheck"] is True, "today is claimed: %s" % record["isDailyCheck"])
        check(record["loginDay"] == 0, "a new player's first day is day 0: %s" % record["loginDay"])
        bag = record["bagData"]["bagItemList"]
        coupons = [e for e in bag if e["itemType"] == 0 and e["configIdx"] == 0]
        check(len(coupons) == 1 and coupons[0]["num"] == 1, "day 0 pays one revive coupon: %s" % coupons)
        check(record["reviveCouponNum"] == 1, "and the coupon is counted: %s" % record["reviveCouponNum"])
        check(record["onlineRewards"] == [True] + [False] * 6, "slot 0 alone is claimed: %s" % record["onlineRewards"])
        eggs = [e for e in bag if e["itemType"] == 1]
        check(len(eggs) == 2 and all(e["num"] == 1 and not e["canMerge"] for e in eggs),
              "two separate egg entries: %s" % eggs)
        check(len({e["configIdx"] for e in eggs}) == 1, "of one kind: %s" % eggs)

        # The same day again: the check-in opens, already claimed, and a tap on its button pays nothing.
        again = os.path.join(tmp, "again.txt")
        with open(again, "w") as f:
            f.write("wait-for DailyCheckPanel/Card/CloseBtn 1200\nscreenshot again.png\nclick? GetBtn\nwait 30\nquit\n")
        code, log = play(again, folder)
        check(code == 0, "the second start exits 0 (%d): %s" % (code, log[-400:]))
        second = saved_game(folder)
        check(second["reviveCouponNum"] == 1, "nothing more is paid the same day: %s" % second["reviveCouponNum"])
        check(second["isDailyCheck"] is True and second["loginDay"] == 0, "still day 0, claimed")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
