#!/usr/bin/env bash
# Builds the benchmarks (Release), makes the test photos, measures Velmora against references
# that do only the unavoidable work and prints the table: figure, Velmora, reference, ratio,
# target. In-process figures come from Google Benchmark; the whole show is watched from outside
# on its own 1920×1080 Xvfb: the time from the fork to the picture on screen, the buffer swaps
# per second over 10 s, and the peak resident memory. Every figure is the median of several
# repetitions, Velmora and its reference taking turns.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
build="$root/build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" >/dev/null
bench="$build/bench"

photos="$build/bench-photos"
if [ ! -f "$photos/complete" ]; then
    echo "Making the test photos in $photos ..." >&2
    mkdir -p "$photos"
    # A colourful photo-like picture with grain, lifted so that nothing in it is black.
    convert -size 800x600 -seed 7 plasma:fractal -resize '4000x3000!' -attenuate 0.4 \
        +noise Gaussian +level 25%,100% -depth 8 "$photos/source.ppm"
    for size in 640x480 1920x1080 4000x3000; do
        convert "$photos/source.ppm" -resize "$size!" -quality 90 "$photos/photo-$size.jpg" &
        convert "$photos/source.ppm" -resize "$size!" -quality 90 -interlace Plane \
            "$photos/photo-$size-progressive.jpg" &
    done
    convert "$photos/source.ppm" -resize '1920x1080!' -type TrueColor -compress None \
        BMP3:"$photos/bmp24-1920x1080.bmp" &
    convert "$photos/source.ppm" -colors 256 -type Palette -compress None \
        BMP3:"$photos/bmp8-4000x3000.bmp" &
    wait
    rm "$photos/source.ppm"
    touch "$photos/complete"
fi

results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"

echo "In-process benchmarks ..." >&2
VELMORA_BENCH_PHOTOS="$photos" "$bench/velmora_bench" --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_format=json \
    >"$results/inprocess.json" 2>/dev/null

# The whole show, on a private black 1920×1080 screen with private settings.
exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -br -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r display <&3
export DISPLAY=":$display"
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
home="$results/home"
mkdir -p "$home/config/Harvessa" "$home/runtime"
chmod 700 "$home/runtime"
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"

use_photo() {
    printf '[Config]\nImage=%s\n' "$1" >"$XDG_CONFIG_HOME/Harvessa/Velmora.ini"
}

# probe FIGURE PROGRAM PHOTO [--watch]: one watched run, one line of results.
probe() {
    local figure=$1 program=$2 photo=$3 watch=${4:-}
    local command=("$build/velmora" /s) options=()
    [ "$program" = reference ] && command=("$bench/reference_show" "$photo")
    if [ -n "$watch" ]; then
        : >"$results/swaps"
        truncate -s 8 "$results/swaps"
        options=(--watch 10 --counter "$results/swaps")
        [ "$program" = reference ] && command+=(--idle)
        command=(env LD_PRELOAD="$bench/libswap_counter.so" VELMORA_SWAP_COUNT="$results/swaps"
                 "${command[@]}")
    fi
    use_photo "$photo"
    echo "$figure $program $("$bench/show_probe" "${options[@]}" -- "${command[@]}")" >>"$results/whole.txt"
    sleep 0.3
}

echo "First frames and memory ..." >&2
for repetition in 1 2 3 4 5 6 7; do
    for size in 1920x1080 4000x3000; do
        for program in velmora reference; do
            probe "first_frame_$size" $program "$photos/photo-$size.jpg"
        done
    done
done
echo "Frame rates over 10 s ..." >&2
for repetition in 1 2 3; do
    for program in velmora reference; do
        probe fps_1920x1080 $program "$photos/photo-1920x1080.jpg" --watch
    done
done

/usr/bin/python3 "$root/bench/print_table.py" "$results/inprocess.json" "$results/whole.txt"
