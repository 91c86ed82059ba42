"""What the reliability tools share: the release game they run, and a settings folder that keeps
the runs offline."""

import json
import os
import subprocess

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def build_game():
    """Builds the release game as ./play does and returns its path."""
    subprocess.run(["cmake", "--preset", "release", "-DENGINE_BUILD_TESTS=OFF"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "release", "--target", "obstaclerun"], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(ROOT, "build", "release", "app", "obstaclerun")


def offline_env(folder, **settings):
    """The environment for a game run: a settings.json of the tool's own in `folder`, whose network
    time is asked of a closed loopback port, so runs never wait on the network; `settings` adds keys."""
    config = os.path.join(folder, "config")
    os.makedirs(os.path.join(config, "ObstacleRun"), exist_ok=True)
    values = dict({"networkTimeUrl": "https://127.0.0.1:9/"}, **settings)
    with open(os.path.join(config, "ObstacleRun", "settings.json"), "w") as f:
        json.dump(values, f)
    return dict(os.environ, XDG_CONFIG_HOME=config, SDL_AUDIODRIVER="dummy")


def settings_file(folder):
    return os.path.join(folder, "config", "ObstacleRun", "settings.json")
