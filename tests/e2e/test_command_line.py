"""What the program answers without any display: --help and --version on standard output with
status 0; every mode that draws says that it cannot open the display and ends with status 2,
except a show with nothing stored, which ends quietly with 0."""

import os
import re
import subprocess
import tempfile
import unittest

import velmora_e2e

CANNOT_OPEN_DISPLAY = "velmora: ディスプレイを開けません\n"


def project_version():
    with open(os.path.join(velmora_e2e.SOURCE, "CMakeLists.txt"), encoding="utf-8") as cmake:
        return re.search(r"project\(Velmora VERSION ([0-9.]+)", cmake.read()).group(1)


class WithoutDisplay(unittest.TestCase):
    def setUp(self):
        self.root = self.enterContext(tempfile.TemporaryDirectory(prefix="velmora-cli-"))
        self.config = os.path.join(self.root, "config")
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DISPLAY", "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW")}
        self.env.update({"XDG_CONFIG_HOME": self.config, "XDG_RUNTIME_DIR": self.root,
                         "HOME": self.root, "LC_ALL": "C.UTF-8", "NO_AT_BRIDGE": "1"})
        self.settings = os.path.join(self.config, velmora_e2e.SETTINGS_FILE)

    def store(self, path):
        velmora_e2e.store_image_path(self.config, path)

    def run_velmora(self, *args, **environment):
        return subprocess.run([velmora_e2e.VELMORA, *args], env=dict(self.env, **environment),
                              capture_output=True, text=True, timeout=30)

    def test_help_and_version_answer_on_standard_output(self):
        usage = self.run_velmora("--help")
        self.assertEqual((usage.returncode, usage.stderr), (0, ""))
        for part in ("/c", "/p", "/s", "-root", "-window-id", "-image", "XSCREENSAVER_WINDOW",
                     "Harvessa/Velmora.ini", "終了ステータス"):
            self.assertIn(part, usage.stdout)
        version = self.run_velmora("--version")
        self.assertEqual((version.returncode, version.stdout, version.stderr),
                         (0, f"velmora {project_version()}\n", ""))
        # Whatever else is given, and without even a settings folder written.
        self.assertEqual(self.run_velmora("/s", "--version").stdout, version.stdout)
        self.assertEqual(self.run_velmora("--help", "/c").stdout, usage.stdout)
        self.assertFalse(os.path.exists(self.settings))

    def test_every_mode_that_draws_says_it_cannot_open_the_display(self):
        self.store(os.path.join(self.root, "picture.bmp"))
        cases = {
            "settings (no flag)": ((), {}),
            "/c": (("/c",), {}),
            "/p": (("/p", "1234"), {}),
            "/s": (("/s",), {}),
            "/s -image": (("/s", "-image", "other.jpg"), {}),
            "-root": (("-root",), {}),
            "--window-id": (("--window-id", "0x400007"), {}),
            "XSCREENSAVER_WINDOW": ((), {"XSCREENSAVER_WINDOW": "0x400007"}),
        }
        for name, (args, environment) in cases.items():
            with self.subTest(name):
                ended = self.run_velmora(*args, **environment)
                self.assertEqual((ended.returncode, ended.stderr, ended.stdout),
                                 (2, CANNOT_OPEN_DISPLAY, ""))

    def test_a_show_with_nothing_stored_ends_quietly(self):
        ended = self.run_velmora("/s")
        self.assertEqual((ended.returncode, ended.stderr, ended.stdout), (0, "", ""))


if __name__ == "__main__":
    unittest.main(verbosity=2)
