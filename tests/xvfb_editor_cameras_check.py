#!/usr/bin/env python3
"""The map's cameras in the editor's real window under a virtual X display, with the display,
program and picture helpers of xvfb_road_check.py, the editor's start of xvfb_editor_road_check.py
and the palette positions of xvfb_editor_palettes_check.py.

The editor starts on a copy of the demo data and its demo map:

- the palette's selector switched to the camera page, "New camera from view" makes a camera, which
  the page's list shows selected and the world view shows where the view looks (the camera model);
- a band drawn on the ground beside it leaves nothing selected, a click on it selects it, and a
  double click on it opens its properties dialog, whose preview shows where the camera looks;
- the camera dragged with the pointer looks at another point (the preview shows it) and stands
  there in the view; one Ctrl+Z puts it back where it was;
- Return opens the camera's properties dialog (the editor says where it stands and what the view
  shows);
- with its preview box checked, a distance typed in its field moves the view's camera back (the editor
  logs each preview, and the view's picture changes); Cancel gives the view back exactly as it was;
- opened again, a changed distance and OK go into one undo step: the dialog opened once more shows
  the new distance, and after Ctrl+Z the old one;
- Ctrl+Q asks to save the changed map; No ends the editor, the map file as it was.

Screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_palettes_check as palettes  # noqa: E402
import xvfb_editor_placed_objects_check as placed  # noqa: E402
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = editor.WIDTH, editor.HEIGHT
# The selector's open list: the camera page is its fifth entry.
CAMERA_PAGE = 5
# The camera page's first button, "New camera from view", at the page's origin in the palette's
# client area, and the page's list below its seven buttons and caption.
NEW_CAMERA = (10 + 60, 40 + 11)
CAMERA_LIST = (10, 40 + 6 * 28 + 22, 170, 40 + 6 * 28 + 22 + 60)
# The world view's part of the window, right of the left column and above the status bar.
VIEW = (210, 80, WIDTH - 30, HEIGHT - 60)
# The middle of the world view, where the view looks: a camera made from the view stands there. A
# band drawn on the ground beside it, where the camera is dragged to, and the status bar's selection
# pane.
VIEW_MIDDLE = (492, 311)
BESIDE = (680, 360)
BAND_TO = (740, 410)
DRAG_TO = (640, 290)
SELECTION_PANE = (430, HEIGHT - 30, 560, HEIGHT - 14)
# The distances typed: the one previewed and cancelled, and the one kept with OK.
PREVIEW_DISTANCE = 2500
KEPT_DISTANCE = 2200
NUMBER = r"(-?\d+(?:\.\d+)?)"


class Dialog:
    """Where the opened camera properties dialog's controls stand on the screen, from its lines."""

    def __init__(self, program):
        placed = editor.next_match(program, r"camera properties dialog stands at (-?\d+),(-?\d+), (\d+) by "
                                   r"(\d+); its preview box at (\d+),(\d+), its distance field at (\d+),(\d+)")
        x, y = int(placed.group(1)), int(placed.group(2)) + palettes.TITLE_BAND
        self.preview = (x + int(placed.group(5)) + 7, y + int(placed.group(6)) + 7)
        self.distance_edit = (x + int(placed.group(7)) + 40, y + int(placed.group(8)) + 8)
        parts = editor.next_match(program, r"camera properties dialog edits (\d+) camera\(s\), the first at "
                                  r"distance " + NUMBER + r"; its OK button's middle at (\d+),(\d+), its Cancel "
                                  r"button's at (\d+),(\d+)")
        self.cameras = int(parts.group(1))
        self.distance = float(parts.group(2))
        self.ok = (x + int(parts.group(3)), y + int(parts.group(4)))
        self.cancel = (x + int(parts.group(5)), y + int(parts.group(6)))
        self.view = logged_view(program, "camera properties dialog opened")


def logged_view(program, what):
    """The view's target and distance from the editor's next line about it: (x, y, distance)."""
    found = editor.next_match(program, what + r": the view's target " + NUMBER + "," + NUMBER + ", distance "
                              + NUMBER)
    return tuple(float(found.group(n)) for n in (1, 2, 3))


def open_dialog(r, name):
    """Return in the window: the selected camera's properties dialog opens."""
    r.display.key("Return")
    dialog = Dialog(r.program)
    time.sleep(1.0)
    dialog.picture = r.shot(name, r.settle(8))
    if dialog.cameras != 1:
        road.fail("the dialog edits %d cameras, not the one selected" % dialog.cameras)
    return dialog


def type_distance(r, dialog, distance, previewed):
    """The distance typed over the field's text and left with Tab; with previewed, the preview that
    shows it is read back."""
    display = r.display
    display.click(*dialog.distance_edit)
    time.sleep(0.5)
    editor.chord(display, "Control_L", "a")
    for digit in str(distance):
        display.key(digit)
        time.sleep(0.1)
    display.key("Tab")
    if not previewed:
        return None
    while True:
        view = logged_view(r.program, "camera properties preview")
        if view[2] == distance:
            return view


def camera_pixels(rows, middle, half=24):
    """The pixels of the camera model's body (an orange no ground, tree or building of the demo map
    wears) in a square around a point."""
    x0, y0 = middle
    count = 0
    for y in range(max(0, y0 - half), min(len(rows), y0 + half)):
        row = rows[y]
        for x in range(max(0, x0 - half), x0 + half):
            red, green, blue = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            count += red > 120 and red > green + 30 and green > blue + 50
    return count


def double_click(display, x, y):
    """Two presses quicker than the editor's double click."""
    display.move(x, y)
    time.sleep(0.3)
    for _ in range(2):
        display.t.XTestFakeButtonEvent(display.dpy, 1, 1, 0)
        display.x.XFlush(display.dpy)
        time.sleep(0.03)
        display.t.XTestFakeButtonEvent(display.dpy, 1, 0, 0)
        display.x.XFlush(display.dpy)
        time.sleep(0.05)


def camera_target(r, dialog):
    """The opened dialog's camera's target, as its preview shows it; the dialog is cancelled."""
    r.display.click(*dialog.preview)
    shown = logged_view(r.program, "camera properties preview")
    time.sleep(0.5)
    r.display.click(*dialog.cancel)
    editor.next_match(r.program, r"camera properties dialog gave the view back")
    time.sleep(1.0)
    return shown[:2]


def picked_in_the_view(r, made):
    """The made camera seen, clicked, double clicked and dragged in the world view; one undo takes
    the drag back."""
    display = r.display
    if camera_pixels(made, VIEW_MIDDLE) < 40:
        road.fail("the world view shows no camera where the view looks")
    x0, y0, x1, y1 = SELECTION_PANE
    placed.drag(display, BESIDE, BAND_TO)
    time.sleep(1.0)
    none = r.shot("04-nothing-selected", r.settle(8))
    if not editor.region_changed(made, none, x0, y0, x1, y1):
        road.fail("a band drawn on the ground beside the camera left the selection's count as it was")
    display.click(*VIEW_MIDDLE)
    time.sleep(1.0)
    clicked = r.shot("05-camera-clicked", r.settle(8))
    if editor.region_changed(made, clicked, x0, y0, x1, y1):
        road.fail("a click on the camera did not select it again")
    time.sleep(0.5)
    double_click(display, *VIEW_MIDDLE)
    dialog = Dialog(r.program)
    time.sleep(1.0)
    r.shot("06-double-clicked", r.settle(8))
    if dialog.cameras != 1:
        road.fail("the double click opened the dialog for %d cameras" % dialog.cameras)
    made_at = camera_target(r, dialog)
    placed.drag(display, VIEW_MIDDLE, DRAG_TO)
    time.sleep(1.0)
    dragged = r.shot("07-camera-dragged", r.settle(8))
    if camera_pixels(dragged, DRAG_TO) < 40 or camera_pixels(dragged, VIEW_MIDDLE, 8) > 0:
        road.fail("the dragged camera does not stand where the pointer left it")
    moved_to = camera_target(r, open_dialog(r, "08-dialog-after-drag"))
    if moved_to[0] <= made_at[0] + 100:
        road.fail("the drag to the right left the camera looking at %s (it looked at %s)" % (moved_to, made_at))
    editor.chord(display, "Control_L", "z")
    time.sleep(1.0)
    back_at = camera_target(r, open_dialog(r, "09-dialog-after-undo"))
    if back_at != made_at:
        road.fail("one Ctrl+Z left the camera looking at %s, not at %s" % (back_at, made_at))
    print("the camera looked at %s, dragged at %s, undone at %s" % (made_at, moved_to, back_at), flush=True)


def walk(r, map_file):
    program, display = r.program, r.display
    before = editor.digest(map_file)
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    r.shot("01-map-open", r.settle())
    x0, y0 = palettes.palette_origin(program)
    display.click(x0 + palettes.SELECTOR[0], y0 + palettes.SELECTOR[1])
    time.sleep(1.0)
    display.click(x0 + palettes.SELECTOR[0],
                  y0 + palettes.SELECTOR[1] + CAMERA_PAGE * palettes.SELECTOR_ROW_HEIGHT)
    time.sleep(1.0)
    page = r.shot("02-camera-page", r.settle(8))
    display.click(x0 + NEW_CAMERA[0], y0 + NEW_CAMERA[1])
    time.sleep(1.0)
    made = r.shot("03-camera-made", r.settle(8))
    lx0, ly0, lx1, ly1 = CAMERA_LIST
    if not editor.region_changed(page, made, x0 + lx0, y0 + ly0, x0 + lx1, y0 + ly1):
        road.fail("the camera page's list shows no new camera")
    picked_in_the_view(r, made)

    # Return opens the new camera's dialog; the preview moves the view, Cancel gives it back.
    dialog = open_dialog(r, "10-dialog-open")
    opened = dialog.view
    display.click(*dialog.preview)
    editor.next_match(program, r"camera properties preview: the view's target")
    time.sleep(0.5)
    previewed = type_distance(r, dialog, PREVIEW_DISTANCE, True)
    print("the view opened at %s, the preview moved it to %s" % (opened, previewed), flush=True)
    moved = r.shot("11-preview-distance", r.settle(8))
    if not editor.region_changed(dialog.picture, moved, *VIEW):
        road.fail("the previewed distance changed nothing in the view")
    display.click(*dialog.cancel)
    back = logged_view(program, "camera properties dialog gave the view back")
    time.sleep(1.0)
    r.shot("12-cancelled", r.settle(8))
    if back != opened:
        road.fail("Cancel left the view at %s, not at %s where it was" % (back, opened))

    # A changed distance and OK: one undo step, which Ctrl+Z takes back.
    dialog = open_dialog(r, "13-dialog-again")
    if dialog.distance != opened[2]:
        road.fail("the cancelled dialog changed the camera's distance (%.1f)" % dialog.distance)
    type_distance(r, dialog, KEPT_DISTANCE, False)
    time.sleep(0.5)
    r.shot("14-distance-changed", r.settle(8))
    display.click(*dialog.ok)
    steps = editor.next_match(program, r"camera properties went into one undo step of (\d+) change")
    if int(steps.group(1)) != 1:
        road.fail("OK recorded %s changes for one camera" % steps.group(1))
    time.sleep(1.0)
    dialog = open_dialog(r, "15-dialog-after-ok")
    if dialog.distance != KEPT_DISTANCE:
        road.fail("OK did not give the camera the new distance (%.1f)" % dialog.distance)
    display.click(*dialog.cancel)
    editor.next_match(program, r"camera properties dialog gave the view back")
    time.sleep(1.0)
    editor.chord(display, "Control_L", "z")
    time.sleep(1.0)
    dialog = open_dialog(r, "16-dialog-after-undo")
    if dialog.distance != opened[2]:
        road.fail("Ctrl+Z left the camera at distance %.1f, not %.1f" % (dialog.distance, opened[2]))
    display.click(*dialog.cancel)
    editor.next_match(program, r"camera properties dialog gave the view back")
    time.sleep(1.0)

    editor.quit_answering_no(r, map_file, before, 17)


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the camera page's camera was edited in its properties dialog "
                          "in the real window", ROAD_SECONDS, "the cameras' road")


if __name__ == "__main__":
    sys.exit(main())
