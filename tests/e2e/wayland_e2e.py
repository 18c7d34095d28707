"""Runs the real velmora under a private headless Wayland compositor: sway (wlroots, with the
layer shell), weston (xdg shell only) or mutter (GNOME's, on a session bus of its own), with no
X server at all.

Compositors refuse to run as root, so when the tests run as root (as in CI) the compositor, the
program and every tool run as a spare unprivileged user id, from the build tree when that user
can reach it, else from copies open to it. Each Compositor has its own runtime folder (where its socket is), settings home and
socket, and helpers to start the program, take screenshots of an output, type keys and drive a
virtual pointer.
"""

import atexit
import contextlib
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time

from velmora_e2e import VELMORA, SessionBase, read_png, wait_until

BUILD = os.environ.get("VELMORA_BUILD", os.path.join(os.path.dirname(VELMORA)))
VIRTUAL_POINTER = os.path.join(BUILD, "tests", "e2e", "wayland", "velmora_virtual_pointer")
# A user id no account uses, for the compositor and everything under it when run as root.
SPARE_UID = int(os.environ.get("VELMORA_E2E_UID", "61234"))
# Where copies of the program live when the build tree is closed to that user.
_OPEN_COPY = None


class Compositor(SessionBase):
    """A headless compositor of its own, for the life of the object."""

    def __init__(self, kind="sway", outputs=2, config=""):
        """kind: "sway" (headless), "nested-sway" (a sway whose outputs are windows of a
        headless sway, so that they can be taken away), "weston" (headless, one output) or
        "mutter" (headless, one output, with its idle monitor on a session bus of its own)."""
        self.kind = kind
        self.as_root = os.geteuid() == 0
        self.program, self.virtual_pointer, lsan_options = self._reachable_programs()
        super().__init__("velmora-wl-")
        self.cwd = self.root
        os.chmod(self.root, 0o755)
        for name in ("runtime", "home", "config", "shots"):
            os.makedirs(self.path(name), mode=0o700)
            self.give(self.path(name))
        self.give(self.root)
        self.socket = "wayland-velmora"
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.path("home"),
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "XDG_CONFIG_HOME": self.path("config"),
            "WAYLAND_DISPLAY": self.socket,
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "1",
            "LC_ALL": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        if lsan_options is not None:
            self.env["LSAN_OPTIONS"] = lsan_options
        self.endings = []  # of what the tests' stand-ins hold
        try:
            if kind in ("sway", "nested-sway"):
                self._start_sway(outputs, config, nested=kind == "nested-sway")
            elif kind == "mutter":
                self._start_mutter()
            else:
                self._start_weston()
        except BaseException:
            self.close()
            raise

    def _reachable_programs(self):
        """The program, the virtual pointer and LSAN_OPTIONS as the compositor's user can reach
        them: where they are, or, when the build tree is closed to that user (a checkout in
        root's home), copies of what the program loads in a folder open to it."""
        lsan = os.environ.get("LSAN_OPTIONS")
        if subprocess.run(self.command(["test", "-x", VELMORA])).returncode == 0:
            return VELMORA, VIRTUAL_POINTER, lsan
        global _OPEN_COPY
        if _OPEN_COPY is None:
            _OPEN_COPY = tempfile.mkdtemp(prefix="velmora-wl-bin-")
            atexit.register(shutil.rmtree, _OPEN_COPY, ignore_errors=True)
            os.chmod(_OPEN_COPY, 0o755)
            build = os.path.dirname(VELMORA)
            for name in ("velmora", "velmora-gtk.so", "velmora-session-bus.so"):
                shutil.copy2(os.path.join(build, name), _OPEN_COPY)
            shutil.copytree(os.path.join(build, "locale"), os.path.join(_OPEN_COPY, "locale"))
            # A build without the tests (the bench's) has none.
            if os.path.exists(VIRTUAL_POINTER):
                shutil.copy2(VIRTUAL_POINTER, _OPEN_COPY)
        if lsan:
            def copied(option):
                name, _, value = option.partition("=")
                if name != "suppressions":
                    return option
                shutil.copy2(value, _OPEN_COPY)
                return f"suppressions={os.path.join(_OPEN_COPY, os.path.basename(value))}"
            lsan = ":".join(copied(option) for option in lsan.split(":"))
        return (os.path.join(_OPEN_COPY, "velmora"),
                os.path.join(_OPEN_COPY, os.path.basename(VIRTUAL_POINTER)), lsan)

    def reachable(self, tool):
        """A test tool of the build tree (path) as the compositor's user can run it: where it
        is, or a copy beside the program's copy."""
        if self.program == VELMORA:
            return tool
        copy = os.path.join(os.path.dirname(self.program), os.path.basename(tool))
        if not os.path.exists(copy):
            shutil.copy2(tool, copy)
        return copy

    def give(self, *paths):
        """Hands files the tests wrote to the compositor's user."""
        if self.as_root:
            for path in paths:
                os.chown(path, SPARE_UID, SPARE_UID)

    def command(self, args):
        if not self.as_root:
            return list(args)
        return ["setpriv", f"--reuid={SPARE_UID}", f"--regid={SPARE_UID}", "--clear-groups",
                *args]

    def _start_sway(self, outputs, config, nested):
        config_file = self.path("sway.conf")
        with open(config_file, "w") as out:
            out.write("xwayland disable\n" + config)
        self.give(config_file)
        headless = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS=str(1 if nested else outputs))
        del headless["WAYLAND_DISPLAY"]
        socket, swaysock = self._sway(config_file, headless)
        if nested:
            # sway 1.7's headless outputs cannot be taken away; a sway whose outputs are
            # windows of another one loses an output when its window is closed.
            self.outer_env = dict(self.env, WAYLAND_DISPLAY=socket, SWAYSOCK=swaysock)
            inner = dict(headless, WLR_BACKENDS="wayland", WLR_WL_OUTPUTS=str(outputs),
                         WAYLAND_DISPLAY=socket)
            del inner["WLR_HEADLESS_OUTPUTS"]
            socket, swaysock = self._sway(config_file, inner)
        self.env.update(WAYLAND_DISPLAY=socket, SWAYSOCK=swaysock)
        wait_until(lambda: len(self.outputs()) == outputs, what="sway's outputs")

    def _sway(self, config_file, env):
        """Starts a sway; its Wayland socket and IPC socket."""
        runtime = self.path("runtime")
        before = set(os.listdir(runtime))
        process = self._spawn_compositor(["sway", "-c", config_file], env)
        # sway names its own socket (wayland-N) in the runtime folder, and its IPC socket
        # after its process.
        socket = wait_until(lambda: next(
            (name for name in set(os.listdir(runtime)) - before
             if name.startswith("wayland-") and not name.endswith(".lock")), None),
            what="sway's socket")
        swaysock = os.path.join(runtime, f"sway-ipc.{SPARE_UID if self.as_root else os.getuid()}"
                                         f".{process.pid}.sock")
        wait_until(lambda: os.path.exists(swaysock), what="sway's IPC socket")
        return socket, swaysock

    def remove_output(self, name):
        """Takes an output away: closes the window that stands for it (nested only)."""
        subprocess.run(self.command(["swaymsg", f'[title="wlroots - {name}"]', "kill"]),
                       env=self.outer_env, check=True, capture_output=True, timeout=30)

    def _start_weston(self):
        # --debug offers the screenshot protocol that weston-screenshooter uses.
        self._spawn_compositor(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
             "--width=1280", "--height=720", f"--socket={self.socket}", "--idle-time=0",
             "--no-config"], dict(self.env))
        wait_until(lambda: os.path.exists(self.path("runtime", self.socket)), what="weston socket")

    def _start_mutter(self):
        # A session bus of its own, open to the compositor's user even when that user has no
        # account for the bus to look up: anonymous connections.
        bus = self.path("bus")
        config = self.path("bus.conf")
        with open(config, "w") as out:
            out.write(MUTTER_BUS_CONFIG.format(socket=bus))
        with open(self.path("compositor.log"), "a") as log:
            self.processes.append(subprocess.Popen(
                ["dbus-daemon", f"--config-file={config}", "--nofork"], stdout=log,
                stderr=subprocess.STDOUT))
        wait_until(lambda: os.path.exists(bus), what="the session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"
        env = dict(self.env, MUTTER_DEBUG_RESET_IDLETIME="1")
        del env["WAYLAND_DISPLAY"]
        self._spawn_compositor(
            ["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x720",
             f"--wayland-display={self.socket}"], env)
        wait_until(lambda: os.path.exists(self.path("runtime", self.socket)), what="mutter's socket")
        wait_until(lambda: self.mutter_idle_monitor("GetIdletime", check=False),
                 what="mutter's idle monitor")

    def mutter_idle_monitor(self, method, check=True):
        """Calls a method of mutter's idle monitor; what it answers."""
        return self.run_tool("gdbus", "call", "--session", "--dest", "org.gnome.Mutter.IdleMonitor",
                             "--object-path", "/org/gnome/Mutter/IdleMonitor/Core", "--method",
                             f"org.gnome.Mutter.IdleMonitor.{method}", check=check)

    def _spawn_compositor(self, args, env):
        # Its chatter goes to a file, read only when something fails. The last one started is
        # the one the program talks to.
        with open(self.path("compositor.log"), "a") as log:
            self.compositor_process = self.spawn(args, env=env, stdout=log,
                                                  stderr=subprocess.STDOUT)
            return self.compositor_process

    @contextlib.contextmanager
    def stopped(self):
        """The compositor stopped (SIGSTOP) for the block: it still takes connections, and
        answers none."""
        os.kill(self.compositor_process.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self.compositor_process.pid, signal.SIGCONT)

    def silent_socket(self):
        """A socket in the runtime folder that takes every connection and never answers: its
        name, for WAYLAND_DISPLAY."""
        name = "wayland-silent"
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.bind(self.path("runtime", name))
        server.listen()
        self.give(self.path("runtime", name))
        taken = []

        def take():
            while True:
                try:
                    taken.append(server.accept()[0])
                except OSError:  # shut down by close()
                    return
        thread = threading.Thread(target=take, daemon=True)
        thread.start()

        def end():
            server.shutdown(socket.SHUT_RDWR)  # wakes the accept
            thread.join()
            for kept in [server, *taken]:
                kept.close()
        self.endings.append(end)
        return name

    def silent_peer(self):
        """One end of a socket pair whose other end never answers: for WAYLAND_SOCKET."""
        kept, handed = socket.socketpair()
        self.endings += [kept.close, handed.close]
        return handed.fileno()


    def close(self):
        for end in self.endings:
            end()
        self.end_processes()
        shutil.rmtree(self.root, ignore_errors=True)

    # The program and tools ------------------------------------------------------------------
    def start(self, *args, env=None, protocol_log=None, pass_fds=()):
        """The program, as the compositor's user, with no X server. protocol_log: a file that
        gets the program's standard error with every Wayland message it sends and takes;
        pass_fds: descriptors it inherits."""
        if protocol_log is None:
            return self.spawn([self.program, *args], env=dict(self.env, **(env or {})),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               pass_fds=pass_fds)
        with open(protocol_log, "w") as log:
            return self.spawn([self.program, *args], env=dict(self.env, WAYLAND_DEBUG="1", **(env or {})),
                               stdout=subprocess.PIPE, stderr=log)

    def swaymsg(self, *args):
        return self.run_tool("swaymsg", *args)

    def outputs(self):
        """The active outputs, as sway describes them, left to right."""
        described = json.loads(self.swaymsg("-t", "get_outputs", "-r"))
        return sorted((o for o in described if o.get("active")), key=lambda o: o["rect"]["x"])

    def tree_nodes(self):
        """Every node of sway's tree, windows and outputs."""
        found, todo = [], [json.loads(self.swaymsg("-t", "get_tree", "-r"))]
        while todo:
            node = todo.pop()
            found.append(node)
            todo += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def screenshot(self, output, cursor=False):
        """One output now, at its buffer's size, as an RgbImage; cursor: with the cursor drawn
        where the compositor draws one."""
        png = self.path("shots", f"{output}-{time.monotonic_ns()}.png")
        self.run_tool("grim", *(["-c"] if cursor else []), "-o", output, png)
        return read_png(png)

    def key(self, *names):
        """Key presses (xkb names) through a virtual keyboard."""
        args = []
        for name in names:
            args += ["-k", name]
        self.run_tool("wtype", *args)

    def hold_keyboard(self):
        """A keyboard for the compositor's life, so that clients bind theirs before any key:
        each wtype otherwise brings a keyboard of its own and takes it away again."""
        self.spawn(["wtype", "-s", "86400000", "x"])

    def pointer(self):
        """A virtual pointer device, kept for the compositor's life."""
        return VirtualPointer(self.spawn([self.virtual_pointer], stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE, text=True))


class VirtualPointer:
    """Moves and clicks through the tests' virtual-pointer client, one command at a time."""

    def __init__(self, process):
        self.process = process
        self._answer()

    def _answer(self):
        line = self.process.stdout.readline()
        if line.strip() != "ok":
            raise AssertionError(f"the virtual pointer answered {line!r}")

    def _send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        self._answer()

    def move_to(self, x, y, width, height):
        """To (x, y) of the layout, width × height logical pixels large."""
        self._send(f"abs {x} {y} {width} {height}")

    def move_by(self, dx, dy):
        self._send(f"move {dx} {dy}")

    def click(self, button=272):
        self._send(f"click {button}")


MUTTER_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>ANONYMOUS</auth>
  <allow_anonymous/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def still_running(process, within=1.0):
    """True when the process has not ended within the time: a show that input did not end."""
    try:
        process.wait(timeout=within)
        return False
    except subprocess.TimeoutExpired:
        return True
