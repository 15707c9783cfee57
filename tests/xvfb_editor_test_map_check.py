#!/usr/bin/env python3
"""Testing a map from the editor through the real program under a virtual X display. The editor
opens a copy of the demo map, as it is and, in a second run, with its doodads deleted; Ctrl+F9 (the
test map command) places the map in the game's test folder (a copy of the unchanged file, a save
of the changed map that leaves it changed) and starts the game on it as a child process. The
game's own log lines (it shares the editor's standard error) show it launching the test map; the
check then ends the game (a close request), the editor says the game ended, and the editor still
works: Ctrl+Q ends it (after a No to the save question of the changed map) and the map's own file
is as it was. Screenshots stay in the artefact folder, one sub-folder a run. Exit status 77 (a
skip) without xvfb-run."""
import copy
import ctypes
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
STARTED = re.compile(r"editor: started the game on the test map (.+) \(process (\d+)\)")


def wait_for_line(program, pattern, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            line = program.lines.get(timeout=max(0.1, deadline - time.monotonic()))
        except Exception:  # noqa: BLE001 - an empty queue at the deadline
            break
        if line is None:
            editor.fail("the editor ended before it said it started the game")
        found = pattern.search(line)
        if found:
            return found
    editor.fail("the editor did not start the game within %d s" % seconds)


def test_map(r, map_file, change):
    """Ctrl+F9 on the opened map (first changed when change is set), the game ended, Ctrl+Q."""
    program, display = r.program, r.display
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    r.shot("01-map-open", r.settle())
    display.move(400, 300)
    with open(map_file, "rb") as f:
        opened = f.read()
    if change:
        # The doodads go (no trigger names one, so the script writer has nothing to disable).
        display.key("d")
        time.sleep(0.3)
        editor.chord(display, "Control_L", "a")
        time.sleep(0.3)
        display.key("Delete")
        time.sleep(1.0)
    editor.chord(display, "Control_L", "F9")
    started = wait_for_line(program, STARTED, 60)
    test_file, game = started.group(1), int(started.group(2))
    try:
        program.wait_for("step: OnGameLaunched", 120)
        time.sleep(2.0)
        r.shot("02-game-on-test-map", display.grab(editor.WIDTH, editor.HEIGHT))
    finally:
        try:
            os.kill(game, signal.SIGTERM)
        except ProcessLookupError:
            pass
    program.wait_for("editor: the test game (process %d) ended" % game, 60)
    with open(test_file, "rb") as g:
        tested = g.read()
    if not change and tested != opened:
        editor.fail("the unchanged map's test copy %s differs from the map" % test_file)
    if change and tested == opened:
        editor.fail("the changed map was not saved as the test map")
    time.sleep(1.0)
    r.shot("03-editor-after-game", r.settle())
    # The game's window took the keyboard and, gone, left it to no window (there is no window
    # manager): the keys go to the window under the pointer again, as on a desktop.
    pointer_root = 1
    display.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    display.x.XSetInputFocus(display.dpy, pointer_root, pointer_root, 0)
    display.x.XFlush(display.dpy)
    display.move(400, 300)
    time.sleep(1.0)
    editor.chord(display, "Control_L", "q")
    if change:
        # The test map is not the user's save: the map is still changed, and No keeps its file.
        program.wait_for("editor: asks to save", 30)
        time.sleep(1.0)
        r.shot("04-asks-to-save", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("05-still-running", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("the editor did not end after Ctrl+Q once the game had ended")
    if program.proc.returncode != 0:
        editor.fail("the editor ended with status %d" % program.proc.returncode)
    with open(map_file, "rb") as f:
        if f.read() != opened:
            editor.fail("testing the map changed the map's own file")


def inner(options):
    for name, change in (("unchanged", False), ("changed", True)):
        run = copy.copy(options)
        run.artefacts = os.path.join(options.artefacts, name)
        editor.run_editor(run, "demo.tmap", lambda r, map_file, change=change: test_map(r, map_file, change))


def main():
    return road.run_check(__file__, inner, "the editor tested its map in the game", ROAD_SECONDS,
                          "the editor's test map road")


if __name__ == "__main__":
    sys.exit(main())
