#!/usr/bin/env python3
"""Checks that every room of src/ includes only the rooms it may.

The rule is the table under "## Rooms" in ARCHITECTURE.md, read as it
stands: each row names a room (`src/NAME/`) and, in its last column, the
rooms it may include, and "Qt" where it may include the toolkit. A file
belongs to the deepest room whose folder holds it (src/engine/fast/ is a
room of its own inside src/engine/). A room may always include itself.
Prints every include that breaks the rule, and a folder of src/ that no
row names, and fails on any; exits 0 when the map and the code agree.

Usage: scripts/check-includes.py [ROOT]   (the project's folder, by default
the one above this script's)
"""

import pathlib
import re
import sys

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TOOLKIT = re.compile(r"^\s*#\s*include\s+<(Q[A-Za-z]+|Qt[A-Za-z]*/[^>]*)>")
ROW = re.compile(r"^\|\s*`src/([a-z0-9/]+?)/?`\s*\|.*\|([^|]*)\|\s*$")


def read_rules(architecture):
    """The rooms and what each may include, from the Rooms table."""
    rules = {}
    in_rooms = False
    for line in architecture.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_rooms = line.strip() == "## Rooms"
            continue
        match = ROW.match(line) if in_rooms else None
        if match:
            words = re.split(r"[,;]\s*|\s+and\s+", match.group(2).strip())
            rules[match.group(1)] = {w.strip().strip("`") for w in words if w.strip()}
    return rules


def room_of(path, rooms):
    """The deepest room whose folder holds path ("engine/fast/X.h")."""
    parts = pathlib.PurePosixPath(path).parts
    for depth in range(len(parts) - 1, 0, -1):
        candidate = "/".join(parts[:depth])
        if candidate in rooms:
            return candidate
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    rules = read_rules(root / "ARCHITECTURE.md")
    if not rules:
        print("check-includes: no Rooms table in ARCHITECTURE.md", file=sys.stderr)
        return 1
    src = root / "src"
    faults = []
    for folder in sorted(p for p in src.rglob("*") if p.is_dir()):
        name = folder.relative_to(src).as_posix()
        if room_of(name + "/x", rules) is None:
            faults.append(f"src/{name}/: no row of the Rooms table names this folder")
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".in"))
    for file in files:
        relative = file.relative_to(src).as_posix()
        room = room_of(relative, rules)
        if room is None:
            continue
        allowed = rules[room] | {room}
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            quoted = QUOTED.match(line)
            if quoted:
                target = room_of(quoted.group(1), rules)
                if target is not None and target not in allowed:
                    faults.append(f"src/{relative}:{number}: the {room} room may not include "
                                  f"{quoted.group(1)} (room {target})")
            elif TOOLKIT.match(line) and "Qt" not in allowed:
                faults.append(f"src/{relative}:{number}: the {room} room may not include the "
                              f"toolkit ({line.strip()})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-includes: {len(faults)} includes break the Rooms table of ARCHITECTURE.md")
        return 1
    print(f"check-includes: {len(files)} files of {len(rules)} rooms include only what they may.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
