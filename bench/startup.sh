#!/usr/bin/env bash
# Start-up time of RUVEX38, maximized, with a vehicle whose 2000-row fuel table
# opens at start-up: from process start to the table painted with its rows.
# Two yardsticks built beside it are timed the same way: a maximized main
# window with only the menus and a line of text, and a bare QMainWindow. All
# run under one Xvfb (1920x1080) with openbox, one after the other in every
# round, and the medians are compared.
#
# Usage: bench/startup.sh [build dir] [runs]
#   build dir   default build; relative to the current folder
#   runs        rounds of the three programs, default 20
# Environment:
#   RUVEX_BENCH_PROGRAM   another RUVEX38 to time (an older build, say)
#   RUVEX_BENCH_DISPLAY   the X display number to use (default: the first free
#                         one from 100 on)
#   RUVEX_BENCH_CALLGRIND=1  also count each program's instructions once
#                         under callgrind
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-20}"
if [ ! -d "$build" ]; then
    echo "no build folder: $build" >&2
    exit 1
fi
build="$(cd "$build" && pwd)"
cmake --build "$build" -j 4 --target RUVEX38 bare_window menu_window >/dev/null
ruvex="${RUVEX_BENCH_PROGRAM:-$build/bin/RUVEX38}"
ruvex="$(cd "$(dirname "$ruvex")" && pwd)/$(basename "$ruvex")"

work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display nobody holds: no lock file and no socket, and our server stays up.
start_server() {
    local n="$1" i
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && return 1
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for i in $(seq 50); do
        [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null && return 0
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    xvfb=""
    return 1
}
if [ -n "${RUVEX_BENCH_DISPLAY:-}" ]; then
    start_server "$RUVEX_BENCH_DISPLAY" || {
        echo "display :$RUVEX_BENCH_DISPLAY is taken" >&2
        exit 1
    }
    display=":$RUVEX_BENCH_DISPLAY"
else
    display=""
    for n in $(seq 100 199); do
        if start_server "$n"; then
            display=":$n"
            break
        fi
    done
    [ -n "$display" ] || {
        echo "no free X display from :100 to :199" >&2
        exit 1
    }
fi
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1

python3 - "$work" <<'PY'
import sys, os
d = sys.argv[1]
# Slot 33 empty: the window opens maximized.
slots = {1: "1", 2: "1", 7: "Bench truck", 22: "BENCH", 23: "1000", 24: "1/1/2000",
         25: "Mile", 32: "1"}
with open(os.path.join(d, "RUVEX3DF.DAT"), "wb") as f:
    for i in range(1, 51):
        f.write(('"%s"\r\n' % slots.get(i, "")).encode())
with open(os.path.join(d, "BENCH.DT1"), "wb") as f:
    f.write(b'" 401000"," 999999","1/1/9999"\r\n')
    for r in range(2000):
        m, day, y = 1 + r % 12, 1 + r % 28, 2000 + r // 150
        f.write(('"%d/%d/%d","%d","%d","%.1f","%.3f","note %d",,\r\n'
                 % (m, day, y, 1000 + r * 200, 1200 + r * 200, 9.5 + r % 7, 1.1 + (r % 50) / 100, r)).encode())
PY

# Microseconds from process start to the probe's "painted" line.
once() {
    local t0 t1
    t0=$(date +%s%N)
    t1=$(cd "$work" && DISPLAY="$display" RUVEX_STARTUP_PROBE=1 "$1" | sed -n 's/^painted //p')
    if [ -z "$t1" ]; then
        echo "$1 ended without painting" >&2
        exit 1
    fi
    echo $(((t1 - t0) / 1000))
}

programs=("$ruvex" "$build/bench/menu_window" "$build/bench/bare_window")
names=("RUVEX38 (2000-row fuel table)" "menus and a line of text" "bare QMainWindow")
for p in "${programs[@]}"; do once "$p" >/dev/null; done # warm the file cache
: >"$work/times"
for _ in $(seq "$runs"); do
    for i in 0 1 2; do
        echo "$i $(once "${programs[$i]}")" >>"$work/times"
    done
done

if [ "${RUVEX_BENCH_CALLGRIND:-0}" = 1 ]; then
    for i in 0 1 2; do
        (cd "$work" && DISPLAY="$display" RUVEX_STARTUP_PROBE=1 valgrind --tool=callgrind \
            --callgrind-out-file="$work/callgrind.$i" "${programs[$i]}" >/dev/null 2>&1)
        echo "$i $(sed -n 's/^summary: //p' "$work/callgrind.$i")" >>"$work/instructions"
    done
fi

python3 - "$work" "$runs" "${names[@]}" <<'PY'
import os, statistics, sys
work, runs, names = sys.argv[1], sys.argv[2], sys.argv[3:]
times = {0: [], 1: [], 2: []}
for line in open(os.path.join(work, "times")):
    i, us = line.split()
    times[int(i)].append(int(us))
med = {i: statistics.median(t) for i, t in times.items()}
print(f"runs: {runs} rounds, alternating; process start to first paint with content")
for i, name in enumerate(names):
    t = sorted(times[i])
    print(f"{name:32s} median {med[i] / 1000:6.1f} ms  "
          f"(quartiles {t[len(t) // 4] / 1000:.1f}-{t[3 * len(t) // 4] / 1000:.1f} ms)")
print(f"RUVEX38 / menus and text:  {med[0] / med[1]:.2f} (medians)")
print(f"RUVEX38 / bare QMainWindow: {med[0] / med[2]:.2f} (medians)")
path = os.path.join(work, "instructions")
if os.path.exists(path):
    ir = {int(l.split()[0]): int(l.split()[1]) for l in open(path)}
    for i, name in enumerate(names):
        print(f"{name:32s} {ir[i] / 1e6:8.1f} M instructions (callgrind)")
    print(f"instructions RUVEX38 / menus and text: {ir[0] / ir[1]:.2f}, "
          f"/ bare: {ir[0] / ir[2]:.2f}")
PY
