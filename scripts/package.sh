#!/usr/bin/env bash
# Builds the Debian package ruvex_<version>_<arch>.deb of both programs with
# CPack from the install rules, and puts it in the current folder (or in
# RUVEX_PACKAGE_DIR):
#   package.sh [BUILD_DIR]
# BUILD_DIR is by default build-package, a Release build of the programs
# alone; a folder already configured is packaged as it is (CI packages the
# build its tests ran in). Installed programs are stripped either way.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
dir="${1:-$here/build-package}"
out="${RUVEX_PACKAGE_DIR:-$PWD}"
if [ -f "$dir/CMakeCache.txt" ]; then
    "$here/scripts/build.sh" "$dir"
else
    # Debian's hardening flags (fortified functions, read-only relocations
    # bound at start) as its own packages are built with.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        "$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DRUVEX_TESTS=OFF -DRUVEX_BENCH=OFF
fi
dir="$(cd "$dir" && pwd)"
rm -f "$dir"/package/ruvex_*.deb
(cd "$dir" && cpack -G DEB -B "$dir/package" >/dev/null)
deb=("$dir"/package/ruvex_*.deb)
mkdir -p "$out"
cp "${deb[0]}" "$out/"
echo "$out/$(basename "${deb[0]}")"
