#!/usr/bin/env python3
"""The saved-game road of the real program in a real window under a virtual X display.

The program runs with the GL device on a copy of the demo data, from a working folder that is not
its data folder, and is driven as a person would drive it through the X test extension (the
helpers of xvfb_road_check.py). A local game on the demo map is saved from the game menu; that save
is loaded from the in-game Load Game dialog by clicking its row, ended, loaded again from Single
Player -> Load Saved Game, ended, and then hosted from Local Network -> Load Game. A second copy
of the program (headless, its own data folder holding the same saved game) joins it from its
command line naming that file: the game was saved by one person, so the host has no place for
the guest and turns it away; the host plays it on alone and leaves it. Then the host makes a new
network game (Local Network -> Create Game), a guest joins from its command line, and the host
saves that game of two people from the game menu and leaves it; hosted again from Load Game, the
guest joins naming its copy of that save, sits down at the seat it played, and both continue it.
Every load reads the state hash its save wrote, and continues at the saved game time; host and
guest continue with the same state. A terminate signal then ends both during the game, each
through its stop order, in step (no desyncs). No load logs an archive error for a saved game.

Screenshots (the save dialogs, the load dialog with the row chosen, the load screen, the lobbies
and the hosted games) are kept as PNG files in the artefact folder; each must show more than a black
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
ROAD_SECONDS = 300
SAVE_NAME = "road"
# The save of the network game of two people.
DUO_NAME = "duo"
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


def leave_by_end_page(road, leave_y):
    """The game menu's end page, the button at leave_y that leaves the game, then the score
    screen's Continue."""
    display = road.display
    display.move(*road.at(0.5, 0.5))
    display.key("F10")
    time.sleep(1.0)
    display.click(*road.at(0.5, 0.607))
    time.sleep(1.0)
    road.click_until(0.5, leave_y, "step: OnGameLeft", tries=3)
    road.program.wait_for("step: ScreenManager::SwitchTo", 30)
    road.settle()
    road.click_until(0.8625, 0.903, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()


def end_game_to_menus(road):
    """The game menu's End Game and its confirmation, then the score screen's Continue."""
    leave_by_end_page(road, 0.24)


def open_load_dialog(road):
    road.display.move(*road.at(0.5, 0.5))
    road.display.key("F10")
    time.sleep(1.0)
    road.display.click(*road.at(0.5, 0.307))
    time.sleep(1.0)


def save_game(road, name, shot):
    """The game menu's Save Game: the name typed into the dialog's edit box, Enter saves."""
    display = road.display
    display.move(*road.at(0.5, 0.5))
    display.key("F10")
    time.sleep(1.0)
    display.click(*road.at(0.5, 0.232))
    time.sleep(1.0)
    display.click(*road.at(0.4, 0.785))
    time.sleep(0.3)
    for letter in name:
        display.key(letter)
    road.shot(shot)
    display.key("Return")


def leave_network_game(road):
    """A network game's game menu has no End Game: its end page's Leave, then the score screen's
    Continue."""
    leave_by_end_page(road, 0.315)


def host_saved_game(road):
    """The local network list's Load Game and the saved-game host screen's Create: the lobby."""
    road.click_until(0.5, 0.923, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()
    road.click_until(0.8375, 0.9217, "step: ScreenManager::SwitchTo")
    time.sleep(3.0)
    road.settle()


def host_port(program):
    ports = listening_ports(program.proc.pid)
    if not ports:
        fail("the local network host listens on no TCP port")
    return ports[0]


def guest_data_with(work, source, saves):
    """The guests' own data folder, holding copies of the host's saves."""
    guest_data = os.path.join(work, "guest-data")
    copy_data(source, guest_data)
    os.makedirs(os.path.join(guest_data, "saves"))
    for name in saves:
        shutil.copy(os.path.join(work, "data", "saves", name + ".tsav"), os.path.join(guest_data, "saves"))
    return guest_data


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

    save_game(road, SAVE_NAME, "1-save-dialog")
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
    host_saved_game(road)
    port = host_port(program)

    # A guest with the same file names the seat its join value gives: in a game saved by one
    # person that is the host's own, so the host has no place for it and turns it away.
    guest_data = guest_data_with(work, source, [SAVE_NAME])
    refused_log = Log(os.path.join(road.artefacts, "refused-guest-stderr.txt"))
    refused = Program(host, ["-datadir", guest_data, "-join", "127.0.0.1:%d" % port, "-join-save",
                             "saves\\%s.tsav" % SAVE_NAME, "-loglevel", "debug"],
                      private_env(work, "refused", False), refused_log.path)
    try:
        refused.wait_for("the host has no place for this player", 60)
    finally:
        refused.stop()
    if not log.has("setup: slot 2 refused (reason 12)"):
        fail("the host did not refuse the guest of a game saved by one person")
    time.sleep(1.0)
    road.shot("4-lobby-guest-refused", road.settle())
    # The host plays the game saved by one person alone.
    road.click_until(0.8375, 0.9167, "step: OnGameLaunched", tries=3)
    wait_matches(log, CONTINUES, 3, 60)
    time.sleep(2.0)
    road.shot("5-hosted-alone")
    leave_network_game(road)
    # The saved-game host screen again; its Back leads to the local network's list.
    road.click_until(0.1625, 0.9217, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()

    # A game of two people on the local network: Create, the create screen's Create, a guest
    # joins from its command line, the host starts it and saves it from the game menu.
    road.click_until(0.6875, 0.923, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()
    road.shot("6-create-network-game")
    road.click_until(0.8375, 0.9217, "step: ScreenManager::SwitchTo")
    time.sleep(3.0)
    road.settle()
    port = host_port(program)
    first_log = Log(os.path.join(road.artefacts, "first-guest-stderr.txt"))
    first = Program(host, ["-datadir", guest_data, "-join", "127.0.0.1:%d" % port, "-loglevel", "debug"],
                    private_env(work, "first", False), first_log.path)
    try:
        first.wait_for("joined the game at 127.0.0.1", 60)
        time.sleep(2.0)
        road.shot("7-lobby-two-people", road.settle())
        road.click_until(0.8375, 0.9167, "step: OnGameLaunched", tries=3)
        first.wait_for("step: OnGameLaunched", 60)
        time.sleep(2.0)
        save_game(road, DUO_NAME, "8-save-dialog-two-people")
        [_, (duo_time, duo_hash)] = wait_matches(log, SAVED, 2, 20)
        time.sleep(1.5)
        road.shot("8-two-people-saved-game")
        leave_network_game(road)
    finally:
        first.stop()
    # The score screen leads back to the local network's list, whose Load Game hosts the save.
    road.click_until(0.5, 0.923, "step: ScreenManager::SwitchTo")
    time.sleep(2.0)
    road.settle()
    road.shot("9-saved-games", road.settle())
    road.click_until(0.8375, 0.9217, "step: ScreenManager::SwitchTo")
    time.sleep(3.0)
    road.settle()
    port = host_port(program)
    shutil.copy(os.path.join(work, "data", "saves", DUO_NAME + ".tsav"), os.path.join(guest_data, "saves"))

    # The guest names the seat it played and sits down there: both continue the game.
    guest_log = Log(os.path.join(road.artefacts, "guest-stderr.txt"))
    guest = Program(host, ["-datadir", guest_data, "-join", "127.0.0.1:%d" % port, "-join-save",
                           "saves\\%s.tsav" % DUO_NAME, "-loglevel", "debug"],
                    private_env(work, "guest", False), guest_log.path)
    try:
        guest.wait_for("joined the game at 127.0.0.1", 60)
        time.sleep(2.0)
        road.shot("10-lobby", road.settle())
        road.click_until(0.8375, 0.9167, "step: OnGameLaunched", tries=3)
        host_continues = wait_matches(log, CONTINUES, 4, 60)[-1]
        guest_continues = wait_matches(guest_log, CONTINUES, 1, 60)[-1]
        time.sleep(3.0)
        road.shot("11-hosted-game")
        if guest_log.has("the host has no place for this player"):
            fail("the guest of the game saved by two people was turned away")

        # Every load read the state hash its save wrote and continued at its saved time; both
        # sides of the game of two people alike.
        loaded = [h for (h,) in log.matches(LOADED)]
        if len(loaded) < 4 or any(h != saved_hash for h in loaded[:3]) or loaded[-1] != duo_hash:
            fail("the loads read the state hashes %s, the saves wrote %s and %s" % (loaded, saved_hash,
                                                                                  duo_hash))
        if [h for (h,) in guest_log.matches(LOADED)] != [duo_hash]:
            fail("the guest read the state hashes %s, the save wrote %s" % (guest_log.matches(LOADED), duo_hash))
        whens = [w for w, _ in log.matches(CONTINUES)]
        if whens[:3] != [saved_time] * 3 or whens[-1] != duo_time or host_continues[0] != guest_continues[0]:
            fail("the loads continued at %s ms (guest %s ms), the games were saved at %s and %s ms"
                 % (whens, guest_continues[0], saved_time, duo_time))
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
