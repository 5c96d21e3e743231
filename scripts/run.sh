#!/usr/bin/env bash
# Builds and starts the main program in the user's data folder
# (RUVEX_DATA, by default ~/Ruvex, created on first run).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
# Only the programs are built, not the tests (the help document is copied
# beside them when the build is configured).
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -- RUVEX38 RUVEXG38
data="${RUVEX_DATA:-$HOME/Ruvex}"
mkdir -p "$data"
cd "$data"
exec "$here/build/bin/RUVEX38" "$@"
