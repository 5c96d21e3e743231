#!/bin/sh
# Loads and saves the 2000-row fuel file with LoadCategory/SaveCategory and parses
# the same bytes with Python's csv module, in one run, and prints both speeds.
#
#   bench/category_vs_python.sh [path/to/bench_categoryfile]
#
# Without an argument the benchmark is looked up in $RUVEX_BENCH_BIN, then in
# build/bench. Use a release (or RelWithDebInfo) build.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-${RUVEX_BENCH_BIN:-$here/../build/bench/bench_categoryfile}}
if [ ! -x "$bin" ]; then
    echo "benchmark not found: $bin (build the bench_categoryfile target first)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 "$here/python_csv.py" "$tmp/python.DT1" >"$tmp/python.json"
RUVEX_BENCH_DUMP="$tmp/cpp.DT1" "$bin" --benchmark_format=json --benchmark_min_time=0.2 \
    --benchmark_repetitions=7 --benchmark_report_aggregates_only=true \
    >"$tmp/cpp.json"

if ! cmp -s "$tmp/python.DT1" "$tmp/cpp.DT1"; then
    echo "the two generators built different files" >&2
    exit 1
fi

python3 - "$tmp/cpp.json" "$tmp/python.json" <<'PY'
import json, sys
# Medians on both sides: the machine may be busy with other work.
cpp = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]
       if b.get("aggregate_name") == "median"}
py = json.load(open(sys.argv[2]))
mb = 1e6
load = cpp["BM_LoadCategory"]
save = cpp["BM_SaveCategory"]
print(f"file: {py['bytes']} bytes, 2000 fuel rows (medians of 7 runs each)")
print(f"LoadCategory (C++):       {load['bytes_per_second'] / mb:8.1f} MB/s"
      f"  ({load['real_time']:.0f} {load['time_unit']} per load)")
print(f"SaveCategory (C++):       {save['bytes_per_second'] / mb:8.1f} MB/s"
      f"  ({save['real_time']:.0f} {save['time_unit']} per save, "
      f"{save['cpu_time']:.0f} of them CPU; the rest waits for the disk sync)")
print(f"Python csv from file:     {py['bytes_per_second'] / mb:8.1f} MB/s"
      f"  ({py['seconds_per_parse'] * 1e6:.0f} us per parse)")
print(f"Python csv from memory:   {py['bytes_per_second_in_memory'] / mb:8.1f} MB/s")
first = cpp["BM_LoadCategoryIntoEmptyTable"]
print(f"first LoadCategory (C++): {first['bytes_per_second'] / mb:8.1f} MB/s"
      f"  ({first['real_time']:.0f} {first['time_unit']} per load into an empty table)")
print(f"ratio first load / Python csv (file): "
      f"{first['bytes_per_second'] / py['bytes_per_second']:.2f}")
print(f"ratio reload / Python csv (file):     "
      f"{load['bytes_per_second'] / py['bytes_per_second']:.2f}")
PY
