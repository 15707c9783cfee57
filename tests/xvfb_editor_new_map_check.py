#!/usr/bin/env python3
"""A new map made in the editor and tested in the game, through the real program under a virtual X
display. The editor starts on a copy of the demo map; Ctrl+N opens the new map dialog (kept as a
screenshot), Enter takes its defaults and the editor opens the new map in a workspace of its own;
a tile is painted across it and a trigger added in the trigger editor (F4, Ctrl+T); Ctrl+F9 (the
test map command) saves it into the game's test folder and starts the game on it; the
game's own log shows it launching the map, and its window is kept as a screenshot. The check then
ends the game and the editor (No to the save question). Exit status 77 (a skip) without xvfb-run."""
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


# The terrain page's "Apply tile" box and its second tile, as the tool palette lays them out.
APPLY_TILE = (18, 201)
SECOND_TILE = (42, 240)


def drag(display, start, end, steps=12):
    display.move(*start)
    time.sleep(0.2)
    display.t.XTestFakeButtonEvent(display.dpy, 1, 1, 0)
    display.x.XFlush(display.dpy)
    for i in range(1, steps + 1):
        time.sleep(0.05)
        display.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
    time.sleep(0.2)
    display.t.XTestFakeButtonEvent(display.dpy, 1, 0, 0)
    display.x.XFlush(display.dpy)


def paint(r):
    """The second tile of the tileset painted in a band across the view."""
    display = r.display
    display.click(*APPLY_TILE)
    time.sleep(0.5)
    display.click(*SECOND_TILE)
    time.sleep(0.5)
    drag(display, (320, 260), (680, 400))
    time.sleep(1.0)


def add_trigger(r, before):
    """F4, then Ctrl+T in the trigger editor: a new trigger in the map's trigger tree."""
    program, display = r.program, r.display
    display.move(400, 300)
    display.key("F4")
    program.wait_for("editor: the trigger editor shows", 60)
    time.sleep(1.5)
    shown = r.shot("05-trigger-editor", r.settle(8))
    editor.chord(display, "Control_L", "t")
    time.sleep(1.5)
    added = r.shot("06-trigger-added", r.settle(8))
    if not editor.region_changed(shown, added, 75, 140, 280, 520):
        editor.fail("Ctrl+T left the trigger tree as it was")
    # The new trigger's name is open for editing: Return keeps the name; F3 goes back to the main
    # window for the test run.
    display.key("Return")
    time.sleep(1.0)
    display.key("F3")
    time.sleep(1.0)
    r.shot("06a-main-window-again", r.settle(4))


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
    fresh = r.shot("03-new-map-open", r.settle())
    paint(r)
    painted = r.shot("04-painted", r.settle())
    if not editor.region_changed(fresh, painted, 300, 200, 700, 450):
        editor.fail("the tile brush left the new map's ground as it was")
    add_trigger(r, painted)
    display.move(400, 300)
    editor.chord(display, "Control_L", "F9")
    started = test_map.wait_for_line(program, test_map.STARTED, 60)
    test_file, game = started.group(1), int(started.group(2))
    try:
        program.wait_for("step: OnGameLaunched", 120)
        time.sleep(2.0)
        r.shot("07-game-on-new-map", display.grab(editor.WIDTH, editor.HEIGHT))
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
    r.shot("08-editor-after-game", r.settle())
    # The new map was changed and never saved by the user: No leaves it.
    editor.chord(display, "Control_L", "q")
    program.wait_for("editor: asks to save", 30)
    time.sleep(1.0)
    r.shot("09-asks-to-save", display.grab(editor.WIDTH, editor.HEIGHT))
    editor.answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("10-still-running", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("the editor did not end after Ctrl+Q")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the editor made a new map and tested it in the game", ROAD_SECONDS,
                          "the editor's new map road")


if __name__ == "__main__":
    sys.exit(main())
