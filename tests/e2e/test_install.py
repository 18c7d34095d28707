"""`cmake --install` into a fresh prefix: the program in bin/, a valid desktop entry that runs
it in share/applications, and the icon it names in the hicolor theme at every size: the
program's 32 × 32 pixels scaled with sharp edges."""

import configparser
import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["VELMORA_BUILD"]
SIZES = [32, 48, 64, 128, 256]


def rgba(path, size=None):
    """The picture's 8-bit RGBA bytes, scaled first by repeating pixels when size is given."""
    scale = ["-filter", "point", "-resize", f"{size}x{size}"] if size else []
    return subprocess.run(["convert", path, *scale, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=30).stdout


class Install(unittest.TestCase):
    def setUp(self):
        self.prefix = tempfile.mkdtemp(prefix="velmora-install-")
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", self.prefix], check=True,
                       capture_output=True, timeout=120)

    def installed(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_the_program_its_desktop_entry_and_its_icon_are_where_the_desktop_looks(self):
        program = self.installed("bin", "velmora")
        self.assertTrue(os.access(program, os.X_OK), "no runnable bin/velmora")

        desktop = self.installed("share", "applications", "velmora.desktop")
        check = subprocess.run(["desktop-file-validate", desktop], capture_output=True,
                               text=True, timeout=30)
        self.assertEqual((check.returncode, check.stdout), (0, ""), "the entry is not valid")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop, encoding="utf-8")
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Type"], "Application")
        self.assertEqual(fields["Name"], "Velmora")
        # Both name the installed program, found on the PATH of a user who installed there.
        self.assertEqual(fields["Exec"].split()[0], "velmora")
        self.assertEqual(fields["TryExec"], "velmora")

        icons = {size: self.installed("share", "icons", "hicolor", f"{size}x{size}", "apps",
                                      fields["Icon"] + ".png") for size in SIZES}
        for size, icon in icons.items():
            described = subprocess.run(["identify", "-format", "%m %w %h %[channels]", icon],
                                       check=True, capture_output=True, text=True,
                                       timeout=30).stdout
            self.assertEqual(described, f"PNG {size} {size} srgba", icon)
        # Whole multiples are the 32-pixel icon with each pixel repeated, no blur.
        for size in (64, 128, 256):
            self.assertEqual(rgba(icons[size]), rgba(icons[32], size), f"the {size}-pixel icon")
        # 48 blends only at the seams: of each three pixels across (and down) the first and
        # the last lie within one pixel of the 32-pixel icon, and are exactly its colour.
        own, scaled = rgba(icons[32]), rgba(icons[48])
        within = {3 * k: 2 * k for k in range(16)} | {3 * k + 2: 2 * k + 1 for k in range(16)}
        for y, source_y in within.items():
            for x, source_x in within.items():
                at = 4 * (48 * y + x)
                source_at = 4 * (32 * source_y + source_x)
                self.assertEqual(scaled[at:at + 4], own[source_at:source_at + 4], (x, y))


if __name__ == "__main__":
    unittest.main(verbosity=2)
