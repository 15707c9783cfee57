#!/usr/bin/env python3
"""Keeps the simulation's event records in one small header per group, so that a new record
rebuilds its group's raisers and the queue's drains, not every file that includes the game.

  src/game/simulation_events_<group>.h   the records of one group (raisers include these)
  src/game/simulation_events_raise.h     AppendGameEvent, the raise interface
  src/game/simulation_events_raise.cpp   AppendGameEvent for every record of the list
  src/game/simulation_events.h           the list (the variant) and the queue: the queue, its
                                         drains and their tests include it

What it does, each time it runs (from the repository's root; a second run changes nothing):
  1. Every record still defined in simulation_events.h (the old single header, or a record a
     merged branch added to it) moves to its group's header, replacing an older copy there.
     A record the table below does not name goes to a group by its name and is reported.
  2. The list keeps the order it had: the names of every variant list in simulation_events.h,
     in order of appearance (both sides of an unresolved merge conflict count), then records
     found only in the group headers. The scenario runner's record names follow the list.
  3. Every source file includes the group headers of the records it names, the raise header
     when it raises, and the whole list only when it reads the variant or the queue.

After a merge that conflicts in simulation_events.h, the conflict can be left as it stands:
the script reads both sides and writes the file anew.
"""

import re
import subprocess
import sys
from pathlib import Path

GAME = Path("src/game")
ASSEMBLED = GAME / "simulation_events.h"
RAISE_HEADER = GAME / "simulation_events_raise.h"
RAISE_SOURCE = GAME / "simulation_events_raise.cpp"
RUNNER = Path("tests/scenario/scenario_runner.cpp")
ROOTS = ["src", "tests", "fuzz", "bench", "tools"]

# The groups, in the order the list includes them: the header's name, what its records are
# about, the records. The records of a group keep the order they have in the header.
GROUPS = [
    ("unit_display", "What of a unit the view shows: its model, shadow, decals and fades.", [
        "UnitDisplayChanged", "UnitShadowShown", "UnitSecondDecalShown", "UnitPlayerMaskChanged",
    ]),
    ("presence", "Units and destructables that enter or leave play, or that the interface lets go.", [
        "UnitForgotten", "UnitMade", "DestructableLeftPlay", "DestructableMade", "UnitLeftPlay",
        "UnitReturnedToPlay", "HeroDisplayRefreshDue", "InterfaceRefreshDue",
    ]),
    ("sounds", "Sounds the simulation's events make.", [
        "ImpactSoundDue", "DestructableDeathSoundDue", "UnitSoundsReleased", "ItemSoundDue",
        "MineSoundDue",
    ]),
    ("texts", "Floating texts and effects over the world.", [
        "BountyShown", "MissTextShown", "CriticalHitTextShown", "ManaBurnTextShown", "ResourceTextDue",
    ]),
    ("messages", "Messages, pings and alerts for a player.", [
        "HeroRevivalShown", "ConstructionNoticeDue", "MineGoldMessageDue", "PlacementRefusedDue",
        "UnitAttackedAlertDue", "JobMessageDue",
    ]),
    ("script", "What a map script shows and plays.", [
        "ScriptTextShown", "ScriptSoundDue", "CameraPanDue",
    ]),
    ("panels", "What the units code tells the in-game interface's panels, selection and command card.", [
        "UnitInterfaceRefreshDue", "SelectionRefreshDue", "FirstSelectedPanelRefreshDue",
        "OutOfPlayViewerSelected", "CommandButtonDefined", "CommandTooltipDefined",
        "CommandHotkeyDefined", "WidgetHoverChanged",
    ]),
    ("missiles", "Missiles in flight and the markers of orders.", []),
]
GROUP_NAMES = [name for name, _, _ in GROUPS]
GROUP_OF = {record: name for name, _, records in GROUPS for record in records}

# A record the table does not name: the first group whose words its name holds.
GUESSES = [
    ("sounds", ("Sound",)),
    ("texts", ("Text", "Bounty")),
    ("messages", ("Message", "Alert", "Notice", "Ping", "Warning")),
    ("script", ("Script", "Camera")),
    ("missiles", ("Missile", "Rally", "Flight", "Route")),
    ("unit_display", ("Display", "Shadow", "Decal", "Fade", "Model", "Tint")),
    ("presence", ("Made", "LeftPlay", "Forgotten", "Removed")),
]


def group_header(group):
    return GAME / f"simulation_events_{group}.h"


def include_line(path):
    return f'#include "{Path(path).relative_to("src")}"'


def guess_group(record):
    for group, words in GUESSES:
        if any(word in record for word in words):
            return group
    return "panels"


# --- reading records ---

MARKER = re.compile(r"^(<<<<<<<|=======|>>>>>>>|\|\|\|\|\|\|\|)( .*)?$")


class Chunk:
    """One record's declarations: the comments, enums and constants before its struct, and the
    struct. `joined` says whether it follows the record before it with no blank line."""

    def __init__(self, record, text, joined):
        self.record = record
        self.text = text
        self.joined = joined

    def names(self):
        found = {self.record}
        found.update(re.findall(r"^enum class (\w+)", self.text, re.M))
        found.update(re.findall(r"^inline constexpr [\w:]+ (\w+)", self.text, re.M))
        return found


def parse_chunks(lines):
    """The records' chunks among the lines; what is not about a record (includes, the namespace,
    the variant list, the queue class) is dropped."""
    chunks, pending, i = [], [], 0
    while i < len(lines):
        line = lines[i]
        if re.match(r"^(#|namespace |\}  // namespace|using |class )", line):
            # Not a record's: skip the whole declaration.
            if line.startswith("class ") and not line.endswith(";"):
                while not lines[i].startswith("};"):
                    i += 1
            elif line.startswith("using "):
                while not lines[i].rstrip().endswith(";"):
                    i += 1
            pending = []
            i += 1
            continue
        match = re.match(r"^struct (\w+) \{", line)
        if match is None:
            pending.append(line)
            i += 1
            continue
        body = [line]
        while not body[-1].startswith("};") and not re.search(r"\{.*\};$", body[0]):
            i += 1
            body.append(lines[i])
        joined = bool(chunks) and (not pending or pending[0].strip() != "")
        while pending and pending[0].strip() == "":
            pending.pop(0)
        chunks.append(Chunk(match.group(1), "\n".join(pending + body), joined))
        pending = []
        i += 1
    return chunks, "\n".join(pending).strip()


def strip_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def variant_lists(text):
    lists = []
    for match in re.finditer(r"std::variant<(.*?)>;", strip_comments(text), re.S):
        lists.append([name.strip() for name in match.group(1).split(",") if name.strip()])
    return lists


def queue_class(text):
    found = re.findall(r"^class SimulationEventQueue \{\n.*?^\};\n", text, re.S | re.M)
    if not found:
        sys.exit("simulation_events.h holds no SimulationEventQueue class")
    return found[-1]


# --- writing ---

def write_if_changed(path, text):
    path = Path(path)
    if path.exists() and path.read_text() == text:
        return False
    path.write_text(text)
    return True


def system_includes(text):
    wanted = []
    if re.search(r"std::u?int\d+_t", text):
        wanted.append("#include <cstdint>")
    if "std::string" in text:
        wanted.append("#include <string>")
    project = []
    for word, header in [("Real", "base/real.h"), ("TypeCode", "base/type_code.h"),
                         ("Vector3", "base/vector3.h"), ("ObjectHandle", "object/object_handle.h")]:
        if re.search(rf"\b{word}\b", strip_comments(text)):
            project.append(f'#include "{header}"')
    blocks = [block for block in ("\n".join(wanted), "\n".join(project)) if block]
    return "\n\n".join(blocks)


def write_group(group, about, chunks):
    body = ""
    for index, chunk in enumerate(chunks):
        if index > 0:
            body += "\n" if chunk.joined else "\n\n"
        body += chunk.text
    includes = system_includes(body)
    text = ("#pragma once\n"
            f"// {about}\n"
            "// Records of the simulation's event queue (the list is game/simulation_events.h); a raiser\n"
            "// includes this header and game/simulation_events_raise.h.\n"
            + (f"\n{includes}\n" if includes else "")
            + "\nnamespace tessera {\n\n"
            + (body + "\n\n" if body else "")
            + "}  // namespace tessera\n")
    return write_if_changed(group_header(group), text)


def variant_text(order):
    head = "    std::variant<"
    lines, line = [], head
    for index, name in enumerate(order):
        piece = name + ("," if index + 1 < len(order) else ">;")
        if line != head and len(line) + 1 + len(piece) > 110:
            lines.append(line)
            line = " " * len(head) + piece
        else:
            line += ("" if line == head else " ") + piece
    lines.append(line)
    return "\n".join(lines)


ASSEMBLED_HEAD = """#pragma once
// The simulation's one-way notices to the view side: typed records appended while a step runs
// and drained after it by the view side (the model, the sound manager and the in-game interface
// show and play them). Nothing the simulation computes reads them, so every machine, a replay
// and a headless run step alike whether or not anyone drains them; they are neither saved nor
// hashed. Each game holds its own queue (Game::Events).
//
// The records are declared by group (game/simulation_events_<group>.h); a raiser includes its
// record's group and game/simulation_events_raise.h, so only the queue, its drains and their
// tests include this list. A new record goes at the end of the list (the scenario runner names
// records by their place in it); tools/refactor/split_simulation_events.py keeps the groups, the
// list, the raise function and the runner's names in step.
"""


def write_assembled(order, queue):
    includes = "\n".join(include_line(group_header(group)) for group in sorted(GROUP_NAMES)
                          if group_header(group).exists())
    text = (ASSEMBLED_HEAD
            + "\n#include <cstddef>\n#include <variant>\n#include <vector>\n\n"
            + includes + "\n\nnamespace tessera {\n\n"
            + "using SimulationEvent =\n" + variant_text(order) + "\n\n"
            + queue + "\n}  // namespace tessera\n")
    return write_if_changed(ASSEMBLED, text)


RAISE_HEADER_TEXT = """#pragma once
// How the simulation tells the view side what happened: the record goes onto the running game's
// event queue after those raised before it (nothing happens without a game). A raiser includes
// this header and its record's group header (game/simulation_events_<group>.h), not the whole
// list.

namespace tessera {

// Defined for every record of the list and for the list's variant itself
// (game/simulation_events_raise.cpp).
template <typename Record>
void AppendGameEvent(const Record& record);

}  // namespace tessera
"""


def write_raise_source(order):
    lines = "\n".join(f"template void AppendGameEvent(const {name}&);" for name in order)
    text = ("#include \"game/simulation_events_raise.h\"\n\n"
            "#include <variant>\n\n"
            "#include \"game/game.h\"\n"
            "#include \"game/simulation_events.h\"\n\n"
            "namespace tessera {\n\n"
            "template <typename Record>\n"
            "void AppendGameEvent(const Record& record) {\n"
            "    if (Game* const game = GetGame()) game->Events().Append(record);\n"
            "}\n\n"
            "// One for each record of the list: a record added to it without one is refused here.\n"
            f"static_assert(std::variant_size_v<SimulationEvent> == {len(order)});\n"
            "template void AppendGameEvent(const SimulationEvent&);\n"
            + lines + "\n\n}  // namespace tessera\n")
    return write_if_changed(RAISE_SOURCE, text)


def write_runner_names(order):
    if not RUNNER.exists():
        return False
    text = RUNNER.read_text()
    pattern = re.compile(r"(static constexpr const char\* kNames\[\] = \{\n)(.*?)(\n    \};)", re.S)
    if not pattern.search(text):
        print(f"{RUNNER}: no kNames list; the record names are not written", file=sys.stderr)
        return False
    names = "\n".join(f'        "{name}",' for name in order)
    return write_if_changed(RUNNER, pattern.sub(lambda m: m.group(1) + names + m.group(3), text, count=1))


# --- includes across the tree ---

def tracked_sources():
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", *ROOTS],
                            check=True, capture_output=True, text=True).stdout.split()
    return [Path(p) for p in listed if p.endswith((".h", ".cpp")) and Path(p).exists()]


INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)


def resolve(including, name):
    for candidate in (Path("src") / name, Path(name), Path("tests") / name, including.parent / name):
        if candidate.is_file():
            return candidate
    return None


def scan_text(text):
    text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
    return strip_comments(text)


class Tree:
    def __init__(self, names_of_group):
        self.names_of_group = names_of_group
        self.texts = {}
        self.memo = {}

    def text(self, path):
        if path not in self.texts:
            self.texts[path] = path.read_text()
        return self.texts[path]

    def set_text(self, path, text):
        self.texts[path] = text
        self.memo.clear()

    def provided(self, path, seen=None):
        # The generated headers this file brings in, directly or through project headers.
        if path in self.memo:
            return self.memo[path]
        seen = seen or set()
        if path in seen:
            return set()
        seen.add(path)
        found = set()
        for name in INCLUDE.findall(self.text(path)):
            target = resolve(path, name)
            if target is None:
                continue
            found.add(target)
            found |= self.provided(target, seen)
        self.memo[path] = found
        return found


def needs_of(path, text, names_of_group):
    scanned = scan_text(text)
    words = set(re.findall(r"\b\w+\b", scanned))
    needed = set()
    for group, names in names_of_group.items():
        if group_header(group) != path and words & names:
            needed.add(group_header(group))
    forward_queue = re.search(r"^\s*class SimulationEventQueue;", scanned, re.M)
    if "SimulationEvent" in words or ("SimulationEventQueue" in words and not forward_queue) or \
            re.search(r"\bEvents\(\)\s*\.\s*(Append|AddDrain|RemoveDrain|DrainAll|Size)\b", scanned):
        needed.add(ASSEMBLED)
    if "AppendGameEvent" in words:
        needed.add(RAISE_HEADER)
    return needed


def insert_include(text, line):
    lines = text.split("\n")
    quoted = [i for i, l in enumerate(lines) if INCLUDE.match(l)]
    if not quoted:
        system = [i for i, l in enumerate(lines) if l.startswith("#include <")]
        if system:
            lines[system[-1] + 1:system[-1] + 1] = ["", line]
        else:
            # No include yet: the first one goes after the file's opening comment.
            first = next(i for i, l in enumerate(lines) if l.startswith(("namespace", "class", "struct")))
            lines[first:first] = [line, ""]
        return "\n".join(lines)
    # The last block of quoted includes, kept in order.
    end = quoted[-1]
    start = end
    while start - 1 >= 0 and INCLUDE.match(lines[start - 1]):
        start -= 1
    position = end + 1
    for i in range(start, end + 1):
        if lines[i] > line:
            position = i
            break
    lines.insert(position, line)
    return "\n".join(lines)


def fix_includes(names_of_group):
    generated = {ASSEMBLED, RAISE_SOURCE, RAISE_HEADER} | {group_header(g) for g in GROUP_NAMES}
    files = [p for p in tracked_sources() if p not in generated]
    # Headers first, so that a source sees what its headers now bring.
    files.sort(key=lambda p: (p.suffix != ".h", str(p)))
    tree = Tree(names_of_group)
    changed = set()
    for _ in range(6):
        moved = False
        for path in files:
            text = tree.text(path)
            needed = needs_of(path, text, names_of_group)
            new = text
            whole = include_line(ASSEMBLED)
            if ASSEMBLED not in needed and re.search(rf"^{re.escape(whole)}$", new, re.M):
                # An include block of that line alone goes with its blank line.
                new = re.sub(rf"\n\n{re.escape(whole)}\n\n", "\n\n", new)
                new = re.sub(rf"^{re.escape(whole)}\n", "", new, flags=re.M)
                tree.set_text(path, new)
            missing = sorted(needed - tree.provided(path) - {path})
            for header in missing:
                new = insert_include(new, include_line(header))
            if new != text:
                tree.set_text(path, new)
                changed.add(path)
                moved = True
        if not moved:
            break
    for path in changed:
        write_if_changed(path, tree.text(path))
    return changed


# --- the run ---

def main():
    if not ASSEMBLED.exists():
        sys.exit("run from the repository's root")
    raw = ASSEMBLED.read_text()
    conflicted = any(MARKER.match(line) for line in raw.split("\n"))
    lines = [line for line in raw.split("\n") if not MARKER.match(line)]
    text = "\n".join(lines)
    queue = queue_class(text)

    # Every record: from the group headers, then from the list's file (which replaces them).
    chunks_of = {group: [] for group in GROUP_NAMES}
    for group in GROUP_NAMES:
        path = group_header(group)
        if path.exists():
            found, _ = parse_chunks(path.read_text().split("\n"))
            chunks_of[group] = found
    where = {chunk.record: group for group, found in chunks_of.items() for chunk in found}
    moved, _ = parse_chunks(lines)
    # With both sides of a conflict kept, the later definition of a record is the newer one.
    latest, before = {}, {}
    for index, chunk in enumerate(moved):
        latest[chunk.record] = chunk
        before[chunk.record] = moved[index - 1].record if index > 0 else None
    for record, chunk in latest.items():
        group = where.get(record) or GROUP_OF.get(record)
        if group is None:
            group = guess_group(record)
            print(f"{record}: not in the script's table, placed with the {group} records")
        found = chunks_of[group]
        for index, old in enumerate(found):
            if old.record == record:
                chunk.joined = old.joined
                found[index] = chunk
                break
        else:
            # Written up against the record before it only when that one is its neighbour here too.
            chunk.joined = chunk.joined and bool(found) and found[-1].record == before[record]
            found.append(chunk)
        where[record] = group

    order = []
    for listed in variant_lists(text):
        for name in listed:
            if name not in order:
                order.append(name)
    for group in GROUP_NAMES:
        for chunk in chunks_of[group]:
            if chunk.record not in order:
                order.append(chunk.record)
    undefined = [name for name in order if name not in where]
    if undefined:
        sys.exit(f"records in the list without a definition: {', '.join(undefined)}")

    changed = []
    for group, about, _ in GROUPS:
        if not chunks_of[group]:
            continue
        if write_group(group, about, chunks_of[group]):
            changed.append(group_header(group))
    if write_assembled(order, queue):
        changed.append(ASSEMBLED)
    if write_if_changed(RAISE_HEADER, RAISE_HEADER_TEXT):
        changed.append(RAISE_HEADER)
    if write_raise_source(order):
        changed.append(RAISE_SOURCE)
    if write_runner_names(order):
        changed.append(RUNNER)
    names_of_group = {group: set().union(*(c.names() for c in chunks_of[group])) if chunks_of[group] else set()
                      for group in GROUP_NAMES}
    changed += sorted(fix_includes(names_of_group))
    if conflicted:
        print("simulation_events.h: both sides of the conflict were read and the file written anew")
    for path in changed:
        print(f"changed {path}")


if __name__ == "__main__":
    main()
