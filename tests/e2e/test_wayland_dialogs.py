"""The settings dialog and the about box on a Wayland compositor with no X server at all: GTK's
own Wayland side shows them, and closing the window ends the program. The modes that belong
to X11 hosts say that no display opens."""

import unittest

from velmora_e2e import wait_exit, wait_until
from wayland_e2e import Compositor

SETTINGS_TITLE = "イメージファイルを選択してください"
ABOUT_TITLE = "バージョン情報 Velmora"
# The middle of the settings dialog's about button, from the top left of its window's content.
ABOUT_BUTTON = (56, 22)
CANNOT_OPEN_DISPLAY = "ディスプレイを開けません"


class WaylandDialogs(unittest.TestCase):
    def setUp(self):
        self.compositor = Compositor("sway", outputs=1)
        self.addCleanup(self.compositor.close)

    def window(self, title):
        return next((node for node in self.compositor.tree_nodes()
                     if node.get("name") == title and node.get("pid")), None)

    def test_settings_dialog_opens_and_closes_with_its_window(self):
        dialog = self.compositor.start()
        window = wait_until(lambda: self.window(SETTINGS_TITLE) or dialog.poll() is not None,
                          what="the settings dialog")
        self.assertIsNone(dialog.poll(), "the dialog ended at once")
        # A native Wayland window, not one through Xwayland (which is off).
        self.assertEqual(window.get("shell"), "xdg_shell")
        self.compositor.swaymsg(f'[title="{SETTINGS_TITLE}"]', "kill")
        self.assertEqual(wait_exit(dialog), 0)

    def test_about_box_opens_from_the_settings_dialog_and_closes(self):
        pointer = self.compositor.pointer()
        dialog = self.compositor.start()
        layout = self.compositor.outputs()[0]
        wait_until(lambda: self.window(SETTINGS_TITLE), what="the settings dialog")

        def about_button():
            # Where the window is laid now, once drawn there: the dialog's light face in its
            # top left corner, where the dark desktop was.
            window = self.window(SETTINGS_TITLE)
            left = window["rect"]["x"] + window["window_rect"]["x"]
            top = window["rect"]["y"] + window["window_rect"]["y"]
            face = self.compositor.screenshot(layout_name).at(left + 3, top + 3)
            return (left + ABOUT_BUTTON[0], top + ABOUT_BUTTON[1]) if sum(face) > 600 else None

        def button_look():
            shot = self.compositor.screenshot(layout_name)
            return [shot.at(x + dx, y) for dx in range(-30, 31)]
        layout_name, layout = layout["name"], layout["rect"]
        x, y = wait_until(about_button, what="the dialog drawn")
        unlit = button_look()
        pointer.move_to(x - 2, y - 2, layout["width"], layout["height"])
        pointer.move_by(2, 2)
        # GTK takes the click once it shows the button under the pointer.
        wait_until(lambda: button_look() != unlit, what="the button lit under the pointer")
        pointer.click()
        about = wait_until(lambda: self.window(ABOUT_TITLE), what="the about box")
        self.assertEqual(about.get("shell"), "xdg_shell")
        self.compositor.swaymsg(f'[title="{ABOUT_TITLE}"]', "kill")
        wait_until(lambda: not self.window(ABOUT_TITLE), what="the about box closed")
        self.assertIsNone(dialog.poll())
        self.compositor.swaymsg(f'[title="{SETTINGS_TITLE}"]', "kill")
        self.assertEqual(wait_exit(dialog), 0)

    def test_x11_host_modes_need_an_x_server(self):
        for args in (["/p", "12345"], ["-root"], ["-window-id", "12345"]):
            with self.subTest(args=args):
                process = self.compositor.start(*args)
                self.assertEqual(wait_exit(process), 2)
                self.assertIn(CANNOT_OPEN_DISPLAY, process.stderr.read().decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
