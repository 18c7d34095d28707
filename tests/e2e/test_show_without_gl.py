"""A full-screen show on a display without OpenGL (an X server without the GLX extension) says
so in a box of the program's own, before any window of the show is made, and ends with 2."""

import velmora_e2e
from velmora_e2e import SessionTestCase, wait_exit

NO_OPENGL = "このディスプレイでは OpenGL を使えません"


class ShowWithoutOpenGl(SessionTestCase):
    server_options = ("-extension", "GLX")
    accessibility = True

    def test_the_show_says_that_there_is_no_opengl_and_ends_with_2(self):
        self.session.store_picture((0, 160, 90))
        show = self.session.start("/s")
        box = self.session.wait_for_window("エラー")
        self.assertIn(NO_OPENGL, velmora_e2e.accessible_texts("エラー"))
        self.assertEqual(self.session.find_windows("Velmora"), [],
                         "the show made its window")
        self.assertIsNone(show.poll(), "the program went on without waiting for the box")
        self.session.key(box, "Return")
        self.assertEqual(wait_exit(show), 2)
        said = show.stderr.read().decode()
        self.assertNotIn("freeglut", said)


if __name__ == "__main__":
    velmora_e2e.main()
