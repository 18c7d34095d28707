"""Preview mode: velmora /p N draws into the host's window N until the host destroys it."""

import os
import subprocess
import time

import velmora_e2e
from velmora_e2e import SessionTestCase, wait_exit, wait_until

HOST = os.path.join(os.environ.get("VELMORA_BUILD", "build"), "tests", "preview", "preview_host")
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class Host:
    """The stand-in host window, driven through its standard input."""

    def __init__(self, session, width, height):
        self.process = session.spawn([HOST, str(width), str(height)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        self.window = int(self.process.stdout.readline())

    def command(self, line, reply):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        self.assert_reply(reply)

    def assert_reply(self, expected):
        answer = self.process.stdout.readline().strip()
        if answer != expected:
            raise AssertionError(f"host answered {answer!r}, not {expected!r}")


class Picture:
    """A screenshot's pixels, read back through ImageMagick."""

    def __init__(self, session, window, name):
        png = session.screenshot(name, window=window)
        size = session.run_tool("identify", "-format", "%w %h", png)
        self.width, self.height = (int(v) for v in size.split())
        self.data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True,
                                   capture_output=True).stdout
        self.png = png

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def rows(self):
        return [[self.pixel(x, y) for x in range(self.width)] for y in range(self.height)]

    def ink_box(self):
        """(left, top, right, bottom) of the pixels that are not black, or None."""
        xs, ys = [], []
        for y in range(self.height):
            for x in range(self.width):
                if self.pixel(x, y) != BLACK:
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def centred_name(picture):
    """Whether the picture is black with one white line of text in its middle."""
    box = picture.ink_box()
    if box is None:
        return False
    left, top, right, bottom = box
    return 30 <= right - left <= 200 and 8 <= bottom - top <= 40 \
        and abs(left + right - picture.width) <= 4 and abs(top + bottom - picture.height) <= 4 \
        and WHITE in (picture.pixel(x, y) for x in range(left, right) for y in range(top, bottom))


class PreviewTest(SessionTestCase):
    screen = (640, 480)

    def setUp(self):
        super().setUp()
        self.addCleanup(self.close_pipes)

    def close_pipes(self):
        for process in self.session.processes:
            for pipe in (process.stdin, process.stdout, process.stderr):
                if pipe:
                    pipe.close()

    def start_preview(self, width, height):
        host = Host(self.session, width, height)
        preview = self.session.start("/p", str(host.window))
        return host, preview

    def wait_for_picture(self, window, name, accept, timeout=10.0):
        """The first screenshot that accept() takes; fails with the last one's path."""
        last = []

        def looks_right():
            last[:] = [Picture(self.session, window, name)]
            return last[0] if accept(last[0]) else None
        return wait_until(looks_right, lambda: f"{name}: the preview looking right (the last "
                          f"screenshot: {last[0].png})", timeout, interval=0.1)

    def test_name_white_on_black_centred_and_unchanged_by_input(self):
        host, preview = self.start_preview(320, 200)
        shown = self.wait_for_picture(host.window, "shown.png", centred_name)

        x, y, width, height = self.session.geometry(host.window)
        self.session.move_pointer(x + width // 2, y + height // 2)
        self.session.click(1)
        self.session.run_tool("xdotool", "click", "--repeat", "2", "--delay", "50", "1")
        self.session.click(3)
        self.session.key(host.window, "space", "Return", "Escape", "a")
        time.sleep(0.5)
        after = Picture(self.session, host.window, "after-input.png")
        self.assertEqual(shown.data, after.data, f"input changed the preview ({after.png})")
        self.assertIsNone(preview.poll(), "input ended the preview")

    def test_resize_by_host_centres_the_name_again(self):
        host, _ = self.start_preview(320, 200)
        self.wait_for_picture(host.window, "before.png", centred_name)
        # Growing exposes new parts of the window; shrinking exposes none, yet the name moves.
        for width, height in ((500, 240), (200, 90)):
            host.command(f"resize {width} {height}", "resized")

            self.wait_for_picture(host.window, f"resized-{width}.png",
                                  lambda p: (p.width, p.height) == (width, height)
                                  and centred_name(p))

    def test_host_smaller_than_the_name_shows_its_middle(self):
        host, _ = self.start_preview(320, 200)
        whole = self.wait_for_picture(host.window, "whole.png", centred_name)
        # The small window shows the middle of the large one, give or take the rounding of an
        # odd difference of sizes.
        middle_x, middle_y = (320 - 24) // 2, (200 - 8) // 2
        middles = [[[whole.pixel(middle_x + dx + x, middle_y + dy + y) for x in range(24)]
                    for y in range(8)] for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        small_host, _ = self.start_preview(24, 8)
        self.wait_for_picture(small_host.window, "small.png", lambda p: p.rows() in middles)

    def test_destroying_the_host_ends_the_preview(self):
        host, preview = self.start_preview(200, 150)
        self.wait_for_picture(host.window, "shown.png", centred_name)
        started = time.monotonic()
        host.command("destroy", "destroyed")
        self.assertEqual(wait_exit(preview, timeout=10), 0)
        print(f"preview ended {time.monotonic() - started:.3f} s after the host's window went")
        self.assertEqual(preview.stderr.read(), b"")

    def test_no_usable_host_ends_cleanly_at_once(self):
        cases = {
            "no handle": [],
            "handle 0": ["0"],
            "not a number": ["host"],
            "no such window": ["536870911"],
            "beyond every window id": ["2147483647"],
            "negative": ["-5"],
        }
        for name, handle in cases.items():
            with self.subTest(name):
                preview = self.session.start("/p", *handle)
                self.assertEqual(wait_exit(preview, timeout=10), 0)
                self.assertEqual(preview.stderr.read(), b"")


if __name__ == "__main__":
    velmora_e2e.main()
