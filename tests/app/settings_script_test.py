#!/usr/bin/env python3
"""The settings example script played by the shipped binary: 设置, music off, 应用; the save keeps
bgmSourceIsMute, and the next start is silent at the sound device (the mixer's music level, not
only the flag), where a start with the music on is not. Needs a display (the suite runs under Xvfb):
only a window run opens the sound device, here SDL's disk driver writing the mixed output to a file.

    settings_script_test.py <obstaclerun> <repository root>
"""

import array
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gamerun import check, clean_env, finish, saved_game  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
SCRIPT = os.path.join(ROOT, "scripts", "examples", "settings-music-off.txt")


def loudest_sample(tmp, name, data):
    """Plays a window run of 300 frames over the save in `data`; the largest 16-bit sample value
    the sound device was given."""
    out = os.path.join(tmp, name + ".raw")
    env = clean_env(os.path.join(tmp, name + "-config"), SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out)
    result = subprocess.run([GAME, "--frames", "300", "--width", "640", "--height", "360", "--data-dir", data],
                            capture_output=True, text=True, timeout=300, env=env)
    check(result.returncode == 0, "%s: the window run exits 0 (%d: %s)" % (name, result.returncode, result.stderr[-300:]))
    try:
        with open(out, "rb") as f:
            raw = f.read()
    except OSError:
        check(False, "%s: the disk sound device wrote its output" % name)
        return None
    check(len(raw) > 48000, "%s: a second or more of sound was mixed (%d bytes)" % (name, len(raw)))
    samples = array.array("h")
    samples.frombytes(raw[:len(raw) // 2 * 2])
    return max((abs(s) for s in samples), default=0)


def main():
    tmp = tempfile.mkdtemp(prefix="settings-script-")
    data = os.path.join(tmp, "muted")
    result = subprocess.run([GAME, "--headless", "--script", SCRIPT, "--data-dir", data], capture_output=True,
                            text=True, timeout=300, env=clean_env(os.path.join(tmp, "script-config")))
    check(result.returncode == 0, "the script runs to its end (%d: %s)" % (result.returncode, result.stderr[-300:]))
    game = saved_game(data)
    settings = game.get("settingData", {}) if game else {}
    check(settings.get("bgmSourceIsMute") is True, "the save keeps the music off: %s" % settings)
    check(settings.get("effectSourceIsMute") is False, "the effects stay on: %s" % settings)

    muted = loudest_sample(tmp, "muted", data)
    check(muted == 0, "the next start is silent at the device (loudest sample %s)" % muted)
    game = saved_game(data)
    check(game is not None and game["settingData"]["bgmSourceIsMute"] is True, "and the save still says so")
    fresh = loudest_sample(tmp, "fresh", os.path.join(tmp, "fresh"))
    check(fresh is not None and fresh > 1000, "a start with the music on is heard (loudest sample %s)" % fresh)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
