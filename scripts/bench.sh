#!/usr/bin/env bash
# Builds the benchmarks (Release), makes the test pictures, measures Velmora against references
# that do only the unavoidable work and against two programs a user knows (glslideshow and feh),
# prints the tables and exits with 1 when a target is missed. In-process figures come from
# Google Benchmark; the whole show is watched from outside on its own 1920×1080 Xvfb, full screen
# (/s) and in the root window (-root, as a host runs it): the time from the fork to the picture
# on screen, the peak resident memory, and over 10 s the CPU time per frame and per second; the
# settings dialog until it is mapped and the preview until it paints, each beside a minimal
# program; the show on a headless sway beside the show on Xvfb and the reference. Every figure
# is the median of several rounds, the programs taking turns in each.
# See bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
# The peers, from their Debian packages: glslideshow, the image grabber it runs, and feh.
bash scripts/install-missing.sh xscreensaver-gl xscreensaver-data feh
# libjpeg's own tools make the largest test pictures.
bash scripts/install-missing.sh libjpeg-turbo-progs
hacks=/usr/libexec/xscreensaver
# Every program with the GL driver's own choices: the reference and the peers as a user runs
# them, Velmora with the rasterizer threads it chooses itself.
unset LP_NUM_THREADS

build="$root/build-bench"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
bench="$build/bench"

pictures=(photo-1024x768.jpg photo-1024x768-progressive.jpg photo-1920x1080.jpg
          photo-1920x1080-progressive.jpg photo-4000x3000.jpg photo-4000x3000-progressive.jpg
          bmp24-1920x1080.bmp bmp8-4000x3000.bmp)
# 100 megapixels, for the peak memory alone: the loaders must not hold such a picture whole.
huge=(photo-100mp.jpg bmp24-100mp.bmp)
photos="$build/bench-photos"
if [ ! -f "$photos/complete-v3" ]; then
    echo "Making the test pictures in $photos ..." >&2
    rm -rf "$photos"
    mkdir -p "$photos"
    # A colourful photo-like picture with grain, lifted so that nothing in it is black.
    convert -size 800x600 -seed 7 plasma:fractal -resize '4000x3000!' -attenuate 0.4 \
        +noise Gaussian +level 25%,100% -depth 8 "$photos/source.ppm"
    for size in 1024x768 1920x1080 4000x3000; do
        convert "$photos/source.ppm" -resize "$size!" -quality 90 "$photos/photo-$size.jpg" &
        convert "$photos/source.ppm" -resize "$size!" -quality 90 -interlace Plane \
            "$photos/photo-$size-progressive.jpg" &
    done
    convert "$photos/source.ppm" -resize '1920x1080!' -type TrueColor -compress None \
        BMP3:"$photos/bmp24-1920x1080.bmp" &
    convert "$photos/source.ppm" -colors 256 -type Palette -compress None \
        BMP3:"$photos/bmp8-4000x3000.bmp" &
    wait
    # ImageMagick's policy keeps it from pictures this large: libjpeg's tools double a quarter
    # of them, a row at a time.
    convert "$photos/source.ppm" -resize '5774x4330!' -quality 95 "$photos/quarter-100mp.jpg"
    djpeg -scale 16/8 "$photos/quarter-100mp.jpg" | cjpeg -quality 90 -sample 1x1 \
        >"$photos/photo-100mp.jpg"
    djpeg -scale 16/8 -bmp "$photos/quarter-100mp.jpg" >"$photos/bmp24-100mp.bmp"
    rm "$photos/quarter-100mp.jpg"
    rm "$photos/source.ppm"
    # glslideshow shows a folder: each picture also alone in one.
    for picture in "${pictures[@]}"; do
        mkdir "$photos/alone-$picture"
        ln "$photos/$picture" "$photos/alone-$picture/$picture"
    done
    touch "$photos/complete-v3"
fi

load_at_start=$(cut -d' ' -f1 /proc/loadavg)
results="$build/bench-results"
rm -rf "$results"
mkdir -p "$results"
log="$results/programs.log"

echo "In-process benchmarks ..." >&2
VELMORA_BENCH_PHOTOS="$photos" "$bench/velmora_bench" --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_format=json \
    >"$results/inprocess.json" 2>>"$log"

# The whole show, on a private black 1920×1080 screen with a private home and settings.
exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -br -nolisten tcp -noreset 2>/dev/null)
xvfb_pid=$!
read -r display <&3
export DISPLAY=":$display"
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
home="$results/home"
mkdir -p "$home/config/Harvessa" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"

# Every program is told of the one picture: Velmora by its setting, glslideshow by an image
# folder that holds only that picture (and no desktop grabs), the others on the command line.
use_picture() {
    printf '[Config]\nImage=%s\n' "$photos/$1" >"$XDG_CONFIG_HOME/Harvessa/Velmora.ini"
    printf '%s\n' 'grabDesktopImages: False' 'grabVideoFrames: False' 'chooseRandomImages: True' \
        "imageDirectory: $photos/alone-$1" >"$HOME/.xscreensaver"
}

# probe FIGURE PROGRAM PICTURE [--watch]: one watched run, one line of results.
probe() {
    local figure=$1 program=$2 picture=$3 watch=${4:-} command options=()
    case $program in
        velmora) command=("$build/velmora" /s) ;;
        # As a host runs it, in the root window.
        host) command=("$build/velmora" -root) ;;
        reference) command=("$bench/reference_show" "$photos/$picture") ;;
        feh) command=(feh -F "$photos/$picture") ;;
        # As xscreensaver runs it, on the root window; shown at once, without its fade-in, and
        # for longer than it is watched. It finds its grabber on the PATH.
        glslideshow)
            command=(env PATH="$hacks:$PATH" "$hacks/glslideshow" -root -fade 0 -duration 600) ;;
    esac
    if [ -n "$watch" ]; then
        : >"$results/swaps"
        truncate -s 8 "$results/swaps"
        options=(--watch 10 --counter "$results/swaps")
        command=(env LD_PRELOAD="$bench/libswap_counter.so" VELMORA_SWAP_COUNT="$results/swaps"
                 "${command[@]}")
    fi
    use_picture "$picture"
    local line
    if ! line=$("$bench/show_probe" "${options[@]}" -- "${command[@]}" 2>>"$log"); then
        echo "$program failed on $picture; the last output of the programs:" >&2
        tail -n 20 "$log" >&2
        exit 2
    fi
    echo "$figure $program $line" >>"$results/whole.txt"
    # A program on the root window leaves its last frame there.
    if [ "$program" = glslideshow ] || [ "$program" = host ]; then
        xsetroot -solid black
    fi
    sleep 0.3
}

# take_turns ROUND FIGURE PICTURE WATCH PROGRAMS...: each program once (WATCH is "" or --watch),
# the order turned by one with each round, so that none always follows the same one.
take_turns() {
    local round=$1 figure=$2 picture=$3 watch=${4:-}
    shift 4
    local programs=("$@") count=$#
    for ((i = 0; i < count; i++)); do
        probe "$figure" "${programs[(i + round) % count]}" "$picture" "$watch"
    done
}

echo "First frames and memory ..." >&2
for round in 1 2 3 4 5 6 7 8 9; do
    for picture in "${pictures[@]}"; do
        programs=(velmora reference feh)
        # glslideshow's grabber takes no BMP file.
        [[ $picture == *.jpg ]] && programs+=(glslideshow)
        # The host's road, for the photos its targets name.
        [[ $picture == photo-1024x768.jpg || $picture == photo-4000x3000.jpg ]] && programs+=(host)
        take_turns $round "first_frame:$picture" "$picture" "" "${programs[@]}"
    done
done
echo "Peak memory of 100-megapixel pictures ..." >&2
for round in 1 2 3; do
    for picture in "${huge[@]}"; do
        take_turns $round "memory:$picture" "$picture" "" velmora reference
    done
done
# window FIGURE PROGRAM: one timed start of the settings dialog or of the preview, or of the
# minimal program that does the same.
window() {
    local figure=$1 program=$2 command line
    case $figure:$program in
        dialog:velmora) command=(--map -- "$build/velmora" /c) ;;
        dialog:minimal) command=(--map -- "$bench/minimal_dialog") ;;
        preview:velmora) command=(--paint -- "$build/velmora" /p "{}") ;;
        preview:minimal) command=(--paint -- "$bench/minimal_preview" "{}") ;;
    esac
    if ! line=$("$bench/window_probe" "${command[@]}" 2>>"$log"); then
        echo "$program failed to show its $figure; the last output of the programs:" >&2
        tail -n 20 "$log" >&2
        exit 2
    fi
    echo "$figure $program $line" >>"$results/whole.txt"
    sleep 0.2
}

echo "Settings dialog and preview ..." >&2
use_picture photo-1920x1080.jpg
for round in 1 2 3 4 5 6 7 8 9 10 11; do
    for figure in dialog preview; do
        if ((round % 2)); then
            window $figure velmora
            window $figure minimal
        else
            window $figure minimal
            window $figure velmora
        fi
    done
done
echo "CPU per frame over 10 s ..." >&2
for round in 1 2 3 4 5; do
    take_turns $round "frames:photo-1920x1080.jpg" photo-1920x1080.jpg --watch \
        velmora host reference glslideshow
done
echo "Wayland beside X11 ..." >&2
/usr/bin/python3 "$root/bench/wayland_bench.py" "$build" "$photos/photo-1920x1080.jpg" 5 \
    "$results/whole.txt" 2>>"$log"

load_at_end=$(cut -d' ' -f1 /proc/loadavg)
echo "$(nproc) processors; load average $load_at_start at the start, $load_at_end at the end."
echo
/usr/bin/python3 "$root/bench/print_table.py" "$results/inprocess.json" "$results/whole.txt"
