"""Runs the real velmora under a private Xvfb, with private settings and runtime folders.

Each test gets a Session: its own X server, its own XDG folders, helpers to store the
setting, start the program, find windows, press keys, move the pointer and take screenshots.
"""

import ctypes
import ctypes.util
import os
import shutil
import sys
import subprocess
import tempfile
import time
import unittest

VELMORA = os.environ.get("VELMORA", "velmora")
SOURCE = os.environ.get("VELMORA_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
TESTDATA = os.path.join(SOURCE, "tests", "data")
BUILD = os.environ.get("VELMORA_BUILD", os.path.join(SOURCE, "build"))

# The settings file under a configuration home, and its text for one stored picture: a plain
# path (no newline, tab, backslash or leading blank).
SETTINGS_FILE = os.path.join("Harvessa", "Velmora.ini")


def settings_text(image_path):
    return f"[Config]\nImage={image_path}\n"


def store_image_path(config_home, image_path):
    """Writes the settings file that holds image_path; returns the file's path."""
    target = os.path.join(config_home, SETTINGS_FILE)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        out.write(settings_text(image_path))
    return target


def wait_until(condition, what, timeout=30.0, interval=0.05):
    """condition()'s first true value, asked every `interval` s; fails naming `what` (a text,
    or a function that gives one then) when none comes within `timeout` s."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"not within {timeout:g} s: {what() if callable(what) else what}")
        time.sleep(interval)


class XServer:
    """An Xvfb on a free display number, for the life of the object; options are Xvfb's own
    (such as "-extension", "GLX")."""

    def __init__(self, width=1280, height=1024, depth=24, options=()):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}",
             "-nolisten", "tcp", "-noreset", *options],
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


class SessionBase:
    """What the X and the Wayland sessions share: a private folder (the settings home in it),
    the environment the programs get, the programs started (ended with the session), tools,
    the settings file and pictures."""

    cwd = None  # where programs and tools start

    def __init__(self, prefix):
        self.root = tempfile.mkdtemp(prefix=prefix)
        self.processes = []

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def command(self, args):
        """The command line that runs args in the session."""
        return list(args)

    def give(self, *paths):
        """Hands files the tests wrote to the user the session's programs run as."""

    def spawn(self, args, env=None, **kwargs):
        """A program of the session, ended with it; env: its whole environment."""
        process = subprocess.Popen(self.command(args), env=env or self.env, cwd=self.cwd,
                                   **kwargs)
        self.processes.append(process)
        return process

    def run_tool(self, *args, check=True, timeout=30):
        return subprocess.run(self.command(args), env=self.env, cwd=self.cwd, check=check,
                              timeout=timeout, capture_output=True, text=True).stdout

    def end_processes(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()
            for pipe in (process.stdin, process.stdout, process.stderr):
                if pipe:
                    pipe.close()

    # The setting --------------------------------------------------------------------------
    def settings_file(self):
        return self.path("config", SETTINGS_FILE)

    def store_image_path(self, path):
        settings = store_image_path(self.path("config"), path)
        self.give(os.path.dirname(settings), settings)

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

    def make_picture(self, name, width, height, draw=(), background="black", options=()):
        """Writes a picture with ImageMagick: `draw` is a list of (colour, x0, y0, x1, y1)
        rectangles, top-left origin; `name` (below the session's folder) has the extension
        that picks the format. Returns its path."""
        target = self.path(name)
        args = ["convert", "-size", f"{width}x{height}", f"xc:{background}"]
        for colour, x0, y0, x1, y1 in draw:
            args += ["-fill", colour, "-draw", f"rectangle {x0},{y0} {x1},{y1}"]
        prefix = {".bmp": "BMP3:"}.get(os.path.splitext(name)[1].lower(), "")
        self.run_tool(*args, "-type", "TrueColor", *options, prefix + target)
        return target

    def store_picture(self, colour, name="picture.bmp"):
        """Stores a new 64 × 64 picture of one colour ((r, g, b)) as the setting; its path."""
        picture = self.make_picture(name, 64, 64, background=rgb(colour))
        self.store_image_path(picture)
        return picture

    def make_two_colour_picture(self, name, width, height, top, bottom, options=()):
        """A picture whose upper half has the colour top and lower half bottom ((r, g, b)):
        rows that turning about the vertical axis keeps."""
        return self.make_picture(name, width, height, background=rgb(bottom),
                                 draw=[(rgb(top), 0, 0, width - 1, height // 2 - 1)],
                                 options=options)


def rgb(colour):
    """An (r, g, b) colour as ImageMagick names it."""
    return "rgb({},{},{})".format(*colour)


class Session(SessionBase):
    """A private desktop: X server, settings home, runtime folder."""

    def __init__(self, width=1280, height=1024, accessibility=False, server=None):
        """server: an XServer to share; without one the session starts and stops its own."""
        super().__init__("velmora-e2e-")
        self.owns_server = server is None
        self.server = server or XServer(width, height)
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
            # GTK's own settings (the file chooser's mode, size, folder) would otherwise go to
            # the user's dconf database, shared by every test and kept between runs.
            "GSETTINGS_BACKEND": "memory",
            "LC_ALL": "C.UTF-8",
        })
        # Outside the C locale a language list would still choose the program's texts.
        self.env.pop("LANGUAGE", None)
        # Run from a Wayland session, the show would go to the compositor instead.
        for name in ("WAYLAND_DISPLAY", "WAYLAND_SOCKET"):
            self.env.pop(name, None)
        if not accessibility:
            self.env["NO_AT_BRIDGE"] = "1"

    def close(self):
        self.end_processes()
        if self.owns_server:
            self.server.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    # Programs ----------------------------------------------------------------------------
    def start(self, *args, program=None, env=None):
        """env: variables added to the session's for this program."""
        return self.spawn([program or VELMORA, *args], env={**self.env, **(env or {})},
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def find_windows(self, name, only_visible=True):
        """Ids of the windows whose name matches the regular expression exactly."""
        args = ["xdotool", "search"]
        if only_visible:
            args.append("--onlyvisible")
        out = self.run_tool(*args, "--name", f"^{name}$", check=False)
        return [int(line) for line in out.split()]

    def wait_for_window(self, name, timeout=20.0, only_visible=True):
        return wait_until(lambda: self.find_windows(name, only_visible),
                          f"a window named {name!r}", timeout)[0]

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

    def start_window_manager(self):
        """Starts openbox and waits until it manages the screen."""
        self.start(program="openbox")
        wait_until(lambda: "window id #" in self.run_tool(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), "openbox's start",
            interval=0.1)

    def keyboard_grabbed(self):
        """True when some client holds the keyboard: a grab of the test's own is refused."""
        with XConnection(self.server.display) as x:
            return x.grab_refused(keyboard=True)

    def pointer_grabbed(self):
        """True when some client holds the pointer (a pressed button's own grab included)."""
        with XConnection(self.server.display) as x:
            return x.grab_refused(keyboard=False)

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

    def rgb_screenshot(self, window="root"):
        """The screen (or a window) now, as an RgbImage; also saved as a PNG in the session."""
        return read_png(self.screenshot(f"shot-{time.monotonic_ns()}.png", window))

    def wait_for_screenshot(self, looks_right, what, timeout=60.0, window="root"):
        """The first screenshot (as in rgb_screenshot) that looks_right() takes; fails naming
        `what` (a text, or a function of the last screenshot that gives one) and its file."""
        last = []

        def taken():
            last[:] = [self.rgb_screenshot(window)]
            return last[0] if looks_right(last[0]) else None

        def failure():
            said = what(last[0]) if callable(what) else what
            return f"{said} (the last screenshot: {last[0].png})"
        return wait_until(taken, failure, timeout, interval=0.1)

    def cursor_is_blank(self):
        """True when the cursor now shown at the pointer has no visible pixel (XFixes)."""
        with XConnection(self.server.display) as x:
            return x.cursor_is_blank()

    def watch_window_creation(self):
        """A WindowCreationWatch of top-level windows created from now on."""
        return WindowCreationWatch(self.server.display)

    def pixel(self, png, x, y):
        """(r, g, b) of one pixel of a screenshot."""
        out = self.run_tool("convert", png, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)] "
                            f"%[fx:int(255*p{{{x},{y}}}.g)] %[fx:int(255*p{{{x},{y}}}.b)]", "info:")
        return tuple(int(v) for v in out.split())


class SwapCount:
    """The buffer swaps of a program started with `env` added to its environment, counted by
    the swap counter preloaded into it (bench/swap_counter.cpp)."""

    def __init__(self, session):
        self.file = session.path(f"swaps-{time.monotonic_ns()}")
        with open(self.file, "wb") as out:
            out.write(bytes(8))
        # Preloaded ahead of a sanitizer's runtime, which must then not insist on coming first.
        asan = ":".join(filter(None, [session.env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        self.env = {"LD_PRELOAD": os.path.join(BUILD, "bench", "libswap_counter.so"),
                    "VELMORA_SWAP_COUNT": self.file, "ASAN_OPTIONS": asan}

    def value(self):
        with open(self.file, "rb") as counted:
            return int.from_bytes(counted.read(8), "little")

    def wait_for(self, at_least, timeout=30.0):
        wait_until(lambda: self.value() >= at_least,
                   lambda: f"{at_least} swaps (there are {self.value()})", timeout)

    def per_second(self, seconds=3.0):
        """Swaps per second over the next `seconds`."""
        start, began = self.value(), time.monotonic()
        time.sleep(seconds)
        return (self.value() - start) / (time.monotonic() - began)

    def wait_until_still(self, timeout=10.0):
        """Waits until no swap comes for half a second; returns the count then."""
        deadline = time.monotonic() + timeout
        last = self.value()
        while True:
            time.sleep(0.5)
            now = self.value()
            if now == last:
                return now
            if time.monotonic() > deadline:
                raise AssertionError(f"still swapping after {timeout} s")
            last = now


class RgbImage:
    """A screenshot as 8-bit RGB rows, top row first."""

    def __init__(self, width, height, data, png):
        self.width, self.height, self.data, self.png = width, height, data, png

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.data[offset:offset + 3])


def read_png(png):
    """A PNG file as an RgbImage."""
    width, height = (int(v) for v in subprocess.run(
        ["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True,
        timeout=30).stdout.split())
    data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True, timeout=30).stdout
    return RgbImage(width, height, data, png)


def close_to(colour, expected, tolerance=24):
    """True when each channel of colour is within tolerance of expected's."""
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


# Xlib through ctypes, for what the command-line tools cannot tell ---------------------------
_xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
_xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xlib.XDefaultRootWindow.restype = ctypes.c_ulong
_xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_xlib.XPending.argtypes = [ctypes.c_void_p]
_xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_xlib.XFree.argtypes = [ctypes.c_void_p]
# The tests' own windows: hosts, focus holders.
_xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
_xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                      ctypes.c_ulong, ctypes.c_ulong]
_xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_int, ctypes.c_ulong]
_xlib.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                               ctypes.c_ulong]
_xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                       ctypes.POINTER(ctypes.c_int)]


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_CREATE_NOTIFY = 16
GRAB_SUCCESS = 0
GRAB_MODE_ASYNC = 1


class XConnection:
    """One Xlib connection to the session's server."""

    def __init__(self, display):
        self.handle = _xlib.XOpenDisplay(display.encode())
        if not self.handle:
            raise RuntimeError(f"cannot open display {display}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.handle:
            _xlib.XCloseDisplay(self.handle)
            self.handle = None

    def grab_keyboard(self):
        """Grabs the keyboard for the root window; True when it is had."""
        root = _xlib.XDefaultRootWindow(self.handle)
        return _xlib.XGrabKeyboard(self.handle, root, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC,
                                   0) == GRAB_SUCCESS

    def grab_pointer(self):
        """Grabs the pointer for the root window; True when it is had."""
        root = _xlib.XDefaultRootWindow(self.handle)
        return _xlib.XGrabPointer(self.handle, root, 0, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC, 0,
                                  0, 0) == GRAB_SUCCESS

    def grab_refused(self, keyboard):
        """True when a grab of the keyboard (else of the pointer) is refused; one that is had
        is let go at once."""
        had = self.grab_keyboard() if keyboard else self.grab_pointer()
        if had:
            (_xlib.XUngrabKeyboard if keyboard else _xlib.XUngrabPointer)(self.handle, 0)
            _xlib.XSync(self.handle, 0)
        return not had

    def cursor_is_blank(self):
        major, minor = ctypes.c_int(), ctypes.c_int()
        _xfixes.XFixesQueryVersion(self.handle, ctypes.byref(major), ctypes.byref(minor))
        image = _xfixes.XFixesGetCursorImage(self.handle)
        if not image:
            raise RuntimeError("no cursor image")
        cursor = image.contents
        # Each pixel is ARGB in the low 32 bits of a long.
        blank = all((cursor.pixels[i] >> 24) & 0xFF == 0
                    for i in range(cursor.width * cursor.height))
        _xlib.XFree(image)
        return blank


class XEventCounter:
    """Counts the events of one type that a connection of its own gets from its start: a
    subclass selects them on its window."""

    def __init__(self, display, event_type):
        self.connection = XConnection(display)
        self.event_type = event_type
        self.counted = 0

    def count(self):
        """Events of the type so far."""
        event = ctypes.create_string_buffer(256)  # room for any XEvent
        _xlib.XSync(self.connection.handle, 0)
        while _xlib.XPending(self.connection.handle):
            _xlib.XNextEvent(self.connection.handle, event)
            if ctypes.c_int.from_buffer(event).value == self.event_type:
                self.counted += 1
        return self.counted

    def close(self):
        self.connection.close()


class WindowCreationWatch(XEventCounter):
    """Counts the top-level windows created on the screen from its start."""

    def __init__(self, display):
        super().__init__(display, _CREATE_NOTIFY)
        root = _xlib.XDefaultRootWindow(self.connection.handle)
        _xlib.XSelectInput(self.connection.handle, root, _SUBSTRUCTURE_NOTIFY_MASK)
        _xlib.XSync(self.connection.handle, 0)  # watching from here on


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

    def texts():
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and window.name == window_title:
                    found = labels(window, [])
                    if found:
                        return found
        return None
    return wait_until(texts, f"an accessible window titled {window_title!r}", timeout,
                      interval=0.1)


def wait_exit(process, timeout=20.0):
    """The process's exit status, failing the test if it does not end in time."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"process did not end within {timeout} s")


class SessionTestCase(unittest.TestCase):
    """A test case with a fresh Session in self.session: its own folders and programs, on an
    X server that the tests of the class share. One server per class also keeps one
    accessibility bus: the bus that AT-SPI reads does not follow a new X server."""

    screen = (1280, 1024)
    accessibility = False
    server_options = ()  # Xvfb's own options for the class's server

    @classmethod
    def setUpClass(cls):
        cls.server = XServer(*cls.screen, options=cls.server_options)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.session = Session(*self.screen, accessibility=self.accessibility, server=self.server)
        self.addCleanup(self.session.close)


def _test_names(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from _test_names(test)
        else:
            yield test.id().split(".", 1)[1]  # Class.method, without "__main__."


def _remove_runtime_folder(runtime):
    """Removes a test's runtime folder, also when a desktop portal that the test's programs
    started has left its document store mounted there (a dead FUSE mount, whose stat fails)."""
    with open("/proc/self/mounts") as mounts:
        points = [line.split()[1] for line in mounts if line.split()[1].startswith(runtime + "/")]
    for point in points:
        # umount for root, fusermount for the mount's own user.
        if subprocess.call(["umount", "-l", point], stderr=subprocess.DEVNULL) != 0:
            subprocess.call(["fusermount", "-uz", point], stderr=subprocess.DEVNULL)
    try:
        shutil.rmtree(runtime, ignore_errors=True)
    except OSError:
        pass


def main():
    """Runs each test of the calling script in a process of its own under its own session
    bus, so that no test inherits another's accessibility bus or desktop services."""
    if os.environ.get("VELMORA_E2E_ONE_TEST"):
        unittest.main(verbosity=2)
        return
    import __main__
    names = list(_test_names(unittest.defaultTestLoader.loadTestsFromModule(__main__)))
    failed = []
    for name in names:
        # The accessibility bus puts its socket in the runtime folder of the session bus that
        # starts it (else in ~/.cache): one folder per test keeps parallel tests apart.
        runtime = tempfile.mkdtemp(prefix="velmora-e2e-bus-")
        env = dict(os.environ, VELMORA_E2E_ONE_TEST="1", XDG_RUNTIME_DIR=runtime)
        status = subprocess.call(["dbus-run-session", "--", sys.executable, __main__.__file__, name],
                                 env=env)
        _remove_runtime_folder(runtime)
        if status != 0:
            failed.append(name)
    for name in failed:
        print(f"FAILED: {name}")
    print(f"{len(names) - len(failed)} passed, {len(failed)} failed")
    sys.exit(1 if failed else 0)
