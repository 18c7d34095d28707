"""Inside a host's window nobody can answer a box: what the show cannot do it reports on
standard error as "velmora: <text>" and draws in that window, white on black, one line each,
centred, until the host ends the program, without ever loading GTK. A -window-id that names no window readably ends it
with status 2; a window that is not there, or goes, ends it quietly with status 0."""

import signal
import time

import velmora_e2e
from test_preview import Host
from velmora_e2e import SessionTestCase, XServer, wait_exit

WINDOW_UNUSABLE = "指定されたウィンドウに描画できません"
PROMPT_END = 1.0  # seconds SIGTERM or the window's end may take to end the program
QUICK_END = 10.0
LIT = 128  # a channel above this counts as text


# The default font is 16 pixels high, its lines a little more apart: the ink of n lines spans
# from the top of the first line's letters to the bottom of the last one's.
def lines_fit(height, lines):
    return (lines - 1) * 16 + 10 <= height <= lines * 20 + 2


class TextLayout:
    """Where the lit (text) pixels of a window's area at the screen's origin lie."""

    def __init__(self, image, width, height):
        self.rows = [y for y in range(height)
                     if any(self.lit(image.at(x, y)) for x in range(width))]
        columns = [x for x in range(width)
                   if any(self.lit(image.at(x, y)) for y in self.rows)]
        self.left, self.right = (columns[0], columns[-1]) if columns else (None, None)
        self.black_around = bool(columns) and all(
            image.at(x, y) == (0, 0, 0)
            for y in range(0, height, 3) for x in range(0, width, 3)
            if not (self.left - 2 <= x <= self.right + 2 and self.rows[0] - 2 <= y <= self.rows[-1] + 2))

    @staticmethod
    def lit(colour):
        return min(colour) > LIT

    def height(self):
        return self.rows[-1] - self.rows[0] + 1 if self.rows else 0

    def centre(self):
        return ((self.left + self.right) / 2, (self.rows[0] + self.rows[-1]) / 2)


class HostMessagesCase(SessionTestCase):
    screen = (800, 600)

    def start_in(self, host, *args):
        return self.session.start("-window-id", str(host.window), *args)

    def layout_when_drawn(self, size, lines):
        """The text layout once the window shows that many lines of text."""
        width, height = size
        for _ in range(40):
            image = self.session.rgb_screenshot()
            layout = TextLayout(image, width, height)
            if lines_fit(layout.height(), lines):
                return layout
            time.sleep(0.1)
        self.fail(f"the window does not show {lines} lines of text, e.g. {image.png}")

    def assert_drawn_centred(self, size, lines):
        layout = self.layout_when_drawn(size, lines)
        self.assertTrue(layout.black_around, "the window is not black around the text")
        x, y = layout.centre()
        self.assertAlmostEqual(x, size[0] / 2, delta=4, msg="the text is not centred across")
        self.assertAlmostEqual(y, size[1] / 2, delta=4, msg="the text is not centred down")

    def end_with_sigterm(self, show):
        show.send_signal(signal.SIGTERM)
        start = time.monotonic()
        self.assertEqual(wait_exit(show, QUICK_END), 0)
        self.assertLess(time.monotonic() - start, PROMPT_END, "SIGTERM did not end it promptly")

    def reported(self, show):
        return show.stderr.read().decode().splitlines()

    def assert_no_gtk(self, show):
        with open(f"/proc/{show.pid}/maps") as maps:
            self.assertNotIn("libgtk", maps.read(), "the show's process loaded GTK")


class PictureNotShown(HostMessagesCase):
    def test_each_message_goes_to_standard_error_and_into_the_window_until_sigterm(self):
        garbage = self.session.path("broken.jpg")
        with open(garbage, "wb") as out:
            out.write(b"no JPEG at all")
        png = self.session.make_picture("picture.png", 32, 32, background="red")
        cases = {
            # name: (stored path, -image path, last message, messages)
            "stored PNG": (png, None, "JPEG,BMP以外は表示できません", 1),
            "-image broken JPEG": ("", garbage, "JPEG ロード失敗です", 2),
            "-image missing BMP": (png, self.session.path("missing.bmp"), "BITMAP ロード失敗です", 2),
        }
        for name, (stored, image, last, count) in cases.items():
            with self.subTest(name):
                self.session.store_image_path(stored)
                host = Host(self.session, 400, 200)
                watch = self.session.watch_window_creation()
                self.addCleanup(watch.close)
                show = self.start_in(host, *(("-image", image) if image else ()))
                self.assert_drawn_centred((400, 200), count)
                self.assertEqual(watch.count(), 0, "a box or window of its own was opened")
                self.assertIsNone(show.poll(), "it ended without the host")
                self.assert_no_gtk(show)
                self.end_with_sigterm(show)
                messages = self.reported(show)
                self.assertEqual(len(messages), count, messages)
                self.assertTrue(all(m.startswith("velmora: ") for m in messages), messages)
                self.assertEqual(messages[-1], "velmora: " + last)
                host.command("destroy", "destroyed")

    def test_the_messages_follow_the_window_to_its_new_size_and_end_with_it(self):
        self.session.store_image_path(self.session.path("missing.bmp"))
        host = Host(self.session, 300, 150)
        show = self.start_in(host)
        self.assert_drawn_centred((300, 150), 2)
        host.command("resize 700 500", "resized")
        self.assert_drawn_centred((700, 500), 2)
        host.command("destroy", "destroyed")
        start = time.monotonic()
        self.assertEqual(wait_exit(show, QUICK_END), 0)
        self.assertLess(time.monotonic() - start, PROMPT_END, "the window's end did not end it")


class WindowWithoutGl(HostMessagesCase):
    """On an 8-bit screen no visual renders GL."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer(640, 480, depth=8)

    def test_a_window_gl_cannot_draw_on_says_so_in_the_window(self):
        self.session.store_image_path(self.session.make_picture("picture.bmp", 32, 32))
        host = Host(self.session, 400, 200)
        show = self.start_in(host)
        self.assert_drawn_centred((400, 200), 1)
        self.assert_no_gtk(show)
        self.end_with_sigterm(show)
        self.assertEqual(self.reported(show), ["velmora: " + WINDOW_UNUSABLE])


class NoWindowToDrawInto(HostMessagesCase):
    def setUp(self):
        super().setUp()
        self.session.store_image_path(self.session.make_picture("picture.bmp", 64, 48,
                                                                background="white"))

    def assert_ends_with_nothing_drawn(self, before, *args):
        """The program ends with status 2 and the one message, opening and drawing nothing."""
        watch = self.session.watch_window_creation()
        self.addCleanup(watch.close)
        show = self.session.start(*args)
        self.assertEqual(wait_exit(show, QUICK_END), 2)
        self.assertEqual(self.reported(show), ["velmora: " + WINDOW_UNUSABLE])
        self.assertEqual(watch.count(), 0, "a box or window of its own was opened")
        self.assertEqual(self.session.rgb_screenshot().data, before.data, "something was drawn")

    def test_an_unreadable_window_id_ends_with_status_2_and_draws_nowhere(self):
        host = Host(self.session, 400, 200)
        # The environment's window is not taken in its place either.
        self.session.env["XSCREENSAVER_WINDOW"] = str(host.window)
        before = self.session.rgb_screenshot()
        for value in (None, "zz", "0", "-5", "0x", "99999999999"):
            with self.subTest(value=value):
                self.assert_ends_with_nothing_drawn(before, "-window-id",
                                                    *(() if value is None else (value,)))

    def test_an_unreadable_environment_window_alone_ends_with_status_2_and_draws_nowhere(self):
        # No flag: the host asks to be drawn in, and no settings dialog may wait for a user.
        before = self.session.rgb_screenshot()
        for value in ("", "zz", "0", "0x", " 123", "-5", "4294967296"):
            with self.subTest(value=value):
                self.session.env["XSCREENSAVER_WINDOW"] = value
                self.assert_ends_with_nothing_drawn(before)

    def test_a_window_that_is_not_there_or_goes_at_once_ends_quietly(self):
        host = Host(self.session, 400, 200)
        host.command("destroy", "destroyed")
        gone_before = self.start_in(host)
        other = Host(self.session, 400, 200)
        gone_at_once = self.start_in(other)
        other.command("destroy", "destroyed")
        for show in (gone_before, gone_at_once):
            self.assertEqual(wait_exit(show, QUICK_END), 0)
            self.assertEqual(self.reported(show), [])


if __name__ == "__main__":
    velmora_e2e.main()
