#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while it earns and spends, and checks the save
after every kill.

    tools/reliability/kill_harness.py [--kills 1000] [--seed 1] [--jobs 4] [--game BIN]

Each job keeps one save folder for its whole share of the kills, so every run continues the save
the previous kill left behind. A run plays one workload (the autopilot on the course: checkpoint
coins, deaths and revivals; the portal unlock; the bag with developer props; the challenge-world
entry; the advertisement revival; the settings; a free skin; speed training) and is killed at a moment drawn from the seed. After each kill:

- PRAGMA integrity_check of the preferences store is "ok";
- the save text is JSON holding every field of the record with its type;
- nothing half done: the coupon and ticket counters match their bag stacks, no mergeable prop has
  two stacks, no incubation machine holds two eggs, no skin or wing is owned twice;
- online time never goes backwards from one kill to the next;
- at most one save interval lost: the online time stored is at most saveTimer (10 s) plus a frame
  behind the online time the game had reached when it was killed (estimated from the run's own
  simulated seconds per second of processor time, measured over the saves it wrote before the
  kill: processor time, unlike the wall clock, does not stall when the machine is busy). Runs in
  which an advertisement showed are not measured: time stands still while one plays, so the
  rate says nothing about them; the summary says how many kills were measured;
- every 25th kill the game itself loads the save and must report no unreadable or skipped field.

Prints one line: kills=… sound=… lost_progress_max_s=… inconsistent=… (and each problem above it).
Exit code 0 when every kill left a sound save.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

from reliability_common import ROOT, build_game, offline_env

EXAMPLES = os.path.join(ROOT, "scripts", "examples")
SAVE_INTERVAL = 10.0  # GameDefine.saveTimer
FRAME = 1.0 / 60

# (flags, script): what one run plays until it is killed.
WORKLOADS = [
    (["--autopilot"], None),
    (["--autopilot"], None),
    ([], "unlock-portal.txt"),
    ([], "open-bag.txt"),
    ([], "challenge-world.txt"),
    ([], "revive-by-ad.txt"),
    ([], "drown-and-restart.txt"),
    ([], "settings-music-off.txt"),
    ([], "try-free-skin.txt"),
    ([], "train-speed.txt"),
]

FIELDS = {
    "characterData": dict, "bagData": dict, "incubationMachineEggDataList": list, "settingData": dict,
    "portalDataList": list, "loginTime": str, "loginDay": int, "isDailyCheck": bool,
    "gameOnlineTime": (int, float), "onlineRewards": list, "freeSkinList": list, "haveSkinList": list,
    "haveWingList": list, "coinNum": int, "reviveCouponNum": int, "lotteryTicketNum": int,
    "energyPropRemainTime": (int, float), "speedAddPropRemainTime": (int, float), "challengeWorldNum": int,
}


def stored_online(folder):
    """The online time of the stored save, cheaply (no integrity check), or None."""
    path = os.path.join(folder, "preferences.db")
    if not os.path.exists(path):
        return None
    try:
        db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=1)
        try:
            row = db.execute("SELECT value FROM preferences WHERE key = 'GameData'").fetchone()
        finally:
            db.close()
        return float(json.loads(row[0]).get("gameOnlineTime")) if row else None
    except (sqlite3.Error, ValueError, TypeError, AttributeError):
        return None


def cpu_seconds(pid):
    """Processor time the process has used so far, or None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return None


def read_store(folder):
    """(integrity verdict, save text or None, online time or None) of the store in `folder`."""
    path = os.path.join(folder, "preferences.db")
    if not os.path.exists(path):
        return "ok", None, None
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        row = db.execute("SELECT value FROM preferences WHERE key = 'GameData'").fetchone()
    finally:
        db.close()
    text = row[0] if row else None
    online = None
    if text:
        try:
            online = float(json.loads(text).get("gameOnlineTime"))
        except (ValueError, TypeError, AttributeError):
            online = None
    return verdict, text, online


def record_problems(text):
    """What is wrong with a save text: an empty list when it is whole and consistent."""
    try:
        data = json.loads(text)
    except ValueError as e:
        return ["the save is not JSON (%s)" % e]
    problems = []
    for key, kind in FIELDS.items():
        if key not in data:
            problems.append("%s is missing" % key)
        elif isinstance(data[key], bool) and kind is not bool:
            problems.append("%s is a bool" % key)
        elif not isinstance(data[key], kind):
            problems.append("%s has the wrong type" % key)
    if problems:
        return problems
    items = data["bagData"].get("bagItemList", [])
    stacks = {}
    for item in items:
        if item.get("itemType") == 0 and item.get("canMerge"):
            key = item.get("configIdx")
            if key in stacks:
                problems.append("prop %s has two stacks" % key)
            stacks[key] = item.get("num", 0)
    if data["reviveCouponNum"] != stacks.get(0, 0):
        problems.append("reviveCouponNum %d but the bag holds %d" % (data["reviveCouponNum"], stacks.get(0, 0)))
    if data["lotteryTicketNum"] != stacks.get(1, 0):
        problems.append("lotteryTicketNum %d but the bag holds %d" % (data["lotteryTicketNum"], stacks.get(1, 0)))
    machines = [e.get("incubationMachineIdx") for e in data["incubationMachineEggDataList"]]
    if len(machines) != len(set(machines)):
        problems.append("an incubation machine holds two eggs")
    for key in ("haveSkinList", "haveWingList"):
        if len(data[key]) != len(set(data[key])):
            problems.append("%s owns an item twice" % key)
    if data["coinNum"] < 0:
        problems.append("coinNum is negative")
    return problems


class Run:
    """One game process, watched until it is killed: its save moments and their online times."""

    def __init__(self, game, folder, env, flags, script, seconds):
        args = [game, "--headless", "--data-dir", os.path.join(folder, "save")] + flags
        if script:
            args += ["--script", os.path.join(EXAMPLES, script)]
        self.saves = []  # (processor seconds of the game, stored online time) seen while it ran
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
        self.advertisement = False
        self.reader = threading.Thread(target=self.read_output, daemon=True)
        self.reader.start()
        self.folder = os.path.join(folder, "save")
        self.started = time.monotonic()
        self.seconds = seconds

    def read_output(self):
        for line in self.process.stdout:
            if "广告展示已触发".encode() in line:
                self.advertisement = True

    def play_and_kill(self):
        last = None
        while time.monotonic() - self.started < self.seconds and self.process.poll() is None:
            online = stored_online(self.folder)
            cpu = cpu_seconds(self.process.pid)
            if online is not None and online != last and cpu is not None:
                self.saves.append((cpu, online))
                last = online
            time.sleep(0.01)
        killed_at = cpu_seconds(self.process.pid)
        ended_by_itself = self.process.poll() is not None
        if not ended_by_itself:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.reader.join(timeout=5)
        return killed_at, ended_by_itself

    def online_at(self, cpu):
        """The online time the game had reached after `cpu` processor seconds, from the rate of its
        saves (None when it saved too rarely to tell)."""
        if len(self.saves) < 2 or cpu is None:
            return None
        (t0, o0), (t1, o1) = self.saves[0], self.saves[-1]
        if t1 <= t0 or o1 <= o0:
            return None
        return o1 + (cpu - t1) * (o1 - o0) / (t1 - t0)


def game_loads(game, folder, env):
    result = subprocess.run([game, "--headless", "--frames", "3", "--data-dir", os.path.join(folder, "save")],
                            capture_output=True, text=True, timeout=120, env=env)
    log = result.stdout + result.stderr
    bad = [line for line in log.splitlines() if "存档无法读取" in line or "存档字段已跳过" in line]
    return result.returncode == 0 and not bad, bad


def job(game, kills, rng, index, totals, lock):
    folder = tempfile.mkdtemp(prefix="kill-harness-%d-" % index)
    env = offline_env(folder)
    previous_online = None
    for k in range(kills):
        flags, script = rng.choice(WORKLOADS)
        run = Run(game, folder, env, flags, script, rng.uniform(0.3, 6.0))
        killed_at, ended = run.play_and_kill()
        problems = []
        # 3 is a script step that did not fit the continued save (a portal already open, the
        # character elsewhere than a new player's): the workload ends, the save is still checked.
        if ended and run.process.returncode not in (0, 3):
            problems.append("the game exited by itself with %d before the kill" % run.process.returncode)
        verdict, text, online = read_store(run.folder)
        if verdict != "ok":
            problems.append("integrity_check: %s" % verdict)
        if text is not None:
            problems += record_problems(text)
        if previous_online is not None and online is not None and online < previous_online:
            problems.append("online time went back from %.2f to %.2f" % (previous_online, online))
        lost = None
        reached = run.online_at(killed_at)
        if reached is not None and online is not None and not ended and not run.advertisement:
            lost = max(0.0, reached - online)
            if lost > SAVE_INTERVAL + 2 * FRAME + 0.5:
                problems.append("%.2f s of play lost (more than one save interval)" % lost)
        if k % 25 == 24:
            ok, lines = game_loads(game, folder, env)
            if not ok:
                problems.append("the game does not load the save cleanly: %s" % lines[:2])
        if online is not None:
            previous_online = online
        with lock:
            totals["kills"] += 1
            totals["sound"] += not problems
            totals["inconsistent"] += bool(problems)
            if lost is not None:
                totals["lost"] = max(totals["lost"], lost)
                totals["measured"] += 1
            for p in problems:
                print("job %d kill %d (%s): %s" % (index, k, script or " ".join(flags), p), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1, help="seed of the workloads and kill moments")
    parser.add_argument("--jobs", type=int, default=4, help="games killed side by side, each on its own save")
    parser.add_argument("--game", help="the game binary (default: build the release game)")
    args = parser.parse_args()
    game = args.game or build_game()
    totals = {"kills": 0, "sound": 0, "inconsistent": 0, "lost": 0.0, "measured": 0}
    lock = threading.Lock()
    shares = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    with ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(job, game, n, random.Random(args.seed * 1000 + i), i, totals, lock)
                   for i, n in enumerate(shares)]
        for f in futures:
            f.result()
    print("kills=%d sound=%d lost_progress_max_s=%.2f inconsistent=%d (lost progress measured on %d kills)" %
          (totals["kills"], totals["sound"], totals["lost"], totals["inconsistent"], totals["measured"]))
    return 0 if totals["inconsistent"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
