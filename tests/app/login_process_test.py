#!/usr/bin/env python3
"""The shipped binary's start: the start scene logs the player in through the store-platform
stand-in and hands over to the game scene; a compliance network error keeps the player on the start
screen with 重试; the client token never reaches the log, the save or the screen's texts.

    login_process_test.py <obstaclerun> <build's client token>
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gamerun import check, clean_env, finish, saved_text  # noqa: E402

GAME, TOKEN = sys.argv[1], sys.argv[2]
FILE_TOKEN = "FileTokenCanary0000000000000000000000000"


def run(tmp, name, settings, args):
    config = os.path.join(tmp, name, "config")
    os.makedirs(os.path.join(config, "ObstacleRun"), exist_ok=True)
    with open(os.path.join(config, "ObstacleRun", "settings.json"), "w") as f:
        json.dump(settings, f)
    data = os.path.join(tmp, name, "data")
    result = subprocess.run([GAME, "--headless", "--data-dir", data] + args, capture_output=True, text=True,
                            timeout=240, env=clean_env(config, SDL_AUDIODRIVER="dummy"))
    return result, result.stdout + result.stderr, data


def keeps_the_tokens_out(what, *texts):
    for text in texts:
        if text is None:
            continue
        check(TOKEN not in text, what + ": the build's client token is not in it")
        check(FILE_TOKEN not in text, what + ": the settings file's token is not in it")


def files_under(folder):
    out = []
    for base, _, names in os.walk(folder):
        for n in names:
            with open(os.path.join(base, n), "rb") as f:
                out.append(f.read().decode("utf-8", "replace"))
    return out


def test_default_start_reaches_the_game(tmp):
    result, log, data = run(tmp, "default", {"tapClientToken": FILE_TOKEN}, ["--frames", "600", "--stats"])
    check(result.returncode == 0, "the default start exits 0 (%d)" % result.returncode)
    lines = ["TapSDK Init Finished, code: 0, error: ", "TapTap合规回调注册成功", "登录成功，当前用户 ID：",
             "开始防沉迷认证", "开始合规认证，用户标识: ", "具体检测结果，code: 500", "正常登录", "转场登录",
             "开始获取服务器时间"]  # the last one is the game scene's start-up
    at = 0
    for line in lines:
        found = log.find(line, at)
        check(found >= 0, "in order: " + line)
        at = max(at, found)
    check("tapClientToken 不会被使用" in log, "a token in the settings file is refused with a line")
    check(saved_text(data) is not None, "the game scene saved")
    keeps_the_tokens_out("default start", log, *files_under(data))


def test_a_network_error_stays_on_the_start_screen_with_retry(tmp):
    script = os.path.join(tmp, "retry.txt")
    with open(script, "w") as f:
        f.write("wait-for RetryBtn 600\nwait 60\nquit\n")
    result, log, data = run(tmp, "network", {"tapComplianceCode": "1200"}, ["--script", script])
    check(result.returncode == 0, "重试 shows up (script exit %d): %s" % (result.returncode, log[-300:]))
    check("合规认证网络错误或客户端配置错误: " in log, "the network-error line is logged")
    check("开始获取服务器时间" not in log, "the game scene never starts")
    check(saved_text(data) is None, "nothing of the game ran, so nothing was saved")
    keeps_the_tokens_out("network error", log)


def main():
    tmp = tempfile.mkdtemp(prefix="login-process-")
    for test in (test_default_start_reaches_the_game, test_a_network_error_stays_on_the_start_screen_with_retry):
        test(tmp)
        print("ran", test.__name__)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
