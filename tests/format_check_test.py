#!/usr/bin/env python3
"""Runs tools/check-format in a small git repository: a branch's new or edited C++ file is checked,
a file the branch only moved or rewrote in a commit of .git-blame-ignore-revs is not, nor a file
the branch left alone, and a badly formatted changed file fails the check."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
GOOD = "int Add(int a, int b) {\n    return a + b;\n}\n"
BAD = "int  Add( int a,int b ){return a+b;}\n"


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


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        repo = make_repo(pathlib.Path(tmp))
        # (what the branch then does, whether the check must pass, a file it must name)
        steps = [
            ("nothing but the ignored move", {}, True, None),
            ("a new well formatted file", {"src/new.cpp": GOOD}, True, None),
            ("a new badly formatted file", {"src/bad.cpp": BAD}, False, "src/bad.cpp"),
        ]
        for name, files, passes, named in steps:
            if files:
                commit(repo, files, name)
            done = run(repo)
            if (done.returncode == 0) != passes or (named and named not in done.stdout):
                faults.append(f"{name}: status {done.returncode}, output {done.stdout!r}")
        # An uncommitted edit of the moved file is checked too.
        git(repo, "reset", "-q", "--hard", "HEAD~1")
        (repo / "src/topic/old.cpp").write_text(BAD + "// edited\n")
        done = run(repo)
        if done.returncode == 0 or "src/topic/old.cpp" not in done.stdout:
            faults.append(f"edited moved file: status {done.returncode}, output {done.stdout!r}")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
