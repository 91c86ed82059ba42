#!/usr/bin/env python3
"""The shipped binary's autopilot runs the whole main world headless, as a demo or a soak run does:
it passes the start door, the five checkpoint doors in order and the finish door; every death on
the way goes through the death panel (back home, or a revival at the last checkpoint); the save
holds the coins of every checkpoint; no frame after the warm-up allocates; the run is deterministic.

    course_run_test.py <obstaclerun> <repository root> <frames>
"""

import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gamerun import check, finish, saved_game  # noqa: E402

GAME, ROOT, FRAMES = sys.argv[1], sys.argv[2], sys.argv[3]
PER_CHECKPOINT = 100




def run(folder):
    out = subprocess.run([GAME, "--headless", "--autopilot", "--frames", FRAMES, "--stats", "--seed", "7",
                          "--data-dir", folder], capture_output=True, text=True, timeout=900)
    check(out.returncode == 0, "the run exits cleanly (%d): %s" % (out.returncode, out.stderr[-400:]))
    return out.stderr.splitlines() + out.stdout.splitlines()  # the log, then the stats line


def main():
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        lines = run(a)
        doors = [int(m.group(1)) for m in (re.search(r"进入(?:起点|检查点|终点)：门 (\d+)", l) for l in lines) if m]
        check("[info] 进入终点：门 6（FinishDoor）" in lines, "the finish door's line is logged")
        # After the last restart from home the doors come in course order, up to the finish.
        last_start = max((i for i, d in enumerate(doors) if d == 0), default=-1)
        check(last_start >= 0, "the start door is passed")
        tail = doors[last_start:]
        check(all(x < y for x, y in zip(tail, tail[1:])) and tail[-1:] == [6],
              "doors after the last start are in order and end at the finish: %s" % tail)
        for k in range(1, 6):
            check(("[info] 进入检查点：门 %d（CheckPointDoor%d）" % (k, k)) in lines, "checkpoint %d passed" % k)
        deaths = [l for l in lines if "自动驾驶：角色在" in l]
        print("deaths on the way: %d" % len(deaths))
        # At the finish the main world's run is over: it does not head on for the challenge world's route.
        finished_at = max((i for i, l in enumerate(lines) if l == "[info] 进入终点：门 6（FinishDoor）"), default=-1)
        check(not any("自动驾驶：角色在" in l for l in lines[finished_at + 1:]), "no death after the finish")
        # Every death was played out: none is left at the end with the character down.
        died = sum(1 for l in lines if "切换到 PlayerState_Die" in l)
        stood = sum(1 for l in lines if "PlayerState_Die 切换到" in l)
        check(died == len(deaths) and stood == died, "every death ends standing again (%d, %d, %d)"
              % (len(deaths), died, stood))
        data = saved_game(a)
        check(data is not None, "the run saved the game")
        if data is not None:
            with open(os.path.join(ROOT, "assets", "Resources", "GameData", "InitData.json"), encoding="utf-8") as f:
                start_coins = json.load(f)["coinNum"]
            check(data["coinNum"] >= start_coins + 5 * PER_CHECKPOINT,
                  "the save holds all five checkpoints' coins (%d from %d)" % (data["coinNum"], start_coins))
        stats = [l for l in lines if l.startswith("frames=")]
        check(len(stats) == 1, "one stats line")
        print(stats[0] if stats else "no stats line")
        # Every frame after the warm-up, the rare ones included (a death and its panel, an
        # advertisement, a checkpoint's save, both rock falls), makes no heap allocation.
        check(len(deaths) >= 1, "the run has a death to count the allocations of")
        check(bool(stats) and " allocs_per_frame=0 " in stats[0], "steady frames allocate nothing: %s"
              % (stats[0] if stats else ""))
        # Same flags, same run: the door sequence and the save match.
        again = run(b)
        doors_again = [int(m.group(1)) for m in (re.search(r"进入(?:起点|检查点|终点)：门 (\d+)", l) for l in again) if m]
        check(doors_again == doors, "a second run with the same seed passes the same doors")
        # The runners too: the same skins from the same portals, dying and reviving where they did.
        runners = [l for l in lines if re.match(r"\[info\] NPC\d+ (出发|倒下|复活)：", l)]
        check(any(" 出发：皮肤 " in l for l in runners) and any(" 复活：皮肤 " in l for l in runners),
              "runners set off, die and revive (%d lines)" % len(runners))
        check(runners == [l for l in again if re.match(r"\[info\] NPC\d+ (出发|倒下|复活)：", l)],
              "and do the same in the second run")
        second = saved_game(b)
        check(second is not None and data is not None and second["coinNum"] == data["coinNum"],
              "and saves the same coins")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
