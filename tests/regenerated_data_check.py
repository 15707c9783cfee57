#!/usr/bin/env python3
"""Runs every data tool of tools/ into a temporary folder and compares what it writes, byte for
byte, with the committed files under data/: nothing that a tool writes may be edited by hand.

A tool is run from the temporary folder (the tools write data/... relative to where they run),
with the arguments below where it needs some. Tools that write no data/ files are listed apart."""
import filecmp
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The folders whose maps make-demo-map writes from their descriptions (NAME.json gives NAME.tmap).
MAP_FOLDERS = ["maps", "campaign"]


def map_runs():
    runs = []
    for folder in MAP_FOLDERS:
        path = os.path.join(ROOT, "data", folder)
        for name in sorted(os.listdir(path)):
            if name.endswith(".json"):
                stem = name[:-len(".json")]
                runs.append([f"{{root}}/data/{folder}/{name}", f"{{out}}/data/{folder}/{stem}.tmap"])
    return runs


# The runs of the tools that need arguments, one argument list a run: {root} is the repository,
# {out} the temporary folder. Every other tool runs once without arguments.
RUNS = {
    "make-demo-map": map_runs(),
}
# Tools that write test fixtures from a description, not data/ (their own check covers them), and
# the map script writer, which prints a script that make-demo-map packs into its map.
NOT_DATA = {"make-map-parts", "make-map-script"}
# Compiled tools (a folder of sources) are built by CMake and checked by their own tests.


def run(tool, out):
    for folder in MAP_FOLDERS:
        os.makedirs(os.path.join(out, "data", folder), exist_ok=True)
    for arguments in RUNS.get(tool, [[]]):
        args = [a.format(root=ROOT, out=out) for a in arguments]
        done = subprocess.run([sys.executable, os.path.join(ROOT, "tools", tool)] + args, cwd=out,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            return [f"{tool} {' '.join(arguments)} failed ({done.returncode}):\n{done.stdout}"]
    faults = []
    written = 0
    for folder, _dirs, files in os.walk(os.path.join(out, "data")):
        for name in files:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, out)
            written += 1
            committed = os.path.join(ROOT, relative)
            if not os.path.exists(committed):
                faults.append(f"{tool} writes {relative}, which is not committed")
            elif not filecmp.cmp(path, committed, shallow=False):
                faults.append(f"{tool} writes {relative} otherwise than the committed file")
    if written == 0:
        faults.append(f"{tool} wrote nothing under data/ (give it its arguments above, or list it apart)")
    return faults


def main():
    tools = sorted(t for t in os.listdir(os.path.join(ROOT, "tools"))
                   if t.startswith("make-") and t not in NOT_DATA
                   and os.path.isfile(os.path.join(ROOT, "tools", t)))
    faults = []
    for tool in tools:
        with tempfile.TemporaryDirectory() as out:
            faults += run(tool, out)
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(tools)} data tools checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
