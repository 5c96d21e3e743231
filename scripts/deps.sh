#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need, only
# when one is missing, so a second run costs nothing.
set -euo pipefail

packages=(build-essential cmake qt6-base-dev libgl-dev fonts-liberation fonts-dejavu-core
          libbenchmark-dev xdg-utils poppler-utils clang-tidy)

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
