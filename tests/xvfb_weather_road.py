#!/usr/bin/env python3
"""The demo map's snow over the wolf den, seen in the game through the real program in a real
window under a virtual X display, with the display, program and road helpers of
xvfb_road_check.py.

The program runs with the GL device on a copy of the demo data in a private home and starts a game
on the demo map at start-up (-launch-text); the map's script lays its region's snow over the den.
The view starts at the north host's hall; a click on the minimap where the den lies (its wolves'
red marks) brings the den into view. The snow's flakes fall: two pictures of the den a moment apart differ in many small
bright specks over the ground, while two pictures of the hall's ground, where no weather is, stay
alike. The screenshots stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import shutil
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
WIDTH, HEIGHT = 800, 600
MAP = "demo.tmap"
# The view's ground above the console (left, top, right, bottom).
GROUND = (40, 60, 760, 400)
# The minimap's picture of the 64 x 64 cells of the map (left, top, side) and the den's centre cell.
MINIMAP = (60, 478, 115)
DEN_CELL = (53, 14)


def fail(message):
    road.fail(message)


def say(r, text):
    print("%.1f s: %s" % (time.monotonic() - r.started, text), flush=True)


def inner(options):
    road.clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-weather-road-")
    try:
        data = os.path.join(work, "data")
        road.copy_demo_data(options.source, data)
        env = road.private_env(work)
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug", "-launch-text", "maps\\" + MAP]
        road.drive(options, args, env, WIDTH, HEIGHT, walk)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def bright_changes(a, b, box):
    """Pixels of the box that are bright in one picture and not in the other: falling flakes."""
    left, top, right, bottom = box
    changed = 0
    for y in range(top, bottom):
        row_a, row_b = a[y], b[y]
        for x in range(left, right):
            pa, pb = row_a[3 * x:3 * x + 3], row_b[3 * x:3 * x + 3]
            if (min(pa) > 170) != (min(pb) > 170):
                changed += 1
    return changed


def two_pictures(r, name):
    first = r.shot(name + "-1")
    time.sleep(0.4)
    second = r.shot(name + "-2")
    return bright_changes(first, second, GROUND)


def walk(r):
    r.program.wait_for("step: OnGameLaunched", 120)
    time.sleep(6.0)
    r.display.move(400, 300)
    at_hall = two_pictures(r, "hall")
    left, top, side = MINIMAP
    r.display.click(left + DEN_CELL[0] * side // 64, top + (64 - DEN_CELL[1]) * side // 64)
    r.display.move(400, 300)
    time.sleep(2.0)
    at_den = two_pictures(r, "den")
    say(r, "bright pixels that changed in 0.4 s: %d at the hall, %d at the den" % (at_hall, at_den))
    if at_den < 200 or at_den < 4 * max(at_hall, 1):
        fail("no snow falls over the wolf den")


def main():
    return road.run_check(__file__, inner, "the demo map's snow falls over the wolf den in the real window",
                          ROAD_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
