"""How the desktop knows the program's windows: the settings dialog, the about box, a message
box and the show's window each carry WM_CLASS "velmora", "Velmora" and the program's icon in
_NET_WM_ICON at 32, 48, 64, 128 and 256 pixels, the same pixels as the icon theme's PNGs."""

import os
import re
import subprocess

import velmora_e2e
from settings_dialogs import ABOUT_TITLE, SETTINGS_TITLE
from velmora_e2e import SessionTestCase, wait_exit, wait_until

BUILD = os.environ["VELMORA_BUILD"]
SIZES = [32, 48, 64, 128, 256]
WM_CLASS = '"velmora", "Velmora"'


def png_argb(path):
    """The PNG's pixels as 0xAARRGGBB values, top row first."""
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=30).stdout
    return [data[i + 3] << 24 | data[i] << 16 | data[i + 1] << 8 | data[i + 2]
            for i in range(0, len(data), 4)]


class WindowIdentity(SessionTestCase):
    accessibility = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.theme_icons = {size: png_argb(os.path.join(BUILD, "data", "icons",
                                                       f"{size}x{size}", "velmora.png"))
                           for size in SIZES}

    def property_of(self, window, name, *format_):
        """The property's value as xprop prints it, the whole of it: the icons run to 350 kB."""
        out = self.session.run_tool("xprop", "-len", "1000000", "-id", str(window), "-notype",
                                    *format_, name)
        return out.split("=", 1)[1].strip()

    def assert_identity(self, window):
        # freeglut maps the show's window before the program can name its class: its icon
        # and then its class follow at once, so a look in between sees freeglut's own.
        wait_until(lambda: self.property_of(window, "WM_CLASS") == WM_CLASS,
                   lambda: f"the class {WM_CLASS!r}, not {self.property_of(window, 'WM_CLASS')!r}")
        # A dialog's larger icons follow its map.
        icons = {}
        def every_size():
            icons.clear()
            values = [int(v) for v in re.findall(r"\d+",
                                                 self.property_of(window, "_NET_WM_ICON", "32c"))]
            while values:
                width, height = values[0], values[1]
                self.assertEqual(width, height)
                icons[width] = values[2:2 + width * height]
                del values[:2 + width * height]
            return sorted(icons) == SIZES
        wait_until(every_size, lambda: f"icons at {sorted(icons)}, not at {SIZES}", interval=0.2)
        for size in SIZES:
            self.assertEqual(icons[size], self.theme_icons[size], f"the {size}-pixel icon")

    def test_settings_dialog_and_about_box(self):
        process = self.session.start("/c")
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        self.assert_identity(dialog)
        self.session.key(dialog, "shift+Tab", "Return")
        about = self.session.wait_for_window(ABOUT_TITLE)
        self.assert_identity(about)
        self.session.key(about, "Return")
        self.session.key(dialog, "Escape")
        wait_exit(process)

    def test_message_box(self):
        self.session.store_image_path(self.session.make_picture("picture.png", 8, 8))
        show = self.session.start("/s")
        box = self.session.wait_for_window("エラー")
        self.assert_identity(box)
        self.session.key(box, "Return")
        wait_exit(show)

    def test_show_window(self):
        self.session.store_image_path(self.session.make_picture("picture.bmp", 64, 48))
        show = self.session.start("/s")
        window = self.session.wait_for_window("Velmora")
        self.assert_identity(window)
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)


if __name__ == "__main__":
    velmora_e2e.main()
