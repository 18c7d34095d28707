#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need.
# Quick when everything is already there: apt runs only for what is missing.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config libgtk-3-dev freeglut3-dev libjpeg62-turbo-dev libxft-dev
    libx11-dev libxinerama-dev libgtest-dev libbenchmark-dev libpng-dev
    # run
    fonts-vlgothic adwaita-icon-theme libgl1-mesa-dri
    # test
    xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick dbus at-spi2-core python3
    python3-pyatspi python3-gi gir1.2-pango-1.0 clang libclang-rt-14-dev openbox desktop-file-utils
    xscreensaver xscreensaver-data xscreensaver-gl libxml2-utils man-db
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >&2
