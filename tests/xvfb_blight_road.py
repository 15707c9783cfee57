#!/usr/bin/env python3
"""A blight spire spreads blight over the ground around it, and a Marshal casts his cinder rain by
clicks, seen through the real program in a real window under a virtual X display, with the
display, program and road helpers of xvfb_road_check.py.

The program runs with the GL device on a copy of the demo data in a private home, with the demo
map's variant that stands a Blight Spire of the north host on open ground beside its Great Hall and
the host's Marshal with a foe beside him (tests/scenario/maps/demo_blight.tmap, put into the copy's
maps folder), and starts a game on it at start-up (-launch-text). The first screen shows the spire
and the ground around it. The Marshal's hero button selects him, his card's cinder rain button and
a click by the foe cast it, and his button's mana bar grows shorter. Some 30 s after the first
screen the ground around the spire must look blighted: the patch around it changed from the grass
it was and took the blight's colour, while ground out of the blight's reach stayed as it was. The
screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
WIDTH, HEIGHT = 800, 600
MAP = "demo_blight.tmap"
BLIGHT_SECONDS = 30.0


def fail(message):
    road.fail(message)


def inner(options):
    road.clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-blight-road-")
    try:
        data = os.path.join(work, "data")
        road.copy_demo_data(options.source, data)
        shutil.copy(os.path.join(options.source, "tests", "scenario", "maps", MAP), os.path.join(data, "maps", MAP))
        env = road.private_env(work)
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug", "-launch-text", "maps\\" + MAP]
        road.drive(options, args, env, WIDTH, HEIGHT, walk)
    finally:
        shutil.rmtree(work, ignore_errors=True)


# Screen boxes (left, top, right, bottom) of the first view: the ground between the spire (left of
# the Great Hall, which the view starts on) and the hall, inside the blight's reach, and open
# ground right of the hall, beyond it.
# The Marshal's hero button (the second, under the Paladin's) and its mana bar, the card's cinder
# rain (column 0 of the last row) and the foe the Marshal stands beside, right of him.
MARSHAL_BUTTON = (22, 135)
MARSHAL_MANA_BAR = (4, 163, 48, 164)
CINDER_RAIN_BUTTON = (645, 575)
FOE = (770, 345)
NEAR_SPIRE = (120, 200, 330, 330)
BEYOND_REACH = (560, 160, 740, 230)


def share(rows, box, colour):
    """The share of the box's pixels whose red, green and blue the test colour takes."""
    left, top, right, bottom = box
    hits = sum(bool(colour(*rows[y][3 * x:3 * x + 3])) for y in range(top, bottom) for x in range(left, right))
    return hits / float((right - left) * (bottom - top))


def blighted(red, green, blue):
    # The blighted ground's mauve: red and blue both well above green, which the ground's grass,
    # dirt and rock never are (and the untextured stand-in's strong red is not either).
    return red > green + 12 and blue > green + 12 and red < 200


def grass(red, green, blue):
    return green > red and green > blue


def mana_blue(red, green, blue):
    return blue > 150 and red < 110 and green < 160


def bar_length(rows):
    left, top, right, bottom = MARSHAL_MANA_BAR
    return round(share(rows, MARSHAL_MANA_BAR, mana_blue) * (right - left) * (bottom - top))


def cast_cinder_rain(r):
    """Selects the Marshal by his hero button, takes his cinder rain from the card and aims it at
    the foe beside him; his button's mana bar must grow shorter by about the spell's 75 of his 555."""
    full = bar_length(r.display.grab(r.width, r.height))
    r.display.click(*MARSHAL_BUTTON)
    if not r.program.saw("selection: 1 units asked for", 10):
        fail("the Marshal's hero button selected nobody")
    time.sleep(0.8)
    r.shot("marshal-selected")
    r.display.click(*CINDER_RAIN_BUTTON)
    time.sleep(0.8)
    r.shot("aiming")
    r.display.click(*FOE)
    time.sleep(2.5)
    after = r.shot("cinder-rain")
    left = bar_length(after)
    say(r, "the Marshal's mana bar: %d pixels long before the cast, %d after" % (full, left))
    if full < 20 or left > full - 3:
        fail("the Marshal's cinder rain cost him no mana: it was not cast")


def say(r, text):
    print("%.1f s: %s" % (time.monotonic() - r.started, text), flush=True)


def first_game_view(r, seconds=30):
    """The first picture of the game's view once it shows (the loading screen has no grass where
    the view has), before the blight has grown far."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        rows = r.display.grab(r.width, r.height)
        if share(rows, BEYOND_REACH, grass) > 0.8:
            return rows
        time.sleep(0.2)
    fail("the game's view did not show within %d s" % seconds)


def walk(r):
    r.program.wait_for("step: OnGameLaunched", 120)
    before = r.shot("game-start", first_game_view(r))
    started = time.monotonic()
    cast_cinder_rain(r)
    time.sleep(max(0.0, BLIGHT_SECONDS - (time.monotonic() - started)))
    after = r.shot("blighted")
    shares = {name: (share(before, box, blighted), share(after, box, blighted))
              for name, box in (("near the spire", NEAR_SPIRE), ("beyond its reach", BEYOND_REACH))}
    for name, (was, now) in shares.items():
        say(r, "blight %s: %.0f%% of the ground at the start, %.0f%% %d s later" % (name, was * 100, now * 100,
                                                                                 BLIGHT_SECONDS))
    was, now = shares["near the spire"]
    if now < 0.6 or now - was < 0.3:
        fail("the ground around the blight spire did not turn blighted")
    if max(shares["beyond its reach"]) > 0.02:
        fail("blight shows on ground out of the spire's reach")


def main():
    return road.run_check(__file__, inner, "a blight spire blighted the ground around it in the real window",
                          ROAD_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
