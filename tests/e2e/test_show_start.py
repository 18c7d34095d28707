"""How `velmora /s` starts, or does not: nothing stored, a show already running, a show
killed outright, a picture type that cannot be shown, a damaged picture, a picture named with
-image."""

import os
import signal

import velmora_e2e
from velmora_e2e import SessionTestCase, close_to, wait_exit, wait_until

QUICK_END = 10.0  # seconds: far more than a quiet end takes, far less than a show that runs


class ShowStart(SessionTestCase):
    accessibility = True

    def start_show(self, picture):
        self.session.store_image_path(picture)
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        return show, window

    def end_show(self, show, window):
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def picture(self):
        return self.session.make_picture("picture.bmp", 64, 48, background="rgb(200,120,40)")

    def test_nothing_stored_ends_at_once_with_no_window(self):
        for stored in (False, True):
            with self.subTest(stored_empty=stored):
                if stored:
                    self.session.store_image_path("")
                watch = self.session.watch_window_creation()
                self.addCleanup(watch.close)
                show = self.session.start("/s")
                self.assertEqual(wait_exit(show, QUICK_END), 0)
                self.assertEqual(watch.count(), 0, "a window was created")
                self.assertEqual(show.stderr.read(), b"")

    def test_a_second_show_ends_at_once_while_one_runs(self):
        first, window = self.start_show(self.picture())
        watch = self.session.watch_window_creation()
        self.addCleanup(watch.close)
        second = self.session.start("/s")
        self.assertEqual(wait_exit(second, QUICK_END), 0)
        self.assertEqual(watch.count(), 0, "the second show created a window")
        self.assertIsNone(first.poll(), "the first show ended")
        self.end_show(first, window)

    def test_the_next_show_starts_after_one_killed_outright(self):
        picture = self.picture()
        killed, _ = self.start_show(picture)
        killed.send_signal(signal.SIGKILL)
        self.assertEqual(wait_exit(killed), -signal.SIGKILL)
        next_show, window = self.start_show(picture)
        self.end_show(next_show, window)

    def test_image_takes_the_place_of_the_stored_picture_for_that_show(self):
        green = (40, 200, 60)
        chosen = self.session.make_picture("chosen.bmp", 64, 48, background="rgb(40,200,60)")
        self.session.store_image_path(self.picture())
        show = self.session.start("/s", "-image", chosen)
        window = self.session.wait_for_window("Velmora")
        width, height = self.screen
        self.session.wait_for_screenshot(
            lambda shot: close_to(shot.at(width // 2, height // 2), green),
            "the -image picture in the show")
        self.end_show(show, window)
        self.assertEqual(self.session.stored_image_path(), self.session.path("picture.bmp"))

    def test_a_picture_type_other_than_jpeg_or_bmp_is_refused_with_a_box(self):
        picture = self.session.make_picture("picture.png", 64, 48, background="red")
        self.session.store_image_path(picture)
        show = self.session.start("/s")
        box = self.session.wait_for_window("エラー")
        self.assertIn("JPEG,BMP以外は表示できません", velmora_e2e.accessible_texts("エラー"))
        self.assertEqual(self.session.find_windows("Velmora"), [], "the show opened its window")
        self.assertIsNone(show.poll(), "the program went on without waiting for the box")
        self.session.key(box, "Return")
        self.assertEqual(wait_exit(show, QUICK_END), 0)

    def test_a_damaged_picture_gives_its_boxes_in_order_and_opens_no_window(self):
        # Loaded beside the GL start-up, its boxes still come one after the other, before any
        # window of the show.
        picture = self.session.path("damaged.jpg")
        with open(picture, "wb") as out:
            out.write(b"\xff\xd8\xff\xe0 this is no JPEG data")
        self.session.store_image_path(picture)
        show = self.session.start("/s")
        for text in ("Jpegの変換エラーです", "JPEG ロード失敗です"):
            wait_until(lambda: text in velmora_e2e.accessible_texts("エラー"),
                       f"a box saying {text!r}", interval=0.1)
            self.assertEqual(self.session.find_windows("Velmora"), [], "the show opened its window")
            self.session.key(self.session.wait_for_window("エラー"), "Return")
        self.assertEqual(wait_exit(show, QUICK_END), 0)
        self.assertEqual(self.session.find_windows("Velmora", only_visible=False), [])

    def test_a_named_pipe_for_a_picture_is_refused_at_once(self):
        # Nobody writes to it: an open or a read that waited on it would never end, holding the
        # guard, before any window or box.
        pipe = self.session.path("picture.jpg")
        os.mkfifo(pipe)
        for how in ("stored", "-image"):
            with self.subTest(picture=how):
                if how == "stored":
                    self.session.store_image_path(pipe)
                    show = self.session.start("/s")
                else:
                    self.session.store_image_path(self.picture())
                    show = self.session.start("/s", "-image", pipe)
                box = self.session.wait_for_window("エラー")
                self.assertIn("JPEG ロード失敗です", velmora_e2e.accessible_texts("エラー"))
                self.assertEqual(self.session.find_windows("Velmora"), [], "the show opened its window")
                self.session.key(box, "Return")
                self.assertEqual(wait_exit(show, QUICK_END), 0)


if __name__ == "__main__":
    velmora_e2e.main()
