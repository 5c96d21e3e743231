#!/usr/bin/env bash
# Builds and runs the whole test suite; with RUVEX_SANITIZE=1 (as CI does) also
# a second build under AddressSanitizer and UndefinedBehaviorSanitizer; with
# RUVEX_WERROR=1 (as CI does) compiler warnings fail the build.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
werror=OFF
[ "${RUVEX_WERROR:-0}" = "1" ] && werror=ON
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUVEX_WERROR=$werror
(cd "$here/build" && ctest --output-on-failure -j "$(nproc)")
if [ "${RUVEX_SANITIZE:-0}" = "1" ]; then
    "$here/scripts/build.sh" "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DRUVEX_SANITIZE=ON -DRUVEX_BENCH=OFF -DRUVEX_WERROR=$werror
    (cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --output-on-failure -j "$(nproc)")
fi
