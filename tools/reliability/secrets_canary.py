#!/usr/bin/env python3
"""Secrets canary: no account value of the SDKs may reach a log, a save or a settings file.

    tools/reliability/secrets_canary.py [--build-dir build/canary]

Configures a release build whose every account setting (each CMake cache variable of sdk/ named
*_ID, *_KEY, *_TOKEN, *_SECRET or *_CLIENT*) holds a canary value of the right form, builds the game,
plays every example script headless (and a short autopilot run) on one save, then searches the
game's output, the raw bytes of the preferences store (with its write-ahead log) and the settings
file for every canary. Prints one line per setting and "settings=N leaked=M"; exit code 0 when
nothing leaked.
"""

import argparse
import glob
import os
import random
import re
import string
import subprocess
import sys
import tempfile

from reliability_common import ROOT, offline_env, settings_file
ACCOUNT = re.compile(r"^([A-Z0-9_]*(_ID|_KEY|_TOKEN|_SECRET|CLIENT[A-Z_]*))$")


def account_settings():
    """Names and shipped defaults of the account settings declared under sdk/."""
    found = {}
    for path in glob.glob(os.path.join(ROOT, "sdk", "**", "CMakeLists.txt"), recursive=True):
        with open(path) as f:
            for name, value in re.findall(r'set\((\w+)\s+"([^"]*)"\s+CACHE STRING', f.read()):
                if ACCOUNT.match(name):
                    found[name] = value
    return found


def canary_for(default, rng):
    """A canary the SDKs accept: a ten-digit number for a numeric id, else a random text of the
    default's length with a character of the same class (lower, upper, digit) in every place."""
    if default.isdigit():
        return str(rng.randrange(10 ** 9, 10 ** 10))
    def like(c):
        if c.islower():
            return rng.choice(string.ascii_lowercase)
        if c.isupper():
            return rng.choice(string.ascii_uppercase)
        return rng.choice(string.digits)
    return "".join(like(c) for c in default)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "canary"))
    args = parser.parse_args()
    rng = random.Random(7)
    settings = account_settings()
    canaries = {name: canary_for(value, rng) for name, value in settings.items()}
    defines = ["-D%s=%s" % (name, value) for name, value in canaries.items()]
    subprocess.run(["cmake", "-S", ROOT, "-B", args.build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DENGINE_BUILD_TESTS=OFF", "-DENGINE_BUILD_BENCH=OFF"] + defines, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", args.build_dir, "--target", "obstaclerun"], check=True, stdout=subprocess.DEVNULL)
    game = os.path.join(args.build_dir, "app", "obstaclerun")

    folder = tempfile.mkdtemp(prefix="secrets-canary-")
    env = offline_env(folder, adLoadSeconds=0.2)
    save = os.path.join(folder, "save")
    logs = []
    examples = os.path.join(ROOT, "scripts", "examples")
    runs = [["--script", os.path.join(examples, name)] for name in sorted(os.listdir(examples)) if name.endswith(".txt")]
    runs.append(["--autopilot", "--frames", "3000"])
    for run in runs:
        result = subprocess.run([game, "--headless", "--seed", "5", "--data-dir", save] + run, capture_output=True,
                                timeout=600, env=env)
        logs.append(result.stdout + result.stderr)
    haystacks = {"log": b"".join(logs)}
    for path in glob.glob(os.path.join(save, "*")):
        with open(path, "rb") as f:
            haystacks[os.path.basename(path)] = f.read()
    with open(settings_file(folder), "rb") as f:
        haystacks["settings.json"] = f.read()
    leaked = 0
    for name, canary in canaries.items():
        places = [where for where, data in haystacks.items() if canary.encode() in data]
        leaked += bool(places)
        print("%-22s %s" % (name, "LEAKED into " + ", ".join(places) if places else "not found anywhere"))
    # A run that never left the start scene (an account value the stand-ins refuse) proves nothing.
    in_game = sum("写入缓存".encode() in log for log in logs)
    print("settings=%d leaked=%d runs=%d runs_that_saved=%d log_bytes=%d" %
          (len(canaries), leaked, len(runs), in_game, len(haystacks["log"])))
    return 0 if leaked == 0 and canaries and in_game == len(runs) else 1


if __name__ == "__main__":
    sys.exit(main())
