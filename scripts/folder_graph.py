#!/usr/bin/env python3
"""Prints which folder includes which, for each program, and fails on a circle.

    folder_graph.py [--quiet]

A folder is the directory a source or header lives in (mainapp/stats,
graphs/builders); an edge A -> B means some file in A includes a header of B.
The folders of one program are checked together with data/ and components/,
which both programs build on: no folder may reach itself again along the
edges, and the shared libraries may not reach a program at all. Exits 1 when
a circle or such a reach is found, listing each.
"""

import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED = ("data", "components")
PROGRAMS = ("mainapp", "graphs")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".cpp", ".h")


def source_files(top):
    for base, dirs, files in os.walk(os.path.join(ROOT, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(base, name)


def folder_of(path):
    return os.path.dirname(os.path.relpath(path, ROOT)).replace(os.sep, "/")


def edges_of(tops):
    """Folder -> set of folders it includes, over the sources under `tops`."""
    edges = defaultdict(set)
    for top in tops:
        for path in source_files(top):
            here = folder_of(path)
            edges.setdefault(here, set())
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = os.path.dirname(m.group(1))
                    if target and target != here and os.path.isdir(os.path.join(ROOT, target)):
                        edges[here].add(target)
    return edges


def circles(edges):
    """Every strongly connected group of more than one folder (Tarjan)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def top_of(folder):
    return folder.split("/", 1)[0]


def main():
    quiet = "--quiet" in sys.argv[1:]
    failed = False
    for program in PROGRAMS:
        edges = edges_of(SHARED + (program,))
        if not quiet:
            print(f"{program}:")
            for folder in sorted(edges):
                targets = ", ".join(sorted(edges[folder])) or "-"
                print(f"  {folder} -> {targets}")
        for group in circles(edges):
            failed = True
            print(f"{program}: folders in a circle: {' '.join(group)}", file=sys.stderr)
        for folder in sorted(edges):
            for target in sorted(edges[folder]):
                if top_of(folder) in SHARED and top_of(target) not in SHARED:
                    failed = True
                    print(f"{program}: shared {folder} includes {target}", file=sys.stderr)
                if top_of(target) in PROGRAMS and top_of(target) != program:
                    failed = True
                    print(f"{program}: {folder} includes the other program's {target}",
                          file=sys.stderr)
    if failed:
        return 1
    if quiet:
        print("folder graph: no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
