"""The idle host on Wayland desktops: the delay from the moment the user has been away for the
idle time to the show's first buffer swap, and the host's CPU time (all its threads, as the
scheduler counts it) over a minute of waiting. On one 1920×1080 output of a headless sway (its idle time through KDE's
idle protocol) and on a headless mutter with one 1280×720 virtual monitor (GNOME's idle
monitor), both drawn by llvmpipe. The last input is a key of a virtual keyboard (wtype) on sway and the idle
monitor's ResetIdletime on mutter, each the idle time before the moment; the swaps are counted by the
swap counter preloaded into the host and so into its show (bench/swap_counter.cpp). Medians of
the rounds.

Usage: idle_host_bench.py BUILD_DIR PICTURE [ROUNDS]
"""

import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

build, picture = sys.argv[1], sys.argv[2]
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
os.environ["VELMORA"] = os.path.join(build, "velmora")
os.environ["VELMORA_BUILD"] = build

import wayland_e2e  # noqa: E402  (after VELMORA is set)

COUNTER = os.path.join(build, "bench", "libswap_counter.so")
IDLE_MINUTES = "0.05"
IDLE_SECONDS = 3.0
WAIT_SECONDS = 60.0


def cpu_seconds(pid):
    """The CPU time of every thread of the process, to the nanosecond the scheduler counts."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total / 1e9


def swaps(counter):
    with open(counter, "rb") as shared:
        return int.from_bytes(shared.read(8), "little")


class Desktop:
    def __init__(self, kind):
        if kind == "sway":
            self.compositor = wayland_e2e.Compositor(
                "sway", 1, "output HEADLESS-1 mode 1920x1080\n")
        else:
            self.compositor = wayland_e2e.Compositor("mutter", 1)
        self.kind = kind
        shown = self.compositor.path("home", os.path.basename(picture))
        subprocess.run(["cp", picture, shown], check=True)
        self.compositor.give(shown)
        self.compositor.store_image_path(shown)
        self.counter = self.compositor.path("swaps")
        open(self.counter, "wb").close()
        self.compositor.give(self.counter)

    def start_host(self, minutes):
        return self.compositor.start("--idle", minutes, env={
            "LD_PRELOAD": COUNTER, "VELMORA_SWAP_COUNT": self.counter})

    def last_input(self):
        if self.kind == "sway":
            self.compositor.key("Shift_L")
        else:
            self.compositor.mutter_idle_monitor("ResetIdletime")

    def delay(self):
        """Milliseconds from the end of the idle time to the show's first swap."""
        with open(self.counter, "wb") as shared:
            shared.write(bytes(8))
        host = self.start_host(IDLE_MINUTES)
        try:
            time.sleep(1.0)  # the host has its idle notification
            self.last_input()
            idle = time.monotonic() + IDLE_SECONDS
            while swaps(self.counter) == 0:
                if host.poll() is not None:
                    raise RuntimeError(host.stderr.read().decode(errors="replace"))
                time.sleep(0.0005)
            return (time.monotonic() - idle) * 1000
        finally:
            stop(host)

    def waiting_cpu(self):
        """The host's CPU milliseconds over a minute of waiting."""
        host = self.start_host("10")
        try:
            time.sleep(2.0)  # past the start
            before = cpu_seconds(host.pid)
            time.sleep(WAIT_SECONDS)
            return (cpu_seconds(host.pid) - before) * 1000
        finally:
            stop(host)

    def close(self):
        self.compositor.close()


def stop(host):
    # SIGTERM: the host ends its show, then itself.
    host.terminate()
    try:
        host.wait(timeout=30)
    except subprocess.TimeoutExpired:
        host.kill()
        host.wait()


def main():
    names = {"sway": "sway 1.7 (KDE's idle protocol)", "mutter": "mutter 43 (idle monitor)"}
    print(f"{os.path.basename(picture)}, medians of {rounds}:")
    print("| desktop | idle to first frame | host's CPU over a minute of waiting |")
    print("|---|---|---|")
    for kind, name in names.items():
        desktop = Desktop(kind)
        try:
            delays = [desktop.delay() for _ in range(rounds)]
            cpu = desktop.waiting_cpu()
        finally:
            desktop.close()
        print(f"| {name} | {statistics.median(delays):.0f} ms | {cpu:.2f} ms |")


main()
