#!/usr/bin/env python3
"""Editing a map by hand in the editor's real window under a virtual X display, with the display,
program and picture helpers of xvfb_road_check.py, the editor's start of xvfb_editor_road_check.py
and the palette positions of xvfb_editor_palettes_check.py.

The editor starts on a copy of the demo data and its demo map, and one session:

- paints a tile picked on the terrain page (the view's picture changes there);
- raises a cliff chosen in the same page's cliff lists (the picture changes there);
- places a unit picked on the unit page, its preview shown under the pointer first;
- lays a doodad with the brush of the doodad page, its previews shown first;
- draws a region with the region page's drawing box: a drag spans it, and its outline shows on
  the ground;
- opens the minimap and clicks the wolf den on it: the den's snow falls in the view (bright specks
  that move between two pictures a moment apart);
- and ends with Ctrl+Q and No, the map file as it was.

The last screenshot shows the four edits together; each step's stays in the artefact folder. Exit
status 77 (a skip) without xvfb-run."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_minimap_check as minimap  # noqa: E402
import xvfb_editor_palettes_check as palettes  # noqa: E402
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = editor.WIDTH, editor.HEIGHT
SELECTOR_ROW_HEIGHT = palettes.SELECTOR_ROW_HEIGHT
# The terrain page's cliff lists stand this far above the bottom of the palette's client area
# (the tile list takes what the cliffs and brushes leave); a list's rows open below it.
CLIFF_LEVEL_ABOVE_BOTTOM = 94
CLIFF_TYPE_ABOVE_BOTTOM = 72
# The level list (five rows of 17) opens above its box, near the screen's bottom; the type list
# opens below its box. Offsets of the rows picked from the box's middle: raise by one, the first type.
RAISE_BY_ONE_OFFSET = -22 - 17
FIRST_TYPE_OFFSET = 24
# The doodad page's first type, and where the brush lays it.
DOODAD_ROW = (40, 65 + 8)
BRUSH_AT = (260, 520)
# The region page's drawing box.
DRAW_BOX = (18, 49)
# Where each edit is made in the view.
PAINT_AT = (280, 420)
CLIFF_AT = (600, 220)
PLACE_AT = (480, 420)
REGION_FROM = (630, 320)
REGION_TO = (760, 440)
# The demo map's 64 x 64 cells and the wolf den's centre cell, whose region snows.
MAP_CELLS = 64
DEN_CELL = (53, 14)


def palette_area(program):
    """The palette's client area on the screen: left, top and height, from the editor's line."""
    for line in list(program.heard):
        found = re.search(r"a tool palette stands at (-?\d+),(-?\d+), (\d+) by (\d+)", line)
        if found:
            return int(found.group(1)), int(found.group(2)) + palettes.TITLE_BAND, int(found.group(4))
    road.fail("the editor did not say where its tool palette stands")


def pick_from_list(r, x, y, offset, name):
    """Opens the drop-down list at (x, y) and picks the row that opens offset below it."""
    r.display.click(x, y)
    time.sleep(1.0)
    r.shot(name + "-open", r.display.grab(WIDTH, HEIGHT))
    r.display.click(x, y + offset)
    time.sleep(0.8)


def drag(display, start, end, steps=12):
    """A press at start, the pointer led to end with the button held, and the release."""
    display.move(*start)
    time.sleep(0.2)
    display.t.XTestFakeButtonEvent(display.dpy, 1, 1, 0)
    display.x.XFlush(display.dpy)
    time.sleep(0.2)
    for i in range(1, steps + 1):
        display.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.06)
    time.sleep(0.3)
    display.t.XTestFakeButtonEvent(display.dpy, 1, 0, 0)
    display.x.XFlush(display.dpy)


def expect_change(before, after, at, what, reach=40):
    if not editor.region_changed(before, after, at[0] - reach, at[1] - reach, at[0] + reach, at[1] + reach):
        road.fail(what)


def open_page(r, x0, y0, row, name):
    r.display.click(x0 + palettes.SELECTOR[0], y0 + palettes.SELECTOR[1])
    time.sleep(1.0)
    r.display.click(x0 + palettes.SELECTOR[0], y0 + palettes.SELECTOR[1] + (row + 1) * SELECTOR_ROW_HEIGHT)
    time.sleep(1.0)
    r.shot(name, r.settle(8))


def choose(r, control, tool, name):
    """Clicks the palette's control and waits until the view's tool is the tool; the picture then."""
    r.display.click(*control)
    if not r.program.saw("the palette's tool: " + tool, 20):
        r.shot(name + "-not-chosen", r.display.grab(WIDTH, HEIGHT))
        road.fail("the palette's choice did not become the view's tool (%s)" % tool)
    time.sleep(0.5)
    return r.shot(name + "-chosen", r.settle(8))


def choose_and_click(r, control, tool, at, name, nothing):
    """Chooses the tool and clicks the view with it: the picture changes there. Before the click,
    the pointer over the spot shows what the click would place there."""
    chosen = choose(r, control, tool, name)
    r.display.move(at[0] - 2, at[1])
    time.sleep(0.4)
    r.display.move(*at)
    time.sleep(1.0)
    expect_change(chosen, r.shot(name + "-preview", r.settle(8)), at,
                  "the pointer over the view showed no preview of what the click places")
    r.display.click(*at)
    time.sleep(1.5)
    expect_change(chosen, r.shot(name + "-done", r.settle(8)), at, "the click in the view " + nothing)


def bright_changes(a, b, box):
    """Pixels of the box bright in one picture and not in the other: falling flakes."""
    left, top, right, bottom = box
    return sum((min(a[y][3 * x:3 * x + 3]) > 170) != (min(b[y][3 * x:3 * x + 3]) > 170)
               for y in range(top, bottom) for x in range(left, right))


def snow_over_den(r):
    """The minimap opened and the den clicked on it: snow falls where the view now looks."""
    display = r.display
    drag(display, minimap.SPLITTER, minimap.SPLITTER_TO)
    display.move(minimap.VIEW[0] + 300, minimap.VIEW[1] + 200)
    opened = r.shot("15-minimap", r.settle(8))
    box = minimap.painted_box(opened, minimap.PANE)
    if box is None:
        road.fail("the minimap's pane is plain")
    left, top, right, bottom = box
    display.click(left + (right - left) * DEN_CELL[0] // MAP_CELLS,
                  bottom - (bottom - top) * DEN_CELL[1] // MAP_CELLS)
    time.sleep(0.5)
    display.move(minimap.VIEW[0] + 300, minimap.VIEW[1] + 200)
    time.sleep(2.0)
    first = r.shot("16-den-snow", display.grab(WIDTH, HEIGHT))
    time.sleep(0.4)
    second = r.shot("17-den-snow-later", display.grab(WIDTH, HEIGHT))
    changed = bright_changes(first, second, minimap.VIEW)
    print("bright pixels that changed in 0.4 s over the den: %d" % changed, flush=True)
    if changed < 200:
        road.fail("no snow falls over the wolf den in the view")


def walk(r, map_file):
    program, display = r.program, r.display
    before = editor.digest(map_file)
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    r.shot("01-opened", r.settle())
    x0, y0, height = palette_area(program)

    # A tile, painted.
    display.click(x0 + palettes.TILE_ROW[0], y0 + palettes.TILE_ROW[1])
    if not program.saw("the palette's tool: type 6", 20):
        road.fail("a tile picked in the palette did not become the view's tool")
    time.sleep(0.5)
    chosen = r.shot("02-tile-chosen", r.settle(8))
    display.click(*PAINT_AT)
    time.sleep(1.0)
    painted = r.shot("03-tile-painted", r.settle(8))
    expect_change(chosen, painted, PAINT_AT, "the click in the view painted nothing")

    # A cliff, raised: the cliff level, then the cliff type, of the same page.
    list_x = x0 + 40
    pick_from_list(r, list_x, y0 + height - CLIFF_LEVEL_ABOVE_BOTTOM + 9, RAISE_BY_ONE_OFFSET, "04-cliff-level")
    pick_from_list(r, list_x, y0 + height - CLIFF_TYPE_ABOVE_BOTTOM + 9, FIRST_TYPE_OFFSET, "05-cliff-type")
    # The tile stays chosen beside the cliff: the combined tool raises (cliff action 3) and paints.
    if not program.saw("the palette's tool: type 6, code Arck, player 3", 20):
        r.shot("05-no-cliff", display.grab(WIDTH, HEIGHT))
        road.fail("the cliff picked in the palette did not become the view's tool")
    chosen = r.shot("06-cliff-chosen", r.settle(8))
    display.click(*CLIFF_AT)
    time.sleep(1.0)
    raised = r.shot("07-cliff-raised", r.settle(8))
    expect_change(chosen, raised, CLIFF_AT, "the click in the view raised no cliff", 60)

    # A unit, placed; doodads, laid by the brush of the doodad page's first type.
    open_page(r, x0, y0, 2, "08-unit-page")
    choose_and_click(r, (x0 + palettes.UNIT_ROW[0], y0 + palettes.UNIT_ROW[1]), "type 4", PLACE_AT,
                     "09-unit", "placed nothing")
    open_page(r, x0, y0, 1, "10-doodad-page")
    choose_and_click(r, (x0 + DOODAD_ROW[0], y0 + DOODAD_ROW[1]), "type 3", BRUSH_AT, "11-doodad",
                     "laid no doodad")

    # A region, drawn by a drag with the region page's drawing box.
    open_page(r, x0, y0, 3, "12-region-page")
    chosen = choose(r, (x0 + DRAW_BOX[0], y0 + DRAW_BOX[1]), "type 5", "12-region")
    drag(display, REGION_FROM, REGION_TO)
    time.sleep(1.5)
    drawn = r.shot("13-region-drawn", r.settle(8))
    # The outline lies along the region's edges (the view's slant moves the lower ones): the upper
    # edge, between the corners, changes.
    middle_x = (REGION_FROM[0] + REGION_TO[0]) // 2
    if not editor.region_changed(chosen, drawn, middle_x - 20, REGION_FROM[1] - 14, middle_x + 20,
                                 REGION_FROM[1] + 14):
        road.fail("the drag in the view drew no region")
    r.shot("14-all-edits", drawn)
    snow_over_den(r)

    editor.chord(display, "Control_L", "q")
    time.sleep(2.0)
    r.shot("18-asks-to-save", display.grab(WIDTH, HEIGHT))
    editor.answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("19-still-running", display.grab(WIDTH, HEIGHT))
        road.fail("the editor did not end after Ctrl+Q and No")
    if editor.digest(map_file) != before:
        road.fail("the map file changed although the save question was answered No")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner,
                          "one session painted a tile, raised a cliff, placed a unit and drew a region",
                          ROAD_SECONDS, "the editing road")


if __name__ == "__main__":
    sys.exit(main())
