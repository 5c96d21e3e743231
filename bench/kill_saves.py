#!/usr/bin/env python3
"""Kills repeated saves of a 2000-row fuel table at random moments.

    bench/kill_saves.py [path/to/save_loop] [--kills N] [--seed S]

Runs save_loop (bench/save_loop.cpp) in one folder, kills it with SIGKILL
after a random time, and checks after every kill that the data file is
complete (one of the two versions the saves alternate between) and that at
most one temporary copy is beside it. The folder is kept between kills, so a
copy left behind by one kill must be gone after the next save. Prints the
figures and exits 1 when any check failed.

Without a path, save_loop is looked up in $RUVEX_BENCH_BIN, then in build/bench.
"""

import argparse
import os
import pathlib
import random
import signal
import subprocess
import sys
import tempfile
import time


def main() -> int:
    here = pathlib.Path(__file__).resolve().parent
    default = os.environ.get("RUVEX_BENCH_BIN", str(here.parent / "build" / "bench"))
    parser = argparse.ArgumentParser()
    parser.add_argument("binary", nargs="?", default=str(pathlib.Path(default) / "save_loop"))
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1995)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        print(f"save_loop not found: {args.binary} (build the save_loop target)", file=sys.stderr)
        return 1
    rng = random.Random(args.seed)

    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        # The start-up alone, to spread the kills over start-up and saves.
        first = subprocess.Popen([args.binary, folder])
        while not (work / "KILL.DT1").exists():
            if first.poll() is not None:
                print("save_loop ended on its own", file=sys.stderr)
                return 1
            time.sleep(0.001)
        time.sleep(0.5)
        first.send_signal(signal.SIGKILL)
        first.wait()
        versions = {(work / "KILL.ref1").read_bytes(): 1, (work / "KILL.ref2").read_bytes(): 2}

        seen = {1: 0, 2: 0}
        left_copies = 0
        most_copies = 0
        failures = []
        for k in range(args.kills):
            proc = subprocess.Popen([args.binary, folder], stderr=subprocess.PIPE)
            time.sleep(rng.uniform(0.0, 0.25))
            proc.send_signal(signal.SIGKILL)
            _, err = proc.communicate()
            if proc.returncode != -signal.SIGKILL:
                failures.append(f"kill {k}: save_loop ended with {proc.returncode}: "
                                f"{err.decode(errors='replace').strip()}")
            data = (work / "KILL.DT1").read_bytes()
            version = versions.get(data)
            if version is None:
                failures.append(f"kill {k}: KILL.DT1 is incomplete ({len(data)} bytes)")
            else:
                seen[version] += 1
            copies = [p.name for p in work.iterdir() if p.name.startswith("KILL.DT1.")]
            left_copies += 1 if copies else 0
            most_copies = max(most_copies, len(copies))
            if len(copies) > 1:
                failures.append(f"kill {k}: more than one copy: {copies}")

        size = len(next(iter(versions)))
        print(f"kills: {args.kills} (random moments 0 to 250 ms after start, seed {args.seed})")
        print(f"file: {size} bytes, 2000 rows")
        print(f"complete afterwards: {seen[1] + seen[2]} (version 1: {seen[1]}, version 2: "
              f"{seen[2]}), incomplete: {args.kills - seen[1] - seen[2]}")
        print(f"kills that left a temporary copy: {left_copies}; most copies at once: "
              f"{most_copies}")
        for f in failures[:20]:
            print(f, file=sys.stderr)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
