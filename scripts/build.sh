#!/usr/bin/env bash
# Configures and builds into the given folder:
#   build.sh DIR [cmake options...] [-- target...]
# The options are applied on every call, so a folder that exists takes new
# ones; without targets everything is built.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
options=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then
        shift
        targets=("$@")
        break
    fi
    options+=("$1")
    shift
done
if [ ! -f "$dir/CMakeCache.txt" ] || [ ${#options[@]} -gt 0 ]; then
    cmake -S "$here" -B "$dir" "${options[@]}" >/dev/null
fi
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
else
    cmake --build "$dir" -j "$(nproc)"
fi
