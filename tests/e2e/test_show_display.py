"""What a show looks like: a BMP or JPEG picture full screen in the window "Velmora", which
covers the screen from its origin, with no pointer."""


import velmora_e2e
from velmora_e2e import SessionTestCase, close_to, wait_exit, wait_until

TOP = (230, 40, 40)     # the picture's upper half
BOTTOM = (40, 60, 230)  # its lower half


class ShowDisplay(SessionTestCase):
    screen = (1024, 768)

    def picture(self, name, width, height):
        """Upper half TOP, lower half BOTTOM: rows that turning about the vertical axis keeps."""
        return self.session.make_two_colour_picture(
            name, width, height, TOP, BOTTOM,
            options=["-quality", "95"] if name.endswith(".jpg") else [])

    def shows_picture(self, image):
        """The square's centre line always carries the picture's middle column, so above the
        screen's centre it shows the upper half and below it the lower half; the corners are
        never reached."""
        cx, cy = image.width // 2, image.height // 2
        return (close_to(image.at(cx, cy - image.height // 8), TOP)
                and close_to(image.at(cx, cy + image.height // 8), BOTTOM)
                and all(image.at(x, y) == (0, 0, 0) for x, y in (
                    (2, 2), (image.width - 3, 2), (2, image.height - 3),
                    (image.width - 3, image.height - 3))))

    def check_show(self, picture):
        self.assertFalse(self.session.cursor_is_blank(), "the desktop has a visible pointer")
        self.session.store_image_path(picture)
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.assertEqual(self.session.geometry(window), (0, 0, *self.screen))
        # The cursor is hidden once the scene is set up, right after the window opens.
        wait_until(self.session.cursor_is_blank, "the pointer hidden over the show")
        # Edge-on frames show no picture; a few screenshots catch one that does.
        self.session.wait_for_screenshot(self.shows_picture, "a screenshot showing the picture")
        self.assertIsNone(show.poll(), "the show ended by itself")
        # A show that shows no box never loads the dialogs' toolkit, and one that draws no
        # text never loads the libraries that draw it.
        with open(f"/proc/{show.pid}/maps") as maps:
            mapped = maps.read()
        for library in ("libgtk", "libXft", "libfontconfig", "libfreetype"):
            self.assertNotIn(library, mapped)
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_a_bmp_picture(self):
        self.check_show(self.picture("picture.bmp", 200, 150))

    def test_a_jpeg_picture(self):
        self.check_show(self.picture("picture.jpg", 320, 240))

    def test_a_photo_larger_than_the_largest_texture(self):
        self.check_show(self.picture("photo.jpg", 3000, 2000))


if __name__ == "__main__":
    velmora_e2e.main()
