#!/usr/bin/env python3
"""The placed objects of a map edited through the world view of the real editor under a virtual X
display, as a map maker does it: on a copy of the demo map, in the unit mode, a band drawn with the
pointer over the view selects the units under it, Ctrl+C and Ctrl+V paste copies that follow the
pointer, a click puts them down; Ctrl+Z takes them away again and Ctrl+Y brings them back; Ctrl+S
saves and Ctrl+Q ends the editor without a question. The saved map holds more units than the demo
map; opened again and saved unchanged, it keeps them. Screenshots stay in the artefact folder.
Exit status 77 (a skip) without xvfb-run."""
import io
import os
import struct
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 420
SAVE_SECONDS = 60
# The band's corners: most of the world view below the menu and tool bars.
BAND_FROM = (230, 140)
BAND_TO = (760, 560)
# Where the copies are put down.
DROP_AT = (480, 330)
# The OK button of the save's notice, and how long the save waits before it looks for the notice.
NOTICE_OK = (351, 128)
NOTICE_SECONDS = 4
MAX_NOTICES = 4


def unit_count(map_bytes):
    """The number of records of the map file's unit part (magic, version, subversion, count)."""
    with zipfile.ZipFile(io.BytesIO(map_bytes)) as archive:
        part = archive.read("map.units")
    return struct.unpack_from("<I", part, 12)[0]


def drag(display, start, end, steps=12):
    display.move(*start)
    time.sleep(0.3)
    display.t.XTestFakeButtonEvent(display.dpy, 1, 1, 0)
    display.x.XFlush(display.dpy)
    time.sleep(0.2)
    for i in range(1, steps + 1):
        display.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.08)
    time.sleep(0.3)
    display.t.XTestFakeButtonEvent(display.dpy, 1, 0, 0)
    display.x.XFlush(display.dpy)
    time.sleep(0.5)


def copy_and_paste(display, drop_at):
    """Ctrl+C and Ctrl+V; the pasted copies follow the pointer to the point (not yet put down)."""
    editor.chord(display, "Control_L", "c")
    time.sleep(0.3)
    editor.chord(display, "Control_L", "v")
    time.sleep(0.5)
    display.move(drop_at[0] - 40, drop_at[1] - 30)
    time.sleep(0.5)
    display.move(*drop_at)
    time.sleep(1.0)


def wait_for_new_file(map_file, before, r, answer_notice):
    deadline = time.monotonic() + SAVE_SECONDS
    notices = 0
    next_look = time.monotonic() + NOTICE_SECONDS
    while time.monotonic() < deadline:
        now = os.stat(map_file)
        if (now.st_ino, now.st_mtime_ns) != (before.st_ino, before.st_mtime_ns):
            return
        if answer_notice and notices < MAX_NOTICES and time.monotonic() > next_look:
            # A save that tells something (without a script writer, that it leaves the demo map's
            # out-of-date script out) shows one message box at a time and goes on after each OK;
            # the editor's writer replaces that script without a word.
            notices += 1
            r.shot("save-notice-%d" % notices, r.display.grab(editor.WIDTH, editor.HEIGHT))
            r.display.click(*NOTICE_OK)
            next_look = time.monotonic() + NOTICE_SECONDS
        time.sleep(0.5)
    r.shot("not-saved", r.display.grab(editor.WIDTH, editor.HEIGHT))
    editor.fail("Ctrl+S did not save the map")


def save_and_quit(r, map_file, name, answer_notice=False):
    display = r.display
    before = os.stat(map_file)
    display.move(*DROP_AT)
    editor.chord(display, "Control_L", "s")
    wait_for_new_file(map_file, before, r, answer_notice)
    time.sleep(1.0)
    r.shot(name, r.settle())
    editor.chord(display, "Control_L", "q")
    deadline = time.monotonic() + 60
    while r.program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if r.program.proc.poll() is None:
        r.shot(name + "-still-running", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("the editor did not end after Ctrl+Q on a saved map")
    if r.program.proc.returncode != 0:
        editor.fail("the editor ended with status %d" % r.program.proc.returncode)


def opened(r):
    r.program.wait_for("editor: the main window is up", 120)
    r.program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)


def edit(r, map_file):
    display = r.display
    opened(r)
    r.shot("01-map-open", r.settle())
    display.move(*DROP_AT)
    display.key("u")
    time.sleep(0.5)
    drag(display, BAND_FROM, BAND_TO)
    r.shot("02-band-selected", r.settle(4))
    copy_and_paste(display, DROP_AT)
    r.shot("03-copies-follow-the-pointer", r.settle(4))
    display.click(*DROP_AT)
    time.sleep(1.0)
    r.shot("04-copies-put-down", r.settle(4))
    editor.chord(display, "Control_L", "z")
    time.sleep(1.0)
    r.shot("05-put-down-undone", r.settle(4))
    editor.chord(display, "Control_L", "y")
    time.sleep(1.0)
    r.shot("06-put-down-redone", r.settle(4))
    save_and_quit(r, map_file, "07-saved", answer_notice=True)
    with open(map_file, "rb") as f:
        return f.read()


def inner(options):
    saved = []

    def first(r, map_file):
        with open(map_file, "rb") as f:
            bundled = unit_count(f.read())
        saved.append(edit(r, map_file))
        count = unit_count(saved[0])
        if count <= bundled:
            editor.fail("the saved map holds %d units, the demo map %d: no copy was put down" % (count, bundled))
        print("the demo map's %d units became %d" % (bundled, count))

    editor.run_editor(options, "demo.tmap", first)

    def with_edited_map(data):
        with open(os.path.join(data, "maps", "demo.tmap"), "wb") as f:
            f.write(saved[0])

    def again(r, map_file):
        opened(r)
        r.shot("08-edited-map-open", r.settle())
        save_and_quit(r, map_file, "09-saved-again")
        with open(map_file, "rb") as f:
            again_bytes = f.read()
        if unit_count(again_bytes) != unit_count(saved[0]):
            editor.fail("the edited map opened and saved again lost units")

    editor.run_editor(options, "demo.tmap", again, prepare=with_edited_map)


def main():
    return road.run_check(__file__, inner, "the editor placed, undid and saved copies of units through its world view",
                          ROAD_SECONDS, "the editor's placed objects")


if __name__ == "__main__":
    sys.exit(main())
