#!/usr/bin/env bash
# The idle host's CPU over a minute of waiting and its delay from idle to the first frame, on
# X11 and on Wayland (see bench/idle_host_bench.py). Builds Release in build-bench-idle: the
# program, the swap counter and the tests' virtual pointer; about 2½ minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build-bench-idle"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 6 --target velmora velmora_gtk_module swap_counter \
    velmora_virtual_pointer >/dev/null
/usr/bin/python3 bench/idle_host_bench.py "$build" "${1:-5}"
