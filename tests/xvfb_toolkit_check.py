#!/usr/bin/env python3
"""The editor's toolkit in a real window under a virtual X display.

The showcase host opens the engine's OpenGL device in an 800 x 600 window and runs, modally, a
dialog that holds every control kind of the toolkit (and the editor's value field and picture
list), drawn by Dear ImGui over the device's frame. Once the host says the dialog has settled, the
check keeps a picture of the screen as toolkit-dialog.png in the artefact folder (it must show more
than a black frame), then clicks the dialog's OK button through the X test extension, as a person
would: the host must end with status 0, having drawn every kind and answered 1 from the modal run.
Exit status 77 (a skip) when no xvfb-run exists."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_road_check import Display, Program, fail, lit_share, run_check, write_png  # noqa: E402

# Generous for a sanitizer build on a shared machine.
CHECK_SECONDS = 120


def inner(options):
    os.makedirs(options.artefacts, exist_ok=True)
    for old in os.listdir(options.artefacts):
        if old.endswith(".png") or old.endswith(".txt"):
            os.remove(os.path.join(options.artefacts, old))
    work = tempfile.mkdtemp(prefix="tessera-xvfb-toolkit-")
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=work, XDG_RUNTIME_DIR=work, TMPDIR=work)
        args = []
        for name in ("editor.txt", "editor_dialogs.txt"):
            args += ["--strings", os.path.join(options.source, "data", "base", "text", name)]
        display = Display()
        program = Program(options.host, args, env, os.path.join(options.artefacts, "stderr.txt"))
        try:
            ready = None
            deadline = time.monotonic() + 60
            while ready is None:
                if time.monotonic() > deadline:
                    fail("the host did not say it was ready within 60 s")
                line = program.lines.get(timeout=max(0.1, deadline - time.monotonic()))
                if line is None:
                    fail("the host ended (status %s) before it was ready" % program.proc.wait())
                if line.startswith("ready ok "):
                    ready = [int(v) for v in line.split()[2:4]]
            time.sleep(0.5)
            rows = display.grab(800, 600)
            write_png(os.path.join(options.artefacts, "toolkit-dialog.png"), rows)
            if lit_share(rows) < 0.05:
                fail("the screen is black")
            display.click(ready[0], ready[1])
            program.wait_for("modal result 1", 30)
            status = program.proc.wait(timeout=30)
            if status != 0:
                fail("the host ended with status %d (see stderr.txt)" % status)
        finally:
            program.stop()
            display.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    return run_check(__file__, inner, "the toolkit's dialog was drawn and closed with OK in a real window",
                     CHECK_SECONDS, "the check")


if __name__ == "__main__":
    sys.exit(main())
