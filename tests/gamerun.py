"""What the tests that run the shipped game binary share: a list of failed checks, the save as the
game stored it, and an environment whose per-user settings cannot steer the run."""

import json
import os
import sqlite3

failures = []


def check(condition, what):
    """Notes a failed check (and prints it) without stopping the test."""
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def saved_text(folder):
    """The save record's JSON text under "GameData" in the data folder, or None."""
    path = os.path.join(folder, "preferences.db")
    if not os.path.exists(path):
        return None
    db = sqlite3.connect(path)
    try:
        row = db.execute("SELECT value FROM preferences WHERE key = 'GameData'").fetchone()
        return row[0] if row else None
    finally:
        db.close()


def saved_game(folder):
    """The save record as a dict, or None."""
    text = saved_text(folder)
    return json.loads(text) if text is not None else None


def clean_env(config_folder, **extra):
    """The environment with a config folder of its own: a settings.json of the machine's user
    (advertisement behaviour, graphics) must not change what a test sees."""
    os.makedirs(config_folder, exist_ok=True)
    return dict(os.environ, XDG_CONFIG_HOME=config_folder, **extra)


def finish():
    """The exit code of the test: 1 when any check failed."""
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("all checks passed")
    return 0
