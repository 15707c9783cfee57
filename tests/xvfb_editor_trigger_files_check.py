#!/usr/bin/env python3
"""The demo map's triggers through the real editor under a virtual X display: the editor opens a
copy of the demo map, F4 shows its triggers in the trigger editor, Ctrl+S saves the map and Ctrl+Q
ends the editor. The saved map's trigger and custom-text parts hold the demo map's categories and
triggers as the demo map carries them, byte for byte; a second run opens that saved map, saves it
again, and its trigger parts are the first save's bytes. Screenshots stay in the artefact folder.
Exit status 77 (a skip) without xvfb-run."""
import io
import os
import struct
import sys
import time
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_placed_objects_check as placed  # noqa: E402
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 420
TRIGGER_PART = "map.triggers"
TEXT_PART = "map.triggertexts"
SIGNATURE = b"TTRG"


def parts(map_bytes):
    with zipfile.ZipFile(io.BytesIO(map_bytes)) as archive:
        names = archive.namelist()
        if TRIGGER_PART not in names or TEXT_PART not in names:
            editor.fail("the map has no trigger parts (it holds %s)" % ", ".join(names))
        return archive.read(TRIGGER_PART), archive.read(TEXT_PART)


def text_at(data, at):
    end = data.index(b"\0", at)
    return data[at:end].decode("utf-8", "replace"), end + 1


def counts(triggers):
    """The category names and the trigger count of a trigger part (the custom-text part repeats
    the count: it is checked against it)."""
    if triggers[:4] != SIGNATURE:
        editor.fail("the trigger part does not start with its signature")
    at = 8
    (categories,) = struct.unpack_from("<i", triggers, at)
    at += 4
    names = []
    for _ in range(categories):
        at += 4
        name, at = text_at(triggers, at)
        names.append(name)
    (block_version, variables) = struct.unpack_from("<Ii", triggers, at)
    at += 8
    for _ in range(variables):
        _, at = text_at(triggers, at)
        _, at = text_at(triggers, at)
        at += 12 if block_version >= 1 else 8
        _, at = text_at(triggers, at)
    (count,) = struct.unpack_from("<i", triggers, at)
    return names, count


def check_parts(map_bytes, expected, what):
    triggers, texts = parts(map_bytes)
    names, count = counts(triggers)
    (text_count,) = struct.unpack_from("<i", texts, 4)
    if count == 0 or not names:
        editor.fail("%s holds no triggers" % what)
    if text_count != count:
        editor.fail("%s: the custom-text part counts %d triggers, the trigger part %d" % (what, text_count, count))
    if expected is not None and (triggers, texts) != expected:
        editor.fail("%s: the trigger parts differ from the map it opened" % what)
    print("%s: %d triggers in the categories %s" % (what, count, ", ".join(names)))
    return triggers, texts


def inner(options):
    saved = []

    def first(r, map_file):
        with open(map_file, "rb") as f:
            bundled = check_parts(f.read(), None, "the demo map")
        r.program.wait_for("editor: the main window is up", 120)
        r.program.wait_for("editor: opened the map", 120)
        time.sleep(1.0)
        r.shot("01-map-open", r.settle())
        r.display.key("F4")
        r.program.wait_for("editor: the trigger editor shows", 60)
        time.sleep(1.5)
        r.shot("02-trigger-editor", r.settle(8))
        placed.save_and_quit(r, map_file, "03-saved")
        with open(map_file, "rb") as f:
            data = f.read()
        check_parts(data, bundled, "the saved map")
        saved.append(data)

    editor.run_editor(options, "demo.tmap", first)

    def with_saved_map(data):
        with open(os.path.join(data, "maps", "demo.tmap"), "wb") as f:
            f.write(saved[0])

    def again(r, map_file):
        placed.opened(r)
        r.shot("04-saved-map-open", r.settle())
        placed.save_and_quit(r, map_file, "05-saved-again")
        with open(map_file, "rb") as f:
            check_parts(f.read(), parts(saved[0]), "the map saved again")

    editor.run_editor(options, "demo.tmap", again, prepare=with_saved_map)


def main():
    return road.run_check(__file__, inner, "the editor kept the demo map's triggers through two saves",
                          ROAD_SECONDS, "the editor's trigger files")


if __name__ == "__main__":
    sys.exit(main())
