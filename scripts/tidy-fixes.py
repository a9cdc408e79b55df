#!/usr/bin/env python3
"""Keeps the replacements of a clang-tidy fixes file that rename a name, once.

Usage: tidy-fixes.py IN.yaml OUT.yaml   (used by scripts/check-tidy.sh --fix)

clang-tidy 14's readability-identifier-naming also offers to replace a
lambda's capture default with a renamed variable that the lambda captures
through it ([&] becomes [name]: a copy instead of a reference, and the other
captures lost; llvm-project issue 57471), and a captured this with the new
name of its class. A name never replaces '&', '=' or 'this': those
replacements are dropped, and each is printed.
"""
import sys

import yaml

NOT_NAMES = ("&", "=", "this")


def main(source, target):
    fixes = yaml.safe_load(open(source)) or {}
    texts = {}
    dropped = set()
    seen = set()
    applied = []

    def kept(replacement):
        path = replacement["FilePath"]
        key = (path, replacement["Offset"], replacement["Length"], replacement["ReplacementText"])
        if key in seen:
            return False  # the same rename, offered by another file that includes a header
        seen.add(key)
        if path not in texts:
            with open(path, "rb") as f:
                texts[path] = f.read()
        start = replacement["Offset"]
        old = texts[path][start:start + replacement["Length"]].decode("utf-8", "replace")
        if old in NOT_NAMES:
            line = texts[path].count(b"\n", 0, start) + 1
            dropped.add("%s:%d: %s -> %s" % (path, line, old, replacement["ReplacementText"]))
            return False
        applied.append(key)
        return True

    for diagnostic in fixes.get("Diagnostics") or []:
        for message in [diagnostic.get("DiagnosticMessage") or {}] + (diagnostic.get("Notes") or []):
            if message.get("Replacements"):
                message["Replacements"] = [r for r in message["Replacements"] if kept(r)]
    for line in sorted(dropped):
        print("tidy-fixes: not applied (a capture, not a name): " + line)
    with open(target, "w") as f:
        yaml.safe_dump(fixes, f)
    # The last line: how many replacements are left to apply.
    print(len(applied))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
