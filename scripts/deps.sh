#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, only
# when one is missing, so a second run costs nothing.
set -euo pipefail

# The second line is what the Debian package and its check need: dpkg-shlibdeps
# and file work out its dependencies, the validators check its menu entries and
# metadata. The third is what the acceptance tests drive the programs with: an X
# server and window manager, real key and mouse events, the clipboard, screenshots
# and the accessibility bus a screen reader reads. clang builds the fuzz targets,
# which CI runs briefly; clang-tidy checks the sources.
packages=(build-essential cmake qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core
          libbenchmark-dev xdg-utils poppler-utils clang clang-tidy
          dpkg-dev file desktop-file-utils appstream lintian
          xvfb openbox xdotool x11-utils xclip imagemagick dbus-daemon at-spi2-core
          python3-pyatspi)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
