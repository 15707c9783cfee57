#!/usr/bin/env python3
"""Runs tools/bench-summary on the result files under tests/fixtures/bench and checks the lines it
prints: each comparison once, with the median of its repetitions (the file's own median row when it
has one, never its mean), its run count, a failed comparison with its message, and after them the
benchmark programs that failed (an unreadable result file, a crash, a hang, an exit status)."""
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "bench")

# Files (and options) given to the tool, the exit status it must return, every line it must print
# after the heading, in order: (comparison, ours_per_peer, runs) or (comparison, "failed: message"),
# and the lines of its list of failed programs.
CASES = [
    # Plain runs: a single run as it is, repetitions by their median; a benchmark without a peer
    # is left out.
    (["plain.json"], 0, [("BM_Crc/4096", "0.310", "1"), ("BM_Lookups/manual_time", "0.950", "3")], []),
    # Aggregates only: the median row, not the mean; rows listing both runs and a median take the
    # median row, once; an error still gets its line and makes the status 1.
    (["aggregated.json"], 1, [("BM_Lookups/manual_time", "0.970", "5"), ("BM_Parse/64", "0.650", "3"),
                              ("BM_Mismatch", "failed: values differ from the peer's")], []),
    # Both kinds of file in one summary.
    (["plain.json", "aggregated.json"], 1,
     [("BM_Crc/4096", "0.310", "1"), ("BM_Lookups/manual_time", "0.970", "5"), ("BM_Parse/64", "0.650", "3"),
      ("BM_Mismatch", "failed: values differ from the peer's")], []),
    # Programs that failed: the others' comparisons still come first, then each failure, told by
    # what its status means; a result file cut short is one of them.
    (["--failed", "bench_frontend=139", "--failed", "bench_replay=124", "--failed", "bench_text=1", "plain.json",
      "truncated.json"], 1,
     [("BM_Crc/4096", "0.310", "1"), ("BM_Lookups/manual_time", "0.950", "3")],
     ["truncated.json: unreadable results", "bench_frontend: killed by SIGSEGV",
      "bench_replay: did not finish within its time limit", "bench_text: exit status 1"]),
]


def check(arguments, status, expected, expected_failures):
    paths = [os.path.join(FIXTURES, a) if a.endswith(".json") else a for a in arguments]
    done = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "bench-summary")] + paths,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    lines = done.stdout.splitlines()
    failures = []
    if "failed benchmark programs:" in lines:
        at = lines.index("failed benchmark programs:")
        # The reader's own message after a file's name differs between versions: only its start.
        failures = [line.strip().replace(FIXTURES + os.sep, "").split(" (")[0] for line in lines[at + 1:]]
        lines = lines[:at]
    got = []
    for line in lines[1:]:
        name, rest = line.split(None, 1)
        got.append((name, rest.strip()) if rest.startswith("failed:") else tuple(line.split()))
    faults = []
    if done.returncode != status:
        faults.append(f"status {done.returncode}, expected {status}")
    if not lines or lines[0].split() != ["comparison", "ours_per_peer", "runs"]:
        faults.append("no heading")
    if got != expected:
        faults.append(f"lines {got}, expected {expected}")
    if failures != expected_failures:
        faults.append(f"failures {failures}, expected {expected_failures}")
    return [f"{' '.join(arguments)}: {fault}\n{done.stdout}" for fault in faults]


def main():
    faults = [fault for case in CASES for fault in check(*case)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
