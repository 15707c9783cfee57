#!/usr/bin/env python3
"""The script check through the real editor under a virtual X display, with the helpers of
xvfb_editor_road_check.py: the demo map with two faults put into its script (an undeclared name and
a native called without its argument) opens, Ctrl+S saves it, and the save's check opens the script
error window with both errors and their lines. The saved map carries the map's triggers as the
editor read them. Its screenshot stays in the artefact folder. Exit status 77 (a skip) without
xvfb-run."""
import io
import os
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
FAULTY_MAP = "faulty.tmap"
# The map header before the packed parts.
MAP_HEADER_BYTES = 512
# The faults go at the start of the map's main routine.
FAULTS = "    do KillUnit(gg_unit_missing)\n    do KillUnit()\n"
# The script line of the first fault, once the map is made.
first_fault_line = 0
# The data folder of the run, once the map is made.
data_folder = None
# The editor's trigger parts, which its save writes again byte for byte.
TRIGGER_PARTS = ("map.triggers", "map.triggertexts")


def make_faulty_map(data):
    """Writes maps/faulty.tmap: the demo map with the faults in its script."""
    global first_fault_line, data_folder
    data_folder = data
    with open(os.path.join(data, "maps", "demo.tmap"), "rb") as f:
        demo = f.read()
    parts = zipfile.ZipFile(io.BytesIO(demo[MAP_HEADER_BYTES:]))
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_STORED) as out:
        for info in parts.infolist():
            body = parts.read(info.filename)
            if info.filename == "map.tsl":
                text = body.decode()
                at = text.index("routine MapMain()\n") + len("routine MapMain()\n")
                first_fault_line = text[:at].count("\n") + 1
                body = (text[:at] + FAULTS + text[at:]).encode()
            out.writestr(zipfile.ZipInfo(info.filename, date_time=(2000, 1, 1, 0, 0, 0)), body)
    with open(os.path.join(data, "maps", FAULTY_MAP), "wb") as f:
        f.write(demo[:MAP_HEADER_BYTES] + packed.getvalue())


def walk(r, _map_file):
    program, display = r.program, r.display
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    opened = r.shot("01-map-open", r.settle())
    editor.chord(display, "Control_L", "s")
    program.wait_for("does not compile: 2 errors", 60)
    time.sleep(1.5)
    shown = r.shot("02-script-errors", r.settle(8))
    # The window stands in the middle of the main window, over the empty view.
    if not editor.region_changed(opened, shown, 200, 200, 600, 400):
        editor.fail("no script error window came up after the save")
    # The log lists the errors the window shows: the undeclared name, then the argument count.
    for line, code in ((first_fault_line, 21), (first_fault_line + 1, 28)):
        program.wait_for("editor: script error: line %d, code %d" % (line, code), 10)
    # The save came before the check: the map file holds the triggers the editor opened.
    with open(os.path.join(data_folder, "maps", "demo.tmap"), "rb") as f:
        demo = zipfile.ZipFile(io.BytesIO(f.read()[MAP_HEADER_BYTES:]))
    with open(os.path.join(data_folder, "maps", FAULTY_MAP), "rb") as f:
        saved = zipfile.ZipFile(io.BytesIO(f.read()[MAP_HEADER_BYTES:]))
    for part in TRIGGER_PARTS:
        if part not in saved.namelist() or saved.read(part) != demo.read(part):
            editor.fail("the saved map does not carry the map's triggers (%s)" % part)


def inner(options):
    editor.run_editor(options, FAULTY_MAP, walk, make_faulty_map)


def main():
    return road.run_check(__file__, inner, "the script error window came up through the real window",
                          ROAD_SECONDS, "the editor's script check")


if __name__ == "__main__":
    sys.exit(main())
