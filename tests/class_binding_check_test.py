#!/usr/bin/env python3
"""Runs tools/check-class-bindings on small source trees: a bound class in no list, a listed class
that nothing binds and a class listed twice fail; classes bound through a coded list, and a test's
own bindings, do not."""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

LIST = ("#define TESSERA_DEMO_CLASSES(X) \\\n"
        "    X(AbilityAone)               \\\n"
        "    X(AbilityAtwo)\n")
CODED = ('#define TESSERA_FLAMES(X) \\\n    X(FlameXone, "Xone") \\\n    X(FlameXtwo, "Xtwo")\n')
BINDER = ("#define BIND_FLAME(Type, code) TESSERA_BIND_CLASS(Type, code)\n"
          "TESSERA_FLAMES(BIND_FLAME)\n")

# (files, expected problem lines as substrings; none means a clean run)
CASES = [
    ("every bound class listed once",
     {"a/one.cpp": 'TESSERA_BIND_CLASS(AbilityAone, "Aone")\n',
      "a/two.cpp": 'TESSERA_BIND_CLASS(AbilityAtwo, "Atwo")\n',
      "a/list.cpp": LIST,
      "a/one_test.cpp": 'TESSERA_BIND_CLASS(TestOnlyClass, "Tone")\n'}, []),
    ("a bound class in no list",
     {"a/one.cpp": 'TESSERA_BIND_CLASS(AbilityAone, "Aone")\nTESSERA_BIND_CLASS(AbilityAnew, "Anew")\n',
      "a/two.cpp": 'TESSERA_BIND_CLASS(AbilityAtwo, "Atwo")\n', "a/list.cpp": LIST},
     ["a/one.cpp: AbilityAnew is bound but in no class list"]),
    ("a listed class nothing binds, and one listed twice",
     {"a/one.cpp": 'TESSERA_BIND_CLASS(AbilityAone, "Aone")\n',
      "a/list.cpp": LIST + "TESSERA_LIST_CLASS_BINDING(AbilityAone)\n"},
     ["AbilityAtwo is listed but no TESSERA_BIND_CLASS defines it", "AbilityAone is listed twice"]),
    ("classes bound through a coded list",
     {"b/flames.h": CODED, "b/flames.cpp": BINDER,
      "b/list.cpp": "#define TESSERA_FLAME_CLASSES(X) \\\n    X(FlameXone) \\\n    X(FlameXtwo)\n"}, []),
]


def run_case(files):
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "src"
        for rel, text in files.items():
            (src / rel).parent.mkdir(parents=True, exist_ok=True)
            (src / rel).write_text(text)
        return subprocess.run([sys.executable, str(ROOT / "tools" / "check-class-bindings"), str(src)],
                              capture_output=True, text=True)


def main() -> int:
    failed = 0
    for name, files, expected in CASES:
        result = run_case(files)
        ok = (result.returncode == 0) if not expected else (
            result.returncode == 1 and all(e in result.stdout for e in expected))
        if not ok:
            failed += 1
            print(f"FAIL {name}: exit {result.returncode}\n{result.stdout}{result.stderr}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
