"""The full-screen show owns the keyboard and the pointer: a program that holds the focus under
it gets no key while it runs, every key ends it (also those GLUT has no name for), and where
another program keeps a grab the show still runs and says so on standard error."""

import ctypes
import os
import select
import time

import velmora_e2e
from velmora_e2e import SessionTestCase, SwapCount, wait_exit

# Keys that reach an ordinary window as key presses and GLUT drops; xdotool gives those the
# server has no key for a spare keycode while it types them.
UNNAMED_KEYS = ("Caps_Lock", "ISO_Level3_Shift", "Menu", "Print", "Pause", "Scroll_Lock",
                "XF86AudioMute", "XF86MonBrightnessUp", "Hangul", "Henkan_Mode", "Muhenkan",
                "Zenkaku_Hankaku")
INPUT_NOT_HELD = "キーボードとマウスを占有できません。入力がほかのプログラムに届くことがあります"

_xlib = velmora_e2e._xlib
_xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
_xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_int, ctypes.c_ulong]
_xlib.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                               ctypes.c_ulong]
_xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

_KEY_PRESS = 2
_KEY_PRESS_MASK = 1
_GRAB_SUCCESS = 0
_GRAB_MODE_ASYNC = 1
_REVERT_TO_PARENT = 2


def keyboard_grabbed(display):
    """True when some client holds the keyboard: a grab of our own is refused."""
    with velmora_e2e.XConnection(display) as x:
        root = _xlib.XDefaultRootWindow(x.handle)
        status = _xlib.XGrabKeyboard(x.handle, root, 0, _GRAB_MODE_ASYNC, _GRAB_MODE_ASYNC, 0)
        if status == _GRAB_SUCCESS:
            _xlib.XUngrabKeyboard(x.handle, 0)
            _xlib.XSync(x.handle, 0)
        return status != _GRAB_SUCCESS


class KeyLogger:
    """A window that holds the input focus and counts the key presses it gets."""

    def __init__(self, display):
        self.connection = velmora_e2e.XConnection(display)
        handle = self.connection.handle
        self.window = _xlib.XCreateSimpleWindow(handle, _xlib.XDefaultRootWindow(handle), 0, 0,
                                                200, 100, 0, 0, 0xffffff)
        _xlib.XSelectInput(handle, self.window, _KEY_PRESS_MASK)
        _xlib.XMapWindow(handle, self.window)
        _xlib.XSync(handle, 0)
        _xlib.XSetInputFocus(handle, self.window, _REVERT_TO_PARENT, 0)
        _xlib.XSync(handle, 0)
        self.presses = 0

    def count(self):
        event = ctypes.create_string_buffer(256)
        _xlib.XSync(self.connection.handle, 0)
        while _xlib.XPending(self.connection.handle):
            _xlib.XNextEvent(self.connection.handle, event)
            if ctypes.c_int.from_buffer(event).value == _KEY_PRESS:
                self.presses += 1
        return self.presses

    def close(self):
        self.connection.close()


class ShowGrab(SessionTestCase):
    def setUp(self):
        super().setUp()
        self.session.store_image_path(self.session.make_picture(
            "picture.bmp", 64, 64, background="rgb(0,160,90)"))

    def start_show(self, env=None):
        show = self.session.start("/s", env=env)
        self.session.wait_for_window("Velmora")
        return show

    def wait_for_the_grab(self):
        deadline = time.monotonic() + 20
        while not keyboard_grabbed(self.session.server.display):
            self.assertLess(time.monotonic(), deadline, "the show did not take the keyboard")
            time.sleep(0.05)

    def test_a_program_with_the_focus_gets_no_key_and_the_key_ends_the_show(self):
        logger = KeyLogger(self.session.server.display)
        self.addCleanup(logger.close)
        self.session.run_tool("xdotool", "key", "a")
        self.assertEqual(logger.count(), 1, "the logger does not get keys to begin with")
        for key in ("s", "Return"):
            with self.subTest(key):
                show = self.start_show()
                self.wait_for_the_grab()
                self.session.run_tool("xdotool", "key", key)
                self.assertEqual(wait_exit(show), 1)
                self.assertEqual(logger.count(), 1, f"{key} reached the program under the show")

    def test_every_key_ends_the_show(self):
        for key in UNNAMED_KEYS:
            with self.subTest(key):
                show = self.start_show()
                self.wait_for_the_grab()
                self.session.run_tool("xdotool", "key", key)
                self.assertEqual(wait_exit(show, timeout=5), 1)

    def test_a_grab_kept_by_another_program_is_told_and_the_show_still_runs(self):
        with velmora_e2e.XConnection(self.session.server.display) as holder:
            root = _xlib.XDefaultRootWindow(holder.handle)
            self.assertEqual(_xlib.XGrabKeyboard(holder.handle, root, 0, _GRAB_MODE_ASYNC,
                                                 _GRAB_MODE_ASYNC, 0), _GRAB_SUCCESS)
            self.assertEqual(_xlib.XGrabPointer(holder.handle, root, 0, 0, _GRAB_MODE_ASYNC,
                                                _GRAB_MODE_ASYNC, 0, 0, 0), _GRAB_SUCCESS)
            _xlib.XSync(holder.handle, 0)
            swaps = SwapCount(self.session)
            show = self.start_show(env=swaps.env)
            told = self.read_error_line(show)
            self.assertIn(INPUT_NOT_HELD, told)
            # Still drawing after saying so.
            swaps.wait_for(swaps.value() + 10)
            self.assertIsNone(show.poll())
        show.kill()
        show.wait()

    def read_error_line(self, show, timeout=20.0):
        """The first line the program writes on standard error."""
        fd = show.stderr.fileno()
        os.set_blocking(fd, False)
        deadline = time.monotonic() + timeout
        data = b""
        while b"\n" not in data:
            left = deadline - time.monotonic()
            self.assertGreater(left, 0, f"nothing said on standard error: {data!r}")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 4096)
                self.assertTrue(chunk, f"standard error closed after {data!r}")
                data += chunk
        return data.decode()


if __name__ == "__main__":
    velmora_e2e.main()
