#!/usr/bin/env python3
"""The map editor's minimap through the real program in a real window under a virtual X display.

The editor opens the demo map; the minimap's splitter is dragged down so that the column's top
pane shows the map large. The check looks at what the window shows and does:

- the pane shows the map's picture: many colours where the column's plain backdrop was
  (01-minimap.png);
- a click on the picture's lower-left part moves the world view's camera there: most of the view
  changes, and the outline of the seen ground moves on the picture (02-minimap-clicked.png);
- a click back on the picture's upper-right part moves it again (03-minimap-clicked-back.png);
- a click in the pane's margin beside the map, where a map that is not square leaves one, moves
  nothing (04-margin-clicked.png);
- the check boxes under the picture change it: the playable area alone fills the picture
  (05-playable-only.png), and the markers of the start locations and mines show
  (06-markers.png).

Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_placed_objects_check as placed  # noqa: E402
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_editor_view_check as view  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
SETTLE_SECONDS = 4
# The minimap's splitter under the column's top pane, and where it is dragged to.
SPLITTER = (100, 127)
SPLITTER_TO = (100, 300)
# The pane after the drag: it starts 10 pixels into the column, below the toolbar.
PANE = (10, 77, 190, 257)
VIEW = view.VIEW
# The two check boxes under the picture.
MARKERS_BOX = (18, 273)
PLAYABLE_BOX = (18, 291)


def painted_box(rows, box):
    """The smallest box of the pane's pixels that differ from the column's backdrop (its margin
    left of the pane)."""
    x0, y0, x1, y1 = box
    backdrop = bytes(rows[(y0 + y1) // 2][3 * 3:3 * 3 + 3])
    xs, ys = [], []
    for y in range(y0, y1):
        line = rows[y]
        for x in range(x0, x1):
            if bytes(line[x * 3:x * 3 + 3]) != backdrop:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def click_and_look(r, point, name):
    display = r.display
    display.click(*point)
    time.sleep(0.5)
    display.move(VIEW[0] + 300, VIEW[1] + 200)
    time.sleep(1.0)
    return r.shot(name, r.settle(SETTLE_SECONDS))


def walk(r):
    program, display = r.program, r.display
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    placed.drag(display, SPLITTER, SPLITTER_TO, 10)
    display.move(VIEW[0] + 300, VIEW[1] + 200)
    opened = r.shot("01-minimap", r.settle(SETTLE_SECONDS))
    pane_colours = view.colours(opened, PANE, 2)
    print("the minimap shows %d colours" % len(pane_colours), flush=True)
    if len(pane_colours) < 20:
        view.fail("the minimap shows %d colours: the map's picture is not drawn" % len(pane_colours))
    box = painted_box(opened, PANE)
    if box is None:
        view.fail("the minimap's pane is plain")
    left, top, right, bottom = box
    print("the map's picture covers x %d..%d, y %d..%d" % (left, right, top, bottom), flush=True)

    lower_left = (left + (right - left) // 8, bottom - (bottom - top) // 8)
    moved = click_and_look(r, lower_left, "02-minimap-clicked")
    view_share = view.changed_share(opened, moved, VIEW)
    pane_share = view.changed_share(opened, moved, PANE, 1)
    print("a click on the minimap changed %.2f of the view and %.3f of the minimap" % (view_share, pane_share),
          flush=True)
    if view_share < 0.3:
        view.fail("a click on the minimap did not move the view (%.2f of it changed)" % view_share)
    if pane_share <= 0.0:
        view.fail("the outline of the seen ground did not move on the minimap")

    upper_right = (right - (right - left) // 8, top + (bottom - top) // 8)
    back = click_and_look(r, upper_right, "03-minimap-clicked-back")
    if view.changed_share(moved, back, VIEW) < 0.3:
        view.fail("a second click on the minimap did not move the view")

    # A map that is not square leaves a margin above and below it or beside it.
    margin = None
    if top - PANE[1] > 4:
        margin = ((left + right) // 2, PANE[1] + 2)
    elif left - PANE[0] > 4:
        margin = (PANE[0] + 2, (top + bottom) // 2)
    if margin is not None:
        beside = click_and_look(r, margin, "04-margin-clicked")
        share = view.changed_share(back, beside, VIEW)
        if share > 0.2:
            view.fail("a click beside the map on the minimap moved the view (%.2f of it changed)" % share)
        print("a click in the minimap's margin moved nothing (%.2f of the view changed)" % share, flush=True)
    else:
        print("the demo map is square: its picture leaves no margin", flush=True)

    before = r.settle(SETTLE_SECONDS)
    for point, name, what in ((PLAYABLE_BOX, "05-playable-only", "the playable area alone"),
                              (MARKERS_BOX, "06-markers", "the markers")):
        after = click_and_look(r, point, name)
        share = view.changed_share(before, after, PANE, 1)
        print("%s changed %.3f of the minimap" % (what, share), flush=True)
        if share < 0.01:
            view.fail("the minimap's check box for %s did not change its picture" % what)
        before = after


def inner(options):
    def check(r, map_file):
        walk(r)
        editor.chord(r.display, "Control_L", "q")
        deadline = time.monotonic() + 60
        while r.program.proc.poll() is None and time.monotonic() < deadline:
            time.sleep(0.5)

    editor.run_editor(options, "demo.tmap", check)


def main():
    return road.run_check(__file__, inner, "the editor's minimap showed the map and moved the view",
                          ROAD_SECONDS, "the editor's minimap road")


if __name__ == "__main__":
    sys.exit(main())
