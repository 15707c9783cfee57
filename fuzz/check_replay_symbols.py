#!/usr/bin/env python3
"""Checks that no two fuzz targets define the same symbol of their own, now that one replay program
links them all: the linker refuses two strong definitions, but two inline ones (a helper class of
the same name in two targets, outside a namespace of their own) would be merged in silence and one
target would run the other's code.

    fuzz/check_replay_symbols.py OBJECT_LIST_FILE

The list names the replay program's object files, one a line; only the targets' own (fuzz_*) are
read. Symbols of the library, the standard library and the shared fuzz headers are the same
wherever they are defined, and are left out.
"""
import collections
import os
import subprocess
import sys

# Names that come from headers every target may include.
SHARED = ("std::", "__gnu_cxx::", "__cxxabiv1::", "tessera::", "replay_fuzz::", "script_fuzz::", "DW.ref.",
          "void std::", "bool std::")
# nm's kinds of a defined symbol that another object can see.
VISIBLE = set("TWVDBRuvi")


def own_name(name):
    for prefix in ("guard variable for ", "vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ",
                   "construction vtable for ", "non-virtual thunk to ", "virtual thunk to "):
        if name.startswith(prefix):
            name = name[len(prefix):]
    # A target's instances of library templates over its own types carry its names as arguments.
    return not name.startswith(SHARED) and not name.startswith(("_", ".")) and " std::" not in name


def main(args):
    if len(args) != 1:
        sys.exit(__doc__)
    with open(args[0]) as listing:
        objects = [line.strip() for line in listing if os.path.basename(line.strip()).startswith("fuzz_")]
    if not objects:
        sys.exit("check-replay-symbols: no target objects listed")
    defined = collections.defaultdict(set)
    for path in objects:
        out = subprocess.run(["nm", "-C", "--defined-only", path], capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1] in VISIBLE and own_name(parts[2]):
                defined[parts[2]].add(os.path.basename(path).split(".")[0])
    shared = {name: sorted(where) for name, where in defined.items() if len(where) > 1}
    if shared:
        lines = [f"  {name}: {', '.join(where)}" for name, where in sorted(shared.items())]
        sys.exit("check-replay-symbols: fuzz targets define the same symbols (put a target's helpers in an "
                 "anonymous namespace or one named after it):\n" + "\n".join(lines))
    print(f"check-replay-symbols: {len(objects)} targets define no symbol of their own twice")


if __name__ == "__main__":
    main(sys.argv[1:])
