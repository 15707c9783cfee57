#!/usr/bin/env python3
"""One unit placed, moved, its move undone and redone through the world view of the real editor
under a virtual X display, as a map maker does it: on a copy of the demo map, in the unit mode, a
click selects the hero below the hall, Ctrl+C and Ctrl+V paste a copy that a click puts down
beside them, and the copy is dragged a little further with the pointer; Ctrl+Z takes the move back
and Ctrl+Y makes it again; Return opens the copy's properties, its first inventory slot opens the
item chooser beside them, and Escape closes each. The document is saved after each step (Ctrl+S):
the paste adds one unit,
the drag changes the saved units, the undo gives back the pasted state and the redo the moved
one, byte for byte. Screenshots stay in the artefact folder. Exit status 77 (a
skip) without xvfb-run."""
import io
import os
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_placed_objects_check as placed  # noqa: E402
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 420
# The hero below the hall of player 0, where the view opens, and where its copy goes down.
HERO = (490, 428)
DROP_AT = (660, 400)
# The copy is dragged from where it stands to here.
DRAG_TO = (700, 330)


def units_part(map_bytes):
    with zipfile.ZipFile(io.BytesIO(map_bytes)) as archive:
        return archive.read("map.units")


def save(r, map_file, name):
    """Ctrl+S; the saved unit part."""
    before = os.stat(map_file)
    r.display.move(*DROP_AT)
    editor.chord(r.display, "Control_L", "s")
    placed.wait_for_new_file(map_file, before, r, True)
    time.sleep(1.0)
    r.shot(name, r.settle())
    with open(map_file, "rb") as f:
        return units_part(f.read())


# Inside the properties dialog, which opens at the window's top-left corner: its dark page area,
# where the view shows the map's ground while the dialog is closed.
DIALOG_POINT = (300, 350)
# The properties' inventory tab, its first slot button, and a point of the chooser that opens on
# the dialog's right, over the view.
INVENTORY_TAB = (205, 99)
FIRST_SLOT = (56, 154)
CHOOSER_POINT = (560, 462)


def dark(rows, point):
    x, y = point
    return max(rows[y][x * 3:x * 3 + 3]) < 48


def properties(r):
    """Return opens the properties of the selected copy over the view; Escape closes them."""
    display = r.display
    display.move(*DROP_AT)
    if dark(r.settle(), DIALOG_POINT):
        editor.fail("the view is dark where the properties will show")
    display.key("Return")
    time.sleep(1.5)
    if not dark(r.shot("07-properties-open", r.settle()), DIALOG_POINT):
        editor.fail("Return did not open the properties of the selected unit")
    # The hero's inventory: its first slot opens the item chooser beside the dialog; Escape
    # cancels it and leaves the properties open.
    before = r.settle()
    display.click(*INVENTORY_TAB)
    time.sleep(0.8)
    display.click(*FIRST_SLOT)
    time.sleep(1.5)
    chooser = r.shot("07b-item-chooser", r.settle())
    if not dark(chooser, CHOOSER_POINT) or dark(before, CHOOSER_POINT):
        editor.fail("the first inventory slot did not open the item chooser beside the properties")
    display.key("Escape")
    time.sleep(1.0)
    if dark(r.settle(), CHOOSER_POINT) or not dark(r.settle(), DIALOG_POINT):
        editor.fail("Escape did not close the item chooser alone")
    display.key("Escape")
    time.sleep(1.5)
    if dark(r.shot("08-properties-closed", r.settle()), DIALOG_POINT):
        editor.fail("Escape did not close the properties")


def walk(r, map_file):
    display = r.display
    with open(map_file, "rb") as f:
        bundled = units_part(f.read())
    placed.opened(r)
    r.shot("01-map-open", r.settle())
    display.move(*DROP_AT)
    display.key("u")
    time.sleep(0.5)
    display.click(*HERO)
    time.sleep(0.8)
    r.shot("02-hero-selected", r.settle(4))
    placed.copy_and_paste(display, DROP_AT)
    display.click(*DROP_AT)
    time.sleep(1.0)
    pasted = save(r, map_file, "03-copy-put-down")
    placed.drag(display, DROP_AT, DRAG_TO)
    time.sleep(1.0)
    moved = save(r, map_file, "04-copy-dragged")
    editor.chord(display, "Control_L", "z")
    time.sleep(1.0)
    undone = save(r, map_file, "05-move-undone")
    editor.chord(display, "Control_L", "y")
    time.sleep(1.0)
    redone = save(r, map_file, "06-move-redone")
    properties(r)
    placed.save_and_quit(r, map_file, "09-saved-and-quit")
    return bundled, pasted, moved, undone, redone


def count(part):
    return int.from_bytes(part[12:16], "little")


def inner(options):
    def check(r, map_file):
        bundled, pasted, moved, undone, redone = walk(r, map_file)
        if count(pasted) != count(bundled) + 1:
            editor.fail("the paste left %d units, the demo map has %d" % (count(pasted), count(bundled)))
        if moved == pasted:
            editor.fail("the drag of the copy changed no saved unit")
        if count(moved) != count(pasted) or count(redone) != count(pasted):
            editor.fail("the move, its undo or its redo changed the number of units")
        if undone != pasted:
            editor.fail("Ctrl+Z did not take the whole drag back as one step")
        if redone != moved:
            editor.fail("Ctrl+Y did not give the moved units back")
        print("one unit placed (%d units), moved, undone and redone" % count(pasted))

    editor.run_editor(options, "demo.tmap", check)


def main():
    return road.run_check(__file__, inner, "the editor placed, moved, undid and redid a unit through its world view",
                          ROAD_SECONDS, "the editor's unit moves")


if __name__ == "__main__":
    sys.exit(main())
