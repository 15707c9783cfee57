#!/usr/bin/env python3
"""The map editor's road through the real program in a real window under a virtual X display, with
the display, program and picture helpers of xvfb_road_check.py.

The editor starts on a copy of the demo data with the demo map named as the issue's users name it
(maps\\demo.tmap, below the data folder), in a private home. The check drives it as a person would
(pointer and keys through the X test extension) and reads what it shows and its standard error:

- the map opens (the editor says so, and the window's title names it);
- the File, Edit and Module menus open when their titles are clicked (the picture below the menu
  bar changes, and is kept);
- with the unit mode chosen, every unit selected and deleted, Ctrl+Q asks whether to save the map;
  No lets the editor end, and the map file on disk is as it was.

Screenshots of each step stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import hashlib
import os
import queue
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 300
WIDTH, HEIGHT = 800, 600
# The menu bar's row (below the window's title row) and the x of the titles File, Edit and Module.
MENU_ROW_Y = 28
MENU_TITLES = {"file": 25, "edit": 69, "module": 338}
# Where a menu opens: the rectangle below its title that changes when it does.
MENU_DROP = 120


def fail(message):
    road.fail(message)


def region_changed(before, after, x0, y0, x1, y1):
    for y in range(y0, y1, 2):
        if before[y][x0 * 3:x1 * 3] != after[y][x0 * 3:x1 * 3]:
            return True
    return False


def next_match(program, pattern, seconds=20):
    """The program's next standard-error line that matches the pattern, as a match."""
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            fail("the editor did not say '%s' within %d s" % (pattern, seconds))
        try:
            line = program.lines.get(timeout=left)
        except queue.Empty:
            continue
        if line is None:
            fail("the editor ended (status %s) before it said '%s'" % (program.proc.wait(), pattern))
        found = re.search(pattern, line)
        if found:
            return found


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def walk(r, map_file):
    program, display = r.program, r.display
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    opened = r.shot("01-map-open", r.settle())

    for n, (name, x) in enumerate(MENU_TITLES.items()):
        # A click on the title opens its menu (a click may land while the window takes the focus).
        for _ in range(3):
            display.click(x, MENU_ROW_Y)
            time.sleep(1.5)
            shown = display.grab(WIDTH, HEIGHT)
            if region_changed(opened, shown, max(0, x - 10), MENU_ROW_Y + 30, min(WIDTH, x + 180),
                              MENU_ROW_Y + MENU_DROP):
                break
        else:
            r.shot("%02d-menu-%s" % (n + 2, name), shown)
            fail("the %s menu did not open below its title" % name)
        r.shot("%02d-menu-%s" % (n + 2, name), shown)
        # A click on the empty ground below closes it again.
        display.click(400, 400)
        time.sleep(1.0)

    # A change: the unit mode, every unit, delete.
    display.move(400, 300)
    display.key("u")
    time.sleep(0.3)
    chord(display, "Control_L", "a")
    time.sleep(0.3)
    display.key("Delete")
    time.sleep(1.0)
    r.shot("05-units-deleted", r.settle(8))
    chord(display, "Control_L", "q")
    program.wait_for("editor: asks to save", 30)
    time.sleep(1.0)
    r.shot("06-asks-to-save", display.grab(WIDTH, HEIGHT))
    answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        fail("the editor did not end after No to the save question")
    if program.proc.returncode != 0:
        fail("the editor ended with status %d" % program.proc.returncode)
    return digest(map_file)


def chord(display, modifiers, key):
    """The key with the modifier (a key name) or modifiers (a tuple of them) held."""
    if isinstance(modifiers, str):
        modifiers = (modifiers,)
    codes = [display.x.XKeysymToKeycode(display.dpy, display.x.XStringToKeysym(m.encode())) for m in modifiers]
    for code in codes:
        display.t.XTestFakeKeyEvent(display.dpy, code, 1, 0)
        display.x.XFlush(display.dpy)
        time.sleep(0.1)
    display.key(key)
    time.sleep(0.1)
    for code in reversed(codes):
        display.t.XTestFakeKeyEvent(display.dpy, code, 0, 0)
        display.x.XFlush(display.dpy)


# The question's No button: the second of its three buttons, where the editor's message box layout
# (data/base/text/editor layouts) puts it on an 800 x 600 window.
NO_BUTTON = (263, 129)


def answer_no(r):
    r.display.click(*NO_BUTTON)
    time.sleep(1.0)


def quit_answering_no(r, map_file, before, first_shot):
    """Ctrl+Q on the changed map asks to save; No ends the editor with the map file as it was (its
    digest before). The screenshots are numbered from first_shot."""
    program, display = r.program, r.display
    chord(display, "Control_L", "q")
    time.sleep(2.0)
    r.shot("%02d-asks-to-save" % first_shot, display.grab(WIDTH, HEIGHT))
    answer_no(r)
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("%02d-still-running" % (first_shot + 1), display.grab(WIDTH, HEIGHT))
        fail("the editor did not end after Ctrl+Q and No")
    if digest(map_file) != before:
        fail("the map file changed although the save question was answered No")


def editor_env(work, first_start=False):
    """The program's private environment; unless first_start, its settings say that the editor's
    first start (its terms and the long splash) is done."""
    env = road.private_env(work)
    if not first_start:
        folder = os.path.join(env["HOME"], ".config", "tessera")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "settings.cfg"), "w") as f:
            f.write("# tessera settings 1\n[Tessera\\Editor\\Preferences]\nFirstStartDone=1\n")
    return env


def settings_file(map_file):
    """The settings file of the program that run_editor started on the map file."""
    work = os.path.dirname(os.path.dirname(os.path.dirname(map_file)))
    return os.path.join(work, "home", ".config", "tessera", "settings.cfg")


def run_editor(options, map_name, walk_map, prepare=None, first_start=False):
    """Starts the editor on a private copy of the demo data (prepare may change it first) with the
    map maps\\<map_name> and hands walk_map the road and the map file's path."""
    road.clear_artefacts(options.artefacts)
    work = tempfile.mkdtemp(prefix="tessera-xvfb-editor-")
    try:
        data = os.path.join(work, "data")
        road.copy_demo_data(options.source, data)
        if prepare is not None:
            prepare(data)
        map_file = os.path.join(data, "maps", map_name)
        env = editor_env(work, first_start)
        args = ["-datadir", data, "-opengl", "-loglevel", "debug", "maps\\" + map_name]
        display = road.Display()
        program = road.Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
        r = road.Road(display, program, options.artefacts, WIDTH, HEIGHT)
        try:
            walk_map(r, map_file)
        finally:
            program.stop()
            display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def inner(options):
    def walk_demo(r, map_file):
        before = digest(map_file)
        if walk(r, map_file) != before:
            fail("the map file changed although the save question was answered No")

    run_editor(options, "demo.tmap", walk_demo)


def main():
    return road.run_check(__file__, inner, "the editor's road ran through the real window", ROAD_SECONDS,
                          "the editor's road")


if __name__ == "__main__":
    sys.exit(main())
