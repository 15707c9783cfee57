#!/usr/bin/env python3
"""The saved-game road of the real program in a real window under a virtual X display.

The program runs with the GL device on a copy of the demo data, from a working folder that is not
its data folder, and is driven as a person would drive it through the X test extension (the
helpers of xvfb_road_check.py). A local game on the demo map is saved from the game menu; that save
is loaded from the in-game Load Game dialog by clicking its row, ended, loaded again from Single
Player -> Load Saved Game, ended, and then hosted from Local Network -> Load Game, where a second
copy of the program (headless, its own data folder holding the same saved game) joins from its
command line before the host starts it. Every load reads the state hash the save wrote, and
continues at the saved game time; host and guest continue with the same state. A terminate
signal then ends both during the game, each through its stop order, in step (no desyncs). No
load logs an archive error for the saved-game file.

Screenshots (the save dialog, the load dialog with the row chosen, the load screen, the lobby and
the hosted game) are kept as PNG files in the artefact folder; each must show more than a black
frame. Exit status 77 (a skip) when no xvfb-run exists."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_road_check import Display, Program, Road, fail, run_check  # noqa: E402

# The whole road, a generous bound for a sanitizer build on a shared machine.
ROAD_SECONDS = 240
SAVE_NAME = "road"
SAVED = re.compile(r"saved game: \S+ saved at game time (\d+) ms, state digest [0-9a-f]+, state hash ([0-9a-f]+)")
LOADED = re.compile(r"saved game: \S+ loaded with state digest [0-9a-f]+, state hash ([0-9a-f]+)")
CONTINUES = re.compile(r"saved game: \S+ continues at game time (\d+) ms, state digest [0-9a-f]+, "
                       r"state hash ([0-9a-f]+)")
GAME_END = re.compile(r"game end: game time \d+ ms, state digest [0-9a-f]+, (\d+) desyncs")


class Log:
    """The lines a program said, read again from its standard-error file."""

    def __init__(self, path):
        self.path = path

    def matches(self, pattern):
        with open(self.path, errors="replace") as f:
            return [m.groups() for m in (pattern.search(line) for line in f) if m]

    def has(self, text):
        with open(self.path, errors="replace") as f:
            return any(text in line for line in f)


def wait_matches(log, pattern, count, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = log.matches(pattern)
        if len(found) >= count:
            return found
        time.sleep(0.2)
    fail("no %d lines like '%s' in %s within %d s" % (count, pattern.pattern, log.path, seconds))


def listening_ports(pid):
    """The TCP ports the process listens on (the game a local network host offers)."""
    inodes = set()
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            link = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except OSError:
            continue
        if link.startswith("socket:["):
            inodes.add(link[len("socket:["):-1])
    ports = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            lines = open(table).read().splitlines()[1:]
        except OSError:
            continue
        for line in lines:
            fields = line.split()
            if fields[3] == "0A" and fields[9] in inodes:
                ports.append(int(fields[1].rsplit(":", 1)[1], 16))
    return ports


def copy_data(source, target):
    for part in ("base", "fonts", "maps"):
        shutil.copytree(os.path.join(source, "data", part), os.path.join(target, part))


def private_env(work, name, display):
    home, runtime = os.path.join(work, name + "-home"), os.path.join(work, name + "-runtime")
    for folder in (home, runtime):
        os.makedirs(folder, mode=0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime)
    if not display:
        env.pop("DISPLAY", None)
    return env


def end_game_to_menus(road):
    """The game menu's End Game and its confirmation, then the score screen's Continue."""
    display = road.display
    display.move(*road.at(0.5, 0.5))
    display.key("F10")
    time.sleep(1.0)
    display.click(*road.at(0.5, 0.607))
    time.sleep(1.0)
    road.click_until(0.5, 0.24, "step: OnGameLeft", tries=3)
    road.program.wait_for("step: ScreenManager::SwitchTo", 30)
    road.settle()
    road.click_until(0.8625, 0.903, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()


def open_load_dialog(road):
    road.display.move(*road.at(0.5, 0.5))
    road.display.key("F10")
    time.sleep(1.0)
    road.display.click(*road.at(0.5, 0.307))
    time.sleep(1.0)


def walk(road, work, log, source, host):
    program, display = road.program, road.display
    program.wait_for("step: ScreenManager::SwitchTo", 60)
    road.settle()
    # Single Player, a profile, Local Game and its Start Game, as the single-player road goes.
    road.click_until(0.5, 0.445, "step: ScreenManager::SwitchTo")
    road.settle()
    display.click(*road.at(0.26, 0.232))
    time.sleep(0.3)
    for letter in "ann":
        display.key(letter)
    display.key("Return")
    road.settle()
    road.click_until(0.7875, 0.392, "step: ScreenManager::SwitchTo")
    road.settle()
    road.click_until(0.8375, 0.9217, "step: OnGameLaunch", tries=3)
    program.wait_for("step: OnGameLaunched", 60)
    time.sleep(1.0)

    # Save Game: the name typed into the dialog's edit box, Enter saves.
    display.move(*road.at(0.5, 0.5))
    display.key("F10")
    time.sleep(1.0)
    display.click(*road.at(0.5, 0.232))
    time.sleep(1.0)
    display.click(*road.at(0.4, 0.785))
    time.sleep(0.3)
    for letter in SAVE_NAME:
        display.key(letter)
    road.shot("1-save-dialog")
    display.key("Return")
    [(saved_time, saved_hash)] = wait_matches(log, SAVED, 1, 20)
    time.sleep(1.5)

    # Load Game in the game menu: a click on the save's row, then Load.
    open_load_dialog(road)
    display.click(*road.at(0.4, 0.14))
    time.sleep(0.5)
    road.shot("2-load-dialog-row")
    display.click(*road.at(0.7, 0.142))
    wait_matches(log, CONTINUES, 1, 60)
    time.sleep(1.0)
    end_game_to_menus(road)

    # Back to the single-player menu, whose Load Saved Game lists the save first; Start.
    road.click_until(0.1625, 0.9217, "step: ScreenManager::SwitchTo")
    time.sleep(3.0)
    road.settle()
    road.click_until(0.7875, 0.46, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.shot("3-load-saved-game", road.settle())
    road.click_until(0.8375, 0.9217, "step: OnGameLaunch", tries=3)
    wait_matches(log, CONTINUES, 2, 60)
    time.sleep(1.0)
    end_game_to_menus(road)

    # The main menu's Local Network, its Load Game and Create: the saved game's lobby.
    road.click_until(0.175, 0.898, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()
    road.click_until(0.5, 0.6125, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()
    road.click_until(0.5, 0.923, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()
    road.click_until(0.8375, 0.9217, "step: ScreenManager::SwitchTo")
    time.sleep(3.0)
    road.settle()
    ports = listening_ports(program.proc.pid)
    if not ports:
        fail("the local network host listens on no TCP port")

    # The guest: its own data folder with the same saved game, joining from its command line.
    guest_data = os.path.join(work, "guest-data")
    copy_data(source, guest_data)
    os.makedirs(os.path.join(guest_data, "saves"))
    saves = os.path.join(work, "data", "saves")
    shutil.copy(os.path.join(saves, SAVE_NAME + ".tsav"), os.path.join(guest_data, "saves"))
    guest_log = Log(os.path.join(road.artefacts, "guest-stderr.txt"))
    guest = Program(host, ["-datadir", guest_data, "-join", "127.0.0.1:%d" % ports[0], "-loglevel", "debug"],
                    private_env(work, "guest", False), guest_log.path)
    try:
        guest.wait_for("joined the game at 127.0.0.1", 60)
        time.sleep(2.0)
        road.shot("4-lobby", road.settle())
        road.click_until(0.8375, 0.9167, "step: OnGameLaunched", tries=3)
        host_continues = wait_matches(log, CONTINUES, 3, 60)[-1]
        guest_continues = wait_matches(guest_log, CONTINUES, 1, 60)[-1]
        time.sleep(3.0)
        road.shot("5-hosted-game")

        # Every load read the saved state and continued at the saved time; both sides alike.
        loaded = [h for (h,) in log.matches(LOADED)] + [h for (h,) in guest_log.matches(LOADED)]
        if len(loaded) < 4 or any(h != saved_hash for h in loaded):
            fail("the loads read the state hashes %s, the save wrote %s" % (loaded, saved_hash))
        for when, _ in log.matches(CONTINUES) + guest_log.matches(CONTINUES):
            if when != saved_time:
                fail("a load continued at %s ms, the game was saved at %s ms" % (when, saved_time))
        if host_continues[1] != guest_continues[1]:
            fail("host and guest continue with the state hashes %s and %s" % (host_continues[1],
                                                                              guest_continues[1]))

        # A terminate signal during the game ends each program through its stop order.
        for side in (guest, program):
            side.proc.send_signal(signal.SIGTERM)
            try:
                status = side.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                fail("a terminate signal did not end the program during its game")
            if status != 0:
                fail("the program ended with status %d after a terminate signal" % status)
    finally:
        guest.stop()
    for side in (log, guest_log):
        if not side.has("quitting on the terminate signal"):
            fail("%s: the terminate signal was not acted on" % side.path)
        ends = side.matches(GAME_END)
        if not ends or ends[-1][0] != "0":
            fail("%s: the hosted game did not end in step: %s" % (side.path, ends))
        if side.has("archives: cannot open"):
            fail("%s: a saved game's load logged an archive error" % side.path)


def inner(options):
    """Runs under the virtual display."""
    os.makedirs(options.artefacts, exist_ok=True)
    for old in os.listdir(options.artefacts):
        if old.endswith(".png") or old.endswith(".txt"):
            os.remove(os.path.join(options.artefacts, old))
    work = tempfile.mkdtemp(prefix="tessera-xvfb-saved-road-")
    try:
        data = os.path.join(work, "data")
        copy_data(options.source, data)
        # The data folder is named on the command line; the program runs elsewhere.
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)
        os.chdir(elsewhere)
        env = private_env(work, "host", True)
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug"]
        log = Log(os.path.join(options.artefacts, "stderr.txt"))
        display = Display()
        program = Program(options.host, args, env, log.path)
        road = Road(display, program, options.artefacts, 800, 600)
        try:
            walk(road, work, log, options.source, options.host)
        finally:
            program.stop()
            display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    return run_check(__file__, inner, "the saved-game road ran through the real window", ROAD_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
