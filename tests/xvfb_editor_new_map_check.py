#!/usr/bin/env python3
"""A new map made in the editor and tested in the game, through the real program under a virtual X
display. The editor starts on a copy of the demo map; Ctrl+N opens the new map dialog (kept as a
screenshot), Enter takes its defaults and the editor opens the new map in a workspace of its own;
a tile is painted across it, a unit placed for each of two players and a trigger added in the trigger editor (F4, Ctrl+T); Ctrl+F9 (the
test map command) saves it into the game's test folder and starts the game on it; the
game's own log shows it launching the map, and its window is kept as a screenshot. The check then
ends the game and the editor (No to the save question). Exit status 77 (a skip) without xvfb-run."""
import ctypes
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_palettes_check as palettes  # noqa: E402
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_editor_test_map_check as test_map  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300


# The terrain page's "Apply tile" box and its second tile in the palette's client area, as the tool
# palette lays them out.
APPLY_TILE = (18, 49)
SECOND_TILE = (42, 88)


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
    x0, y0 = palettes.palette_origin(r.program)
    display.click(x0 + APPLY_TILE[0], y0 + APPLY_TILE[1])
    time.sleep(0.5)
    display.click(x0 + SECOND_TILE[0], y0 + SECOND_TILE[1])
    time.sleep(0.5)
    drag(display, (320, 260), (680, 400))
    time.sleep(1.0)


# The unit page's owner selector (above the race selector and the type list).
OWNER_SELECTOR = (40, 49)
# The second row of the selector's open list.
SECOND_OWNER = 40
PLACES = ((430, 260), (660, 450))
TOOL = re.compile(r"the palette's tool: type 4, code (\w+), player (\d+)")


def unit_tool(program, seconds=4):
    """The player of the last unit tool the palette reports within the time."""
    deadline = time.monotonic() + seconds
    player = None
    while time.monotonic() < deadline:
        try:
            line = program.lines.get(timeout=max(0.1, deadline - time.monotonic()))
        except Exception:  # noqa: BLE001 - an empty queue at the deadline
            break
        if line is None:
            editor.fail("the editor ended before the palette chose a unit")
        found = TOOL.search(line)
        if found:
            player = int(found.group(2))
    if player is None:
        editor.fail("a unit picked in the palette did not become the view's tool")
    return player


def place_units(r):
    """The palette's unit page: a unit of the first player placed, the owner switched to the
    second player, and a unit of theirs placed."""
    program, display = r.program, r.display
    x0, y0 = palettes.palette_origin(program)
    display.click(x0 + palettes.SELECTOR[0], y0 + palettes.SELECTOR[1])
    time.sleep(1.0)
    display.click(x0 + palettes.SELECTOR[0], y0 + palettes.SELECTOR[1] + 3 * palettes.SELECTOR_ROW_HEIGHT)
    time.sleep(1.0)
    r.shot("05-unit-page", r.settle(8))
    players = []
    for n, place in enumerate(PLACES):
        if n > 0:
            display.click(x0 + OWNER_SELECTOR[0], y0 + OWNER_SELECTOR[1])
            time.sleep(1.0)
            r.shot("06-owner-list", display.grab(editor.WIDTH, editor.HEIGHT))
            display.click(x0 + OWNER_SELECTOR[0], y0 + OWNER_SELECTOR[1] + SECOND_OWNER)
            time.sleep(1.0)
        display.click(x0 + palettes.UNIT_ROW[0], y0 + palettes.UNIT_ROW[1])
        players.append(unit_tool(program))
        time.sleep(0.5)
        before = r.settle(8)
        display.click(*place)
        time.sleep(1.5)
        after = r.shot("07-unit-of-player-%d" % (n + 1), r.settle(8))
        if not editor.region_changed(before, after, place[0] - 40, place[1] - 40, place[0] + 40, place[1] + 40):
            editor.fail("the click in the view placed no unit")
    if players != [0, 1]:
        editor.fail("the units were placed for the players %s, not the first and the second" % players)


def add_trigger(r, before):
    """F4, then Ctrl+T in the trigger editor: a new trigger in the map's trigger tree."""
    program, display = r.program, r.display
    display.move(400, 300)
    display.key("F4")
    program.wait_for("editor: the trigger editor shows", 60)
    time.sleep(1.5)
    shown = r.shot("08-trigger-editor", r.settle(8))
    editor.chord(display, "Control_L", "t")
    time.sleep(1.5)
    added = r.shot("09-trigger-added", r.settle(8))
    if not editor.region_changed(shown, added, 75, 140, 280, 520):
        editor.fail("Ctrl+T left the trigger tree as it was")
    # The new trigger's name is open for editing: Return keeps the name; F3 goes back to the main
    # window for the test run.
    display.key("Return")
    time.sleep(1.0)
    display.key("F3")
    time.sleep(1.0)
    r.shot("10-main-window-again", r.settle(4))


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
    # The new map is the window's now (its title names the untitled map, not the demo), before
    # the main window says it applied the dialog.
    program.wait_for("window title: Tessera Map Editor - Untitled", 30)
    program.wait_for("editor: applied the dialog of command 26", 30)
    time.sleep(1.5)
    fresh = r.shot("03-new-map-open", r.settle())
    paint(r)
    painted = r.shot("04-painted", r.settle())
    if not editor.region_changed(fresh, painted, 300, 200, 700, 450):
        editor.fail("the tile brush left the new map's ground as it was")
    place_units(r)
    add_trigger(r, painted)
    display.move(400, 300)
    editor.chord(display, "Control_L", "F9")
    started = test_map.wait_for_line(program, test_map.STARTED, 60)
    test_file, game = started.group(1), int(started.group(2))
    try:
        program.wait_for("step: OnGameLaunched", 120)
        time.sleep(2.0)
        r.shot("11-game-on-new-map", display.grab(editor.WIDTH, editor.HEIGHT))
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
    r.shot("12-editor-after-game", r.settle())
    # The new map was changed and never saved by the user: No leaves it.
    editor.chord(display, "Control_L", "q")
    program.wait_for("editor: asks to save", 30)
    time.sleep(1.0)
    r.shot("13-asks-to-save", display.grab(editor.WIDTH, editor.HEIGHT))
    editor.answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("14-still-running", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("the editor did not end after Ctrl+Q")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the editor made a new map and tested it in the game", ROAD_SECONDS,
                          "the editor's new map road")


if __name__ == "__main__":
    sys.exit(main())
