#!/usr/bin/env bash
# Configures (once) and builds into the given folder: build.sh DIR [cmake options...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)"
