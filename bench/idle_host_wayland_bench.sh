#!/usr/bin/env bash
# The idle host on sway and on mutter: idle to first frame and CPU while waiting (see
# bench/idle_host_wayland_bench.py). Builds Release in build-bench, as scripts/bench.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 6 >/dev/null
picture="$build/wayland-bench-1920x1080.jpg"
[ -f "$picture" ] || convert -size 480x270 -seed 7 plasma:fractal -resize '1920x1080!' \
    +level 25%,100% -quality 90 "$picture"
/usr/bin/python3 bench/idle_host_wayland_bench.py "$build" "$picture" "${1:-5}"
