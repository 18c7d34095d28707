"""What ends a show: the first key, special key, press or release of a mouse button, or a
pointer that has moved more than 5 pixels (horizontal and vertical distance together) from
where it was at the start. Each of these ends the program with exit status 1."""

import time

import velmora_e2e
from velmora_e2e import SessionTestCase, wait_exit, wait_until

START = (100, 80)  # the pointer's position when each show starts
STILL_RUNNING = 0.5  # seconds a show is given to react to a report that must not end it


class ShowInput(SessionTestCase):
    def setUp(self):
        super().setUp()
        picture = self.session.make_picture("picture.bmp", 64, 64, background="rgb(0,160,90)")
        self.session.store_image_path(picture)

    def start_show(self):
        self.session.move_pointer(*START)
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        return show, window

    def move_by(self, dx, dy):
        self.session.move_pointer(START[0] + dx, START[1] + dy)

    def assert_still_running(self, show, what):
        time.sleep(STILL_RUNNING)
        self.assertIsNone(show.poll(), f"{what} ended the show")

    def test_a_key_a_special_key_or_a_mouse_button_ends_the_show(self):
        inputs = {
            "key a": lambda window: self.session.key(window, "a"),
            "key Escape": lambda window: self.session.key(window, "Escape"),
            "special key F5": lambda window: self.session.key(window, "F5"),
            "special key Left": lambda window: self.session.key(window, "Left"),
            "left button": lambda window: self.session.click(1),
            "right button": lambda window: self.session.click(3),
        }
        for name, send in inputs.items():
            with self.subTest(name):
                show, window = self.start_show()
                send(window)
                self.assertEqual(wait_exit(show), 1)

    def test_a_button_released_alone_ends_the_show(self):
        for button in ("1", "3"):
            with self.subTest(button=button):
                # Pressed before the show starts, so that only its release comes to the show.
                self.session.move_pointer(*START)
                self.session.run_tool("xdotool", "mousedown", button)
                self.addCleanup(self.session.run_tool, "xdotool", "mouseup", button)
                show = self.session.start("/s")
                self.session.wait_for_window("Velmora")
                wait_until(self.session.pointer_grabbed, "the show took no pointer")
                self.assert_still_running(show, "a button held down from before the show")
                self.session.run_tool("xdotool", "mouseup", button)
                self.assertEqual(wait_exit(show), 1)

    def test_a_move_of_six_pixels_ends_the_show(self):
        for dx, dy in ((6, 0), (3, 3), (-4, 2), (0, -6)):
            with self.subTest(offset=(dx, dy)):
                show, _ = self.start_show()
                self.move_by(dx, dy)
                self.assertEqual(wait_exit(show), 1)

    def test_moves_of_five_pixels_keep_it_measured_from_the_start(self):
        show, window = self.start_show()
        # One pixel at a time: each report is near the last, but the sixth is 6 from the start.
        for step in range(1, 6):
            self.move_by(step, 0)
        self.assert_still_running(show, "a move of 5 pixels")
        for dx, dy in ((0, 0), (0, -5), (2, 3), (-5, 0), (-2, -3)):
            self.move_by(dx, dy)
        self.assert_still_running(show, "wandering within 5 pixels of the start")
        self.move_by(-2, -4)
        self.assertEqual(wait_exit(show), 1)


if __name__ == "__main__":
    velmora_e2e.main()
