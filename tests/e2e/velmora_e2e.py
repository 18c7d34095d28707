"""Runs the real velmora under a private Xvfb, with private settings and runtime folders.

Each test gets a Session: its own X server, its own XDG folders, helpers to store the
setting, start the program, find windows, press keys, move the pointer and take screenshots.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

VELMORA = os.environ.get("VELMORA", "velmora")
SOURCE = os.environ.get("VELMORA_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
TESTDATA = os.path.join(SOURCE, "..", "shared", "testdata")


class XServer:
    """An Xvfb on a free display number, for the life of the object."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Session:
    """A private desktop: X server, settings home, runtime folder."""

    def __init__(self, width=1280, height=1024, accessibility=False):
        self.root = tempfile.mkdtemp(prefix="velmora-e2e-")
        self.server = XServer(width, height)
        self.env = dict(os.environ)
        for name in ("config", "data", "cache", "runtime", "home"):
            os.makedirs(self.path(name), mode=0o700)
        self.env.update({
            "DISPLAY": self.server.display,
            "HOME": self.path("home"),
            "XDG_CONFIG_HOME": self.path("config"),
            "XDG_DATA_HOME": self.path("data"),
            "XDG_CACHE_HOME": self.path("cache"),
            "XDG_RUNTIME_DIR": self.path("runtime"),
            "GDK_BACKEND": "x11",
            "LC_ALL": "C.UTF-8",
        })
        if not accessibility:
            self.env["NO_AT_BRIDGE"] = "1"
        self.processes = []

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.server.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    # The setting --------------------------------------------------------------------------
    def settings_file(self):
        return self.path("config", "Harvessa", "Velmora.ini")

    def store_image_path(self, path):
        """Stores a plain path (no newline, tab, backslash or leading blank) as the setting."""
        os.makedirs(os.path.dirname(self.settings_file()), exist_ok=True)
        with open(self.settings_file(), "w", encoding="utf-8") as out:
            out.write(f"[Config]\nImage={path}\n")

    def stored_image_path(self):
        """The stored value as written in the file, or None."""
        try:
            with open(self.settings_file(), encoding="utf-8") as stored:
                for line in stored:
                    if line.startswith("Image="):
                        return line[len("Image="):].rstrip("\n")
        except FileNotFoundError:
            pass
        return None

    # Programs ----------------------------------------------------------------------------
    def start(self, *args, program=None):
        process = subprocess.Popen([program or VELMORA, *args], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.processes.append(process)
        return process

    def run_tool(self, *args, check=True, timeout=30):
        return subprocess.run(list(args), env=self.env, check=check, timeout=timeout,
                              capture_output=True, text=True).stdout

    def find_windows(self, name, only_visible=True):
        """Ids of the windows whose name matches the regular expression exactly."""
        args = ["xdotool", "search"]
        if only_visible:
            args.append("--onlyvisible")
        out = self.run_tool(*args, "--name", f"^{name}$", check=False)
        return [int(line) for line in out.split()]

    def wait_for_window(self, name, timeout=20.0, only_visible=True):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.find_windows(name, only_visible)
            if windows:
                return windows[0]
            time.sleep(0.05)
        raise AssertionError(f"no window named {name!r} within {timeout} s")

    def geometry(self, window):
        """(x, y, width, height) of a window, x and y on the screen."""
        out = self.run_tool("xwininfo", "-id", str(window))
        values = {}
        for line in out.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def key(self, window, *keys):
        self.run_tool("xdotool", "windowfocus", "--sync", str(window))
        self.run_tool("xdotool", "key", *keys)

    def move_pointer(self, x, y):
        self.run_tool("xdotool", "mousemove", str(x), str(y))

    def click(self, button=1):
        self.run_tool("xdotool", "click", str(button))

    def screenshot(self, name="shot.png", window="root"):
        """Saves a PNG of the window (default: the whole screen) and returns its path."""
        target = self.path(name)
        self.run_tool("import", "-window", str(window), target)
        return target

    def pixel(self, png, x, y):
        """(r, g, b) of one pixel of a screenshot."""
        out = self.run_tool("convert", png, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)] "
                            f"%[fx:int(255*p{{{x},{y}}}.g)] %[fx:int(255*p{{{x},{y}}}.b)]", "info:")
        return tuple(int(v) for v in out.split())


def accessible_texts(window_title, timeout=10.0):
    """The texts of the labels in the program's window with that title, read through AT-SPI.

    Needs a Session with accessibility=True and the test under dbus-run-session.
    """
    import pyatspi  # Debian's python3-pyatspi

    def labels(node, found):
        try:
            if node.getRole() == pyatspi.ROLE_LABEL and node.name:
                found.append(node.name)
            for child in node:
                labels(child, found)
        except Exception:  # a node that went away while being read
            pass
        return found

    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and window.name == window_title:
                    texts = labels(window, [])
                    if texts:
                        return texts
        time.sleep(0.1)
    raise AssertionError(f"no accessible window titled {window_title!r}")


def wait_exit(process, timeout=20.0):
    """The process's exit status, failing the test if it does not end in time."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"process did not end within {timeout} s")


class SessionTestCase(unittest.TestCase):
    """A test case with a fresh Session in self.session."""

    screen = (1280, 1024)
    accessibility = False

    def setUp(self):
        self.session = Session(*self.screen, accessibility=self.accessibility)
        self.addCleanup(self.session.close)


def main():
    unittest.main(verbosity=2)
