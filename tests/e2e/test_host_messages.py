"""Inside a host's window nobody can answer a box: what the show cannot do it reports on
standard error as "velmora: <text>" and draws in that window, white on black, one line each,
centred, until the host ends the program, without ever loading GTK; a picture that cannot be
shown is named last, and with nothing stored the window says how to choose a picture. A
-window-id that names no window readably ends it with status 2; a window that is not there, or
goes, ends it quietly with status 0; an empty XSCREENSAVER_WINDOW is no window at all."""

import os
import signal
import time

import velmora_e2e
from settings_dialogs import SETTINGS_TITLE
from test_preview import Host
from velmora_e2e import SessionTestCase, XServer, wait_exit

WINDOW_UNUSABLE = "指定されたウィンドウに描画できません"
NO_PICTURE_CHOSEN = "画像が選ばれていません。velmora を実行して画像を選んでください"
NOT_SHOWN = "表示できなかったファイル: "
NUL_IN_VALUE = "設定ファイルの値に NUL 文字があるため、使いません"
PROMPT_END = 1.0  # seconds SIGTERM or the window's end may take to end the program
QUICK_END = 10.0
STILL_RUNNING = 0.5  # seconds the program is watched not to end by itself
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
        return TextLayout(self.session.wait_for_screenshot(
            lambda shot: lines_fit(TextLayout(shot, width, height).height(), lines),
            f"{lines} lines of text in the window"), width, height)

    def assert_drawn_centred(self, size, lines):
        layout = self.layout_when_drawn(size, lines)
        self.assertTrue(layout.black_around, "the window is not black around the text")
        x, y = layout.centre()
        self.assertAlmostEqual(x, size[0] / 2, delta=4, msg="the text is not centred across")
        self.assertAlmostEqual(y, size[1] / 2, delta=4, msg="the text is not centred down")

    def assert_ends_promptly(self, show, end, how):
        """end() ends the show at once, with status 0; how: what ended it."""
        end()
        start = time.monotonic()
        self.assertEqual(wait_exit(show, QUICK_END), 0)
        self.assertLess(time.monotonic() - start, PROMPT_END, f"{how} did not end it promptly")

    def end_with_sigterm(self, show):
        self.assert_ends_promptly(show, lambda: show.send_signal(signal.SIGTERM), "SIGTERM")

    def end_with_the_window(self, show, host):
        self.assert_ends_promptly(show, lambda: host.command("destroy", "destroyed"),
                                  "the window's end")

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
        # A path that a host's settings cut at its space, as xscreensaver 6.06's do.
        spaced = self.session.make_picture("My Pictures.jpg", 32, 32, background="red")
        cut = spaced.split(" ")[0]
        cases = {
            # name: (stored path, -image path, the last message before the file's name, messages)
            "stored PNG": (png, None, "JPEG,BMP以外は表示できません", 2),
            "-image broken JPEG": ("", garbage, "JPEG ロード失敗です", 3),
            "-image missing BMP": (png, self.session.path("missing.bmp"), "BITMAP ロード失敗です", 3),
            "-image cut at a space": (spaced, cut, "JPEG,BMP以外は表示できません", 2),
        }
        for name, (stored, image, last, count) in cases.items():
            with self.subTest(name):
                self.session.store_image_path(stored)
                host = Host(self.session, 600, 200)
                watch = self.session.watch_window_creation()
                self.addCleanup(watch.close)
                show = self.start_in(host, *(("-image", image) if image else ()))
                self.assert_drawn_centred((600, 200), count)
                self.assertEqual(watch.count(), 0, "a box or window of its own was opened")
                self.assertIsNone(show.poll(), "it ended without the host")
                self.assert_no_gtk(show)
                self.end_with_sigterm(show)
                messages = self.reported(show)
                self.assertEqual(len(messages), count, messages)
                self.assertTrue(all(m.startswith("velmora: ") for m in messages), messages)
                self.assertEqual(messages[-2:], ["velmora: " + last,
                                                 "velmora: " + NOT_SHOWN + (image or stored)])
                host.command("destroy", "destroyed")

    def test_a_path_that_is_not_utf8_is_named_readably(self):
        path = self.session.path("caf\udce9.jpg")  # the byte 0xE9, as Python keeps it
        host = Host(self.session, 640, 200)
        show = self.start_in(host, "-image", path)
        self.assert_drawn_centred((640, 200), 2)
        self.end_with_sigterm(show)
        self.assertEqual(self.reported(show)[-1],
                         "velmora: " + NOT_SHOWN + self.session.path("caf\ufffd.jpg"))

    def test_the_messages_follow_the_window_to_its_new_size_and_end_with_it(self):
        self.session.store_image_path(self.session.path("missing.bmp"))
        host = Host(self.session, 640, 150)
        show = self.start_in(host)
        self.assert_drawn_centred((640, 150), 3)
        host.command("resize 700 500", "resized")
        self.assert_drawn_centred((700, 500), 3)
        self.end_with_the_window(show, host)


class NothingStored(HostMessagesCase):
    """A new user's host: nothing stored, or nothing the settings file can give, is a picture
    that cannot be shown, and the window says how to choose one until the host ends it."""

    def write_settings(self, content):
        """content: the settings file's bytes; None: no file at all."""
        if content is None:
            return
        os.makedirs(os.path.dirname(self.session.settings_file()), exist_ok=True)
        with open(self.session.settings_file(), "wb") as out:
            out.write(content)

    def test_every_host_window_says_how_to_choose_a_picture_until_the_host_ends_it(self):
        contents = {
            "no settings file": (None, []),
            "an empty path": (b"[Config]\nImage=\n", []),
            "a path holding a NUL": (b"[Config]\nImage=file:///a.jpg%00.bmp\n",
                                     [f"velmora: {self.session.settings_file()}: {NUL_IN_VALUE}"]),
        }
        for name, (content, before) in contents.items():
            with self.subTest(name):
                self.write_settings(content)
                host = Host(self.session, 640, 200)
                watch = self.session.watch_window_creation()
                self.addCleanup(watch.close)
                show = self.start_in(host)
                self.assert_drawn_centred((640, 200), 1)
                self.assertEqual(watch.count(), 0, "a box or window of its own was opened")
                time.sleep(STILL_RUNNING)
                self.assertIsNone(show.poll(), "it ended without the host")
                self.assert_no_gtk(show)
                self.end_with_sigterm(show)
                self.assertEqual(self.reported(show), before + ["velmora: " + NO_PICTURE_CHOSEN])
                host.command("destroy", "destroyed")

    def test_the_root_window_and_the_environment_s_window_say_it_in_the_user_s_language(self):
        ways = {
            "-root": ((("-root",), {}), self.screen),
            "XSCREENSAVER_WINDOW": (lambda host: ((), {"XSCREENSAVER_WINDOW": hex(host.window)}),
                                    (640, 200)),
        }
        for name, (how, size) in ways.items():
            with self.subTest(name):
                # The root window first, with no window of the test's over it.
                args, env = how(Host(self.session, *size)) if callable(how) else how
                show = self.session.start(*args, env={"LANGUAGE": "en", "LC_ALL": "en_US.UTF-8",
                                                      **env})
                self.assert_drawn_centred(size, 1)
                time.sleep(STILL_RUNNING)
                self.assertIsNone(show.poll(), "it ended without the host")
                self.end_with_sigterm(show)
                self.assertEqual(self.reported(show),
                                 ["velmora: No picture has been chosen: run velmora to choose one"])

    def test_the_window_s_end_ends_it(self):
        host = Host(self.session, 640, 200)
        show = self.start_in(host)
        self.assert_drawn_centred((640, 200), 1)
        self.end_with_the_window(show, host)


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
        for value in ("zz", "0", "0x", " 123", "-5", "4294967296"):
            with self.subTest(value=value):
                self.session.env["XSCREENSAVER_WINDOW"] = value
                self.assert_ends_with_nothing_drawn(before)

    def test_an_empty_environment_window_is_none_and_velmora_opens_the_settings_dialog(self):
        self.session.env["XSCREENSAVER_WINDOW"] = ""
        settings = self.session.start()
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        self.session.key(dialog, "Escape")
        self.assertEqual(wait_exit(settings, QUICK_END), 0)
        self.assertEqual(self.reported(settings), [])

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
