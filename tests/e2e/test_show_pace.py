"""The show's pace on a server that ignores swap control (Xvfb, whose modes tell no refresh
rate, so 60 frames per second): each mode draws about one frame per refresh instead of as many
as the processor allows, and a host's window that is unmapped or wholly covered gets no frame
at all until it can be seen again."""

import ctypes

import velmora_e2e
from velmora_e2e import SessionTestCase, SwapCount, wait_exit

REFRESH = 60.0
# Well above the refresh and well below what an unpaced show draws here; not a speed target.
MOST_FRAMES_PER_SECOND = 1.6 * REFRESH
# Any show that runs at all draws many more.
FEWEST_FRAMES_PER_SECOND = 5.0

_xlib = velmora_e2e._xlib
_xlib.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]


class Windows:
    """Plain top-level windows at the screen's origin, held by a connection of the test's own;
    each window mapped later lies above those mapped before."""

    def __init__(self, session):
        self.connection = velmora_e2e.XConnection(session.server.display)

    def create(self, width, height):
        handle = self.connection.handle
        window = _xlib.XCreateSimpleWindow(handle, _xlib.XDefaultRootWindow(handle), 0, 0,
                                           width, height, 0, 0, 0x808080)
        _xlib.XSync(handle, 0)
        return window

    def map(self, window):
        _xlib.XMapWindow(self.connection.handle, window)
        _xlib.XSync(self.connection.handle, 0)

    def unmap(self, window):
        _xlib.XUnmapWindow(self.connection.handle, window)
        _xlib.XSync(self.connection.handle, 0)

    def close(self):
        self.connection.close()


class ShowPace(SessionTestCase):
    screen = (1024, 768)

    def setUp(self):
        super().setUp()
        self.session.store_picture((0, 160, 90))
        self.windows = Windows(self.session)
        self.addCleanup(self.windows.close)

    def start_counted(self, *args):
        swaps = SwapCount(self.session)
        show = self.session.start(*args, env=swaps.env)
        swaps.wait_for(10)
        return show, swaps

    def test_each_mode_draws_about_one_frame_per_refresh(self):
        host = self.windows.create(480, 360)
        self.windows.map(host)
        # Each mode, and how it is ended with the status it then ends with.
        modes = {
            "/s": (("/s",), lambda show: self.session.run_tool("xdotool", "key", "a"), 1),
            "-root": (("-root",), lambda show: show.terminate(), 0),
            "-window-id": (("-window-id", str(host)), lambda show: show.terminate(), 0),
        }
        for name, (args, end, status) in modes.items():
            with self.subTest(name):
                show, swaps = self.start_counted(*args)
                rate = swaps.per_second()
                self.assertLess(rate, MOST_FRAMES_PER_SECOND)
                self.assertGreater(rate, FEWEST_FRAMES_PER_SECOND)
                end(show)
                self.assertEqual(wait_exit(show), status)

    def test_a_mode_rate_no_monitor_runs_at_is_paced_as_60_hz(self):
        width, height = self.screen
        # (pixel clock in MHz, horizontal and vertical totals) of each mode, and the rate that
        # the show is to keep to.
        modes = {
            "30 Hz": ((30 * 1344 * 806 / 1e6, 1344, 806), 30.0),
            "3219.9 Hz": ((3219.9 * 1344 * 806 / 1e6, 1344, 806), REFRESH),
            "16.5 MHz": ((16.5, 1, 1), REFRESH),
            "0.00001 Hz": ((0.000011, 1344, 806), REFRESH),
        }
        for name, ((clock, htotal, vtotal), rate) in modes.items():
            with self.subTest(name):
                mode = f"velmora-{name.replace(' ', '')}"
                self.session.run_tool(
                    "xrandr", "--newmode", mode, f"{clock:.6f}",
                    *map(str, (width, min(width, htotal), min(width, htotal), htotal)),
                    *map(str, (height, min(height, vtotal), min(height, vtotal), vtotal)))
                self.session.run_tool("xrandr", "--addmode", "screen", mode)
                self.session.run_tool("xrandr", "--output", "screen", "--mode", mode)
                self.addCleanup(self.session.run_tool, "xrandr", "--output", "screen", "--mode",
                                f"{width}x{height}")
                show, swaps = self.start_counted("/s")
                counted = swaps.per_second()
                self.assertLess(counted, 1.6 * rate)
                self.assertGreater(counted, FEWEST_FRAMES_PER_SECOND)
                self.session.run_tool("xdotool", "key", "a")
                self.assertEqual(wait_exit(show), 1)

    def test_a_host_window_that_cannot_be_seen_gets_no_frames(self):
        host = self.windows.create(480, 360)
        cover = self.windows.create(640, 480)
        # How the window is hidden, and how it is shown again.
        cases = {
            "unmapped": (lambda: self.windows.unmap(host), lambda: self.windows.map(host)),
            "covered": (lambda: self.windows.map(cover), lambda: self.windows.unmap(cover)),
        }
        self.windows.map(host)
        show, swaps = self.start_counted("-window-id", str(host))
        for name, (hide, reveal) in cases.items():
            with self.subTest(name):
                hide()
                hidden = swaps.wait_until_still()
                self.assertEqual(swaps.per_second(2.0), 0.0)
                reveal()
                swaps.wait_for(hidden + 10)
        show.terminate()
        self.assertEqual(wait_exit(show), 0)

    def test_a_host_window_unmapped_from_the_start_gets_its_first_frame_when_mapped(self):
        host = self.windows.create(480, 360)
        swaps = SwapCount(self.session)
        show = self.session.start("-window-id", str(host), env=swaps.env)
        # Running, and waiting: the show has selected the window's events by now.
        self.assertEqual(swaps.per_second(2.0), 0.0)
        self.assertIsNone(show.poll())
        self.windows.map(host)
        swaps.wait_for(10)
        show.terminate()
        self.assertEqual(wait_exit(show), 0)


if __name__ == "__main__":
    velmora_e2e.main()
