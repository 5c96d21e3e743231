#!/usr/bin/env bash
# Builds the fuzz targets (clang) and runs them all side by side:
#   fuzz/run.sh [seconds per target, default 600] [build folder, default build-fuzz]
# New inputs go to <build>/fuzz-work/<target>/, findings to <build>/fuzz-findings/<target>/;
# the seed corpus in fuzz/corpus/ is only read.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
build="$(realpath -m "${2:-$here/build-fuzz}")"
targets=(fieldreader loadsettings loadcolumnwidths loadcategory loadvehiclelist loadlistcolumnwidths
         oldvehiclelist olddatafile csvreader)

if [ ! -f "$build/CMakeCache.txt" ]; then
    CXX=clang++ cmake -S "$here" -B "$build" -DRUVEX_FUZZ=ON -DRUVEX_TESTS=OFF -DRUVEX_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

pids=()
for t in "${targets[@]}"; do
    mkdir -p "$build/fuzz-work/$t" "$build/fuzz-findings/$t"
    # Absolute paths: the targets change into a folder of their own.
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$t/" "$build/fuzz-work/$t" "$here/fuzz/corpus/$t" \
        >"$build/fuzz-findings/$t.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "fuzz_${targets[$i]}: finding, see $build/fuzz-findings/${targets[$i]}.log" >&2
        status=1
    fi
done
for t in "${targets[@]}"; do
    printf '%-24s %s\n' "fuzz_$t" "$(grep -h '^Done' "$build/fuzz-findings/$t.log" || echo 'no summary')"
done
exit $status
