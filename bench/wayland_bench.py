"""The show on Wayland beside the show on X11 and the reference, in one run: the time from the
start of the program to its first buffer swap, and the CPU time (user + system, all threads)
per frame over a few seconds of frames, on one 1920×1080 output of a headless sway (pixman,
layer shell) and on a 1920×1080 Xvfb, with Mesa's llvmpipe on both. The swaps are counted by
the swap counter preloaded into each program (bench/swap_counter.cpp). The three take turns in
each round, the order turned by one from round to round; each result is one line of
"FIGURE PROGRAM key=value ..." appended to OUT, as scripts/bench.sh writes its own.

Usage: wayland_bench.py BUILD_DIR PICTURE ROUNDS OUT
"""

import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build, picture, rounds, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
os.environ["VELMORA"] = os.path.join(build, "velmora")
os.environ["VELMORA_BUILD"] = build

import velmora_e2e  # noqa: E402  (after VELMORA is set)
import wayland_e2e  # noqa: E402

COUNTER = os.path.join(build, "bench", "libswap_counter.so")
REFERENCE = os.path.join(build, "bench", "reference_show")
SETTLE_SECONDS = 1.0  # past the start-up's own work
WATCH_SECONDS = 5.0
GIVE_UP_SECONDS = 60.0
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def swaps(counter):
    with open(counter, "rb") as shared:
        return int.from_bytes(shared.read(8), "little")


def measure(start, counter, watch=True):
    """The figures of the show that start() begins, as key=value fields; without watch, only
    until its first swap."""
    with open(counter, "wb") as shared:
        shared.write(bytes(8))
    began = time.monotonic()
    process = start()
    try:
        while swaps(counter) == 0:
            if process.poll() is not None:
                raise RuntimeError(process.stderr.read().decode(errors="replace"))
            if time.monotonic() - began > GIVE_UP_SECONDS:
                raise RuntimeError("no buffer swap was counted within a minute")
            time.sleep(0.0005)
        first = (time.monotonic() - began) * 1000
        if not watch:
            return f"first_swap_ms={first:.1f}"
        time.sleep(SETTLE_SECONDS)
        cpu0, swaps0, t0 = cpu_seconds(process.pid), swaps(counter), time.monotonic()
        time.sleep(WATCH_SECONDS)
        cpu1, swaps1, t1 = cpu_seconds(process.pid), swaps(counter), time.monotonic()
        frames = max(swaps1 - swaps0, 1)
        return (f"first_swap_ms={first:.1f} fps={frames / (t1 - t0):.2f}"
                f" cpu_ms_per_frame={(cpu1 - cpu0) * 1000 / frames:.3f}"
                f" cpu_ms_per_s={(cpu1 - cpu0) * 1000 / (t1 - t0):.1f}")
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
        # The counter preloaded where the compositor's user can read it, as the program is.
        counter_library = compositor.path("libswap_counter.so")
        shutil.copy2(COUNTER, counter_library)
        compositor.give(counter_w, counter_library)
        shown = compositor.path("home", os.path.basename(picture))
        subprocess.run(["cp", picture, shown], check=True)
        compositor.give(shown)
        counter_x = x11.path("swaps")
        # The GL driver keeps its compiled shaders in the user's cache, as a user's session has
        # it; the compositor's spare user id has no home of its own to find it in.
        cache = compositor.path("home", "cache")
        os.makedirs(cache)
        compositor.give(cache)
        x11.env.update(LD_PRELOAD=COUNTER, VELMORA_SWAP_COUNT=counter_x)
        # Run as root, the compositor's side starts through setpriv (its spare user id): the
        # X11 side and the reference start through setpriv too, as root, so that its exec
        # (2 ms) counts on every side alike.
        if compositor.as_root:
            x11.command = lambda args: ["setpriv", "--reuid=0", "--regid=0", "--clear-groups",
                                        *args]
        sides = [
            ("wayland", lambda: compositor.start(
                "/s", "-image", shown, env={"LD_PRELOAD": counter_library,
                                            "VELMORA_SWAP_COUNT": counter_w,
                                            "XDG_CACHE_HOME": cache}),
             counter_w),
            ("x11", lambda: x11.start("/s", "-image", picture), counter_x),
            ("reference", lambda: x11.start(picture, program=REFERENCE), counter_x),
        ]
        figure = f"wayland:{os.path.basename(picture)}"
        # One run of each first, unmeasured, so that every measured one finds its shaders.
        for name, start, counter in sides:
            measure(start, counter, watch=False)
        for round_number in range(rounds):
            for i in range(len(sides)):
                name, start, counter = sides[(i + round_number) % len(sides)]
                line = measure(start, counter)
                with open(out, "a") as results:
                    results.write(f"{figure} {name} {line}\n")
                time.sleep(0.3)
    finally:
        x11.close()
        server.stop()
        compositor.close()


main()
