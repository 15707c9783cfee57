#!/usr/bin/env python3
"""Runs a fuzz target's seeds through the replay program twice, all in one process and then each
in a process of its own, and checks that every seed has the same outcome both ways: what a target
keeps between inputs must not let one input change the result of the next.

    fuzz/check_seeds_alone.py REPLAY_PROGRAM TARGET SEED_FOLDER

The target writes an "outcome: ..." line on the error output for each input when
TESSERA_FUZZ_SHOW_OUTCOMES is set; the replay program names each seed before it runs it.
"""
import os
import subprocess
import sys
import tempfile

SEED_PREFIX = "fuzz replay: "
OUTCOME_PREFIX = "outcome: "


def outcomes(program, target, folder):
    """The outcome of each seed of the folder, by seed name, as one run of the program gives them."""
    env = dict(os.environ, TESSERA_FUZZ_SHOW_OUTCOMES="1")
    run = subprocess.run([program, target, folder], env=env, capture_output=True, text=True, errors="replace")
    if run.returncode != 0:
        sys.exit(f"check-seeds-alone: {target} failed over {folder} (status {run.returncode}):\n{run.stderr[-4000:]}")
    found = {}
    seed = None
    for line in run.stderr.splitlines():
        if line.startswith(SEED_PREFIX) and os.sep in line:
            seed = os.path.basename(line[len(SEED_PREFIX):].strip())
        elif line.startswith(OUTCOME_PREFIX) and seed is not None:
            found[seed] = line[len(OUTCOME_PREFIX):]
            seed = None
    return found


def main(args):
    if len(args) != 3:
        sys.exit(__doc__)
    program, target, folder = args
    together = outcomes(program, target, folder)
    seeds = sorted(name for name in os.listdir(folder) if os.path.isfile(os.path.join(folder, name)))
    if sorted(together) != seeds:
        sys.exit(f"check-seeds-alone: {target} showed outcomes for {sorted(together)}, not for every seed {seeds}")
    differ = []
    for name in seeds:
        with tempfile.TemporaryDirectory() as alone:
            os.symlink(os.path.abspath(os.path.join(folder, name)), os.path.join(alone, name))
            outcome = outcomes(program, target, alone).get(name)
        if outcome != together[name]:
            differ.append(f"  {name}: alone {outcome}\n  {' ' * len(name)}  after the others {together[name]}")
    if differ:
        sys.exit(f"check-seeds-alone: {target}'s seeds differ when run alone:\n" + "\n".join(differ))
    print(f"check-seeds-alone: {len(seeds)} seeds of {target} give the same outcome alone and after the others")


if __name__ == "__main__":
    main(sys.argv[1:])
