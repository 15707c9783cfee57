#!/usr/bin/env python3
"""Runs tools/check-layers on small source trees: topic folders count as their module (an include
between two topics of one module is no violation, a topic of a lower module may be included), and
the check fails for a higher-layer include, an excluded module, a sub-folder that is neither a
module nor a topic (its sources would not build) and a folder of too many sources."""
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

LAYERS = """base 1 - editor_support
world 4 - terrain,placed
game 5 sim -
sim/units 5 net core,orders
net 5 - -
"""

# (files with their includes, expected violation lines as substrings; none means a clean run)
CASES = [
    ("topics of one module and of a lower module",
     {"sim/units/core/unit.cpp": ["sim/units/orders/order.h", "world/terrain/terrain.h", "base/editor_support/x.h"],
      "sim/units/orders/order.h": ["sim/units/core/unit.h"],
      "world/terrain/terrain.h": ["world/placed/placed.h", "base/byte.h"]}, []),
    ("a topic including a higher layer",
     {"world/terrain/terrain.cpp": ["sim/units/core/unit.h"], "sim/units/core/unit.h": []},
     ["terrain.cpp: includes sim/units/core/unit.h from a higher layer (sim/units)"]),
    ("a topic including an excluded module",
     {"sim/units/orders/order.cpp": ["net/session.h"], "net/session.h": []},
     ["order.cpp: sim/units must not include net"]),
    ("a sub-folder that is no topic and no module",
     {"world/lost/lost.cpp": [], "world/terrain/deep/deep.h": []},
     ["lost.cpp: folder is neither a module nor a topic of world",
      "deep.h: folder is neither a module nor a topic of world"]),
    ("a folder of 61 sources; tests do not count",
     {**{f"game/file_{i}.cpp": [] for i in range(61)}, "world/placed/a_test.cpp": []},
     ["game: 61 sources that are not tests, more than 60"]),
    ("60 sources and their tests are fine",
     {**{f"game/file_{i}.cpp": [] for i in range(60)}, **{f"game/file_{i}_test.cpp": [] for i in range(5)}}, []),
]


def run_case(files):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "layers.txt").write_text(LAYERS)
        for rel, includes in files.items():
            path = tmp / "src" / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{i}"\n' for i in includes))
        done = subprocess.run([sys.executable, str(ROOT / "tools" / "check-layers"), str(tmp / "layers.txt"),
                               str(tmp / "src")], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout.splitlines()[:-1]


def main():
    faults = []
    for name, files, expected in CASES:
        status, lines = run_case(files)
        if status != (1 if expected else 0):
            faults.append(f"{name}: status {status}")
        if len(lines) != len(expected) or not all(any(e in l for l in lines) for e in expected):
            faults.append(f"{name}: printed {lines}, expected {expected}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
