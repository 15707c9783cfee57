#!/usr/bin/env python3
"""Runs tools/check-format in a small git repository: the lines a branch adds or edits are checked,
committed or not, while the other lines of an old badly formatted file are not, nor lines a commit of
.git-blame-ignore-revs only moved or rewrote, nor a file the branch left alone."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
GOOD = "int Add(int a, int b) {\n    return a + b;\n}\n"
BAD = "int  Add( int a,int b ){return a+b;}\n"
GOOD_LINES = "int Sub(int a, int b) {\n    return a - b;\n}\n"
BAD_LINE = "int  Sub( int a,int b ){return a-b;}\n"


def git(repo, *args):
    return subprocess.run(["git", "-c", "user.name=t", "-c", "user.email=t@t", *args], cwd=repo, check=True,
                          stdout=subprocess.PIPE, text=True).stdout.strip()


def commit(repo, files, message, moves=()):
    for old, new in moves:
        (repo / new).parent.mkdir(parents=True, exist_ok=True)
        git(repo, "mv", old, new)
    for rel, text in files.items():
        (repo / rel).parent.mkdir(parents=True, exist_ok=True)
        (repo / rel).write_text(text)
    git(repo, "add", "-A")
    git(repo, "commit", "-qm", message)
    return git(repo, "rev-parse", "HEAD")


def run(repo):
    return subprocess.run([str(repo / "tools" / "check-format")], cwd=repo, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)


def make_repo(tmp):
    repo = tmp / "repo"
    (repo / "tools").mkdir(parents=True)
    shutil.copy(ROOT / "tools" / "check-format", repo / "tools")
    shutil.copy(ROOT / ".clang-format", repo)
    git(repo, "init", "-q", "-b", "main")
    commit(repo, {"src/old.cpp": BAD, "src/kept.cpp": BAD}, "old files")
    git(repo, "checkout", "-qb", "work")
    # The move also rewrites a line of a file it does not move, as an include rewrite does.
    moved = commit(repo, {"src/kept.cpp": BAD + "// rewritten\n"}, "move",
                   moves=[("src/old.cpp", "src/topic/old.cpp")])
    commit(repo, {".git-blame-ignore-revs": moved + "\n"}, "ignore the move")
    return repo


def check(repo, name, passes, named, faults):
    done = run(repo)
    if (done.returncode == 0) != passes or (named and named not in done.stdout):
        faults.append(f"{name}: status {done.returncode}, output {done.stdout!r}")


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        repo = make_repo(pathlib.Path(tmp))
        # Commits in turn: (what the branch then does, whether the check must pass, a file it must name)
        steps = [
            ("nothing but the ignored move", {}, True, None),
            ("a new well formatted file", {"src/new.cpp": GOOD}, True, None),
            ("good lines added to an old badly formatted file", {"src/kept.cpp": BAD + GOOD_LINES}, True, None),
            ("a new badly formatted file", {"src/bad.cpp": BAD}, False, "src/bad.cpp"),
        ]
        for name, files, passes, named in steps:
            if files:
                commit(repo, files, name)
            check(repo, name, passes, named, faults)
        # Edits not committed yet, each from the last commit that passed.
        git(repo, "reset", "-q", "--hard", "HEAD~1")
        edits = [
            ("good lines in the moved file", BAD + GOOD_LINES, True),
            ("a bad line in the moved file", BAD + BAD_LINE, False),
            ("the moved file's old line edited badly", BAD.replace("a+b", "b+a"), False),
        ]
        for name, text, passes in edits:
            (repo / "src/topic/old.cpp").write_text(text)
            check(repo, name, passes, None if passes else "src/topic/old.cpp", faults)
            git(repo, "checkout", "-q", "--", "src/topic/old.cpp")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
