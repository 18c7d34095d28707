#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need, and generates
# the locales that the tests run the program in. Quick when everything is already there: apt
# and locale-gen run only for what is missing.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config libgtk-3-dev freeglut3-dev libjpeg62-turbo-dev libxft-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libgtest-dev libbenchmark-dev libpng-dev gettext
    libwayland-dev libwayland-bin wayland-protocols plasma-wayland-protocols libegl-dev librsvg2-bin
    # run
    fonts-vlgothic fonts-wqy-microhei adwaita-icon-theme libgl1-mesa-dri locales
    # test
    xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick dbus at-spi2-core python3
    python3-pyatspi python3-gi gir1.2-pango-1.0 clang libclang-rt-14-dev openbox desktop-file-utils
    xscreensaver xscreensaver-data xscreensaver-gl libxml2-utils man-db
    sway grim wtype weston mutter
    # package
    dpkg-dev lintian
)

bash "$(dirname "$0")/install-missing.sh" "${packages[@]}"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# The tests show the program in each language it has a catalog for, in Japanese, and in Dutch,
# a language without a catalog.
locales=(en_US.UTF-8 en_GB.UTF-8 ja_JP.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8 pt_BR.UTF-8
         it_IT.UTF-8 ru_RU.UTF-8 zh_CN.UTF-8 ko_KR.UTF-8 nl_NL.UTF-8)
absent=()
for name in "${locales[@]}"; do
    # locale -a spells en_US.UTF-8 as en_US.utf8.
    listed="${name%.UTF-8}.utf8"
    locale -a 2>/dev/null | grep -qxF "$listed" || absent+=("$name")
done
if [ ${#absent[@]} -gt 0 ]; then
    echo "Generating locales: ${absent[*]}" >&2
    for name in "${absent[@]}"; do
        "${sudo[@]}" sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
    done
    "${sudo[@]}" locale-gen >&2
fi
