#!/usr/bin/env python3
"""The committed maps that the editor saved (their descriptions say "savedByEditor") are opened by
the editor's own save program (tools/editor-save-map) and saved unchanged: each saved file is the
committed one byte for byte. When one differs, the members that differ are named.

    editor_unchanged_resave_check.py --saver PROGRAM --data DATA_FOLDER MAP.tmap...
"""
import argparse
import io
import os
import subprocess
import sys
import tempfile
import zipfile

# The map header area before the archive of the parts.
HEADER_AREA = 512


def members(data):
    try:
        with zipfile.ZipFile(io.BytesIO(data[HEADER_AREA:])) as z:
            return {name: z.read(name) for name in z.namelist()}
    except zipfile.BadZipFile:
        return {}


def differences(committed, saved):
    if committed[:HEADER_AREA] != saved[:HEADER_AREA]:
        yield "the map header"
    before, after = members(committed), members(saved)
    for name in sorted(set(before) | set(after)):
        if name not in after:
            yield name + " (left out)"
        elif name not in before:
            yield name + " (added)"
        elif before[name] != after[name]:
            yield name
    if list(before) != list(after) and set(before) == set(after):
        yield "the order of the members"


def resave(saver, data_folder, map_file, work):
    """The bytes the editor's save writes for the map opened and saved unchanged."""
    # The save writes its parts beside the saved map, and the editor reads its settings: both stay here.
    saved = os.path.join(work, "saved", "map.tmap")
    os.makedirs(os.path.dirname(saved))
    env = dict(os.environ, XDG_CONFIG_HOME=work)
    done = subprocess.run([saver, data_folder, map_file, saved], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        return None, f"the editor's save failed ({done.returncode}):\n{done.stdout}"
    with open(saved, "rb") as f:
        return f.read(), None


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--saver", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("maps", nargs="+")
    args = parser.parse_args(argv)
    failed = 0
    for map_file in args.maps:
        with open(map_file, "rb") as f:
            committed = f.read()
        with tempfile.TemporaryDirectory() as work:
            saved, error = resave(args.saver, args.data, map_file, work)
        if error is not None:
            print(f"{map_file}: {error}", file=sys.stderr)
            failed += 1
            continue
        if saved != committed:
            print(f"{map_file}: saved unchanged by the editor, it differs in: "
                  + ", ".join(differences(committed, saved)), file=sys.stderr)
            failed += 1
            continue
        print(f"{map_file}: the editor's unchanged save gives the same {len(saved)} bytes")
    print(f"{len(args.maps) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
