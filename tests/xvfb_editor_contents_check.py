#!/usr/bin/env python3
"""The map editor's contents window in the real program under a virtual X display, with the
display, program and picture helpers of xvfb_road_check.py and the editor's start of
xvfb_editor_road_check.py.

The editor opens the demo map. Each entry of the Tools menu's bulk edits opens its dialog (the
editor says it opened the dialog of the entry's command, and the picture changes: 00-<name>.png),
and Escape closes it without applying it. Then F11 brings up the contents window, as a person
would:

- the editor says the window is up, and the picture changes where it stands (01-summary.png: the
  summary of the map's facts and counts);
- a click on the units tab shows the units' tree (02-units.png), one on the regions tab the
  regions (03-regions.png), each a picture of its own;
- Ctrl+Q ends the editor without a question, the map file as it was.

Screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = editor.WIDTH, editor.HEIGHT
# The contents window opens at its placement slot's default place on the 800 x 600 screen; its tab
# row runs below its menus and toolbar. Each tab by name, index and the centre of its caption.
WINDOW = (150, 150, 760, 600)
TABS = [("units", 1, (238, 231)), ("regions", 4, (403, 231))]
TOOLS_TITLE = (284, editor.MENU_ROW_Y)
# The Tools menu's bulk-edit entries, below its palettes: each dialog's name, command and row.
TOOLS_ENTRY_X = 320
DIALOGS = [("shift-cliff-levels", 6, 163), ("replace-cliff", 7, 180), ("replace-doodad", 8, 197),
           ("shift-tiles", 13, 214), ("replace-tile", 16, 231), ("terrain-operation", 114, 248),
           ("string-numbers", 21, 265), ("export-image", 34, 282)]


def walk(r, map_file):
    program, display = r.program, r.display
    before = editor.digest(map_file)
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    opened = r.shot("00-map-open", r.settle())
    # The Tools menu of the main window opens each bulk-edit dialog; Escape cancels it.
    for name, command, y in DIALOGS:
        display.click(*TOOLS_TITLE)
        time.sleep(1.5)
        display.click(TOOLS_ENTRY_X, y)
        if not program.saw("editor: opened the dialog of command %d" % command, 20):
            r.shot("00-no-%s" % name, display.grab(WIDTH, HEIGHT))
            road.fail("the Tools menu's entry did not open the %s dialog" % name)
        time.sleep(1.0)
        shown = r.shot("00-%s" % name, r.settle(4))
        if not editor.region_changed(opened, shown, 0, 40, 400, 400):
            road.fail("the %s dialog did not show" % name)
        display.key("Escape")
        time.sleep(1.0)
        if program.saw("editor: applied the dialog of command %d" % command, 1):
            road.fail("Escape applied the %s dialog" % name)
    display.key("F11")
    if not program.saw("editor: the contents window is up", 30):
        r.shot("01-no-contents", display.grab(WIDTH, HEIGHT))
        road.fail("F11 did not bring up the contents window")
    time.sleep(1.5)
    summary = r.shot("01-summary", r.settle(8))
    box = WINDOW
    if not editor.region_changed(opened, summary, *box):
        road.fail("the contents window did not show")
    previous = summary
    for n, (name, tab, (x, y)) in enumerate(TABS):
        display.click(x, y)
        if not program.saw("editor: the contents window shows tab %d" % tab, 10):
            r.shot("%02d-no-tab-%s" % (n + 2, name), display.grab(WIDTH, HEIGHT))
            road.fail("a click on the %s tab did not make it current" % name)
        time.sleep(1.0)
        page = r.shot("%02d-%s" % (n + 2, name), r.settle(8))
        if not editor.region_changed(previous, page, box[0], box[1] + 70, box[2], box[3]):
            road.fail("the %s tab showed nothing of its own" % name)
        previous = page
    editor.chord(display, "Control_L", "q")
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("09-still-running", display.grab(WIDTH, HEIGHT))
        road.fail("the editor did not end after Ctrl+Q with nothing changed")
    if editor.digest(map_file) != before:
        road.fail("the map file changed although nothing was edited")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the contents window showed the map's summary and trees", ROAD_SECONDS,
                          "the contents window's road")


if __name__ == "__main__":
    sys.exit(main())
