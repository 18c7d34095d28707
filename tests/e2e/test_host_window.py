"""The show inside a window that a screen-saver host hands over: through --window-id,
-window-id, XSCREENSAVER_WINDOW alone or -root (--root) with it, the picture turns in the
host's window; input there does not end it, SIGTERM ends it at once, no guard is taken, the
scene follows the window's size, -image shows its picture in place of the stored one, and a
settings file written by hand gives the picture it names, and a server without GLX still has
the show drawn into the window."""

import ctypes
import os
import signal
import time

import velmora_e2e
from velmora_e2e import SessionTestCase, close_to, wait_exit

TOP = (230, 40, 40)
BOTTOM = (40, 60, 230)
PROMPT_END = 1.0  # seconds SIGTERM may take to end the show
STILL_RUNNING = 0.5

_xlib = velmora_e2e._xlib
_xlib.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
_xlib.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]


class HostWindow:
    """A grey top-level window at the screen's origin, standing in for a host's window, held
    by a connection of the test's own."""

    def __init__(self, session, width, height):
        self.connection = velmora_e2e.XConnection(session.server.display)
        handle = self.connection.handle
        self.id = _xlib.XCreateSimpleWindow(handle, _xlib.XDefaultRootWindow(handle), 0, 0,
                                            width, height, 0, 0, 0x808080)
        _xlib.XStoreName(handle, self.id, b"host")
        _xlib.XMapWindow(handle, self.id)
        _xlib.XSync(handle, 0)
        self.size = (width, height)

    def resize(self, width, height):
        _xlib.XResizeWindow(self.connection.handle, self.id, width, height)
        _xlib.XSync(self.connection.handle, 0)
        self.size = (width, height)

    def close(self):
        self.connection.close()


class HostWindowCase(SessionTestCase):
    """A host window with the stored picture, and what its tests look for."""

    screen = (1024, 768)

    def setUp(self):
        super().setUp()
        self.session.store_image_path(self.picture("picture.bmp", TOP, BOTTOM))
        self.host = HostWindow(self.session, 480, 360)
        self.addCleanup(self.host.close)

    def picture(self, name, top, bottom):
        """A picture whose upper half has one colour and lower half another."""
        width, height = 160, 120
        return self.session.make_two_colour_picture(name, width, height, top, bottom)

    def shows_picture(self, image, top, bottom):
        """In the host window's area at the screen's origin: the square's centre line carries
        the picture's upper half above the window's centre and its lower half below."""
        width, height = self.host.size
        cx, cy = width // 2, height // 2
        return (close_to(image.at(cx, cy - height // 8), top)
                and close_to(image.at(cx, cy + height // 8), bottom)
                and image.at(2, 2) == (0, 0, 0))

    def wait_for_picture(self, top=TOP, bottom=BOTTOM):
        self.session.wait_for_screenshot(lambda shot: self.shows_picture(shot, top, bottom),
                                         "the picture in the host window")

    def start(self, *args, window=None):
        if window is not None:
            self.session.env["XSCREENSAVER_WINDOW"] = window
        try:
            return self.session.start(*args)
        finally:
            self.session.env.pop("XSCREENSAVER_WINDOW", None)

    def end_with_sigterm(self, show):
        show.send_signal(signal.SIGTERM)
        start = time.monotonic()
        self.assertEqual(wait_exit(show, 10), 0)
        self.assertLess(time.monotonic() - start, PROMPT_END, "SIGTERM did not end it promptly")


class HostWindowShow(HostWindowCase):
    def test_each_way_of_naming_the_window_draws_the_show_into_it(self):
        ways = {
            "--window-id decimal": (("--window-id", str(self.host.id)), None),
            "-window-id hexadecimal": (("-window-id", hex(self.host.id)), None),
            "XSCREENSAVER_WINDOW alone": ((), hex(self.host.id)),
            "-root with XSCREENSAVER_WINDOW": (("-root",), str(self.host.id)),
            "--root with XSCREENSAVER_WINDOW": (("--root",), hex(self.host.id)),
        }
        for name, (args, environment) in ways.items():
            with self.subTest(name):
                show = self.start(*args, window=environment)
                self.wait_for_picture()
                self.session.move_pointer(240, 180)
                self.session.key(self.host.id, "a")
                self.session.click(1)
                self.session.move_pointer(10, 10)
                time.sleep(STILL_RUNNING)
                self.assertIsNone(show.poll(), "input over the host's window ended the show")
                self.end_with_sigterm(show)

    def test_image_takes_the_place_of_the_stored_picture(self):
        green, yellow = (40, 200, 60), (230, 220, 40)
        chosen = self.picture("chosen.jpg", green, yellow)
        for args, environment in ((("-window-id", hex(self.host.id), "-image", chosen), None),
                                  (("--root", "--image", chosen), str(self.host.id))):
            with self.subTest(args[0]):
                show = self.start(*args, window=environment)
                self.wait_for_picture(green, yellow)
                self.end_with_sigterm(show)
        # The stored picture is still the one the settings hold.
        self.assertEqual(self.session.stored_image_path(), self.session.path("picture.bmp"))

    def test_a_hand_written_settings_file_gives_its_picture(self):
        # Written by another editor: a byte-order mark first, a path in another encoding than
        # UTF-8 (the byte 0xE9), GLib's escape for a space.
        picture = self.picture("caf\udce9 noir.bmp", TOP, BOTTOM)
        path = os.fsencode(picture)
        files = {
            "a byte-order mark": b"\xef\xbb\xbf[Config]\nImage=" + os.fsencode(
                self.session.path("picture.bmp")) + b"\n",
            "a path that is not UTF-8": b"[Config]\nImage=" + path + b"\n",
            "escapes in a path that is not UTF-8": b"[Config]\nImage=" + path.replace(
                b" ", b"\\s") + b"\n",
        }
        for name, content in files.items():
            with self.subTest(name):
                with open(self.session.settings_file(), "wb") as out:
                    out.write(content)
                show = self.start("-window-id", hex(self.host.id))
                self.wait_for_picture()
                self.end_with_sigterm(show)
                self.assertEqual(show.stderr.read(), b"")

    def test_no_guard_is_taken(self):
        hosted = [self.start("-window-id", hex(self.host.id)) for _ in range(2)]
        self.wait_for_picture()
        full_screen = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.session.key(window, "space")
        self.assertEqual(wait_exit(full_screen), 1)
        for show in hosted:
            self.assertIsNone(show.poll(), "a show in the host's window ended")
            self.end_with_sigterm(show)

    def test_the_scene_follows_the_window_to_its_new_size(self):
        show = self.start("-window-id", hex(self.host.id))
        self.wait_for_picture()
        # The old viewport would leave the new centre, beyond the old window, black.
        self.host.resize(960, 720)
        self.wait_for_picture()
        self.end_with_sigterm(show)


class HostWindowWithoutGlx(HostWindowCase):
    """A host's window is drawn through EGL, which needs no GLX on the server (where the
    full-screen show, drawn through GLX, says that there is no OpenGL)."""

    server_options = ("-extension", "GLX")

    def test_the_show_is_drawn_into_the_window(self):
        show = self.start("-window-id", hex(self.host.id))
        self.wait_for_picture()
        self.end_with_sigterm(show)


if __name__ == "__main__":
    velmora_e2e.main()
