"""A show on a screen of two monitors under a window manager (openbox, which cannot lay a
full-screen window over several monitors): one window covers both, and no monitor shows the
desktop."""

import time

import velmora_e2e
from velmora_e2e import SessionTestCase, wait_exit

DESKTOP = (255, 0, 255)  # the root window's colour: it must show nowhere
MONITORS = ("left 1280/338x1024/270+0+0 screen", "right 1280/338x1024/270+1280+0 none")


def first_desktop_pixel(image):
    """(x, y) of the first pixel in the desktop's colour, or None."""
    desktop = bytes(DESKTOP)
    at = image.data.find(desktop)
    while at >= 0 and at % 3:
        at = image.data.find(desktop, at + 1)
    return None if at < 0 else ((at // 3) % image.width, (at // 3) // image.width)


class EveryMonitor(SessionTestCase):
    screen = (2560, 1024)

    def setUp(self):
        super().setUp()
        for monitor in MONITORS:
            self.session.run_tool("xrandr", "--setmonitor", *monitor.split())
        listed = self.session.run_tool("xrandr", "--listmonitors")
        self.assertIn("Monitors: 2", listed)
        self.session.run_tool("xsetroot", "-solid", "#ff00ff")
        self.session.start(program="openbox")
        deadline = time.monotonic() + 20
        while "window id #" not in self.session.run_tool(
                "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False):
            self.assertLess(time.monotonic(), deadline, "openbox did not start")
            time.sleep(0.1)
        picture = self.session.make_picture("picture.bmp", 64, 48, background="rgb(0,160,90)")
        self.session.store_image_path(picture)

    def test_one_window_covers_both_monitors(self):
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        deadline = time.monotonic() + 10
        while self.session.geometry(window) != (0, 0, *self.screen):
            self.assertLess(time.monotonic(), deadline,
                            f"the window is at {self.session.geometry(window)}")
            time.sleep(0.1)
        # The first frames at the new size may take a moment.
        for _ in range(20):
            image = self.session.rgb_screenshot()
            shown = first_desktop_pixel(image)
            if shown is None:
                break
            time.sleep(0.1)
        else:
            self.fail(f"the desktop shows at {shown}, see {image.png}")
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)


if __name__ == "__main__":
    velmora_e2e.main()
