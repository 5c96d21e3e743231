#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the programs' sources
# and the naming rule alone over the tests and benchmarks (fuzz targets are
# built by another compiler): tidy.sh [build folder] [file...]
# Exits non-zero when it finds anything.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$here/build}"
[ $# -gt 0 ] && shift
"$here/scripts/build.sh" "$dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
    mapfile -t files < <(cd "$here" && git ls-files 'data/*.cpp' 'components/*.cpp' 'mainapp/*.cpp' 'graphs/*.cpp')
fi
cd "$here"
out=$(printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$dir" --quiet 2>/dev/null || true)
if [ $# -eq 0 ]; then
    # Only the tests' own files: the generated moc code follows Qt's names.
    out+=$'\n'$(git ls-files 'tests/*.cpp' 'bench/*.cpp' |
        xargs -P "$(nproc)" -n 4 clang-tidy -p "$dir" --quiet \
            --checks='-*,readability-identifier-naming' \
            --header-filter="^$here/(tests|bench)/" 2>/dev/null || true)
fi
findings=$(printf '%s\n' "$out" | grep -E ': (warning|error):' || true)
if [ -n "$findings" ]; then
    printf '%s\n' "$out"
    echo "clang-tidy: $(printf '%s\n' "$findings" | sort -u | wc -l) finding(s)" >&2
    exit 1
fi
echo "clang-tidy: clean"
