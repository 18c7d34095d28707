"""The settings dialog and the about box on a Wayland compositor with no X server at all: GTK's
own Wayland side shows them, and closing the window ends the program. The modes that belong
to X11 hosts say that no display opens."""

import unittest

from velmora_e2e import wait_exit
from wayland_e2e import Compositor, wait_for

SETTINGS_TITLE = "イメージファイルを選択してください"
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
        window = wait_for(lambda: self.window(SETTINGS_TITLE) or dialog.poll() is not None,
                          what="the settings dialog")
        self.assertIsNone(dialog.poll(), "the dialog ended at once")
        # A native Wayland window, not one through Xwayland (which is off).
        self.assertEqual(window.get("shell"), "xdg_shell")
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
