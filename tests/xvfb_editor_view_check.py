#!/usr/bin/env python3
"""The map editor's world view through the real program in a real window under a virtual X display,
with the display, program and picture helpers of xvfb_road_check.py.

The editor opens the demo map (maps\\demo.tmap below a copy of the demo data, in a private home), and
the check looks at what the window shows:

- the world view, right of the left column and above the status bar, shows the map drawn: many
  colours, not one flat clear colour (the ground, its cliffs and the placed objects);
- the controls stand beside it: the left column below the minimap holds the tool palette, a few
  flat colours of controls and text, unlike the view;
- the lighting models' lights go off and on again (L, command 140; the editor logs it): unlit, most
  of the view changes and it grows brighter (the lit ground and the faces turned from the light
  are shaded); lit again, the view is as it opened but for the placed models' animation
  (01b-unlit.png, 01c-relit.png);
- the debug line (Ctrl+Alt+D) writes over the view's top and goes again; the corner button between
  the scroll bars toggles (the editor logs it);
- the camera moves: the wheel draws it back (02-overview.png: the start's buildings and units, the
  plateau's cliffs, the ground), the arrow keys move it, the column stays as it was, and the arrows
  back with Home bring the first view back.

Screenshots of each step stay in the artefact folder (01-world-view.png is the map as it opens).
Exit status 77 (a skip) without xvfb-run."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
# The placed models keep moving, so the picture never stands quite still: a short wait is enough.
SETTLE_SECONDS = 4
WIDTH, HEIGHT = 800, 600
# The lights' share of the view: nearly all of it is shaded ground; the placed models' animation
# alone changes a few hundredths.
UNLIT_SHARE = 0.5
RELIT_SHARE = 0.1
# The main window's client area starts below its title and menu bars (40 pixels); in it the left
# column is 200 pixels wide, the toolbar 27 high, the status bar 28 and the scroll bars 16. The
# column's part below its top pane, the minimap's picture, holds the tool palette.
CLIENT_TOP = 40
COLUMN = (10, CLIENT_TOP + 100, 180, HEIGHT - 80)
VIEW = (210, CLIENT_TOP + 40, WIDTH - 30, HEIGHT - 60)
# The most colours the column's controls and their text show (the terrain page's blight button
# shows the tileset's blight).
COLUMN_COLOURS = 64


def fail(message):
    road.fail(message)


def colours(rows, box, step=3):
    x0, y0, x1, y1 = box
    seen = set()
    for y in range(y0, y1, step):
        line = rows[y]
        for x in range(x0, x1, step):
            seen.add(bytes(line[x * 3:x * 3 + 3]))
    return seen


def brightness(rows, box, step=3):
    """The mean of the box's channel values."""
    x0, y0, x1, y1 = box
    total = count = 0
    for y in range(y0, y1, step):
        line = rows[y]
        for x in range(x0, x1, step):
            total += sum(line[x * 3:x * 3 + 3])
            count += 3
    return total / count


def changed_share(before, after, box, step=3):
    x0, y0, x1, y1 = box
    total = changed = 0
    for y in range(y0, y1, step):
        for x in range(x0, x1, step):
            total += 1
            if before[y][x * 3:x * 3 + 3] != after[y][x * 3:x * 3 + 3]:
                changed += 1
    return changed / max(total, 1)


def wheel(display, button, times):
    """Wheel turns: button 4 forward, 5 back."""
    for _ in range(times):
        display.t.XTestFakeButtonEvent(display.dpy, button, 1, 0)
        display.x.XFlush(display.dpy)
        time.sleep(0.05)
        display.t.XTestFakeButtonEvent(display.dpy, button, 0, 0)
        display.x.XFlush(display.dpy)
        time.sleep(0.15)


def walk(r):
    program, display = r.program, r.display
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    display.move(WIDTH // 2, HEIGHT // 2)
    time.sleep(1.0)
    opened = r.shot("01-world-view", r.settle(SETTLE_SECONDS))
    view_colours = colours(opened, VIEW)
    print("the world view shows %d colours" % len(view_colours), flush=True)
    if len(view_colours) < 60:
        fail("the world view shows %d colours: the map is not drawn" % len(view_colours))
    column_colours = colours(opened, COLUMN)
    if len(column_colours) > COLUMN_COLOURS:
        fail("the left column shows %d colours where its controls should be" % len(column_colours))
    if column_colours & view_colours == view_colours:
        fail("the world view looks like the column's backdrop")

    # The lighting models' lights off and on again.
    display.key("l")
    program.wait_for("editor: the scene's lights off", 30)
    unlit = r.shot("01b-unlit", r.settle(SETTLE_SECONDS))
    unlit_share = changed_share(opened, unlit, VIEW)
    if unlit_share < UNLIT_SHARE:
        fail("with its lights off only %.3f of the view changed" % unlit_share)
    if brightness(unlit, VIEW) <= brightness(opened, VIEW):
        fail("with its lights off the view is no brighter (%.1f, lit %.1f)"
             % (brightness(unlit, VIEW), brightness(opened, VIEW)))
    display.key("l")
    program.wait_for("editor: the scene's lights on", 30)
    relit = r.shot("01c-relit", r.settle(SETTLE_SECONDS))
    if len(colours(relit, VIEW)) < 60:
        fail("with its lights on again the world view no longer shows the map")
    relit_share = changed_share(opened, relit, VIEW)
    if relit_share > RELIT_SHARE:
        fail("with its lights on again %.3f of the view differs from the view as it opened" % relit_share)

    # The debug line over the view's top, then off again.
    editor.chord(display, ("Control_L", "Alt_L"), "d")
    time.sleep(0.3)
    debug = r.shot("01d-debug-line", r.settle(SETTLE_SECONDS))
    # The line's band: the view's top (below the toolbar) down to its second line.
    band = (VIEW[0], CLIENT_TOP + 27, VIEW[2], VIEW[1] + 24)
    if changed_share(relit, debug, band) < 0.02:
        fail("the debug line did not show over the view")
    editor.chord(display, ("Control_L", "Alt_L"), "d")
    time.sleep(0.3)
    # The corner button between the scroll bars.
    display.click(WIDTH - 8, HEIGHT - 36)
    program.wait_for("Units show their owners", 30)
    display.click(WIDTH - 8, HEIGHT - 36)
    program.wait_for("Units show their own", 30)
    display.move(WIDTH // 2, HEIGHT // 2)
    time.sleep(1.0)

    # The camera: the wheel draws it back over the plateau's cliffs beside the start; the arrows
    # move it; the column stays as it is throughout.
    wheel(display, 5, 3)
    overview = r.shot("02-overview", r.settle(SETTLE_SECONDS))
    if changed_share(opened, overview, VIEW) < 0.2:
        fail("the wheel did not zoom the view")
    for _ in range(6):
        display.key("Up")
        time.sleep(0.1)
    moved = r.shot("03-camera-moved", r.settle(SETTLE_SECONDS))
    if changed_share(overview, moved, VIEW) < 0.2:
        fail("the arrow keys did not move the view")
    for rows, name in ((overview, "zoom"), (moved, "move")):
        if changed_share(opened, rows, COLUMN) > 0.01:
            fail("the column changed with the camera's %s" % name)
    for _ in range(6):
        display.key("Down")
        time.sleep(0.1)
    display.key("Home")
    back = r.shot("04-camera-back", r.settle(SETTLE_SECONDS))
    # The arrows back over the start, Home the default view: the first picture again, but for the
    # models' own animation.
    if changed_share(opened, back, VIEW) > 0.2:
        fail("the arrows back and Home did not bring the first view back")


def inner(options):
    road.clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-editor-view-")
    try:
        data = os.path.join(work, "data")
        road.copy_demo_data(options.source, data)
        env = editor.editor_env(work)
        args = ["-datadir", data, "-opengl", "-loglevel", "debug", "maps\\demo.tmap"]
        display = road.Display()
        program = road.Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
        r = road.Road(display, program, options.artefacts, WIDTH, HEIGHT)
        try:
            walk(r)
        finally:
            program.stop()
            display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    return road.run_check(__file__, inner, "the editor's world view ran through the real window", ROAD_SECONDS,
                          "the editor's world view road")


if __name__ == "__main__":
    sys.exit(main())
