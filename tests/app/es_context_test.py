#!/usr/bin/env python3
"""The shipped game on an OpenGL ES 3.0 context, what a phone has (needs a display: the suite runs
under Xvfb): 900 frames of the autopilot on the course make the same draw calls as on the desktop
context and the same picture within a mean of 1/255; the settings key chooses ES as the flag does.

    es_context_test.py <obstaclerun> <repository root>
"""

import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gamerun import check, clean_env, finish  # noqa: E402
from pngdiff import compare  # noqa: E402

GAME = sys.argv[1]


def run(tmp, name, flags, settings, frames):
    config = os.path.join(tmp, name + "-config")
    os.makedirs(os.path.join(config, "ObstacleRun"), exist_ok=True)
    with open(os.path.join(config, "ObstacleRun", "settings.json"), "w") as f:
        json.dump(settings, f)
    shot = os.path.join(tmp, name + ".png")
    result = subprocess.run([GAME, "--autopilot", "--seed", "1", "--frames", str(frames), "--stats", "--width", "640",
                             "--height", "360", "--data-dir", os.path.join(tmp, name), "--screenshot", shot] + flags,
                            capture_output=True, text=True, timeout=600, env=clean_env(config))
    check(result.returncode == 0, "%s: the game exits 0 (%d: %s)" % (name, result.returncode, result.stderr[-400:]))
    return result.stdout + result.stderr, shot


def context(log):
    found = re.search(r"Window: (OpenGL ES [0-9.]+|[0-9.]+ \(Core Profile\))", log)
    return found.group(1) if found else None


def stats(name, log):
    found = re.search(r"draw_calls=(\d+) triangles=(\d+)", log)
    check(found is not None, "%s: the stats line has draw calls and triangles" % name)
    return (int(found.group(1)), int(found.group(2))) if found else None


def main():
    tmp = tempfile.mkdtemp(prefix="es-context-")
    # The automatic quality depends on the machine; both runs name the same preset.
    quality = {"graphicsQuality": "high"}
    desktop_log, desktop_shot = run(tmp, "desktop", [], quality, 900)
    es_log, es_shot = run(tmp, "es", ["--gles"], quality, 900)
    print("contexts: desktop %s, --gles %s" % (context(desktop_log), context(es_log)))
    check((context(desktop_log) or "").endswith("(Core Profile)"), "the default is the desktop context")
    check((context(es_log) or "").startswith("OpenGL ES 3."), "--gles opens an ES 3 context")
    # Errors of the game itself show on both contexts; the ES run adds none (a shader or format refused).
    errors = lambda log: {l for l in log.splitlines() if "[error]" in l}
    extra = errors(es_log) - errors(desktop_log)
    check(not extra, "no error on ES that the desktop run has not: " + "\n".join(sorted(extra))[:600])
    desktop, es = stats("desktop", desktop_log), stats("es", es_log)
    print("draw calls and triangles: desktop %s, es %s" % (desktop, es))
    check(desktop is not None and desktop == es, "the same draw calls and triangles on both (%s vs %s)" % (desktop, es))
    try:
        mean, largest, share = compare(desktop_shot, es_shot)
        print("picture difference: mean %.3f of 255, largest %d, %.3f%% of pixels by more than 8"
              % (mean, largest, share * 100))
        check(mean < 1.0, "the ES frame looks like the desktop one (mean %.3f of 255)" % mean)
    except (OSError, ValueError) as e:
        check(False, "both runs saved a picture: %s" % e)

    keyed_log, _ = run(tmp, "keyed", [], dict(quality, gles=True), 2)
    check((context(keyed_log) or "").startswith("OpenGL ES 3."), "\"gles\": true in settings.json opens ES too (%s)"
          % context(keyed_log))
    return finish()


if __name__ == "__main__":
    sys.exit(main())
