"""The full-screen show owns the keyboard, the pointer and its window: a program that holds the
focus under it gets no key while it runs, every key ends it (also those GLUT has no name for),
where another program keeps a grab the show still runs, says so on standard error and takes
the grab once it is let go, a window that another client unmaps (a window manager started late,
say) is taken back, and a show whose window or display is lost ends with status 2."""

import ctypes
import os
import select
import time
import unittest

import velmora_e2e
from velmora_e2e import SessionTestCase, SwapCount, wait_exit, wait_until

# Keys that reach an ordinary window as key presses and GLUT drops; xdotool gives those the
# server has no key for a spare keycode while it types them.
UNNAMED_KEYS = ("Caps_Lock", "ISO_Level3_Shift", "Menu", "Print", "Pause", "Scroll_Lock",
                "XF86AudioMute", "XF86MonBrightnessUp", "Hangul", "Henkan_Mode", "Muhenkan",
                "Zenkaku_Hankaku")
INPUT_NOT_HELD = "キーボードとマウスを占有できません。入力がほかのプログラムに届くことがあります"
DISPLAY_LOST = "ディスプレイを開けません"

_xlib = velmora_e2e._xlib
_xlib.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
_xlib.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

_KEY_PRESS = 2
_KEY_PRESS_MASK = 1
_SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
_REVERT_TO_PARENT = 2


class KeyLogger(velmora_e2e.XEventCounter):
    """A window that holds the input focus and counts the key presses it gets."""

    def __init__(self, display):
        super().__init__(display, _KEY_PRESS)
        handle = self.connection.handle
        self.window = _xlib.XCreateSimpleWindow(handle, _xlib.XDefaultRootWindow(handle), 0, 0,
                                                200, 100, 0, 0, 0xffffff)
        _xlib.XSelectInput(handle, self.window, _KEY_PRESS_MASK)
        _xlib.XMapWindow(handle, self.window)
        _xlib.XSync(handle, 0)
        _xlib.XSetInputFocus(handle, self.window, _REVERT_TO_PARENT, 0)
        _xlib.XSync(handle, 0)


class ShowGrab(SessionTestCase):
    def setUp(self):
        super().setUp()
        self.session.store_picture((0, 160, 90))

    def start_show(self, env=None):
        show = self.session.start("/s", env=env)
        self.session.wait_for_window("Velmora")
        return show

    def wait_for_the_grabs(self):
        wait_until(self.session.keyboard_grabbed, "the show took no keyboard")
        wait_until(self.session.pointer_grabbed, "the show took no pointer")

    def test_a_program_with_the_focus_gets_no_key_and_the_key_ends_the_show(self):
        logger = KeyLogger(self.session.server.display)
        self.addCleanup(logger.close)
        self.session.run_tool("xdotool", "key", "a")
        self.assertEqual(logger.count(), 1, "the logger does not get keys to begin with")
        for key in ("s", "Return"):
            with self.subTest(key):
                show = self.start_show()
                self.wait_for_the_grabs()
                self.session.run_tool("xdotool", "key", key)
                self.assertEqual(wait_exit(show), 1)
                self.assertEqual(logger.count(), 1, f"{key} reached the program under the show")

    def test_every_key_ends_the_show(self):
        for key in UNNAMED_KEYS:
            with self.subTest(key):
                show = self.start_show()
                self.wait_for_the_grabs()
                self.session.run_tool("xdotool", "key", key)
                self.assertEqual(wait_exit(show, timeout=5), 1)

    def test_a_grab_kept_by_another_program_is_told_and_the_show_still_runs(self):
        holder = GrabHolder(self.session.server.display)
        self.addCleanup(holder.let_go)
        swaps = SwapCount(self.session)
        show = self.start_show(env=swaps.env)
        told = self.read_error_line(show)
        self.assertIn(INPUT_NOT_HELD, told)
        # Still drawing after saying so.
        swaps.wait_for(swaps.value() + 10)
        self.assertIsNone(show.poll())
        show.kill()
        show.wait()

    def test_a_grab_let_go_later_is_taken_and_the_keys_typed_after_end_the_show(self):
        logger = KeyLogger(self.session.server.display)
        self.addCleanup(logger.close)
        holder = GrabHolder(self.session.server.display)
        self.addCleanup(holder.let_go)
        show = self.start_show()
        self.assertIn(INPUT_NOT_HELD, self.read_error_line(show))
        holder.let_go()
        self.assert_a_key_ends_it_unseen(show, logger)
        self.assertNotIn(INPUT_NOT_HELD, self.rest_of_error(show), "told more than once")

    def test_a_window_unmapped_by_another_client_is_taken_back(self):
        logger = KeyLogger(self.session.server.display)
        self.addCleanup(logger.close)
        # Without a window manager the window comes back as it was; openbox takes it back as a
        # new window, framed and out of the full-screen state, until the show asks again.
        for manager in ("none", "openbox"):
            with self.subTest(manager):
                if manager == "openbox":
                    self.session.start_window_manager()
                show = self.start_show()
                window = self.session.wait_for_window("Velmora")
                self.wait_for_the_grabs()
                for _ in range(2):
                    self.session.run_tool("xdotool", "windowunmap", str(window))
                    wait_until(
                        lambda: self.session.find_windows("Velmora") == [window] and
                        self.session.geometry(window) == (0, 0, *self.screen),
                        "the window was not taken back over the screen")
                    self.wait_for_the_grabs()
                self.assert_a_key_ends_it_unseen(show, logger)

    def test_a_window_manager_started_during_the_show_leaves_it_full_screen_and_grabbed(self):
        logger = KeyLogger(self.session.server.display)
        self.addCleanup(logger.close)
        show = self.start_show()
        window = self.session.wait_for_window("Velmora")
        self.wait_for_the_grabs()
        # openbox unmaps the window to frame it, and takes it as a new one.
        self.session.start_window_manager()
        wait_until(
            lambda: "_NET_WM_STATE_FULLSCREEN" in self.session.run_tool(
                "xprop", "-id", str(window), "_NET_WM_STATE") and
            self.session.geometry(window) == (0, 0, *self.screen),
            "the window was not full screen under the window manager")
        self.assert_a_key_ends_it_unseen(show, logger)

    def test_a_window_that_cannot_be_had_back_ends_the_show_with_2(self):
        show = self.start_show()
        window = self.session.wait_for_window("Velmora")
        self.wait_for_the_grabs()
        # A window manager of its own, late, that never maps what it is asked to map.
        with velmora_e2e.XConnection(self.session.server.display) as manager:
            root = _xlib.XDefaultRootWindow(manager.handle)
            _xlib.XSelectInput(manager.handle, root, _SUBSTRUCTURE_REDIRECT_MASK)
            _xlib.XUnmapWindow(manager.handle, window)
            _xlib.XSync(manager.handle, 0)
            self.assertEqual(wait_exit(show), 2)
        self.assertIn(DISPLAY_LOST, self.rest_of_error(show))

    def assert_a_key_ends_it_unseen(self, show, logger):
        """Once the show holds the input again, a key ends it and never reaches the logger."""
        self.wait_for_the_grabs()
        self.session.run_tool("xdotool", "key", "a")
        self.assertEqual(wait_exit(show), 1)
        self.assertEqual(logger.count(), 0, "a key reached the program under the show")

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

    def rest_of_error(self, show):
        """What an ended program wrote on standard error after what was read of it."""
        os.set_blocking(show.stderr.fileno(), True)
        return show.stderr.read().decode()


class GrabHolder:
    """Another program that holds the keyboard and the pointer until it lets go."""

    def __init__(self, display):
        self.connection = velmora_e2e.XConnection(display)
        if not (self.connection.grab_keyboard() and self.connection.grab_pointer()):
            raise AssertionError("the keyboard or the pointer is held already")
        _xlib.XSync(self.connection.handle, 0)

    def let_go(self):
        self.connection.close()


class ShowLost(unittest.TestCase):
    """Each case on a session with a server of its own, which one of them ends."""

    screen = (800, 600)

    def test_a_show_whose_window_or_display_is_lost_ends_with_2(self):
        def destroy(session, window):
            with velmora_e2e.XConnection(session.server.display) as other:
                _xlib.XDestroyWindow(other.handle, window)
                _xlib.XSync(other.handle, 0)

        losses = {
            "the window destroyed by another client": destroy,
            "the show's client killed": lambda session, window: session.run_tool(
                "xkill", "-id", str(window)),
            "the X server ended": lambda session, window: session.server.stop(),
        }
        for name, lose in losses.items():
            with self.subTest(name):
                session = velmora_e2e.Session(*self.screen)
                self.addCleanup(session.close)
                session.store_image_path(session.make_picture("picture.bmp", 64, 64))
                show = session.start("/s")
                window = session.wait_for_window("Velmora")
                wait_until(session.keyboard_grabbed, "the show took no keyboard")
                lose(session, window)
                self.assertEqual(wait_exit(show), 2)
                self.assertIn(DISPLAY_LOST, show.stderr.read().decode())


if __name__ == "__main__":
    velmora_e2e.main()
