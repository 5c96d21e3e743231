#!/usr/bin/env bash
# Builds every fuzz target (clang) and runs them, at most JOBS (default 6) at
# once, building with BUILD_JOBS (default JOBS) compilers:
#   fuzz/run.sh [seconds per target, default 600] [build folder, default build-fuzz]
#               [runs per target, default no limit]
# A target stops at whichever limit it reaches first. New inputs go to
# <build>/fuzz-work/<target>/, findings to <build>/fuzz-findings/<target>/;
# the seed corpus in fuzz/corpus/ is only read.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
build="$(realpath -m "${2:-$here/build-fuzz}")"
runs="${3:--1}"
jobs="${JOBS:-6}"
# Every target there is, so a new one is never left out.
targets=()
for src in "$here"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    targets+=("${name#fuzz_}")
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    CXX=clang++ cmake -S "$here" -B "$build" -DRUVEX_FUZZ=ON -DRUVEX_TESTS=OFF -DRUVEX_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${BUILD_JOBS:-$jobs}" --target "${targets[@]/#/fuzz_}"

status=0
running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    mkdir -p "$build/fuzz-work/$t" "$build/fuzz-findings/$t" "$here/fuzz/corpus/$t"
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -runs="$runs" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$t/" "$build/fuzz-work/$t" "$here/fuzz/corpus/$t" \
        >"$build/fuzz-findings/$t.log" 2>&1 &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
for t in "${targets[@]}"; do
    printf '%-24s %s\n' "fuzz_$t" "$(grep -h '^Done' "$build/fuzz-findings/$t.log" || echo 'no summary')"
    if grep -q '^==[0-9]*== ERROR\|^SUMMARY: \|fuzz check failed' "$build/fuzz-findings/$t.log"; then
        echo "fuzz_$t: finding, see $build/fuzz-findings/$t.log" >&2
        status=1
    fi
done
exit $status
