#!/usr/bin/env python3
"""The tool palettes in the editor's real window under a virtual X display, with the display,
program and picture helpers of xvfb_road_check.py and the editor's start of
xvfb_editor_road_check.py.

The editor starts on a copy of the demo data and its demo map:

- a tool palette stands in the column below the minimap, on its terrain page;
- a tile picked in the palette's tile list becomes the view's tool (the editor says so), and a
  click in the view paints it (the view's picture changes there);
- the palette's selector switched to the unit page, a unit type picked there becomes the tool for
  its owner, the preview pane above the palette draws its model on its grey backdrop in the
  owner's (red) colour, and a click in the view places the unit (the picture changes there);
- Ctrl+Shift+F shows the terrain's pathing display (the editor says so) and the building's preview
  under the pointer stands over it with its footprint's cells; pressed again it hides the display;
- the selector switched to the doodad page, the cliff spur picked there becomes the tool and the
  preview pane draws it, drawn nearer with the distance spin;
- Ctrl+Q asks to save the changed map; No ends the editor, the map file as it was.

Screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = editor.WIDTH, editor.HEIGHT
# The palette window's title band above its client area.
TITLE_BAND = 19
# Offsets in the palette's client area: the page selector, the first rows of the terrain page's
# tile list (the third, a tile unlike the demo map's grass), and of the unit page's type list (below the owner and race selectors).
SELECTOR = (40, 19)
TILE_ROW = (40, 62 + 8 + 2 * 17)
UNIT_ROW = (40, 65 + 25 + 8 + 17)
# The selector's open list: the rows below it, the unit page the third.
SELECTOR_ROW_HEIGHT = 19
# Where the view is painted and where the unit is put down.
PAINT_AT = (420, 260)
PLACE_AT = (560, 380)
# Where the pointer holds the building's preview over the pathing display.
PATHING_AT = (430, 330)


def show_pathing_under_preview(r):
    """The pathing display switched on under the building's preview, seen, and switched off."""
    program, display = r.program, r.display
    display.move(*PATHING_AT)
    time.sleep(1.0)
    without = r.shot("07b-preview-without-pathing", r.settle(8))
    editor.chord(display, ("Control_L", "Shift_L"), "f")
    if not program.saw("editor: the pathing display on", 20):
        r.shot("07c-no-pathing", display.grab(WIDTH, HEIGHT))
        road.fail("Ctrl+Shift+F did not show the pathing display")
    display.move(PATHING_AT[0] + 1, PATHING_AT[1])
    time.sleep(1.5)
    shown = r.shot("07c-preview-over-pathing", r.settle(8))
    if not editor.region_changed(without, shown, PATHING_AT[0] - 200, PATHING_AT[1] - 150,
                                 PATHING_AT[0] + 200, PATHING_AT[1] + 150):
        road.fail("the pathing display changed nothing in the view")
    editor.chord(display, ("Control_L", "Shift_L"), "f")
    if not program.saw("editor: the pathing display off", 20):
        road.fail("Ctrl+Shift+F did not hide the pathing display again")


def palette_origin(program):
    """The palette's client area on the screen, from the editor's line."""
    for line in list(program.heard):
        found = re.search(r"a tool palette stands at (-?\d+),(-?\d+), (\d+) by (\d+)", line)
        if found:
            return int(found.group(1)), int(found.group(2)) + TITLE_BAND
    road.fail("the editor did not say where its tool palette stands")


# The upper half of the preview's distance spin (at the pane's bottom, above facing and time of
# day), and the clicks of 50 that take the camera from 500 to 1000.
DISTANCE_UP = (172, 221)
DISTANCE_CLICKS = 10
# The model preview's backdrop, and how much of it the chosen building's model must cover.
BACKDROP = (80, 80, 80)
COLUMN_RIGHT = 200


def preview_model_shown(rows):
    """The backdrop's box in the column and what inside it is the model: (box, model pixels, red
    pixels); box None without a backdrop."""
    grey = [(x, y) for y in range(60, min(len(rows), 320)) for x in range(COLUMN_RIGHT)
            if tuple(rows[y][x * 3:x * 3 + 3]) == BACKDROP]
    if len(grey) < 100:
        return None, 0, 0
    x0, x1 = min(p[0] for p in grey), max(p[0] for p in grey)
    y0, y1 = min(p[1] for p in grey), max(p[1] for p in grey)
    model = red = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            pixel = tuple(rows[y][x * 3:x * 3 + 3])
            if pixel == BACKDROP:
                continue
            model += 1
            if pixel[0] > 150 and pixel[1] < 90 and pixel[2] < 90:
                red += 1
    return (x0, y0, x1, y1), model, red


# The doodad page's type list: its rows from the first, and how many are tried for the cliff spur.
DOODAD_FIRST_ROW = (40, 70)
DOODAD_ROWS_TRIED = 6
# The lower half of the distance spin, and the clicks of 50 from 1000 to 250, where a small doodad
# shows large.
DISTANCE_DOWN = (172, 229)
SPUR_DISTANCE_CLICKS = 15


def preview_model_colours(rows, box):
    """The colours of the model's pixels inside the backdrop's box."""
    x0, y0, x1, y1 = box
    return {tuple(rows[y][x * 3:x * 3 + 3]) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)} - {BACKDROP}


def choose_cliff_spur(r, x0, y0):
    """The doodad page's cliff spur drawn in the preview (its stone the map's cliff texture, which the
    in-process preview tests check; the screenshot shows it)."""
    program, display = r.program, r.display
    display.click(x0 + SELECTOR[0], y0 + SELECTOR[1])
    time.sleep(1.0)
    display.click(x0 + SELECTOR[0], y0 + SELECTOR[1] + 2 * SELECTOR_ROW_HEIGHT)
    time.sleep(1.0)
    r.shot("10-doodad-page", r.settle(8))
    for row in range(DOODAD_ROWS_TRIED):
        display.click(x0 + DOODAD_FIRST_ROW[0], y0 + DOODAD_FIRST_ROW[1] + row * 17)
        if program.saw("the palette's tool: type 3, code DCsp", 3):
            break
    else:
        r.shot("11-no-cliff-spur", display.grab(WIDTH, HEIGHT))
        road.fail("the doodad page offered no cliff spur")
    for _ in range(SPUR_DISTANCE_CLICKS):
        display.click(*DISTANCE_DOWN)
        time.sleep(0.15)
    time.sleep(0.5)
    chosen = r.shot("11-cliff-spur-chosen", r.settle(8))
    box, model, _red = preview_model_shown(chosen)
    colours = len(preview_model_colours(chosen, box)) if box is not None else 0
    print("the cliff spur's preview: backdrop %s, %d pixels of the model in %d colours" % (box, model, colours))
    if box is None or model < 300:
        road.fail("the preview pane shows no model for the cliff spur")


def walk(r, map_file):
    program, display = r.program, r.display
    before = editor.digest(map_file)
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    opened = r.shot("01-palette-in-column", r.settle())
    x0, y0 = palette_origin(program)
    if x0 > 220:
        road.fail("the tool palette does not stand in the column (x %d)" % x0)
    display.click(x0 + TILE_ROW[0], y0 + TILE_ROW[1])
    if not program.saw("the palette's tool: type 6", 20):
        r.shot("02-no-tile", display.grab(WIDTH, HEIGHT))
        road.fail("a tile picked in the palette did not become the view's tool")
    time.sleep(0.5)
    chosen = r.shot("02-tile-chosen", r.settle(8))
    display.click(*PAINT_AT)
    time.sleep(1.0)
    painted = r.shot("03-tile-painted", r.settle(8))
    if not editor.region_changed(chosen, painted, PAINT_AT[0] - 40, PAINT_AT[1] - 40, PAINT_AT[0] + 40,
                                 PAINT_AT[1] + 40):
        road.fail("the click in the view painted nothing")
    # The unit page: the selector's third entry.
    display.click(x0 + SELECTOR[0], y0 + SELECTOR[1])
    time.sleep(1.0)
    r.shot("04-selector-open", display.grab(WIDTH, HEIGHT))
    display.click(x0 + SELECTOR[0], y0 + SELECTOR[1] + 3 * SELECTOR_ROW_HEIGHT)
    time.sleep(1.0)
    r.shot("05-unit-page", r.settle(8))
    display.click(x0 + UNIT_ROW[0], y0 + UNIT_ROW[1])
    if not program.saw("the palette's tool: type 4", 20):
        r.shot("06-no-unit", display.grab(WIDTH, HEIGHT))
        road.fail("a unit picked in the palette did not become the view's tool")
    time.sleep(0.5)
    r.shot("06a-unit-chosen-near", r.settle(8))
    # The preview's camera starts 500 from the model's foot, where a building's walls fill the
    # picture: its distance spin draws it back to see the whole model.
    for _ in range(DISTANCE_CLICKS):
        display.click(*DISTANCE_UP)
        time.sleep(0.15)
    time.sleep(0.5)
    chosen = r.shot("06-unit-chosen", r.settle(8))
    box, model, red = preview_model_shown(chosen)
    print("the model preview: backdrop %s, %d pixels of the model, %d of them red" % (box, model, red))
    if box is None:
        road.fail("the preview pane shows no model picture for the chosen unit")
    if model < 500 or red < 50:
        road.fail("the preview pane's picture shows no model in its owner's colour (%d, %d)" % (model, red))
    display.click(*PLACE_AT)
    time.sleep(1.5)
    placed = r.shot("07-unit-placed", r.settle(8))
    if not editor.region_changed(chosen, placed, PLACE_AT[0] - 40, PLACE_AT[1] - 40, PLACE_AT[0] + 40,
                                 PLACE_AT[1] + 40):
        road.fail("the click in the view placed nothing")
    show_pathing_under_preview(r)
    choose_cliff_spur(r, x0, y0)
    editor.chord(display, "Control_L", "q")
    time.sleep(2.0)
    r.shot("08-asks-to-save", display.grab(WIDTH, HEIGHT))
    editor.answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("09-still-running", display.grab(WIDTH, HEIGHT))
        road.fail("the editor did not end after Ctrl+Q and No")
    if editor.digest(map_file) != before:
        road.fail("the map file changed although the save question was answered No")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the tool palettes painted a tile and placed a unit in the real window",
                          ROAD_SECONDS, "the tool palettes' road")


if __name__ == "__main__":
    sys.exit(main())
