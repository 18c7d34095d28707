#!/usr/bin/env bash
# Runs every test: the loaders' fuzz targets for a short while, then a normal build and an
# AddressSanitizer + UBSan build, each under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
echo "== fuzz: loaders"
bash fuzz/run.sh || status=1
for flavour in release sanitize; do
    dir="build-test-$flavour"
    sanitize=OFF
    [ "$flavour" = sanitize ] && sanitize=ON
    cmake -S . -B "$dir" -G Ninja -DVELMORA_SANITIZE=$sanitize >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== tests: $flavour build"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" || status=1
done
exit $status
