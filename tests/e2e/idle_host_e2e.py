"""Helpers for the tests of `velmora --idle`, the program's own idle host: its show children,
the time it is given, and a session-bus client that asks the host to hold the show back."""

import os
import subprocess
import sys
import time

# The idle time the tests start the host with (0.05 minutes: 3 s), and how long they give it
# to notice: the show starts after the idle time, on a loaded machine much later.
IDLE_MINUTES = "0.05"
IDLE_SECONDS = 3.0
GENEROUS = 30.0


def children(pid):
    """(pid, argv) of each living child of the process pid."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                # The name in parentheses may hold blanks: the parent follows the last ')'.
                fields = stat.read().rsplit(")", 1)[1].split()
            if int(fields[1]) != pid or fields[0] == "Z":
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                argv = [part.decode(errors="replace") for part in cmdline.read().split(b"\0")[:-1]]
        except (FileNotFoundError, ProcessLookupError, IndexError):
            continue
        found.append((int(entry), argv))
    return found


def shows(host):
    """Pids of the `velmora /s` shows that the host started and that still run."""
    return [pid for pid, argv in children(host.pid) if argv == ["velmora", "/s"]]


def wait_for(condition, timeout=GENEROUS, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"{what} not met within {timeout} s")


INHIBITOR = r"""
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
path = sys.argv[1]
reply = bus.call_sync("org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver",
                      "Inhibit", GLib.Variant("(ss)", ("test player", "playing a video")),
                      GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 10000, None)
print(reply.unpack()[0], flush=True)
for line in sys.stdin:
    name, *args = line.split()
    if name == "UnInhibit":
        bus.call_sync("org.freedesktop.ScreenSaver", path, "org.freedesktop.ScreenSaver",
                      "UnInhibit", GLib.Variant("(u)", (int(args[0]),)), None,
                      Gio.DBusCallFlags.NONE, 10000, None)
    print("done", flush=True)
"""


class Inhibitor:
    """A program on the session bus that has asked org.freedesktop.ScreenSaver to hold the
    show back, as a video player does, and stays on the bus until closed."""

    def __init__(self, env, path="/org/freedesktop/ScreenSaver"):
        self.process = subprocess.Popen([sys.executable, "-c", INHIBITOR, path], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError("Inhibit got no answer")
        self.cookie = int(line)

    def uninhibit(self, cookie=None):
        self.process.stdin.write(f"UnInhibit {self.cookie if cookie is None else cookie}\n")
        self.process.stdin.flush()
        if self.process.stdout.readline() != "done\n":
            raise AssertionError("UnInhibit got no answer")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()
