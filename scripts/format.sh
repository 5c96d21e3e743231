#!/usr/bin/env bash
# Applies the repository's .clang-format to every C++ file; with --check only
# lists the files that differ and fails when there are any (CI).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    bad=()
    for f in "${files[@]}"; do
        clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if [ ${#bad[@]} -gt 0 ]; then
        printf 'not formatted: %s\n' "${bad[@]}" >&2
        exit 1
    fi
    echo "format: clean"
else
    clang-format -i "${files[@]}"
fi
