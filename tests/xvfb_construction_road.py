#!/usr/bin/env python3
"""A worker puts a structure up through the real program in a real window under a virtual X
display, with the display, program and road helpers of xvfb_road_check.py and the hands of
xvfb_player_road_check.py.

The program runs with the GL device on a copy of the demo data in a private home and starts a
game on the demo map at start-up (-launch-text). The check drives it as a person would: the idle
worker's button selects the worker, its card's build button opens the build menu, the Barracks'
button takes the structure to the pointer and a click on open ground beside the Great Hall puts it
there. The worker walks there and the site stands under construction, and some seconds later it
has grown and the resource bar shows what it paid meanwhile (screenshots); a click on the site and
its card's cancel button take it down and give the refund share of what was paid back. The start
and the cancel with what it gave back are read from the program's debug log on its standard
error; the screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without
xvfb-run."""
import os
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_player_road_check as player  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = 800, 600
# The console's buttons: the idle worker's, and the command card's (column 0, rows 0 and 2; the
# cancel button in the last column of the last row).
IDLE_WORKER = (30, 495)
CARD_TOP_LEFT = (645, 492)
CARD_BOTTOM_LEFT = (645, 575)
CARD_BOTTOM_RIGHT = (770, 575)
# Open ground to the left of the worker, which the idle worker's button brings the view to.
SITE = (170, 300)


def fail(message):
    road.fail(message)


def inner(options):
    road.clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-construction-road-")
    try:
        data = os.path.join(work, "data")
        road.copy_demo_data(options.source, data)
        env = road.private_env(work)
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug", "-launch-text", "maps\\demo.tmap"]
        display = road.Display()
        program = road.Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
        r = road.Road(display, program, options.artefacts, WIDTH, HEIGHT)
        try:
            walk(r, player.Hands(display))
        finally:
            program.stop()
            display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def say(r, text):
    print("%.1f s: %s" % (time.monotonic() - r.started, text), flush=True)


def walk(r, hands):
    program, display = r.program, r.display
    program.wait_for("step: OnGameLaunched", 120)
    time.sleep(2.5)
    r.shot("game-start", r.settle())
    # The worker, its build menu and the Barracks' button, then the spot.
    display.click(*IDLE_WORKER)
    time.sleep(1.0)
    display.click(*CARD_BOTTOM_LEFT)
    time.sleep(0.8)
    r.shot("build-menu")
    display.click(*CARD_TOP_LEFT)
    time.sleep(0.8)
    for n in range(1, 6):
        display.move(400 + (SITE[0] - 400) * n // 5, 300 + (SITE[1] - 300) * n // 5)
        time.sleep(0.1)
    time.sleep(0.8)
    r.shot("placing")
    display.click(*SITE)
    if not program.saw(" begins (", 30):
        fail("the worker put no structure up where it was told")
    time.sleep(1.0)
    r.shot("site")
    say(r, "the worker walked to the spot and the Barracks stands there under construction")
    time.sleep(12.0)
    r.shot("grown")
    # The site is selected with a click on it, and its card's cancel button takes it down.
    display.click(*SITE)
    time.sleep(1.0)
    r.shot("site-selected")
    display.click(*CARD_BOTTOM_RIGHT)
    if not program.saw(" cancelled, given back", 15):
        fail("the cancel button did not take the site down")
    time.sleep(1.5)
    r.shot("cancelled")
    # What was paid while the site grew comes back in part.
    with open(os.path.join(r.artefacts, "stderr.txt"), errors="replace") as f:
        back = re.findall(r"construction: kbar cancelled, given back \((\d+) gold, (\d+) lumber\)", f.read())
    if not back or int(back[-1][0]) <= 0 or int(back[-1][1]) <= 0:
        fail("the cancelled site gave nothing back of what was paid while it grew")
    say(r, "the cancel button took the site down and gave back %s gold and %s lumber" % back[-1])


def main():
    return road.run_check(__file__, inner, "a worker built and cancelled a structure through the real window",
                          ROAD_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
