#!/usr/bin/env bash
# Builds the fuzz targets, each loader followed by the texture builder, with clang (libFuzzer,
# AddressSanitizer, UBSan) and runs each for a bounded time, seeded with the test corpora in
# tests/data. Fails when a target finds a crash, the input that caused it left in build-fuzz/ to
# become a regression fixture, or when its seeds are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
testdata=$PWD/tests/data
out=build-fuzz
mkdir -p "$out"

CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DVELMORA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out" --target bmp_loader_fuzzer jpeg_loader_fuzzer >/dev/null

declare -A seeds=(
    [bmp_loader_fuzzer]="bmpsuite/g bmpsuite/q bmpsuite/b bmpsuite/x"
    [jpeg_loader_fuzzer]="jpeg"
)

pids=()
for target in "${!seeds[@]}"; do
    (
        target_binary="$out/fuzz/$target"
        mkdir -p "$out/$target-corpus"
        seed_dirs=()
        for dir in ${seeds[$target]}; do
            [ -d "$testdata/$dir" ] || { echo "== fuzz: $target has no seeds at $testdata/$dir" >&2; exit 1; }
            seed_dirs+=("$testdata/$dir")
        done
        "$target_binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
            -artifact_prefix="$out/$target-" -print_final_stats=1 \
            "$out/$target-corpus" "${seed_dirs[@]}" >"$out/$target.log" 2>&1 ||
            { echo "== fuzz: $target found a crash; see $out/$target.log" >&2; exit 1; }
        echo "== fuzz: $target ran ${seconds}s: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log")"
    ) &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
