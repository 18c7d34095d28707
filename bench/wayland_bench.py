"""The show on Wayland beside the show on X11, in one run: the time from the start of the
program to its first buffer swap, and the CPU time (user + system, all threads) per frame over
a few seconds of frames, on one 1920×1080 output of a headless sway (pixman) and on a
1920×1080 Xvfb, with Mesa's llvmpipe on both. The swaps are counted by the swap counter
preloaded into the program (bench/swap_counter.cpp). Medians of the rounds, the two sides
taking turns.

Usage: wayland_bench.py BUILD_DIR PICTURE [ROUNDS]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build, picture = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
os.environ["VELMORA"] = os.path.join(build, "velmora")
os.environ["VELMORA_BUILD"] = build

import velmora_e2e  # noqa: E402  (after VELMORA is set)
import wayland_e2e  # noqa: E402

COUNTER = os.path.join(build, "bench", "libswap_counter.so")
WATCH_SECONDS = 5.0
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def swaps(counter):
    with open(counter, "rb") as shared:
        return int.from_bytes(shared.read(8), "little")


def measure(start, counter):
    """(first frame in ms, CPU ms per frame) of the show that start() begins."""
    with open(counter, "wb") as shared:
        shared.write(bytes(8))
    began = time.monotonic()
    process = start()
    try:
        while swaps(counter) == 0:
            if process.poll() is not None:
                raise RuntimeError(process.stderr.read().decode(errors="replace"))
            time.sleep(0.0005)
        first = (time.monotonic() - began) * 1000
        time.sleep(0.5)  # past the start-up's own work
        cpu0, swaps0 = cpu_seconds(process.pid), swaps(counter)
        time.sleep(WATCH_SECONDS)
        cpu1, swaps1 = cpu_seconds(process.pid), swaps(counter)
        return first, (cpu1 - cpu0) * 1000 / max(swaps1 - swaps0, 1), (swaps1 - swaps0) / WATCH_SECONDS
    finally:
        process.kill()
        process.wait()


def main():
    compositor = wayland_e2e.Compositor("sway", 1, "output HEADLESS-1 mode 1920x1080\n")
    server = velmora_e2e.XServer(1920, 1080)
    x11 = velmora_e2e.Session(1920, 1080, server=server)
    try:
        counter_w = compositor.path("swaps")
        open(counter_w, "wb").close()
        compositor.give(counter_w)
        shown = compositor.path("home", os.path.basename(picture))
        subprocess.run(["cp", picture, shown], check=True)
        compositor.give(shown)
        counter_x = x11.path("swaps")
        preload = {"LD_PRELOAD": COUNTER}
        x11.env.update(preload, VELMORA_SWAP_COUNT=counter_x)
        sides = {
            "Wayland (sway, layer shell)": (lambda: compositor.start(
                "/s", "-image", shown, env=dict(preload, VELMORA_SWAP_COUNT=counter_w)),
                counter_w),
            "X11 (Xvfb, GLUT)": (lambda: x11.start("/s", "-image", picture), counter_x),
        }
        results = {name: [] for name in sides}
        for _ in range(rounds):
            for name, (start, counter) in sides.items():
                results[name].append(measure(start, counter))
        print(f"{os.path.basename(picture)} on 1920×1080, medians of {rounds}:")
        print("| side | first frame | CPU per frame | frames per second |")
        print("|---|---|---|---|")
        for name, figures in results.items():
            first, cpu, fps = (statistics.median(f[i] for f in figures) for i in range(3))
            print(f"| {name} | {first:.0f} ms | {cpu:.1f} ms | {fps:.0f} |")
    finally:
        x11.close()
        server.stop()
        compositor.close()


main()
