#!/bin/sh
# A Python program that also starts when handed to a shell (see check_layers.py).
"exec" "python3" "$0" "$@"
"""Fails when the ledger of open calls (open-calls.md) names a source file that is not in the tree, so a
row cannot go on pointing at code that moved or went away."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The folders whose calls the ledger keeps: the client's and the updater's.
LEDGER_FOLDERS = ("client", "patch_lib", "updater_dll")
SOURCE = re.compile(r"`([\w./]+\.(?:cpp|h))`|\(`?([\w./]+\.(?:cpp|h))`?[:)]")


def named_sources(text):
    for match in SOURCE.finditer(text):
        yield match.group(1) or match.group(2)


def main():
    ledger = ROOT / "open-calls.md"
    sources = {path.relative_to(ROOT).as_posix() for folder in LEDGER_FOLDERS for path in ROOT.glob(f"{folder}/**/*")
               if path.suffix in (".h", ".cpp")}
    names = {path.rsplit("/", 1)[-1] for path in sources}
    missing = []
    for number, line in enumerate(ledger.read_text().splitlines(), 1):
        for name in named_sources(line):
            if name not in sources and name not in names:
                missing.append(f"open-calls.md:{number} names {name}, which is not in the tree")
    for failure in missing:
        print(f"open calls: {failure}")
    if missing:
        return 1
    print("open calls: every file the ledger names is in the tree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
