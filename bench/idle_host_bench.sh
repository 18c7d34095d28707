#!/usr/bin/env bash
# The idle host's CPU over a minute of waiting and its delay from idle to the first frame, on
# X11 and on Wayland (see bench/idle_host_bench.py). Builds Release in build-bench, as
# scripts/bench.sh does; about 2½ minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 6 >/dev/null
/usr/bin/python3 bench/idle_host_bench.py "$build" "${1:-5}"
