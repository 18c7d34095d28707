"""The idle host (`velmora --idle`) on X11 (a 1920×1080 Xvfb, the SYNC extension's alarms) and
on Wayland (one 1920×1080 output of a headless sway, KDE's idle protocol):

- its CPU time (user + system, all threads) and its wake-ups (context switches) over a minute of
  waiting, with an idle time longer than the minute so that no show starts;
- the delay from idle to the first frame: from the moment the idle time has passed since the
  last input (a pointer move) to the show's first buffer swap, counted by the swap counter
  preloaded into the host, which its show inherits (bench/swap_counter.cpp). Medians of the
  rounds.

Usage: idle_host_bench.py BUILD_DIR [ROUNDS]
"""

import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
os.environ["VELMORA"] = os.path.join(build, "velmora")
os.environ["VELMORA_BUILD"] = build

import velmora_e2e  # noqa: E402  (after VELMORA is set)
import wayland_e2e  # noqa: E402
from idle_host_e2e import shows  # noqa: E402
from velmora_e2e import wait_until  # noqa: E402

COUNTER = os.path.join(build, "bench", "libswap_counter.so")
WAIT_SECONDS = 60.0
WAITING_IDLE = "2"       # minutes: longer than the minute of waiting
IDLE_MINUTES = "0.05"    # 3 s, for the rounds of first frames
IDLE_SECONDS = 3.0
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / TICKS  # utime, stime


def switches(pid):
    """Voluntary and involuntary context switches of every thread: each wake-up counts."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def swaps(counter):
    with open(counter, "rb") as shared:
        return int.from_bytes(shared.read(8), "little")


def reset(counter):
    with open(counter, "wb") as shared:
        shared.write(bytes(8))


def waiting(start, nudge):
    """(CPU ms, wake-ups) of a host over a minute of waiting."""
    host = start(WAITING_IDLE)
    try:
        nudge()
        time.sleep(2)  # past its start-up
        cpu0, woken0 = cpu_ms(host.pid), switches(host.pid)
        time.sleep(WAIT_SECONDS)
        if shows(host):
            raise RuntimeError("a show started while the host waited")
        return cpu_ms(host.pid) - cpu0, switches(host.pid) - woken0
    finally:
        host.kill()
        host.wait()


def first_frames(start, nudge, counter):
    """Delays in ms from idle to the first frame, one a round."""
    reset(counter)
    host = start(IDLE_MINUTES)
    delays = []

    def first_swap():
        while swaps(counter) == 0:
            if host.poll() is not None:
                raise RuntimeError("the host ended")
            time.sleep(0.0005)

    try:
        first_swap()  # the first show, its start-up out of the way
        for _ in range(rounds):
            [show] = shows(host)
            nudge()  # ends the drawing show; the idle period starts now
            went_idle = time.monotonic() + IDLE_SECONDS
            wait_until(lambda: show not in shows(host), what="the show's end")
            reset(counter)
            first_swap()
            delays.append((time.monotonic() - went_idle) * 1000)
    finally:
        host.kill()
        host.wait()
    return delays


def main():
    compositor = wayland_e2e.Compositor("sway", 1, "output HEADLESS-1 mode 1920x1080\n")
    server = velmora_e2e.XServer(1920, 1080)
    x11 = velmora_e2e.Session(1920, 1080, server=server)
    try:
        picture = x11.make_picture("picture.bmp", 640, 480, background="rgb(200,40,160)")
        x11.store_image_path(picture)
        shown = compositor.path("home", "picture.bmp")
        subprocess.run(["cp", picture, shown], check=True)
        compositor.give(shown)
        compositor.store_image_path(shown)
        counter_x, counter_w = x11.path("swaps"), compositor.path("swaps")
        for counter in (counter_x, counter_w):
            reset(counter)
        compositor.give(counter_w)
        pointer = compositor.pointer()
        moves = {"x": 0}

        def nudge_x():
            moves["x"] = 1 - moves["x"]
            x11.move_pointer(300 + 200 * moves["x"], 300)

        def nudge_w():
            moves["x"] = 1 - moves["x"]
            pointer.move_by(60 if moves["x"] else -60, 40)

        sides = {
            "X11 (Xvfb, SYNC alarms)": (
                lambda minutes: x11.start("--idle", minutes, env={
                    "LD_PRELOAD": COUNTER, "VELMORA_SWAP_COUNT": counter_x}),
                nudge_x, counter_x),
            "Wayland (sway, KDE's idle protocol)": (
                lambda minutes: compositor.start("--idle", minutes, env={
                    "LD_PRELOAD": COUNTER, "VELMORA_SWAP_COUNT": counter_w}),
                nudge_w, counter_w),
        }
        print("| side | CPU over a minute of waiting | wake-ups in that minute "
              f"| idle to first frame (median of {rounds}) |")
        print("|---|---|---|---|")
        for name, (start, nudge, counter) in sides.items():
            cpu, woken = waiting(start, nudge)
            delays = first_frames(start, nudge, counter)
            print(f"| {name} | {cpu:.0f} ms | {woken} | {statistics.median(delays):.0f} ms "
                  f"({min(delays):.0f}–{max(delays):.0f}) |", flush=True)
    finally:
        x11.close()
        server.stop()
        compositor.close()


main()
