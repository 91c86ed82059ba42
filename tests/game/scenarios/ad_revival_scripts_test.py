#!/usr/bin/env python3
"""Plays the two advertisement-revival example scripts with the shipped binary: drown, wait for the
death panel, revive by a rewarded advertisement. With the stand-in set to verify, the reward is
logged once and the character stands again; set to fail (settings.json), the panel stays and
nothing is paid.

    ad_revival_scripts_test.py <obstaclerun> <repository root>
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from gamerun import check, finish  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples")



def play(script, settings, tmp):
    config = os.path.join(tmp, "config")
    os.makedirs(os.path.join(config, "ObstacleRun"), exist_ok=True)
    if settings:
        shutil.copy(settings, os.path.join(config, "ObstacleRun", "settings.json"))
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    result = subprocess.run([GAME, "--headless", "--seed", "7", "--script", script, "--data-dir",
                             os.path.join(tmp, "data")], capture_output=True, text=True, timeout=240, env=env)
    return result.returncode, result.stdout + result.stderr


def main():
    with tempfile.TemporaryDirectory() as tmp:
        code, log = play(os.path.join(EXAMPLES, "revive-by-ad.txt"), None, os.path.join(tmp, "verified"))
        check(code == 0, "the verified run exits 0 (got %d): %s" % (code, log[-400:]))
        check(log.count("激励视频奖励回调: 验证通过") == 1, "the reward is logged exactly once")
        check("当前PlayerState_Die 切换到 PlayerState_Idle" in log, "the character stands again")
        check("插屏广告展示已触发" in log, "the death asked for an interstitial")

        refused = os.path.join(EXAMPLES, "ad-refused")
        code, log = play(os.path.join(refused, "revive-by-ad-refused.txt"), os.path.join(refused, "settings.json"),
                         os.path.join(tmp, "refused"))
        check(code == 0, "the refused run exits 0, the panel still there (got %d): %s" % (code, log[-400:]))
        check("激励视频奖励回调: 验证失败" in log and "验证通过" not in log, "the verdict is a refusal")
        check("激励视频验证未通过，不发放奖励" in log, "and nothing is paid")
        check("PlayerState_Die 切换到 PlayerState_Idle" not in log, "the character stays dead")
    return finish()


if __name__ == "__main__":
    sys.exit(main())
