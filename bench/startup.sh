#!/usr/bin/env bash
# Start-up time of RUVEX38 with a vehicle whose 2000-row fuel table opens at
# start-up, from process start to the table painted with its rows, against a
# bare QMainWindow built beside it; both under one Xvfb with openbox.
# Usage: bench/startup.sh [build dir] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-20}"
cmake --build "$build" -j "$(nproc)" --target RUVEX38 bare_window >/dev/null

work="$(mktemp -d)"
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 1

python3 - "$work" <<'PY'
import sys, os
d = sys.argv[1]
slots = {1: "1", 2: "1", 7: "Bench truck", 22: "BENCH", 23: "1000", 24: "1/1/2000",
         25: "Mile", 32: "1", 33: "1"}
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

measure() {
    local program="$1" total=0 best=999999999 t0 t1 ms
    for _ in $(seq "$runs"); do
        t0=$(date +%s%N)
        t1=$(cd "$work" && DISPLAY="$display" RUVEX_STARTUP_PROBE=1 "$program" | sed -n 's/^painted //p')
        ms=$(( (t1 - t0) / 1000 ))
        total=$((total + ms))
        [ "$ms" -lt "$best" ] && best=$ms
    done
    echo "$((total / runs)) $best"
}

read -r ruvex_mean ruvex_best < <(measure "$build/bin/RUVEX38")
read -r bare_mean bare_best < <(measure "$build/bench/bare_window")
echo "runs: $runs"
echo "RUVEX38 (2000-row fuel table): mean ${ruvex_mean} us, best ${ruvex_best} us"
echo "bare QMainWindow:              mean ${bare_mean} us, best ${bare_best} us"
python3 -c "print('ratio (mean): %.2f, ratio (best): %.2f' % ($ruvex_mean / $bare_mean, $ruvex_best / $bare_best))"
