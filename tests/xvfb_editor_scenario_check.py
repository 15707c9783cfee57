#!/usr/bin/env python3
"""The scenario dialog in the editor's real window under a virtual X display, with the display,
program and picture helpers of xvfb_road_check.py and the editor's start of
xvfb_editor_road_check.py.

The editor starts on a copy of the demo data and its demo map. The check opens the Scenario menu
by its title and picks Forces, as a person would:

- the editor says it opened the dialog of command 106 (the forces tab) and the picture changes;
- each other tab, clicked, shows a page of its own;
- Escape (Cancel) closes it (the editor applies nothing);
- Ctrl+P opens the preferences, each of their tabs shows a page of its own, Cancel closes them;
- Alt+1 opens the map properties on the description page, its loading screen tab shows its page;
- Alt+Y opens the tileset dialog; with custom tiles, tiles of the other tilesets are added until
  eleven of the twelve slots are used: a two-slot tile is then refused, a one-slot tile fits;
  Escape closes both without applying;
- Ctrl+Q ends the editor without a question, the map file as it was.

Screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import queue
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = editor.WIDTH, editor.HEIGHT
# The Scenario menu's title on the menu bar, and its Forces entry below it (the fifth row, after
# the map's three entries, a separator and Players).
SCENARIO_TITLE = (218, editor.MENU_ROW_Y)
FORCES_ENTRY = (225, 125)
# The main window's dialogs open centred over its client area (below its title bar): a point at
# (x, y) from the top-left corner of a dialog whose client area is (w, h).
TITLE_BAR = 20


def in_dialog(size, x, y):
    return ((WIDTH - size[0]) // 2 + x, (HEIGHT - size[1]) // 2 - TITLE_BAR + y)


# The scenario dialog's client size (its layout's window size) and its tabs in order, each with
# its name for the screenshots.
SCENARIO_SIZE = (620, 500)
TABS = [(name, in_dialog(SCENARIO_SIZE, x, y)) for name, (x, y) in
        [("players", (36, 36)), ("ally-priorities", (126, 36)), ("techtree", (274, 36)),
         ("abilities", (347, 36)), ("upgrades", (419, 36))]]
# The preferences dialog (Ctrl+P) and its tabs.
PREFERENCES_SIZE = (460, 380)
PREFERENCE_TABS = [(name, in_dialog(PREFERENCES_SIZE, x, y)) for name, (x, y) in
                   [("general", (40, 36)), ("display", (110, 36)), ("trigger-colours", (195, 36))]]
# The map properties dialog (Alt+1) and its loading screen tab.
MAP_PROPERTIES_SIZE = (480, 470)
SCREEN_TAB = (170, 42)
# The tileset dialog (Alt+Y), opened without custom tiles; it grows when they are switched on and
# is centred again. Points in its client area (below its title bar): the custom box, the available
# tiles' tileset box (its list drops below it, one row per tileset), the available list's rows and
# the add button.
TILESET_SIZE = (520, 330)
CUSTOM_TILESET_SIZE = (520, 480)
CUSTOM_BOX = (330, 21)
AVAILABLE_TILESET_BOX = (400, 47)
TILESET_ROW = (400, 73, 17)
AVAILABLE_ROW = (400, 71, 17)
ADD_BUTTON = (270, 143)
# The demo tiles added, by tileset and row: the map's own take 4 slots, these 7 more; then a wide
# tile (two slots) is refused and a square one (one slot) fits.
ADDED_TILES = [(1, 1, "Bgrs", 6), (2, 2, "Clav", 8), (1, 3, "Bree", 10), (1, 2, "Bmos", 11)]
REFUSED_TILE = (2, 4, "Cemb")
FITTING_TILE = (2, 3, "Cbas")


def in_tileset_dialog(x, y, size=CUSTOM_TILESET_SIZE):
    return in_dialog(size, x, y + TITLE_BAR)


def tileset_line(program, text, seconds):
    """The tileset dialog's next line that holds the text, or None when none comes in time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            line = program.lines.get(timeout=max(0.01, deadline - time.monotonic()))
        except queue.Empty:
            return None
        if line is None:
            road.fail("the editor ended in the tileset dialog")
        if "the tileset dialog: " in line and text in line:
            return line
    return None


def pick_available_tile(r, tileset, row, code):
    """Chooses the tile in the available list, its tileset first; the add button's answer."""
    display, program = r.display, r.program
    display.click(*in_tileset_dialog(*AVAILABLE_TILESET_BOX))
    time.sleep(0.6)
    x, y, step = TILESET_ROW
    display.click(*in_tileset_dialog(x, y + tileset * step))
    time.sleep(0.6)
    x, y, step = AVAILABLE_ROW
    display.click(*in_tileset_dialog(x, y + row * step))
    line = tileset_line(program, " add %s " % code, 10)
    if line is None:
        r.shot("17-tileset-no-%s" % code, display.grab(WIDTH, HEIGHT))
        road.fail("picking %s in the tileset dialog's available list selected something else" % code)
    return line.endswith(" on")


def fill_tile_slots(r):
    display, program = r.display, r.program
    display.click(*in_tileset_dialog(*CUSTOM_BOX, TILESET_SIZE))
    time.sleep(1.0)
    r.shot("18-tileset-custom", r.settle(8))
    for tileset, row, code, used in ADDED_TILES:
        if not pick_available_tile(r, tileset, row, code):
            road.fail("the tileset dialog refused %s with %d slot(s) to spare" % (code, 12 - used))
        display.click(*in_tileset_dialog(*ADD_BUTTON))
        if not program.saw("the tileset dialog: %d slot(s) used, %d left" % (used, 12 - used), 10):
            road.fail("adding %s did not bring the tileset dialog to %d used slots" % (code, used))
    r.shot("19-tileset-eleven-slots", r.settle(8))
    tileset, row, code = REFUSED_TILE
    if pick_available_tile(r, tileset, row, code):
        road.fail("the tileset dialog offered to add the two-slot %s with one slot left" % code)
    display.click(*in_tileset_dialog(*ADD_BUTTON))
    time.sleep(1.0)
    r.shot("20-tileset-two-slots-refused", r.settle(8))
    if program.saw("the tileset dialog: 13 slot(s) used", 2):
        road.fail("the refused add button added %s" % code)
    tileset, row, code = FITTING_TILE
    if not pick_available_tile(r, tileset, row, code):
        road.fail("the tileset dialog refused the one-slot %s with one slot left" % code)
    display.click(*in_tileset_dialog(*ADD_BUTTON))
    if not program.saw("the tileset dialog: 12 slot(s) used, 0 left", 10):
        road.fail("adding %s did not use the last slot" % code)
    r.shot("21-tileset-twelve-slots", r.settle(8))


def walk(r, map_file):
    program, display = r.program, r.display
    before = editor.digest(map_file)
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    opened = r.shot("01-map-open", r.settle())
    for _ in range(3):
        display.click(*SCENARIO_TITLE)
        time.sleep(1.5)
        shown = display.grab(WIDTH, HEIGHT)
        if editor.region_changed(opened, shown, SCENARIO_TITLE[0] - 10, 60, SCENARIO_TITLE[0] + 180, 200):
            break
    r.shot("02-scenario-menu", shown)
    display.click(*FORCES_ENTRY)
    if not program.saw("editor: opened the dialog of command 106", 30):
        r.shot("03-no-dialog", display.grab(WIDTH, HEIGHT))
        road.fail("the Forces entry did not open the scenario dialog on its forces tab")
    time.sleep(1.5)
    dialog = r.shot("03-forces-tab", r.settle(8))
    if not editor.region_changed(opened, dialog, 100, 100, 700, 500):
        road.fail("the scenario dialog did not show")
    # Every other tab shows a page of its own.
    previous = dialog
    for n, (name, (x, y)) in enumerate(TABS):
        display.click(x, y)
        time.sleep(1.0)
        page = r.shot("%02d-tab-%s" % (n + 4, name), r.settle(8))
        if not editor.region_changed(previous, page, 16, 60, 600, 440):
            road.fail("the %s tab showed no page of its own" % name)
        previous = page
    display.key("Escape")
    time.sleep(1.5)
    r.shot("09-cancelled", display.grab(WIDTH, HEIGHT))
    if program.saw("editor: applied the dialog of command 106", 2):
        road.fail("Cancel applied the dialog")
    # The preferences come up on Ctrl+P; every tab shows its page; Cancel stores nothing.
    editor.chord(display, "Control_L", "p")
    if not program.saw("editor: opened the dialog of command 31", 30):
        r.shot("10-no-preferences", display.grab(WIDTH, HEIGHT))
        road.fail("Ctrl+P did not open the preferences")
    time.sleep(1.0)
    previous = r.shot("10-preferences", r.settle(8))
    for n, (name, (x, y)) in enumerate(PREFERENCE_TABS):
        display.click(x, y)
        time.sleep(1.0)
        page = r.shot("%02d-preferences-%s" % (n + 11, name), r.settle(8))
        if n > 0 and not editor.region_changed(previous, page, 20, 60, 440, 300):
            road.fail("the preferences' %s tab showed no page of its own" % name)
        previous = page
    display.key("Escape")
    time.sleep(1.0)
    r.shot("14-preferences-cancelled", display.grab(WIDTH, HEIGHT))
    # Alt+1: the map properties on the description page; its loading screen tab; Escape.
    editor.chord(display, "Alt_L", "1")
    if not program.saw("editor: opened the dialog of command 101", 30):
        r.shot("15-no-map-properties", display.grab(WIDTH, HEIGHT))
        road.fail("Alt+1 did not open the map properties")
    time.sleep(1.0)
    description = r.shot("15-map-description", r.settle(8))
    display.click(*in_dialog(MAP_PROPERTIES_SIZE, *SCREEN_TAB))
    time.sleep(1.0)
    screen = r.shot("16-map-loading-screen", r.settle(8))
    if not editor.region_changed(description, screen, 170, 120, 620, 420):
        road.fail("the loading screen tab showed no page of its own")
    display.key("Escape")
    time.sleep(1.0)
    # Alt+Y: the tileset dialog with the map's tiles; Escape.
    editor.chord(display, "Alt_L", "y")
    if not program.saw("editor: opened the dialog of command 111", 30):
        r.shot("17-no-tileset", display.grab(WIDTH, HEIGHT))
        road.fail("Alt+Y did not open the tileset dialog")
    time.sleep(1.0)
    r.shot("17-tileset", r.settle(8))
    fill_tile_slots(r)
    display.key("Escape")
    time.sleep(1.0)
    if program.saw("editor: applied the dialog of command", 2):
        road.fail("Escape applied a dialog")
    editor.chord(display, "Control_L", "q")
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("22-still-running", display.grab(WIDTH, HEIGHT))
        road.fail("the editor did not end after Ctrl+Q with nothing changed")
    if editor.digest(map_file) != before:
        road.fail("the map file changed although nothing was applied")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the scenario dialog opened and closed in the real window", ROAD_SECONDS,
                          "the scenario dialog's road")


if __name__ == "__main__":
    sys.exit(main())
