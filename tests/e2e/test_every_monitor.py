"""A show on a screen of two monitors under a window manager (openbox, which cannot lay a
full-screen window over several monitors): one window covers both, no monitor shows the
desktop, and each monitor shows a whole square of its own, turning in step, with nothing across
the seam; the same in the root window. A window resized or moved over part of a monitor gets
that monitor's scene cut to the part it covers."""

import time

import velmora_e2e
from velmora_e2e import SessionTestCase, close_to, rgb, wait_exit, wait_until

DESKTOP = (255, 0, 255)  # the root window's colour: it must show nowhere
PICTURE = (0, 160, 90)   # the whole picture, which fills the texture
BACKGROUND = (0, 0, 0)
MONITORS = ("left 1280/338x1024/270+0+0 screen", "right 1280/338x1024/270+1280+0 none")
HALVES = ((0, 1280), (1280, 2560))  # the monitors' columns, right edge exclusive
MIDDLE_ROW = 512


def first_desktop_pixel(image):
    """(x, y) of the first pixel in the desktop's colour, or None."""
    desktop = bytes(DESKTOP)
    at = image.data.find(desktop)
    while at >= 0 and at % 3:
        at = image.data.find(desktop, at + 1)
    return None if at < 0 else ((at // 3) % image.width, (at // 3) // image.width)


def lit_span(image, y, start, end):
    """First and last column of [start, end) in row y that is not background, or None."""
    lit = [x for x in range(start, end) if image.at(x, y) != BACKGROUND]
    return (lit[0], lit[-1]) if lit else None


def layout_faults(image, halves):
    """What shows that the given column ranges do not each hold a scene of their own: a square
    that reaches a range's edge, or a lit pixel in the columns where two ranges meet."""
    faults = []
    for start, end in halves:
        span = lit_span(image, MIDDLE_ROW, start, end)
        if span is not None and (span[0] <= start or span[1] >= end - 1):
            faults.append(f"the square spans {span} of {start}..{end}")
    for (_, seam), _ in zip(halves, halves[1:]):
        for x in (seam - 1, seam):
            lit = [y for y in range(image.height) if image.at(x, y) != BACKGROUND]
            if lit:
                faults.append(f"column {x} at the seam is lit from row {lit[0]}")
    return faults


def whole_square_faults(image, halves):
    """What keeps each of the given column ranges from showing a whole square of its own, with
    the background where they meet; empty when nothing does."""
    faults = []
    for start, end in halves:
        middle = image.at((start + end) // 2, MIDDLE_ROW)
        if not close_to(middle, PICTURE):
            faults.append(f"the middle of {start}..{end} is {middle}")
    return faults + layout_faults(image, halves)


def pose_differences(image, halves):
    """Rows in which the squares of two equal column ranges lie differently, beyond a pixel of
    rounding; empty when they show the same pose."""
    (start, end), (other, _) = halves
    differences = []
    for row in (MIDDLE_ROW // 2, MIDDLE_ROW, MIDDLE_ROW * 3 // 2):
        span = lit_span(image, row, start, end)
        twin = lit_span(image, row, other, other + end - start)
        if (span is None) != (twin is None) or span and any(
                abs((a - start) - (b - other)) > 1 for a, b in zip(span, twin)):
            differences.append(f"row {row}: {span} against {twin}")
    return differences


class MonitorsCase(SessionTestCase):
    """A screen of two monitors side by side, the desktop in its own colour, a plain picture."""

    screen = (2560, 1024)

    def setUp(self):
        super().setUp()
        for monitor in MONITORS:
            self.session.run_tool("xrandr", "--setmonitor", *monitor.split())
        listed = self.session.run_tool("xrandr", "--listmonitors")
        self.assertIn("Monitors: 2", listed)
        self.session.run_tool("xsetroot", "-solid", "#ff00ff")
        picture = self.session.make_picture("picture.bmp", 128, 128,
                                            background=rgb(PICTURE))
        self.session.store_image_path(picture)

    def wait_for_geometry(self, window, geometry):
        wait_until(lambda: self.session.geometry(window) == geometry,
                   lambda: f"the window at {geometry}, not {self.session.geometry(window)}",
                   interval=0.1)

    def wait_for_whole_squares(self, halves):
        """Screenshots until one shows a whole square on each of halves (the square is only a
        line while it is edge-on, so a few may not), then a few more in other poses, none of
        which may show a square out of its place."""
        image = self.session.wait_for_screenshot(
            lambda shot: not whole_square_faults(shot, halves),
            lambda shot: "; ".join(whole_square_faults(shot, halves)))
        for _ in range(3):
            time.sleep(0.05)
            later = self.session.rgb_screenshot()
            faults = layout_faults(later, halves)
            self.assertFalse(faults, f"{'; '.join(faults)}, see {later.png}")
        return image


class EveryMonitor(MonitorsCase):
    def test_one_window_covers_both_monitors(self):
        self.session.start_window_manager()
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.wait_for_geometry(window, (0, 0, *self.screen))
        # The first frames at the new size may take a moment.
        self.session.wait_for_screenshot(lambda shot: first_desktop_pixel(shot) is None,
                                         lambda shot: f"the desktop shows at "
                                                      f"{first_desktop_pixel(shot)}")
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_each_monitor_shows_a_whole_square_turning_in_step(self):
        self.session.start_window_manager()
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.wait_for_geometry(window, (0, 0, *self.screen))
        # A screenshot may catch a frame half shown, so one of several must agree.
        for _ in range(30):
            image = self.wait_for_whole_squares(HALVES)
            differences = pose_differences(image, HALVES)
            if not differences:
                break
        else:
            self.fail(f"{'; '.join(differences)}, see {image.png}")
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_a_resized_window_cuts_the_scene_of_the_monitor_it_leaves(self):
        self.session.start_window_manager()
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.wait_for_geometry(window, (0, 0, *self.screen))
        self.wait_for_whole_squares(HALVES)
        self.session.run_tool("xdotool", "windowsize", "--sync", str(window), "1920", "1024")
        self.wait_for_geometry(window, (0, 0, 1920, 1024))
        # The right monitor's scene now fits in the 640 columns the window keeps of it.
        self.wait_for_whole_squares(((0, 1280), (1280, 1920)))
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_a_moved_window_keeps_each_scene_on_its_monitor(self):
        self.session.start_window_manager()
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.wait_for_geometry(window, (0, 0, *self.screen))
        # Where the left monitor's scene had its middle, the seam now lies.
        self.session.run_tool("xdotool", "windowmove", "--sync", str(window), "640", "0")
        self.wait_for_geometry(window, (640, 0, *self.screen))
        # The left monitor's scene fits in the part of it that the window still covers.
        self.wait_for_whole_squares(((640, 1280), (1280, 2560)))
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_the_root_window_shows_a_whole_square_on_each_monitor(self):
        show = self.session.start("-root")
        self.wait_for_whole_squares(HALVES)
        show.terminate()
        self.assertEqual(wait_exit(show), 0)


class MonitorsChangedDuringTheShow(MonitorsCase):
    """Monitors added and taken away while a show runs, as RandR monitors that leave the
    screen's size as it is: each layout gets its own scenes."""

    WHOLE_SCREEN = ((0, 2560),)

    def setUp(self):
        super().setUp()
        self.set_monitors(())

    def set_monitors(self, monitors):
        """Replaces the setUp's monitors; with none the screen is one monitor again."""
        for name in ("left", "right"):
            self.session.run_tool("xrandr", "--delmonitor", name, check=False)
        for monitor in monitors:
            self.session.run_tool("xrandr", "--setmonitor", *monitor.split())
        listed = self.session.run_tool("xrandr", "--listmonitors")
        self.assertIn(f"Monitors: {max(len(monitors), 1)}", listed)

    def follow_the_monitors(self):
        self.wait_for_whole_squares(self.WHOLE_SCREEN)
        self.set_monitors(MONITORS)
        self.wait_for_whole_squares(HALVES)
        self.set_monitors(())
        self.wait_for_whole_squares(self.WHOLE_SCREEN)

    def test_the_full_screen_window_follows_the_monitors(self):
        # Without a window manager nothing resizes the window when the monitors change; openbox
        # holds a full-screen window to one monitor, and the show must take back the others.
        for manager in ("none", "openbox"):
            with self.subTest(window_manager=manager):
                if manager == "openbox":
                    self.session.start_window_manager()
                show = self.session.start("/s")
                window = self.session.wait_for_window("Velmora")
                self.wait_for_geometry(window, (0, 0, *self.screen))
                self.follow_the_monitors()
                self.assertEqual(self.session.geometry(window), (0, 0, *self.screen))
                self.session.key(window, "space")
                self.assertEqual(wait_exit(show), 1)

    def test_the_root_window_follows_the_monitors(self):
        show = self.session.start("-root")
        self.follow_the_monitors()
        show.terminate()
        self.assertEqual(wait_exit(show), 0)


if __name__ == "__main__":
    velmora_e2e.main()
