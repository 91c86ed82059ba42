#!/usr/bin/env python3
"""Soak: the autopilot plays for a long time; memory, frame times and allocations must hold.

    tools/reliability/soak.py [--minutes 60] [--window] [--game BIN]

Headless (default) plays --minutes of game time at the fixed 1/60 s step (faster than real time).
--window plays in the window, under Xvfb when there is no display, for --minutes of wall time
(--realtime, so frames follow the clock as a player's would). The resident memory is sampled every
second from /proc; after a warm-up (the first tenth of the run, at least 30 s) it must grow by less
than 5 MB; after the first second no frame may take over 100 ms; steady frames allocate nothing.
Prints one line: mode=… minutes=… rss_warm_mb=… rss_end_mb=… rss_growth_mb=… frame_ms_max=…
frame_ms_p99=… allocs_per_frame=… verdict=…; exit code 0 when every limit held.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from reliability_common import build_game, offline_env


def rss_mb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        return None
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--game")
    args = parser.parse_args()
    game = args.game or build_game()
    folder = tempfile.mkdtemp(prefix="soak-")
    env = offline_env(folder)
    command = [game, "--autopilot", "--stats", "--data-dir", os.path.join(folder, "save")]
    if args.window:
        command += ["--realtime", "--frames", str(int(args.minutes * 3600))]
        if not os.environ.get("DISPLAY"):
            env["SDL_VIDEODRIVER"] = "x11"
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command
    else:
        command += ["--headless", "--frames", str(int(args.minutes * 3600))]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    output = []
    reader = threading.Thread(target=lambda: output.extend(process.stdout), daemon=True)
    reader.start()
    samples = []  # (seconds since start, rss MB) of the game process
    start = time.monotonic()
    game_pid = None
    while process.poll() is None:
        if game_pid is None:
            game_pid = process.pid if not args.window else find_child(process.pid, os.path.basename(game))
        if game_pid:
            value = rss_mb(game_pid)
            if value is not None:
                samples.append((time.monotonic() - start, value))
        time.sleep(1)
    reader.join(timeout=10)
    text = "".join(output)
    shutil.rmtree(folder, ignore_errors=True)
    stats = re.search(r"frames=\d+ .*frame_ms_max=[\d.]+", text)
    if process.returncode != 0 or not stats:
        print("the game ended with %d and no stats line:\n%s" % (process.returncode, text[-2000:]))
        return 1
    values = dict(item.split("=") for item in stats.group(0).split())
    duration = samples[-1][0] if samples else 0
    warm_until = max(30.0, duration / 10)
    warm = [v for t, v in samples if t >= warm_until]
    rss_warm = warm[0] if warm else (samples[-1][1] if samples else 0)
    rss_end = warm[-1] if warm else rss_warm
    growth = max(warm) - rss_warm if warm else 0
    frame_max = float(values["frame_ms_max"])
    allocs = float(values["allocs_per_frame"])
    ok = growth < 5 and frame_max <= 100 and allocs == 0
    print("mode=%s minutes=%g wall_s=%.0f rss_warm_mb=%.1f rss_end_mb=%.1f rss_growth_mb=%.1f frame_ms_max=%s "
          "frame_ms_p99=%s allocs_per_frame=%s verdict=%s" %
          ("window" if args.window else "headless", args.minutes, duration, rss_warm, rss_end, growth,
           values["frame_ms_max"], values["frame_ms_p99"], values["allocs_per_frame"], "pass" if ok else "FAIL"))
    return 0 if ok else 1


def find_child(parent, name):
    """The pid of the game under xvfb-run: the first descendant whose command is `name`."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().split()
            with open("/proc/%s/comm" % pid) as f:
                comm = f.read().strip()
        except OSError:
            continue
        if comm == name[:15] and is_descendant(int(pid), parent):
            return int(pid)
    return None


def is_descendant(pid, ancestor):
    while pid > 1:
        if pid == ancestor:
            return True
        try:
            with open("/proc/%d/stat" % pid) as f:
                pid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            return False
    return False


if __name__ == "__main__":
    sys.exit(main())
