#!/usr/bin/env python3
"""A map saved by the map editor and saved again unchanged, through the real program in a real
window under a virtual X display: the editor opens a copy of the demo map, Ctrl+S saves it and
Ctrl+Q ends the editor without a question; the demo map is one the editor saved, so the file it
writes is the bundled map byte for byte. A second run opens that saved map and does the same, and
the file it writes is the first save byte for byte. Screenshots stay in the artefact folder.
Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 420
SAVE_SECONDS = 60


def save_unchanged(r, map_file):
    """Ctrl+S, then Ctrl+Q; the bytes of the map file before and after the save."""
    program, display = r.program, r.display
    program.wait_for("editor: the main window is up", 120)
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    r.shot("01-map-open", r.settle())
    with open(map_file, "rb") as f:
        bundled = f.read()
    before = os.stat(map_file)
    display.move(400, 300)
    editor.chord(display, "Control_L", "s")
    # The save writes the map whole and renames it into place: a new file under the name.
    deadline = time.monotonic() + SAVE_SECONDS
    while time.monotonic() < deadline:
        now = os.stat(map_file)
        if (now.st_ino, now.st_mtime_ns) != (before.st_ino, before.st_mtime_ns):
            break
        time.sleep(0.5)
    else:
        r.shot("02-not-saved", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("Ctrl+S did not save the map")
    time.sleep(1.0)
    r.shot("02-saved", r.settle())
    editor.chord(display, "Control_L", "q")
    deadline = time.monotonic() + 60
    while program.proc.poll() is None and time.monotonic() < deadline:
        time.sleep(0.5)
    if program.proc.poll() is None:
        r.shot("03-still-running", display.grab(editor.WIDTH, editor.HEIGHT))
        editor.fail("the editor did not end after Ctrl+Q on a saved map")
    if program.proc.returncode != 0:
        editor.fail("the editor ended with status %d" % program.proc.returncode)
    with open(map_file, "rb") as f:
        return bundled, f.read()


def keep_if_changed(r, opened, saved, name):
    if saved != opened:
        with open(os.path.join(r.artefacts, name), "wb") as f:
            f.write(saved)
        editor.fail("the editor's map saved unchanged differs from the map it opened (kept as %s)" % name)


def inner(options):
    saves = []

    def first(r, map_file):
        bundled, saved = save_unchanged(r, map_file)
        saves.append(saved)
        keep_if_changed(r, bundled, saved, "saved-demo.tmap")

    editor.run_editor(options, "demo.tmap", first)

    def with_first_save(data):
        with open(os.path.join(data, "maps", "demo.tmap"), "wb") as f:
            f.write(saves[0])

    def second(r, map_file):
        opened, saved = save_unchanged(r, map_file)
        keep_if_changed(r, opened, saved, "saved-again.tmap")

    editor.run_editor(options, "demo.tmap", second, prepare=with_first_save)


def main():
    return road.run_check(__file__, inner, "the editor saved the unchanged demo map to the same bytes",
                          ROAD_SECONDS, "the editor's unchanged save")


if __name__ == "__main__":
    sys.exit(main())
