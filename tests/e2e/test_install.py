"""`cmake --install` into a fresh prefix: the program in bin/, a valid desktop entry that runs
it in share/applications, and the icon it names in the hicolor theme."""

import configparser
import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["VELMORA_BUILD"]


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

        icon = self.installed("share", "icons", "hicolor", "32x32", "apps",
                              fields["Icon"] + ".png")
        described = subprocess.run(["identify", "-format", "%m %w %h", icon], check=True,
                                   capture_output=True, text=True, timeout=30).stdout
        self.assertEqual(described, "PNG 32 32")


if __name__ == "__main__":
    unittest.main(verbosity=2)
