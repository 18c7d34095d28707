"""Helpers for the tests of `velmora --idle`, the program's own idle host: its show children,
the time it is given, and a session-bus client that asks the host to hold the show back."""

import os
import signal
import subprocess
import sys
import time


# The idle time the tests start the host with (0.05 minutes: 3 s), and how long they give it
# to notice: the show starts after the idle time, on a loaded machine much later.
IDLE_MINUTES = "0.05"
IDLE_SECONDS = 3.0
GENEROUS = 30.0


def assert_held_back(host, what, seconds=3 * IDLE_SECONDS):
    """Fails if the host starts a show within the next seconds (several idle periods)."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if shows(host):
            raise AssertionError(f"a show started despite {what}")
        time.sleep(0.1)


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


def alive(pid):
    """True while the process pid runs (a zombie has ended)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def shows(host):
    """Pids of the `velmora /s` shows that the host started and that still run."""
    return [pid for pid, argv in children(host.pid) if argv == ["velmora", "/s"]]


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


class BusScript:
    """One of the tests' Python scripts on a bus, driven a line at a time, until closed."""

    def __init__(self, script, *args, env):
        self.process = subprocess.Popen([sys.executable, "-c", script, *args], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, line, failure):
        """Sends a line and waits for the script's "done"; failure: the text if none comes."""
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if self.process.stdout.readline() != "done\n":
            raise AssertionError(failure)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.process.stdin.close()
        self.process.stdout.close()


class Inhibitor(BusScript):
    """A program on the session bus that has asked org.freedesktop.ScreenSaver to hold the
    show back, as a video player does, and stays on the bus until closed."""

    def __init__(self, env, path="/org/freedesktop/ScreenSaver"):
        super().__init__(INHIBITOR, path, env=env)
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError("Inhibit got no answer")
        self.cookie = int(line)

    def uninhibit(self, cookie=None):
        self.ask(f"UnInhibit {self.cookie if cookie is None else cookie}",
                 "UnInhibit got no answer")


DESKTOP = r"""
import sys
from gi.repository import Gio, GLib
kind, address = sys.argv[1], sys.argv[2]
SERVICES = {
    # The desktop's own screen saver, active while it locks the screen.
    "screen saver": ("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
        '<node><interface name="org.freedesktop.ScreenSaver">'
        '<method name="GetActive"><arg type="b" direction="out"/></method></interface></node>'),
    # GNOME's session manager, whose inhibitors hold the session's idle back.
    "gnome session": ("org.gnome.SessionManager", "/org/gnome/SessionManager",
        '<node><interface name="org.gnome.SessionManager">'
        '<method name="IsInhibited"><arg type="u" direction="in"/><arg type="b" direction="out"/>'
        '</method></interface></node>'),
    # logind on the system bus, and the session it finds for a caller.
    "logind": ("org.freedesktop.login1", "/org/freedesktop/login1/session/auto",
        '<node><interface name="org.freedesktop.login1.Session">'
        '<property name="LockedHint" type="b" access="read"/></interface></node>'),
}
name, path, xml = SERVICES[kind]
holding = True
def call(connection, sender, path, interface, method, parameters, invocation):
    if method == "IsInhibited":
        invocation.return_value(GLib.Variant("(b)", (holding and parameters[0] & 8 != 0,)))
    else:
        invocation.return_value(GLib.Variant("(b)", (holding,)))
def get(connection, sender, path, interface, prop):
    return GLib.Variant("b", holding)
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
node = Gio.DBusNodeInfo.new_for_xml(xml)
bus.register_object(path, node.interfaces[0], call, get, None)
loop = GLib.MainLoop()
def owned(*_):
    print("ready", flush=True)
Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.NONE, owned, None)
def line(channel, condition):
    global holding
    text = sys.stdin.readline()
    if not text:
        loop.quit()
        return False
    holding = text.strip() == "hold"
    print("done", flush=True)
    return True
GLib.io_add_watch(GLib.IOChannel.unix_new(0), GLib.IO_IN | GLib.IO_HUP, line)
loop.run()
"""


class DesktopService(BusScript):
    """A stand-in for one of the desktop's services that can hold the show back: the desktop's
    own screen saver, GNOME's session manager, logind. It holds from its start until release."""

    def __init__(self, kind, address, env):
        super().__init__(DESKTOP, kind, address, env=env)
        if self.process.stdout.readline() != "ready\n":
            raise AssertionError(f"the {kind} stand-in did not start")

    def release(self):
        self.ask("release", "the stand-in did not answer")


class PrivateBus:
    """A message bus of its own (a stand-in for the system bus, say), stopped by its pid."""

    def __init__(self):
        process = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
            capture_output=True, text=True, check=True, timeout=30)
        address, pid = process.stdout.split()
        self.address, self.pid = address, int(pid)

    def close(self):
        os.kill(self.pid, signal.SIGTERM)


def bus_call(env, *args, path="/org/freedesktop/ScreenSaver", timeout=30):
    """gdbus's answer to a call of org.freedesktop.ScreenSaver on the session bus."""
    return subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.freedesktop.ScreenSaver",
         "--object-path", path, "--method", *args],
        env=env, capture_output=True, text=True, timeout=timeout)
