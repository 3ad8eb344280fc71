#!/usr/bin/env python3
"""Count this book's class names written out in the C++ of the engine.

    tools/count_class_names.py [--list] [ROOT]

A class name is a key of "symbols" in any content/*.json. It counts as written out in C++ when
it appears as a whole word inside a string literal of a .cpp or .h file under runtime/, book/,
app/, web/ or a behaviour folder (tests/, bench/, fuzz/ and tools/ are not the engine). Prints
the number of distinct class names found that way and the number in the content; --list names
them with the files that write them.
"""
import json
import os
import re
import sys

ENGINE = ["runtime", "book", "app", "web", "shell", "navigation", "scenery", "narration",
          "reveal", "sound", "characters", "reading"]
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def content_classes(root):
    names = set()
    folder = os.path.join(root, "content")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".json"):
            with open(os.path.join(folder, f), encoding="utf-8") as fh:
                names.update(json.load(fh).get("symbols", {}))
    return names


def written(root, names):
    found = {}
    for top in ENGINE:
        for here, _, files in os.walk(os.path.join(root, top)):
            if "node_modules" in here:
                continue
            for f in files:
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(here, f)
                with open(path, encoding="utf-8", errors="replace") as fh:
                    for literal in LITERAL.findall(fh.read()):
                        for word in re.findall(r"[A-Za-z0-9_]+", literal):
                            if word in names:
                                found.setdefault(word, set()).add(os.path.relpath(path, root))
    return found


def main(argv):
    args = [a for a in argv if a != "--list"]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    names = content_classes(root)
    found = written(root, names)
    print(f"{len(found)} of the content's {len(names)} class names are written out in C++")
    if "--list" in argv:
        for name in sorted(found):
            print(f"  {name}: {', '.join(sorted(found[name]))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
