#!/usr/bin/env python3
"""The shipped course in a window (needs a display: the suite runs under Xvfb): its static scenery
is drawn through merged meshes, so a frame takes far fewer draw calls than with batching off, and
the picture is the same.

    course_draws_test.py <obstaclerun> <repository root>
"""

import os
import re
import subprocess
import sys
import tempfile
import json

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gamerun import check, clean_env, finish  # noqa: E402
from pngdiff import compare  # noqa: E402

GAME = sys.argv[1]
# The game scene comes after the start screen's login (about 100 frames) and warms up for 60 more.
FRAMES = "300"


def run(tmp, name, settings):
    config = os.path.join(tmp, name + "-config")
    os.makedirs(os.path.join(config, "ObstacleRun"), exist_ok=True)
    with open(os.path.join(config, "ObstacleRun", "settings.json"), "w") as f:
        json.dump(settings, f)
    shot = os.path.join(tmp, name + ".png")
    result = subprocess.run([GAME, "--autopilot", "--seed", "1", "--frames", FRAMES, "--stats", "--width", "640",
                             "--height", "360", "--data-dir", os.path.join(tmp, name), "--screenshot", shot],
                            capture_output=True, text=True, timeout=600, env=clean_env(config))
    check(result.returncode == 0, "%s: the game exits 0 (%d: %s)" % (name, result.returncode, result.stderr[-400:]))
    found = re.search(r"draw_calls=(\d+) triangles=(\d+)", result.stdout)
    check(found is not None, "%s: the stats line has draw calls and triangles: %s" % (name, result.stdout[-300:]))
    return (int(found.group(1)), int(found.group(2))) if found else (0, 0), shot


def main():
    tmp = tempfile.mkdtemp(prefix="course-draws-")
    # The automatic quality depends on the machine (fewer cores pick coarser levels and a smaller
    # culling threshold, which only loose pieces benefit from): both runs name the same preset.
    (batched, batched_tris), shot_batched = run(tmp, "batched", {"graphicsQuality": "high"})
    (loose, loose_tris), shot_loose = run(tmp, "loose", {"graphicsQuality": "high", "staticBatching": False})
    print("draw calls batched %d, loose %d; triangles %d, %d" % (batched, loose, batched_tris, loose_tris))
    check(loose > 0 and batched < loose * 0.75, "batching saves at least a quarter of the draws (%d vs %d)" % (batched, loose))
    # Culling works per cell, not per piece: a little more geometry is drawn, never much more.
    check(batched_tris <= loose_tris * 1.25, "batches draw about the same triangles (%d vs %d)" % (batched_tris, loose_tris))
    try:
        mean, largest, share = compare(shot_batched, shot_loose)
        print("picture difference: mean %.3f of 255, %.3f%% of pixels by more than 8" % (mean, share * 100))
        # The CPU merges vertices in another order of float operations than the GPU's model matrix:
        # edges may move by a pixel here and there, nothing more.
        check(mean < 0.5 and share < 0.005, "the batched frame looks like the loose one (mean %.3f, %.3f%% differ)"
              % (mean, share * 100))
    except (OSError, ValueError) as e:
        check(False, "both runs saved a picture of the course: %s" % e)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
