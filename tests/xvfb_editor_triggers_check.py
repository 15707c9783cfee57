#!/usr/bin/env python3
"""The trigger editor through the real editor under a virtual X display, with the helpers of
xvfb_editor_road_check.py: the demo map opens, F4 brings up the trigger editor, which shows the
first trigger of the first category with its items; Trigger > New action brings up the function
dialog, whose sentence's value link opens the value's dialog; Trigger > Variables brings up the
variables window, whose Delete key asks before a used variable goes; F5 then brings up the sound editor with the
standard sounds; F6 brings up the object editor with the standard unit and item types in its tree
and the fields of the first unit. Their screenshots (02-trigger-editor.png, 03-sound-editor.png,
04-object-editor.png) stay in the artefact folder. Exit status 77 (a skip) without xvfb-run."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xvfb_editor_road_check as editor  # noqa: E402
import xvfb_road_check as road  # noqa: E402

ROAD_SECONDS = 240
# Trigger > Variables stands two rows and a separator below New action.
VARIABLES_BELOW_NEW_ACTION = 38
# The second row of the variables list (the demo's ReinforcementTimer), in the centred window.
TIMER_ROW = (190, 173)


def walk(r, _map_file):
    program, display = r.program, r.display
    program.wait_for("editor: opened the map", 120)
    time.sleep(1.0)
    opened = r.shot("01-map-open", r.settle())
    display.key("F4")
    program.wait_for("editor: the trigger editor shows", 60)
    time.sleep(1.5)
    shown = r.shot("02-trigger-editor", r.settle(8))
    # The trigger editor stands over the main window: its trees and the trigger's fields.
    if not editor.region_changed(opened, shown, 40, 80, 760, 560):
        editor.fail("no trigger editor came up after F4")
    # Trigger > New action: the function dialog with its sentence of value links.
    display.click(193, 99)
    time.sleep(1.0)
    menu = r.shot("02a-trigger-menu", r.settle(8))
    display.click(205, 190)
    time.sleep(1.5)
    action = r.shot("02b-new-action", r.settle(8))
    if not editor.region_changed(menu, action, 100, 100, 700, 500):
        editor.fail("no function dialog came up from Trigger > New action")
    # Its sentence's value link opens the value's own dialog.
    display.click(65, 111)
    time.sleep(1.5)
    value = r.shot("02c-value-dialog", r.settle(8))
    if not editor.region_changed(action, value, 0, 0, 500, 300):
        editor.fail("no value dialog came up from the sentence's link")
    display.key("Escape")
    time.sleep(1.0)
    display.key("Escape")
    time.sleep(1.0)
    # Trigger > Variables: the variables window lists the map's variables.
    closed = r.shot("02d-dialogs-closed", r.settle(8))
    display.click(193, 99)
    time.sleep(1.0)
    display.click(205, 190 + VARIABLES_BELOW_NEW_ACTION)
    time.sleep(1.5)
    variables = r.shot("02e-variables", r.settle(8))
    if not editor.region_changed(closed, variables, 100, 100, 700, 500):
        editor.fail("no variables window came up from Trigger > Variables")
    # The Delete key on the timer's row asks first, since the triggers use it; No keeps it.
    display.click(*TIMER_ROW)
    time.sleep(0.5)
    display.key("Delete")
    time.sleep(1.5)
    asked = r.shot("02f-variable-delete-asks", r.settle(8))
    if not editor.region_changed(variables, asked, 100, 100, 700, 500):
        editor.fail("the Delete key in the variables list asked nothing")
    display.key("Escape")
    time.sleep(1.0)
    display.key("Escape")
    time.sleep(1.0)
    # F5: the sound editor, its standard sounds in their folders.
    display.key("F5")
    program.wait_for("editor: the sound editor lists", 60)
    time.sleep(1.5)
    sounds = r.shot("03-sound-editor", r.settle(8))
    if not editor.region_changed(shown, sounds, 40, 80, 760, 560):
        editor.fail("no sound editor came up after F5")
    # F6: the object editor, its tree of types beside the fields of the marked one.
    display.key("F6")
    program.wait_for("editor: the object editor lists", 60)
    time.sleep(1.5)
    objects = r.shot("04-object-editor", r.settle(8))
    if not editor.region_changed(sounds, objects, 40, 80, 760, 560):
        editor.fail("no object editor came up after F6")


def inner(options):
    editor.run_editor(options, "demo.tmap", walk)


def main():
    return road.run_check(__file__, inner, "the trigger editor came up through the real window",
                          ROAD_SECONDS, "the editor's trigger editor")


if __name__ == "__main__":
    sys.exit(main())
