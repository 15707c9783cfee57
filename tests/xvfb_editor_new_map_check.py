#!/usr/bin/env python3
"""A new map made in the editor and tested in the game, through the real program under a virtual X
display. The editor starts on a copy of the demo map; Ctrl+N opens the new map dialog (kept as a
screenshot), Enter takes its defaults and the editor opens the new map in a workspace of its own;
Ctrl+F9 (the test map command) saves it into the game's test folder and starts the game on it; the
game's own log shows it launching the map, and its window is kept as a screenshot. The check then
ends the game and the editor. Exit status 77 (a skip) without xvfb-run."""
import ctypes
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_editor_test_map_check as test_map  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300


def walk(r, map_file):
    program, display = r.program, r.display
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    r.shot("01-demo-map-open", r.settle())
    display.move(400, 300)
    editor.chord(display, "Control_L", "n")
    program.wait_for("editor: opened the dialog of command 26", 30)
    time.sleep(1.0)
    r.shot("02-new-map-dialog", display.grab(editor.WIDTH, editor.HEIGHT))
    display.key("Return")
    program.wait_for("editor: applied the dialog of command 26", 30)
    time.sleep(1.5)
    r.shot("03-new-map-open", r.settle())
    display.move(400, 300)
    editor.chord(display, "Control_L", "F9")
    started = test_map.wait_for_line(program, test_map.STARTED, 60)
    test_file, game = started.group(1), int(started.group(2))
    try:
        program.wait_for("step: OnGameLaunched", 120)
        time.sleep(2.0)
        r.shot("04-game-on-new-map", display.grab(editor.WIDTH, editor.HEIGHT))
    finally:
        try:
            os.kill(game, signal.SIGTERM)
        except ProcessLookupError:
            pass
    program.wait_for("editor: the test game (process %d) ended" % game, 60)
    if not os.path.isfile(test_file) or os.path.getsize(test_file) == 0:
        editor.fail("the new map was not saved as the test map %s" % test_file)
    time.sleep(1.0)
    # The game's window took the keyboard and, gone, left it to no window (there is no window
    # manager): the keys go to the window under the pointer again, as on a desktop.
    pointer_root = 1
    display.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    display.x.XSetInputFocus(display.dpy, pointer_root, pointer_root, 0)
    display.x.XFlush(display.dpy)
    display.move(400, 300)
    time.sleep(1.0)
    r.shot("05-editor-after-game", r.settle())
    # Neither map was changed by hand: the editor ends without a question.
    editor.chord(display, "Control_L", "q")
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("06-still-running", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("the editor did not end after Ctrl+Q")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the editor made a new map and tested it in the game", ROAD_SECONDS,
                          "the editor's new map road")


if __name__ == "__main__":
    sys.exit(main())
