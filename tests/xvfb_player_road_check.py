#!/usr/bin/env python3
"""A player's road through the real program in a real window under a virtual X display, beside the
single-player road of xvfb_road_check.py, whose display, program and road helpers it takes.

The program runs with the GL device on a copy of the demo data, in a private home, with a settings
file whose display rate and texture depth the options screen must not touch, a damaged copy of the
demo map in the map folder, and one model file and one texture taken out of the data. The check
drives it as a person would (pointer, buttons and keys through the X test extension) and reads
what it shows, its standard error and the files it writes:

- Options opens on its first page; a sound switch that waits on the sound box still shows its
  tick; the music volume's slider follows a drag; OK writes the drag and the box and leaves the
  rate and the texture depth as the file held them.
- The local game's map list names the damaged copy by its file name, marked damaged, and the map's
  preview shows the demo map's own picture with its markers.
- In the game, a box drawn around two of the player's units selects those two, at the camera the
  game starts with, zoomed in and turned; a right click after Tab moves every unit of a mixed
  selection; the selected unit stands in its selection circle; the pointer's hover label goes with
  the pointer; over the Great Hall the structure's footprint shows red.
- The Pause key stops the game and a second press lets it go on; - says the new speed among the
  game's messages.
- F10 and Save into a saves folder that cannot be written says it failed, in the dialog and in
  errors.log; into one that can it says the game was saved.
- errors.log names the missing model and the missing texture once each.

Screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_road_check as road  # noqa: E402

# The whole road, a generous bound for a sanitizer build on a shared machine.
ROAD_SECONDS = 420
WIDTH, HEIGHT = 800, 600
# The world view's band between the resource bar and the console, in pixels.
WORLD_TOP, WORLD_BOTTOM = 25, 465
# The minimap's square in the console (x0, y0, x1, y1).
MINIMAP = (60, 478, 175, 592)
# What the run takes out of the data: a model of units that stand far from the start, and the
# texture the trees' trunks wear.
MISSING_MODEL = os.path.join("units", "beasts", "nwlf.model")
MISSING_TEXTURE = os.path.join("textures", "trees", "bark.kvg")
# The settings the options screen must keep: a rate no mode gives and a depth the detail rule
# would turn into 16.
KEPT_SETTINGS = {"RefreshRate": "75", "TextureBits": "32", "WorldDetailSwitch": "1"}


def fail(message):
    road.fail(message)


# --- the settings file ----------------------------------------------------------------------

def write_settings(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write("# tessera settings 1\n[Tessera\\Video]\n")
        for key, value in KEPT_SETTINGS.items():
            out.write("%s=%s\n" % (key, value))


def read_settings(path):
    values = {}
    try:
        with open(path) as f:
            for line in f:
                if "=" in line and not line.startswith(("#", "[")):
                    key, value = line.rstrip("\n").split("=", 1)
                    values[key] = value
    except OSError:
        fail("no settings file at %s" % path)
    return values


# --- reading the screen ---------------------------------------------------------------------

def pixel(rows, x, y):
    row = rows[y]
    return row[3 * x], row[3 * x + 1], row[3 * x + 2]


def count(rows, box, test):
    x0, y0, x1, y1 = box
    return sum(1 for y in range(max(0, y0), min(len(rows), y1))
               for x in range(max(0, x0), min(len(rows[0]) // 3, x1)) if test(*pixel(rows, x, y)))


def is_team_red(r, g, b):
    return r > 90 and g < 70 and b < 70 and r > 2 * g + 25


def is_bright(r, g, b):
    return r > 200 and g > 200 and b > 200


def is_label(r, g, b):
    """A pixel of the hover label: its light text or its life bar's green."""
    return min(r, g, b) > 140 or (g > 170 and r < 100 and b < 100)


def units_on(rows):
    """The player's units the picture shows, as boxes (x0, y0, x1, y1) around their figures: each
    figure wears a tabard of the player's red, seen as one or two narrow red marks."""
    red = set()
    for y in range(WORLD_TOP, WORLD_BOTTOM):
        row = rows[y]
        for x in range(len(row) // 3):
            if is_team_red(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                red.add((x, y))
    marks, seen = [], set()
    for start in red:
        if start in seen:
            continue
        stack, points = [start], []
        seen.add(start)
        while stack:
            p = stack.pop()
            points.append(p)
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    q = (p[0] + dx, p[1] + dy)
                    if q in red and q not in seen:
                        seen.add(q)
                        stack.append(q)
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        box = [min(xs), min(ys), max(xs), max(ys)]
        # A structure's roof is far larger than a tabard.
        if len(points) >= 12 and 8 <= box[3] - box[1] <= 80 and box[2] - box[0] <= 30:
            marks.append(box)
    # The two sides of one tabard are one unit.
    marks.sort()
    joined = []
    for box in marks:
        for other in joined:
            # Side by side, or one over the other with a small gap (a turned figure).
            if abs(other[0] - box[0]) < 24 and box[1] < other[3] + 14 and other[1] < box[3] + 14:
                other[:] = [min(other[0], box[0]), min(other[1], box[1]), max(other[2], box[2]),
                            max(other[3], box[3])]
                break
        else:
            joined.append(list(box))
    figures = []
    for x0, y0, x1, y1 in joined:
        # The tabard covers the figure from a seventh to two thirds of its height.
        tall = y1 - y0
        top, bottom = y0 - int(0.65 * tall), y1 + int(0.3 * tall)
        half = max(8, int(0.32 * (bottom - top)))
        centre = (x0 + x1) // 2
        figures.append((centre - half, top, centre + half, bottom))
    return figures


def text_extent(rows, y0, y1, x0=35, x1=340):
    """How far to the right a row of the list has light text."""
    right = x0
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = pixel(rows, x, y)
            # White text, or the gold of the selected row's.
            if r > 200 and g > 170:
                right = max(right, x)
    return right - x0


def centre(box):
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def union(a, b, margin=3):
    return (min(a[0], b[0]) - margin, min(a[1], b[1]) - margin, max(a[2], b[2]) + margin,
            max(a[3], b[3]) + margin)


def whole(figures):
    """The figures the world view shows whole: one the console or the resource bar cuts shows more
    or less of its tabard as it breathes."""
    return [f for f in figures if f[1] > WORLD_TOP + 4 and f[3] < WORLD_BOTTOM - 4]


def near(f, g, tolerance):
    return abs(centre(f)[0] - centre(g)[0]) <= tolerance and abs(centre(f)[1] - centre(g)[1]) <= tolerance


# A paused figure still changes its pose (its marks' box moves by up to about 12 pixels as it turns
# or breathes), while a walking one goes on by far more than this within the check's second and a half.
PAUSED_POSE = 16


def same_places(a, b, tolerance=6):
    """Whether every whole figure of each list stands where one of the other's does (a figure
    breathes a little: a few pixels at the default camera)."""
    a, b = whole(a), whole(b)
    return all(any(near(f, g, tolerance) for g in b) for f in a) and \
        all(any(near(g, f, tolerance) for f in a) for g in b)


def inside(point, box):
    return box[0] <= point[0] <= box[2] and box[1] <= point[1] <= box[3]


def two_apart(figures):
    """Two figures whose joint box holds no third one's centre, nearest each other first."""
    pairs = sorted(((abs(centre(a)[0] - centre(b)[0]) + abs(centre(a)[1] - centre(b)[1]), i, j)
                    for i, a in enumerate(figures) for j, b in enumerate(figures) if i < j))
    for _d, i, j in pairs:
        box = union(figures[i], figures[j])
        if not any(inside(centre(f), box) for k, f in enumerate(figures) if k not in (i, j)):
            if box[1] > WORLD_TOP and box[3] < WORLD_BOTTOM:
                return figures[i], figures[j]
    return None


# --- the player's hands ----------------------------------------------------------------------

class Hands:
    def __init__(self, display):
        self.display = display

    def hold(self, name, down):
        d = self.display
        code = d.x.XKeysymToKeycode(d.dpy, d.x.XStringToKeysym(name.encode()))
        if code == 0:
            fail("the virtual keyboard has no key " + name)
        d.t.XTestFakeKeyEvent(d.dpy, code, 1 if down else 0, 0)
        d.x.XFlush(d.dpy)

    def key(self, name, seconds=0.08):
        self.hold(name, True)
        time.sleep(seconds)
        self.hold(name, False)

    def button(self, number, down):
        d = self.display
        d.t.XTestFakeButtonEvent(d.dpy, number, 1 if down else 0, 0)
        d.x.XFlush(d.dpy)

    def drag(self, x0, y0, x1, y1, button=1, steps=10):
        self.display.move(x0, y0)
        time.sleep(0.15)
        self.button(button, True)
        time.sleep(0.1)
        for n in range(1, steps + 1):
            self.display.move(x0 + (x1 - x0) * n // steps, y0 + (y1 - y0) * n // steps)
            time.sleep(0.04)
        time.sleep(0.15)
        self.button(button, False)

    def right_click(self, x, y):
        self.display.move(x, y)
        time.sleep(0.15)
        self.button(3, True)
        time.sleep(0.1)
        self.button(3, False)

    def wheel(self, up, clicks):
        for _ in range(clicks):
            self.button(4 if up else 5, True)
            time.sleep(0.03)
            self.button(4 if up else 5, False)
            time.sleep(0.25)


# --- the road -------------------------------------------------------------------------------

def inner(options):
    road.clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-player-road-")
    try:
        data = os.path.join(work, "data")
        road.copy_demo_data(options.source, data)
        os.remove(os.path.join(data, "base", MISSING_MODEL))
        os.remove(os.path.join(data, "base", MISSING_TEXTURE))
        with open(os.path.join(data, "maps", "demo.tmap"), "rb") as f:
            demo = f.read()
        with open(os.path.join(data, "maps", "demo copy.tmap"), "wb") as f:
            f.write(demo[:1024])
        env = road.private_env(work)
        home = env["HOME"]
        settings = os.path.join(home, ".config", "tessera", "settings.cfg")
        write_settings(settings)
        args = ["-datadir", data, "-window", "-opengl", "-loglevel", "debug"]
        display = road.Display()
        program = road.Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
        r = road.Road(display, program, options.artefacts, WIDTH, HEIGHT)
        try:
            walk(r, Hands(display), data, settings, os.path.join(home, ".local", "state", "tessera", "errors.log"))
        finally:
            program.stop()
            display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def say(r, text):
    print("%.1f s: %s" % (time.monotonic() - r.started, text), flush=True)


def walk(r, hands, data, settings, errors_log):
    program = r.program
    program.wait_for("step: ScreenManager::SwitchTo", 90)
    r.settle()
    options_screen(r, hands, settings)
    local_game(r, hands)
    r.click_until(0.8375, 0.9217, "step: OnGameLaunch", tries=3)
    program.wait_for("step: OnGameLaunched", 90)
    time.sleep(2.5)
    r.shot("game-start")
    battlefield(r, hands)
    saving(r, hands, data)
    missing_files(r, errors_log)


def options_screen(r, hands, settings):
    r.click_until(0.5, 0.779, "step: ScreenManager::SwitchTo")
    opened = r.shot("options-opened", r.settle())
    hands.display.click(240, 125)
    first = r.settle()
    # The interface tab shows the page the screen opened on: nothing changes.
    changed = sum(1 for a, b in zip(opened, first) if a != b)
    if changed > 12:
        fail("the options screen did not open on its first page (%d rows changed by its tab)" % changed)
    hands.display.click(400, 125)
    r.shot("options-display", r.settle())
    hands.display.click(560, 125)
    r.settle()
    hands.display.click(420, 167)
    unticked = r.shot("options-sound-off", r.settle())
    # The streamed sounds' box waits on the sound box and still shows what it holds (on); the
    # interface sounds' box is off.
    streamed = count(unticked, (414, 219, 427, 232), lambda r_, g, b: g > r_ + 20)
    interface = count(unticked, (414, 248, 427, 261), lambda r_, g, b: g > r_ + 20)
    if streamed < 20 or interface > 5:
        fail("the boxes that wait on the sound box do not show what they hold (%d, %d)" % (streamed, interface))
    hands.display.move(609, 428)
    time.sleep(0.2)
    hands.button(1, True)
    for x in range(600, 469, -10):
        hands.display.move(x, 428)
        time.sleep(0.04)
    time.sleep(0.3)
    dragging = r.shot("options-slider-dragged")
    hands.button(1, False)
    thumb = count(dragging, (460, 418, 485, 438), lambda r_, g, b: g > 100 and g > b + 30)
    if thumb < 20:
        fail("the music volume's slider did not follow the drag")
    r.settle()
    hands.display.click(570, 513)
    program = r.program
    program.wait_for("step: ScreenManager::SwitchTo", 30)
    r.settle()
    stored = read_settings(settings)
    for key, value in KEPT_SETTINGS.items():
        if stored.get(key) != value:
            fail("OK wrote %s=%s where the file held %s" % (key, stored.get(key), value))
    if stored.get("Sound") != "0":
        fail("OK did not write the sound box the player unticked (Sound=%s)" % stored.get("Sound"))
    volume = int(stored.get("MusicVolume", "-1"))
    if not 0 <= volume < 60:
        fail("OK did not write the dragged music volume (MusicVolume=%d)" % volume)
    say(r, "options: first page, boxes, slider and OK as the player set them")


def local_game(r, hands):
    program, display = r.program, r.display
    r.click_until(0.5, 0.445, "step: ScreenManager::SwitchTo")
    r.settle()
    display.click(*r.at(0.26, 0.232))
    time.sleep(0.3)
    for letter in "ann":
        hands.key(letter)
    hands.key("Return")
    r.settle()
    r.click_until(0.7875, 0.392, "step: ScreenManager::SwitchTo")
    # The screen's panels come in once the pillars have risen.
    r.settle()
    time.sleep(2.0)
    listed = r.shot("local-game-list", r.settle())
    # The damaged copy heads the list (it has no slots) under its file name and its mark, a longer
    # text than the good map's name below it, which it would otherwise repeat.
    first, second = text_extent(listed, 77, 93), text_extent(listed, 97, 113)
    if first < second + 40:
        fail("the damaged copy of the map is not listed by its file name and mark (%d, %d)" % (first, second))
    # The good map, the second row, shows the map's own picture, the ground as the editor saved it
    # (its pond) with the markers of its icon file over it: the first player's start in its team
    # colour and the gold mines.
    display.click(200, 104)
    preview = r.shot("local-game-preview", r.settle())
    box = (140, 232, 262, 354)
    water = count(preview, box, lambda r_, g, b: b > 80 and b > r_ + 25 and b > g + 10)
    red = count(preview, box, lambda r_, g, b: r_ > 60 and g < 25 and b < 25 and r_ > 3 * g + 40)
    gold = count(preview, box, lambda r_, g, b: r_ > 200 and g > 150 and b < 100)
    if water < 100 or red < 20 or gold < 20:
        fail("the map preview does not show the map's own picture and markers (%d water, %d start, %d mine pixels)"
             % (water, red, gold))
    say(r, "local game: the damaged copy is marked, the preview is the map's picture")


def battlefield(r, hands):
    program = r.program
    # The units of the start stand below the Great Hall, near the console: the view goes down.
    r.display.move(400, 300)
    hands.key("Down", 0.2)
    time.sleep(1.5)
    for name, setup, undo in (("start", None, None), ("zoomed", lambda: hands.wheel(True, 2), None),
                              ("turned", lambda: hands.hold("Insert", True), lambda: hands.hold("Insert", False))):
        if setup is not None:
            setup()
            time.sleep(1.8)
        rows = r.shot("box-" + name)
        figures = units_on(rows)
        pair = two_apart(figures)
        if pair is None:
            fail("no two units to box at the %s camera (%d found)" % (name, len(figures)))
        box = union(*pair)
        hands.drag(box[0], box[1], box[2], box[3])
        if not program.saw("selection: 2 units asked for", 8):
            fail("a box around two units at the %s camera did not select them" % name)
        time.sleep(0.8)
        r.shot("boxed-" + name)
        if undo is not None:
            undo()
            time.sleep(1.0)
    # Back to the camera the game starts with.
    hands.wheel(False, 2)
    time.sleep(1.5)
    say(r, "box selection: two units at three cameras")
    circle_and_hover(r, hands)
    footprint(r, hands)
    pause_and_speed(r, hands)
    mixed_orders(r, hands)


def mixed_orders(r, hands):
    rows = r.shot("mixed-before", r.settle(3))
    figures = units_on(rows)
    if len(figures) < 3:
        fail("fewer than three units to order (%d)" % len(figures))
    box = figures[0]
    for f in figures[1:]:
        box = union(box, f, 0)
    box = (box[0] - 6, max(WORLD_TOP + 2, box[1] - 6), box[2] + 6, min(WORLD_BOTTOM - 2, box[3] + 6))
    hands.drag(*box)
    if not r.program.saw("selection: ", 8):
        fail("the box over the start's units selected nothing")
    time.sleep(0.5)
    hands.key("Tab")
    time.sleep(0.5)
    hands.right_click(700, 420)
    time.sleep(4.0)
    after = units_on(r.shot("mixed-after"))
    stayed = [f for f in figures if any(near(f, g, 5) for g in after)]
    if stayed:
        fail("%d of %d units of the mixed selection stayed where they stood" % (len(stayed), len(figures)))
    say(r, "a right click after Tab moved all %d units" % len(figures))


def picture_until(r, holds, seconds=15):
    """Grabs the window until the picture holds (the program has drawn what the check waits for),
    however slowly a loaded machine draws; the last picture either way."""
    deadline = time.monotonic() + seconds
    while True:
        rows = r.display.grab(r.width, r.height)
        if holds(rows) or time.monotonic() >= deadline:
            return rows
        time.sleep(0.1)


def circle_and_hover(r, hands):
    # The pointer away from every unit first: a label it left up would count as the one asked for.
    hands.display.move(40, 300)
    rows = r.settle(3)
    # A unit standing still: one still walking from the last order could leave the pointer.
    time.sleep(0.5)
    later = r.display.grab(r.width, r.height)
    figures = [f for f in units_on(rows) if any(near(f, g, 1) for g in units_on(later))]
    if not figures:
        fail("no unit to hover")
    unit = figures[0]
    rows = later
    cx, cy = centre(unit)
    # The label stands about the figure's head, which the figure's box (guessed from its tabard)
    # places only roughly: the band reaches well below the guessed top.
    label = (cx - 60, unit[1] - 50, cx + 60, unit[1] + 30)
    before = count(rows, label, is_label)
    hands.display.move(cx, cy)
    hovering = r.shot("hover-on", picture_until(r, lambda p: count(p, label, is_label) >= before + 15))
    if count(hovering, label, is_label) < before + 15:
        fail("no hover label above the unit under the pointer")
    hands.display.move(40, 300)
    gone = r.shot("hover-gone", picture_until(r, lambda p: count(p, label, is_label) <= before + 5))
    if count(gone, label, is_label) > before + 5:
        fail("the hover label stayed when the pointer went")
    # A click selects the unit: it stands in its circle, bright around its feet.
    feet = (unit[0] - 25, unit[3] - 12, unit[2] + 25, unit[3] + 14)
    plain = count(gone, feet, is_bright)
    hands.display.click(cx, cy)
    hands.display.move(40, 300)
    circled = r.shot("selection-circle", picture_until(r, lambda p: count(p, feet, is_bright) >= plain + 20))
    if count(circled, feet, is_bright) < plain + 20:
        fail("the selected unit stands in no selection circle")
    say(r, "hover label follows the pointer; the selected unit stands in its circle")


def middle_of(rows, box, matches, step, least):
    """The middle (median x and y) of the pixels in the box that match, looked at every step-th
    pixel; None when fewer than least match."""
    xs, ys = [], []
    for y in range(box[1], box[3], step):
        row = rows[y]
        for x in range(box[0], box[2], step):
            if matches(row[3 * x], row[3 * x + 1], row[3 * x + 2]):
                xs.append(x)
                ys.append(y)
    if len(xs) < least:
        return None
    xs.sort()
    ys.sort()
    return xs[len(xs) // 2], ys[len(ys) // 2]


def view_on_minimap(rows):
    """Where the minimap's outline of the view stands: the middle of its white pixels."""
    return middle_of(rows, MINIMAP, lambda r, g, b: min(r, g, b) > 220, 1, 20)


def footprint(r, hands):
    # Where the view stands, which a press on the minimap brings it back to afterwards.
    view = view_on_minimap(r.display.grab(WIDTH, HEIGHT))
    if view is None:
        fail("the minimap shows no outline of the view")
    # The idle worker's button selects the worker; its card's build button, then the structure.
    hands.display.click(30, 495)
    time.sleep(1.0)
    hands.display.click(645, 575)
    time.sleep(0.8)
    hands.display.click(645, 492)
    time.sleep(0.8)
    # The Great Hall stands above the units: the view goes back up to it.
    hands.display.move(400, 300)
    hands.key("Up", 0.2)
    hall = large_red(r.shot("placing", r.settle(3)))
    if hall is None:
        fail("no Great Hall to hold the footprint over")
    hx, hy = hall
    for n in range(1, 6):
        hands.display.move(400 + (hx - 400) * n // 5, 300 + (hy + 20 - 300) * n // 5)
        time.sleep(0.1)
    time.sleep(1.0)
    over = r.shot("footprint-over-hall")
    reddish = count(over, (hx - 60, hy - 40, hx + 60, hy + 80),
                    lambda r_, g, b: r_ > g + 60 and r_ > b + 60 and not is_team_red(r_, g, b))
    if reddish < 30:
        fail("over the Great Hall the footprint is not red")
    hands.key("Escape")
    time.sleep(0.5)
    hands.display.click(*view)
    hands.display.move(400, 300)
    r.settle(3)
    say(r, "the footprint is red over the Great Hall")


def large_red(rows):
    world = (0, WORLD_TOP, len(rows[0]) // 3, WORLD_BOTTOM)
    return middle_of(rows, world, lambda r, g, b: is_team_red(r, g, b) and r > 180, 2, 200)


def pause_and_speed(r, hands):
    rows = r.settle(3)
    figures = units_on(rows)
    if not figures:
        fail("no unit to watch while paused")
    unit = figures[-1]
    hands.display.click(*centre(unit))
    time.sleep(0.8)
    hands.right_click(120, 120)
    # Paused soon after the order, so that the unit is still on its way (a busy machine may
    # otherwise let it arrive first and leave nothing to go on).
    time.sleep(0.3)
    hands.key("Pause")
    # A loaded machine may draw nothing for a second while the game still runs, so a still picture
    # alone does not show the pause: wait for the program to say the game is paused, then until
    # three grabs a second apart agree (the last walking frames drawn), then check that it lasts.
    r.program.wait_for("step: GameDisplayPaused", 20)
    deadline = time.monotonic() + 10.0
    first = units_on(r.display.grab(WIDTH, HEIGHT))
    still = 0
    while True:
        time.sleep(1.0)
        rows = r.display.grab(WIDTH, HEIGHT)
        now = units_on(rows)
        still = still + 1 if same_places(first, now, PAUSED_POSE) else 0
        if still == 2:
            first = units_on(r.shot("paused", rows))
            break
        if time.monotonic() > deadline:
            r.shot("paused", rows)
            fail("units did not stand still after Pause (%s, then %s)" % (sorted(first), sorted(now)))
        first = now
    time.sleep(1.5)
    second = units_on(r.shot("still-paused"))
    if not same_places(first, second, PAUSED_POSE):
        fail("units walked on while the game was paused (%s, then %s)" % (sorted(first), sorted(second)))
    hands.key("Pause")
    # A loaded machine may take a while to show the first frames after the pause.
    deadline = time.monotonic() + 8.0
    while True:
        time.sleep(0.5)
        rows = r.display.grab(WIDTH, HEIGHT)
        if not same_places(first, units_on(rows)):
            r.shot("resumed", rows)
            break
        if time.monotonic() > deadline:
            r.shot("resumed", rows)
            fail("the walking unit did not go on after the second Pause")
    chat = (20, 300, 600, 470)
    before = count(r.display.grab(WIDTH, HEIGHT), chat, is_bright)
    # Slower (a hot key of a selected worker's card may take "="; "-" is the speed's alone).
    hands.key("minus")
    time.sleep(1.0)
    told = r.shot("speed-changed")
    if count(told, chat, is_bright) < before + 20:
        fail("no message told the new game speed")
    say(r, "Pause stops and lets go; the speed change is told")


def saving(r, hands, data):
    program = r.program
    saves = os.path.join(data, "saves")
    shutil.rmtree(saves, ignore_errors=True)
    # A folder nothing may write into; root writes into read-only folders, so it gets the process
    # folder of /proc, which takes no new files from anyone.
    if os.geteuid() == 0:
        os.symlink("/proc/self", saves)
    else:
        os.makedirs(saves)
        os.chmod(saves, 0o555)
    r.display.move(400, 300)
    hands.key("F10")
    time.sleep(1.0)
    r.shot("game-menu")
    r.display.click(*r.at(0.5, 0.233))
    time.sleep(1.0)
    for letter in "evening":
        hands.key(letter)
    hands.key("Return")
    if not program.saw("cannot be written", 10):
        fail("a save into a read-only folder did not say that it failed")
    time.sleep(1.0)
    r.shot("save-refused")
    if os.path.islink(saves):
        os.remove(saves)
    else:
        os.chmod(saves, 0o755)
        shutil.rmtree(saves)
    os.makedirs(saves)
    hands.key("Return")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not os.path.exists(os.path.join(saves, "evening.tsav")):
        time.sleep(0.2)
    if not os.path.exists(os.path.join(saves, "evening.tsav")):
        fail("the save into a writable folder wrote no file")
    time.sleep(1.0)
    r.shot("saved")
    say(r, "the failed save is told, the good one written")


def missing_files(r, errors_log):
    try:
        with open(errors_log, errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        fail("no errors.log at %s" % errors_log)
    with open(os.path.join(r.artefacts, "errors.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
    for name, what in (("nwlf.model", "model"), ("bark.kvg", "texture"), ("evening.tsav", "saved game")):
        named = [line for line in lines if name in line]
        if len(named) != 1:
            fail("errors.log names the missing %s %s %d times" % (what, name, len(named)))
    say(r, "errors.log names each missing file once")


def main():
    return road.run_check(__file__, inner, "the player's road ran through the real window", ROAD_SECONDS)


if __name__ == "__main__":
    sys.exit(main())
