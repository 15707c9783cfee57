#!/usr/bin/env python3
"""The map editor's first start through the real program under a virtual X display, with the
helpers of xvfb_road_check.py and xvfb_editor_road_check.py.

In a home without settings the editor first shows its terms (01-terms.png), read from a file that
begins with a byte-order mark, which the document does not show (the editor says how many bytes it
shows: the file's less the mark's three), and goes on only once they are accepted (its Accept
button); then the first start's splash
(02-splash.png), whose OK is greyed until 12 seconds have passed (03-splash-ready.png); then the main window opens
the demo map. After Ctrl+Q the settings say that the first start is done, so the next start
shows neither the terms nor the long splash.

Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
WIDTH, HEIGHT = 800, 600
SPLASH_SECONDS = 12
# The terms file below the data folder, and the byte-order mark its copy is given.
TERMS_FILE = os.path.join("base", "docs", "editor_terms.txt")
BYTE_ORDER_MARK = b"\xef\xbb\xbf"


# The fill of a dialog's buttons as the toolkit draws them (the toolbar's are darker).
BUTTON_FILL = bytes((35, 69, 109))


def buttons(rows):
    """The centres of the dialog buttons in the picture, left to right."""
    points = [(x, y) for y in range(0, len(rows), 2) for x in range(0, WIDTH, 2)
              if rows[y][x * 3:x * 3 + 3] == BUTTON_FILL]
    # Connected pieces of the fill, on the sampled grid.
    left, groups = set(points), []
    while left:
        todo, group = [left.pop()], []
        while todo:
            x, y = todo.pop()
            group.append((x, y))
            for n in ((x + 2, y), (x - 2, y), (x, y + 2), (x, y - 2)):
                if n in left:
                    left.remove(n)
                    todo.append(n)
        groups.append(group)
    found = []
    for g in groups:
        xs, ys = [p[0] for p in g], [p[1] for p in g]
        # A button's shape: about 75 by 23 pixels, filled.
        if 40 <= max(xs) - min(xs) <= 110 and 12 <= max(ys) - min(ys) <= 34 and len(g) > 100:
            found.append((sum(xs) // len(g), sum(ys) // len(g)))
    return sorted(found)


def press_first_button(r, rows, what):
    found = buttons(rows)
    if not found:
        road.fail("no button of the %s is seen" % what)
    r.display.click(*found[0])


def mark_terms(data):
    """The terms file of the data copy begins with a byte-order mark; its length without it."""
    path = os.path.join(data, TERMS_FILE)
    with open(path, "rb") as f:
        text = f.read()
    if text.startswith(BYTE_ORDER_MARK):
        text = text[len(BYTE_ORDER_MARK):]
    with open(path, "wb") as f:
        f.write(BYTE_ORDER_MARK + text)
    return len(text)


def walk(r, settings, terms_bytes):
    program, display = r.program, r.display
    program.wait_for("editor: the first start's terms are shown", 120)
    shown_bytes = int(editor.next_match(program, r"the terms document shows (\d+) bytes").group(1))
    if shown_bytes != terms_bytes:
        road.fail("the terms show %d bytes of a text of %d behind its byte-order mark"
                  % (shown_bytes, terms_bytes))
    display.move(WIDTH // 2, HEIGHT // 2)
    terms = r.shot("01-terms", r.settle(3))
    if len(buttons(terms)) != 2:
        road.fail("the terms do not show their two buttons (Accept, Decline)")
    press_first_button(r, terms, "terms")
    program.wait_for("editor: the splash is shown for the first start", 30)
    shown = time.time()
    splash = r.shot("02-splash", r.settle(3))
    display.move(WIDTH // 2, HEIGHT - 10)
    # Its OK is greyed until the time is over: no button to press yet, and the splash stays.
    if buttons(splash):
        road.fail("the first start's splash offers its OK before its 12 seconds")
    time.sleep(1.0)
    if program.saw("editor: the main window is up", 0.5):
        fail_early = "the first start's splash closed before its 12 seconds"
        road.fail(fail_early)
    time.sleep(max(0.0, SPLASH_SECONDS + 1.5 - (time.time() - shown)))
    ready = r.shot("03-splash-ready", r.settle(2))
    press_first_button(r, ready, "splash once its time is over")
    program.wait_for("editor: the main window is up", 30)
    program.wait_for("editor: opened the map", 120)
    r.shot("04-main-window", r.settle(3))
    editor.chord(display, "Control_L", "q")
    deadline = time.time() + 30
    while program.proc.poll() is None and time.time() < deadline:
        time.sleep(0.2)
    if program.proc.poll() is None:
        road.fail("the editor did not end after Ctrl+Q")
    with open(settings) as f:
        if "FirstStartDone=1" not in f.read():
            road.fail("the settings do not say that the first start is done")


def inner(options):
    terms = {}

    def prepare(data):
        terms["bytes"] = mark_terms(data)

    editor.run_editor(options, "demo.tmap",
                      lambda r, map_file: walk(r, editor.settings_file(map_file), terms["bytes"]),
                      prepare=prepare, first_start=True)


def main():
    return road.run_check(__file__, inner, "the editor's first start ran through the real window", ROAD_SECONDS,
                          "the editor's first start road")


if __name__ == "__main__":
    sys.exit(main())
