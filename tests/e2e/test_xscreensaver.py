"""xscreensaver and the program: the installed description is in the format of a fixed set of
the ones that Debian's xscreensaver packages install (tests/e2e/data/xscreensaver/), in English
as xscreensaver's settings are, xscreensaver's settings load it without complaint, and
xscreensaver itself runs the program in its window with the picture that the description's
file field names.

xscreensaver's programs refuse to run as root, and its settings read descriptions from one
fixed folder: each runs as an unprivileged user in a user namespace of its own, the settings
with a private copy of that folder mounted in its place."""

import glob
import os
import re
import shutil
import subprocess
import time

import velmora_e2e
from velmora_e2e import SessionTestCase, close_to, rgb, wait_exit, wait_until

BUILD = os.environ["VELMORA_BUILD"]
CONFIG = "/usr/share/xscreensaver/config"
SCHEMA = os.path.join(os.path.dirname(__file__), "data", "xscreensaver_hack.rng")
KNOWN_DESCRIPTIONS = os.path.join(os.path.dirname(__file__), "data", "xscreensaver")
NOBODY = ["unshare", "--user", "--map-user=65534", "--map-group=65534"]
GREEN = (40, 200, 60)


def installed_description(prefix):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   capture_output=True, timeout=120)
    return os.path.join(prefix, "share", "xscreensaver", "config", "velmora.xml")


def with_faulty_switch(description, folder):
    """A copy whose file field's option lacks its hyphen, a fault xscreensaver complains of."""
    with open(description, encoding="utf-8") as original:
        text = original.read()
    faulty = text.replace('arg="--image %"', 'arg="image %"')
    assert faulty != text, "the description has no --image field"
    target = os.path.join(folder, "velmora.xml")
    with open(target, "w", encoding="utf-8") as out:
        out.write(faulty)
    return target


class Description(SessionTestCase):
    def setUp(self):
        super().setUp()
        self.description = installed_description(self.session.path("prefix"))

    def test_it_is_valid_in_the_format_of_the_installed_descriptions(self):
        # xscreensaver's own, a fixed set: whatever else is installed need not fit.
        known = sorted(glob.glob(os.path.join(KNOWN_DESCRIPTIONS, "*.xml")))
        self.assertTrue(known, KNOWN_DESCRIPTIONS)
        check = subprocess.run(["xmllint", "--noout", "--relaxng", SCHEMA, self.description,
                                *known], capture_output=True, text=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stderr)
        faulty = with_faulty_switch(self.description, self.session.path("data"))
        # Read inside xscreensaver's settings, which are in English, whatever the language.
        with open(self.description, encoding="utf-8") as description:
            text = description.read()
        self.assertTrue(text.isascii(), "the description is not in English")
        self.assertIn('_label="Picture (JPEG or BMP)"', text)
        for language in ("Japanese", "English", "German", "Korean", "Simplified Chinese"):
            self.assertIn(language, text)
        # The settings' main pane shows the first paragraph alone: it tells how to choose.
        description = re.search(r"<_description>(.*?)</_description>", text, re.S).group(1)
        first = description.strip().split("\n\n")[0]
        self.assertIn('Choose the picture first: run "velmora"', first)
        check = subprocess.run(["xmllint", "--noout", "--relaxng", SCHEMA, faulty],
                               capture_output=True, text=True, timeout=60)
        self.assertNotEqual(check.returncode, 0, "the schema lets a faulty switch through")

    def settings_complaints(self, description):
        """What xscreensaver's settings say on standard error while they load the description
        of the one program that ~/.xscreensaver lists."""
        folder = self.session.path("config-copy")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(CONFIG, folder)
        shutil.copy(description, os.path.join(folder, "velmora.xml"))
        with open(self.session.path("home", ".xscreensaver"), "w") as out:
            out.write("mode: one\nselected: 0\nprograms: GL: velmora --root \\n\n")
        settings = self.session.start(
            "--user", "--map-root-user", "--mount", "sh", "-c",
            f'mount --bind "$0" {CONFIG} && exec "$@"', folder, *NOBODY, "xscreensaver-settings",
            program="unshare")
        self.session.wait_for_window("XScreenSaver.*")
        settings.terminate()
        wait_exit(settings)
        return [line for line in settings.stderr.read().decode().splitlines()
                if "velmora.xml" in line]

    def test_xscreensaver_settings_load_it_without_complaint(self):
        self.assertEqual(self.settings_complaints(self.description), [])
        # The same load complains of a fault in it.
        faulty = with_faulty_switch(self.description, self.session.path("data"))
        self.assertNotEqual(self.settings_complaints(faulty), [])


class Daemon(SessionTestCase):
    screen = (640, 480)

    def start_daemon(self, program):
        """xscreensaver with one program on its list, `program` its command line, activated
        at once; gives the daemon and the command that talks to it."""
        with open(self.session.path("home", ".xscreensaver"), "w") as out:
            out.write("mode: one\nselected: 0\nlock: False\nfade: False\nunfade: False\n"
                      "splash: False\n"
                      f"programs: GL: {program} \\n\n")
        env = self.session.env
        env["PATH"] = os.path.dirname(os.path.abspath(velmora_e2e.VELMORA)) + ":" + env["PATH"]
        daemon = self.session.start(*NOBODY, "xscreensaver", "-no-splash", "-verbose",
                                    program="unshare")
        command = [*NOBODY, "xscreensaver-command"]
        wait_until(lambda: subprocess.run([*command, "-activate"], env=env, capture_output=True,
                                          timeout=30).returncode == 0,
                   "xscreensaver's start", interval=0.2)
        return daemon, command

    def exit_daemon(self, daemon, command, program):
        """Ends xscreensaver, and sees that it ended the program that it forked as `program`."""
        self.session.run_tool(*command, "-exit")
        self.assertEqual(wait_exit(daemon), 0)
        log = daemon.stderr.read().decode()
        forked = re.search(rf'forked "{program}" in pid (\d+)', log)
        self.assertIsNotNone(forked, log)
        # xscreensaver ended the program with SIGTERM as it ended itself.
        exe = f"/proc/{forked.group(1)}/exe"  # gone, or unreadable once a zombie
        wait_until(lambda: not os.path.exists(exe), "the program's end with xscreensaver's")

    def test_xscreensaver_runs_the_program_with_the_chosen_picture(self):
        stored = self.session.make_picture("stored.bmp", 160, 120, background="red")
        self.session.store_image_path(stored)
        chosen = self.session.make_picture("chosen.jpg", 160, 120,
                                           background=rgb(GREEN))
        # The line that the settings write once the picture is chosen in the file field.
        daemon, command = self.start_daemon(f"velmora --root --image {chosen}")
        width, height = self.screen
        self.session.wait_for_screenshot(
            lambda shot: close_to(shot.at(width // 2, height // 2), GREEN),
            "the chosen picture in xscreensaver's window")
        self.exit_daemon(daemon, command, "velmora --root --image [^\"]*")

    def test_a_new_user_is_told_how_to_choose_a_picture_until_xscreensaver_ends(self):
        # Nothing stored yet: the program stays in xscreensaver's window and says so, where it
        # once ended at once and xscreensaver said it had crashed.
        daemon, command = self.start_daemon("velmora --root")
        width, height = self.screen

        def text_in_the_middle(shot):
            return any(min(shot.at(x, y)) > 128 for y in range(height // 2 - 12, height // 2 + 12)
                       for x in range(0, width, 2))

        shot = self.session.wait_for_screenshot(text_in_the_middle,
                                                "a line in xscreensaver's window")
        time.sleep(1.0)
        later = self.session.rgb_screenshot()
        self.assertEqual(later.data, shot.data, f"the line did not stay, e.g. {later.png}")
        self.exit_daemon(daemon, command, "velmora --root")


if __name__ == "__main__":
    velmora_e2e.main()
