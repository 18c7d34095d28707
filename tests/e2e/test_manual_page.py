"""The installed manual page: man renders it without a warning, and it tells what --help tells:
the modes, the host options, -image, the settings file and every exit status."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["VELMORA_BUILD"]


class ManualPage(unittest.TestCase):
    def setUp(self):
        self.prefix = tempfile.mkdtemp(prefix="velmora-man-")
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        subprocess.run(["cmake", "--install", BUILD, "--prefix", self.prefix], check=True,
                       capture_output=True, timeout=120)

    def test_it_renders_and_tells_the_modes_options_files_and_exit_statuses(self):
        page = os.path.join(self.prefix, "share", "man", "man1", "velmora.1.gz")
        shown = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                               timeout=60, env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        self.assertEqual((shown.returncode, shown.stderr), (0, ""))
        text = re.sub(".\b", "", shown.stdout)  # without the bold and underlining
        for part in ("/c", "/p ID", "/s", "-root, --root", "-window-id ID, --window-id ID",
                     "-image PICTURE, --image PICTURE", "--help", "--version",
                     "XSCREENSAVER_WINDOW", "Harvessa/Velmora.ini", "EXIT STATUS",
                     "ディスプレイを開けません"):
            self.assertIn(part, text)
        statuses = text[text.index("EXIT STATUS"):text.index("ENVIRONMENT")].split()
        for status in ("0", "1", "2"):
            self.assertIn(status, statuses)


if __name__ == "__main__":
    unittest.main(verbosity=2)
