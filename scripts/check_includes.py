#!/usr/bin/env python3
"""Fails when a quoted include does not name its header from the top of the tree.

Only the top of the tree is on the include path, so "data/Text.h" can only ever
mean one file. A bare "Text.h" would still be found beside the including file
first, so a header of the same name added to that folder could be picked
instead: such includes are refused here.
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
files = subprocess.check_output(["git", "ls-files", "*.h", "*.cpp"], cwd=root, text=True).split()
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
bad = []
for name in files:
    for number, line in enumerate((root / name).read_text(encoding="utf-8").splitlines(), 1):
        m = include.match(line)
        if not m:
            continue
        target = m.group(1)
        # moc output of a test's own classes is generated beside the build
        if target.endswith(".moc") or target.startswith("moc_") or target.startswith("ui_"):
            continue
        if "/" not in target or target.startswith(".") or not (root / target).is_file():
            bad.append(f"{name}:{number}: #include \"{target}\" is not a path from the top of the tree")
for b in bad:
    print(b)
sys.exit(1 if bad else 0)
