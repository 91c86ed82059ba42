#!/usr/bin/env python3
"""Runs the shipped game binary the way players, shells and scripts do, and checks what they see:
exit codes, the script error lines, a clean quit on signals, the save-folder lock and a save folder
that cannot be written.

    app_process_test.py <obstaclerun> <repository root>
"""

import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from gamerun import check, finish, saved_text  # noqa: E402

GAME, ROOT = sys.argv[1], sys.argv[2]
EXAMPLES = os.path.join(ROOT, "scripts", "examples")



def run(args, timeout=240, **kw):
    return subprocess.run([GAME] + args, capture_output=True, text=True, timeout=timeout, **kw)



def wait_for_line(process, text, seconds=60):
    """Reads the process's stdout until a line contains text; returns the lines read."""
    lines = []
    deadline = time.time() + seconds
    while time.time() < deadline:
        line = process.stdout.readline()
        if not line:
            break
        lines.append(line)
        if text in line:
            return lines
    return None


def test_examples(tmp):
    for name in sorted(os.listdir(EXAMPLES)):
        if not name.endswith(".txt"):
            continue
        result = run(["--headless", "--script", os.path.join(EXAMPLES, name), "--stats",
                      "--data-dir", os.path.join(tmp, name)], cwd=tmp)
        check(result.returncode == 0, "%s exits 0 (got %d: %s)" % (name, result.returncode, result.stderr[-400:]))
        check("frame_ms_p99=" in result.stdout and "draw_calls=" in result.stdout, name + " prints the stats fields")


def test_bag_and_free_skin_scripts(tmp):
    """The bag opens from the menu and closes; the free showcase dresses the character."""
    folder = os.path.join(tmp, "bag")
    result = run(["--headless", "--seed", "3", "--script", os.path.join(EXAMPLES, "open-bag.txt"), "--data-dir", folder])
    # A step whose widget is missing (the 背包 label, a tab, the close button) fails the run.
    check(result.returncode == 0, "open-bag.txt runs to its end (got %d: %s)" % (result.returncode, result.stderr[-400:]))

    folder = os.path.join(tmp, "free-skin")
    result = run(["--headless", "--seed", "3", "--script", os.path.join(EXAMPLES, "try-free-skin.txt"),
                  "--data-dir", folder])
    check(result.returncode == 0, "try-free-skin.txt exits 0 (got %d: %s)" % (result.returncode, result.stderr[-400:]))
    text = saved_text(folder)
    check(text is not None, "the free-skin run saved")
    if text is None:
        return
    data = json.loads(text)
    free = data["freeSkinList"]
    check(len(free) == 3, "three showcases, three free skins: %s" % free)
    check(len({e["skinIdx"] for e in free}) == len(free), "distinct skins: %s" % free)
    check(free and not free[0]["isLock"] and all(e["isLock"] for e in free[1:]), "only the first is free: %s" % free)
    # Seed 3 draws a first skin other than the starting one (0), so the tap shows in the save.
    check(free and free[0]["skinIdx"] != 0, "the seed gives a free skin unlike the starting one: %s" % free)
    check(free and data["characterData"]["currentSkinIdx"] == free[0]["skinIdx"],
          "the tap put the free skin on (currentSkinIdx %s)" % data["characterData"]["currentSkinIdx"])


def test_broken_scripts(tmp):
    wrong = os.path.join(tmp, "wrong.txt")
    with open(wrong, "w") as f:
        f.write("wait-for FixSettingBtn\n# the button is misspelt\nclick MainUIPanel/StoreButton\nquit\n")
    result = run(["--headless", "--script", wrong, "--data-dir", os.path.join(tmp, "wrong")])
    check(result.returncode == 3, "a wrong button name exits 3 (got %d)" % result.returncode)
    check('script:3: no UI object "MainUIPanel/StoreButton"' in result.stderr, "it names the line: " + result.stderr[-300:])
    check(saved_text(os.path.join(tmp, "wrong")) is not None, "the quit save still runs after a failed step")

    bad = os.path.join(tmp, "bad.txt")
    with open(bad, "w") as f:
        f.write("wait 5\nstick 0 1\n")
    result = run(["--headless", "--script", bad, "--data-dir", os.path.join(tmp, "bad")])
    check(result.returncode == 2, "an unparsable script exits 2 (got %d)" % result.returncode)
    check(result.stderr.startswith("script:2: stick needs"), "with its line number: " + result.stderr[:200])
    check(not os.path.exists(os.path.join(tmp, "bad", "preferences.db")), "before the first frame")


def test_bad_flags(tmp):
    for args in (["--width", "0"], ["--height", "-3"]):
        result = run(["--headless"] + args)
        check(result.returncode == 2 and "at least 1 pixel" in result.stderr, "%s is refused" % args)
    result = run(["--headless", "--frames", "2", "--data-dir", ""])
    check(result.returncode == 2 and "--data-dir needs a folder" in result.stderr, "an empty --data-dir is refused")
    result = run(["--headless", "--script", tmp, "--data-dir", os.path.join(tmp, "folder-script")])
    check(result.returncode == 2 and "is a folder, not a script file" in result.stderr, "a folder is no script")
    # A save folder that is a file: the game runs, and says that nothing is kept.
    blocker = os.path.join(tmp, "a-file")
    with open(blocker, "w") as f:
        f.write("x")
    result = run(["--headless", "--frames", "240", "--data-dir", blocker])  # past the start scene
    check(result.returncode == 0 and "存档无法写入" in result.stdout + result.stderr,
          "a save folder that is a file is told (%d)" % result.returncode)
    # A played-out script without quit ends a headless run that has no frame count.
    unquit = os.path.join(tmp, "unquit.txt")
    with open(unquit, "w") as f:
        f.write("wait 10\n")
    result = run(["--headless", "--script", unquit, "--data-dir", os.path.join(tmp, "unquit")], timeout=60)
    check(result.returncode == 0, "the run ends after its script (got %d)" % result.returncode)
    result = run(["--headless", "--screenshot", os.path.join(tmp, "x.png"), "--frames", "2",
                  "--data-dir", os.path.join(tmp, "shot")])
    check(result.returncode == 0, "headless --screenshot only warns")


def test_signals_quit_with_the_save(tmp):
    for sig in (signal.SIGINT, signal.SIGTERM):
        folder = os.path.join(tmp, "signal-%d" % sig)
        game = subprocess.Popen([GAME, "--headless", "--data-dir", folder], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        started = wait_for_line(game, "开始获取服务器时间")
        check(started is not None, "the game starts (signal %d)" % sig)
        game.send_signal(sig)
        try:
            code = game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            code = None
        check(code == 0, "signal %d quits cleanly (got %s)" % (sig, code))
        check(saved_text(folder) is not None, "signal %d: the quit save was written" % sig)


def test_second_game_on_one_save_is_refused(tmp):
    folder = os.path.join(tmp, "shared")
    first = subprocess.Popen([GAME, "--headless", "--data-dir", folder], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
    check(wait_for_line(first, "开始获取服务器时间") is not None, "the first game starts")
    second = run(["--headless", "--frames", "5", "--data-dir", folder])
    check(second.returncode == 1 and "in use by another running game" in second.stderr,
          "the second game refuses the save (%d: %s)" % (second.returncode, second.stderr[-200:]))
    first.kill()  # a crash releases the lock too
    first.wait()
    third = run(["--headless", "--frames", "5", "--data-dir", folder])
    check(third.returncode == 0, "after the first game is gone the save is free again")


def test_read_only_save_folder_still_loads(tmp):
    folder = os.path.join(tmp, "readonly")
    check(run(["--headless", "--frames", "300", "--data-dir", folder]).returncode == 0, "a first run makes a save")
    db = sqlite3.connect(os.path.join(folder, "preferences.db"))
    text = db.execute("SELECT value FROM preferences WHERE key = 'GameData'").fetchone()[0]
    db.execute("UPDATE preferences SET value = ? WHERE key = 'GameData'", (text.replace('"coinNum":500', '"coinNum":777'),))
    db.commit()
    db.close()
    before = saved_text(folder)
    check('"coinNum":777' in before, "the save was changed for the test")

    os.chmod(folder, 0o555)
    for name in os.listdir(folder):
        os.chmod(os.path.join(folder, name), 0o444)
    env = dict(os.environ)
    config = os.path.join(tmp, "config")
    os.makedirs(config, exist_ok=True)
    os.chmod(config, 0o777)
    env["XDG_CONFIG_HOME"] = config
    demote = None
    if os.geteuid() == 0:
        # Root writes anywhere: play the game as an ordinary user, as players do.
        os.chmod(tmp, 0o755)

        def demote():
            os.setgid(65534)
            os.setuid(65534)
        try:
            usable = subprocess.run([GAME, "--help"], capture_output=True, timeout=30, preexec_fn=demote).returncode == 0
        except OSError:
            usable = False
        if not usable:
            # A build inside a folder only root may enter (/root) cannot run as another user.
            print("SKIP: read-only save folder (the build cannot be run by an ordinary user here)")
            os.chmod(folder, 0o755)
            return
    result = subprocess.run([GAME, "--headless", "--frames", "300", "--data-dir", folder], capture_output=True,
                            text=True, timeout=120, env=env, preexec_fn=demote)
    log = result.stdout + result.stderr
    check(result.returncode == 0, "a read-only save folder does not stop the game (%d)" % result.returncode)
    check("cannot be written" in log, "the store says it cannot write")
    check("存档无法写入" in log, "the player is told progress is not kept")
    check("写入SO数据" in log, "the existing save was loaded, not a fresh game")
    os.chmod(folder, 0o755)
    for name in os.listdir(folder):
        os.chmod(os.path.join(folder, name), 0o644)
    check(saved_text(folder) == before, "the save file is untouched")


def test_damaged_save_is_kept_aside_and_saving_goes_on(tmp):
    folder = os.path.join(tmp, "damaged")
    # Straight into the game scene: the login's stand-in answers on the wall clock, which a loaded
    # machine stretches past a few frames.
    check(run(["--headless", "--scene", "1", "--frames", "60", "--data-dir", folder]).returncode == 0, "a first run makes a save")
    db = os.path.join(folder, "preferences.db")
    with open(db, "rb") as f:
        damaged = f.read()[:3000]  # a file cut short, as a full disk or a cut power leaves it
    for name in os.listdir(folder):
        if name.startswith("preferences.db"):
            os.remove(os.path.join(folder, name))
    with open(db, "wb") as f:
        f.write(damaged)
    result = run(["--headless", "--scene", "1", "--frames", "60", "--data-dir", folder])
    log = result.stdout + result.stderr
    check(result.returncode == 0, "a damaged save does not stop the game (%d)" % result.returncode)
    check("存档文件已损坏" in log, "the player is told once: " + log[-600:])
    check("存档无法写入" not in log, "and the game saves again")
    with open(db + ".damaged", "rb") as f:
        check(f.read() == damaged, "the damaged file is kept whole beside the new one")
    check(saved_text(folder) is not None, "the new store holds the save")
    again = run(["--headless", "--scene", "1", "--frames", "60", "--data-dir", folder])
    check("存档文件已损坏" not in again.stdout + again.stderr, "the next start is quiet")


def main():
    tmp = tempfile.mkdtemp(prefix="app-process-")
    # A settings.json of the machine's user must not steer what these runs see.
    os.environ["XDG_CONFIG_HOME"] = os.path.join(tmp, "user-config")
    try:
        for test in (test_examples, test_bag_and_free_skin_scripts, test_broken_scripts, test_bad_flags, test_signals_quit_with_the_save,
                     test_second_game_on_one_save_is_refused, test_read_only_save_folder_still_loads,
                     test_damaged_save_is_kept_aside_and_saving_goes_on):
            test(tmp)
            print("ran", test.__name__)
    finally:
        for dirpath, dirnames, filenames in os.walk(tmp):
            for d in dirnames:
                os.chmod(os.path.join(dirpath, d), 0o755)
        shutil.rmtree(tmp, ignore_errors=True)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
