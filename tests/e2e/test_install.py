"""`cmake --install` into a fresh prefix: the program in bin/, a valid desktop entry that runs
it in share/applications, and the icon it names in the hicolor theme: scalable, its own 32 × 32
pixels, and every other size drawn from the scalable icon; the idle host's systemd user unit
and autostart entry, valid, naming the installed program, and enabled nowhere."""

import configparser
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import velmora_e2e
from idle_host_e2e import shows
from settings_dialogs import SETTINGS_TITLE
from velmora_e2e import SessionTestCase, wait_exit
from wayland_e2e import SPARE_UID

BUILD = os.environ["VELMORA_BUILD"]
SIZES = [16, 22, 24, 32, 48, 64, 128, 256]


def rgba(path, size=None):
    """The picture's 8-bit RGBA bytes, scaled first by repeating pixels when size is given."""
    scale = ["-filter", "point", "-resize", f"{size}x{size}"] if size else []
    return subprocess.run(["convert", path, *scale, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=30).stdout


def install(test):
    prefix = tempfile.mkdtemp(prefix="velmora-install-")
    test.addCleanup(shutil.rmtree, prefix, ignore_errors=True)
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   capture_output=True, timeout=120)
    return prefix


def install_with_module(test):
    """An installation for the test: its prefix, its program and its module's folder
    (lib/velmora, or on Debian lib/<triplet>/velmora)."""
    prefix = install(test)
    folder = os.path.dirname(
        glob.glob(os.path.join(prefix, "lib", "**", "velmora-gtk.so"), recursive=True)[0])
    return prefix, os.path.join(prefix, "bin", "velmora"), folder


class Install(unittest.TestCase):
    def setUp(self):
        self.prefix = install(self)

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
        # The settings dialog by its flag, whatever XSCREENSAVER_WINDOW a session leaves behind.
        self.assertEqual(fields["Exec"], "velmora /c")
        self.assertEqual(fields["TryExec"], "velmora")

        icons = {size: self.installed("share", "icons", "hicolor", f"{size}x{size}", "apps",
                                      fields["Icon"] + ".png") for size in SIZES}
        for size, icon in icons.items():
            described = subprocess.run(["identify", "-format", "%m %w %h %[channels]", icon],
                                       check=True, capture_output=True, text=True,
                                       timeout=30).stdout
            self.assertEqual(described, f"PNG {size} {size} srgba", icon)
        scalable = self.installed("share", "icons", "hicolor", "scalable", "apps",
                                  fields["Icon"] + ".svg")
        for size, icon in icons.items():
            if size == 32:
                continue
            with self.subTest(size=size):
                drawn = os.path.join(self.prefix, f"drawn-{size}.png")
                subprocess.run(["rsvg-convert", f"--width={size}", f"--height={size}",
                                f"--output={drawn}", scalable], check=True, timeout=30)
                self.assertEqual(rgba(icon), rgba(drawn), "not drawn from the scalable icon")
        # Drawn, not blown up: the large icon has smooth edges and shading, far more colours
        # than the 16 of the 32-pixel icon.
        colours = subprocess.run(["identify", "-format", "%k", icons[256]], check=True,
                                 capture_output=True, text=True, timeout=30).stdout
        self.assertGreater(int(colours), 1000)


    def test_the_idle_hosts_unit_and_autostart_entry_start_nothing_until_enabled(self):
        unit = self.installed("share", "systemd", "user", "velmora-idle.service")
        runtime = tempfile.mkdtemp(prefix="velmora-unit-")
        self.addCleanup(shutil.rmtree, runtime, ignore_errors=True)
        check = subprocess.run(["systemd-analyze", "verify", "--man=no", "--user", unit],
                               env=dict(os.environ, XDG_RUNTIME_DIR=runtime),
                               capture_output=True, text=True, timeout=60)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        fields = configparser.ConfigParser(interpolation=None)
        fields.optionxform = str
        fields.read(unit, encoding="utf-8")
        self.assertEqual(fields["Service"]["ExecStart"], self.installed("bin", "velmora") + " --idle")
        self.assertEqual(fields["Install"]["WantedBy"], "graphical-session.target")

        entry = self.installed("share", "velmora", "velmora-idle.desktop")
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True,
                               timeout=30)
        self.assertEqual((check.returncode, check.stdout), (0, ""), "the entry is not valid")
        fields = configparser.ConfigParser(interpolation=None)
        fields.optionxform = str
        fields.read(entry, encoding="utf-8")
        self.assertEqual(fields["Desktop Entry"]["Exec"], "velmora --idle")
        # Nothing that would start it for every user, or for anyone who did not ask.
        installed = [os.path.relpath(os.path.join(folder, name), self.prefix)
                     for folder, folders, names in os.walk(self.prefix) for name in folders + names]
        self.assertEqual([path for path in installed
                          if "autostart" in path or path.endswith(".wants")], [])


class InstalledDialogs(SessionTestCase):
    def test_the_installed_program_loads_its_dialogs_from_its_own_tree(self):
        prefix = install(self)
        # In lib/velmora, or in Debian's multiarch folder lib/<triplet>/velmora.
        self.assertEqual(len(glob.glob(os.path.join(prefix, "lib", "**", "velmora-gtk.so"),
                                       recursive=True)), 1)
        settings = self.session.start("/c", program=os.path.join(prefix, "bin", "velmora"))
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        self.session.key(dialog, "Escape")
        self.assertEqual(wait_exit(settings), 0)
        self.assertEqual(settings.stderr.read(), b"")


class InstalledIdleHost(SessionTestCase):
    def test_the_installed_idle_host_starts_the_installed_show(self):
        prefix = install(self)
        program = os.path.join(prefix, "bin", "velmora")
        self.session.store_image_path(self.session.make_picture("picture.bmp", 32, 32))
        host = self.session.start("--idle", "0.05", program=program)
        self.session.wait_for_window("Velmora", timeout=30)
        self.assertEqual([os.readlink(f"/proc/{show}/exe") for show in shows(host)], [program])
        host.terminate()
        self.assertEqual(wait_exit(host), 0)

    def test_without_its_session_bus_module_the_idle_host_says_so_and_ends(self):
        prefix, program, folder = install_with_module(self)
        os.remove(os.path.join(folder, "velmora-session-bus.so"))
        host = self.session.start("--idle", "0.05", program=program)
        self.assertEqual(wait_exit(host), 2)
        self.assertEqual(host.stderr.read().decode(),
                         "velmora: セッションバスのモジュール velmora-session-bus.so が見つかりません\n")


MODULE_MISSING = "velmora: ダイアログのモジュール velmora-gtk.so が見つかりません\n"
MODULE_BROKEN = "velmora: ダイアログのモジュール velmora-gtk.so を読み込めません\n"
MODULE_BROKEN_EN = "velmora: The dialogs' module velmora-gtk.so cannot be loaded.\n"
NOBODY = 65534
NOGROUP = 65534


class InstalledModuleChecked(SessionTestCase):
    """A module that is not there, not a file, cut short or not the installation's is never
    loaded, never waited on: the program says so in one line and ends with status 2."""

    def setUp(self):
        super().setUp()
        self.prefix, self.program, self.folder = install_with_module(self)
        self.module = os.path.join(self.folder, "velmora-gtk.so")
        with open(self.module, "rb") as whole:
            self.good = whole.read()

    def replace_module(self, content=None):
        if os.path.isdir(self.module):
            os.rmdir(self.module)
        elif os.path.lexists(self.module):
            os.remove(self.module)
        if content is not None:
            with open(self.module, "wb") as out:
                out.write(content)
            os.chmod(self.module, 0o644)

    def link_module(self, mode, owner=0, above=0o755):
        """Makes the module a link to a good copy in a folder of the given mode and owner,
        itself in a folder of mode above."""
        outside = tempfile.mkdtemp(prefix="velmora-module-")
        self.addCleanup(shutil.rmtree, outside, ignore_errors=True)
        os.chmod(outside, above)
        folder = os.path.join(outside, "velmora")
        os.mkdir(folder)
        target = os.path.join(folder, "velmora-gtk.so")
        shutil.copy(self.module, target)
        os.chown(folder, owner, owner)
        os.chmod(folder, mode)
        self.replace_module()
        os.symlink(target, self.module)
        return target

    def assert_ends_saying(self, line, *args):
        program = self.session.start(*args, program=self.program)
        self.assertEqual(wait_exit(program), 2)
        self.assertEqual(program.stderr.read().decode(), line)

    def test_a_module_that_cannot_be_loaded_ends_the_program_with_status_2(self):
        cases = {
            "missing": lambda: self.replace_module(),
            "a named pipe": lambda: (self.replace_module(), os.mkfifo(self.module)),
            "a folder": lambda: (self.replace_module(), os.mkdir(self.module)),
            "empty": lambda: self.replace_module(b""),
            "not a program": lambda: self.replace_module(b"#!/bin/sh\n" * 100),
            "cut to half": lambda: self.replace_module(self.good[:len(self.good) // 2]),
            "cut at its section headers": lambda: self.replace_module(self.good[:-64]),
            "writable by others": lambda: os.chmod(self.module, 0o666),
            "writable by a group of others": lambda: (os.chown(self.module, -1, NOGROUP),
                                                      os.chmod(self.module, 0o664)),
            "another user's": lambda: os.chown(self.module, NOBODY, NOBODY),
            "in a folder others may write to": lambda: os.chmod(self.folder, 0o777),
            "in a folder of another user's": lambda: os.chown(self.folder, NOBODY, NOBODY),
            "a link into a folder others may write to": lambda: self.link_module(0o777),
            "a link into a folder of another user's": lambda: self.link_module(0o755, NOBODY),
            "a link into a folder below one others may write to":
                lambda: self.link_module(0o755, above=0o777),
        }
        owner = os.stat(self.folder)
        for what, spoil in cases.items():
            with self.subTest(what):
                self.replace_module(self.good)
                os.chown(self.folder, owner.st_uid, owner.st_gid)
                os.chmod(self.folder, 0o755)
                spoil()
                line = MODULE_MISSING if what == "missing" else MODULE_BROKEN
                self.assert_ends_saying(line, "/c")

    def test_a_module_writable_only_by_its_owners_own_group_is_loaded(self):
        # umask 002, as systems that give each user a group of their own set it.
        os.chmod(self.module, 0o664)
        os.chmod(self.folder, 0o775)
        settings = self.session.start("/c", program=self.program)
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        self.session.key(dialog, "Escape")
        self.assertEqual(wait_exit(settings), 0)

    def test_a_link_into_folders_only_the_installation_can_change_is_followed(self):
        # A sticky folder open to all, as /tmp: others may add names there but never exchange
        # the installation's.
        self.link_module(0o1777)
        settings = self.session.start("/c", program=self.program)
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        self.session.key(dialog, "Escape")
        self.assertEqual(wait_exit(settings), 0)

    def test_the_line_is_in_the_users_language_and_a_refused_picture_ends_the_same(self):
        self.replace_module(self.good[:len(self.good) // 2])
        self.session.store_image_path(self.session.path("picture.png"))
        self.assert_ends_saying(MODULE_BROKEN, "/s")
        self.session.env["LC_ALL"] = "en_US.UTF-8"
        self.assert_ends_saying(MODULE_BROKEN_EN, "/c")


# A stand-in module that says which file was loaded and ends the program before GTK starts.
SAYING_MODULE = r"""
#include <unistd.h>
__attribute__((constructor)) static void say(void) {
    static const char line[] = WHICH "\n";
    write(2, line, sizeof line - 1);
    _exit(0);
}
"""


@unittest.skipUnless(os.geteuid() == 0, "a second user id needs root")
class ModuleExchangedWhileChecked(SessionTestCase):
    """The installation's owner (here a second user id) exchanges the module beside a program
    that root runs, as fast as the system lets it, with a file that fails the check: each run
    loads the file that was checked or none, never the one exchanged after the check."""

    RUNS = 100

    def setUp(self):
        super().setUp()
        self.prefix, self.program, self.folder = install_with_module(self)
        self.build_module("checked", os.path.join(self.folder, "velmora-gtk.so"), 0o644)
        # Writable by others: the check refuses it, whatever its name.
        self.build_module("exchanged", os.path.join(self.folder, "exchanged.so"), 0o666)
        subprocess.run(["chown", "-R", f"{SPARE_UID}:{SPARE_UID}", self.prefix], check=True)
        os.chmod(self.prefix, 0o755)

    def build_module(self, which, path, mode):
        source = self.session.path(which + ".c")
        with open(source, "w") as out:
            out.write(SAYING_MODULE)
        subprocess.run(["cc", "-shared", "-fPIC", f'-DWHICH="{which}"', "-o", path, source],
                       check=True, timeout=60)
        os.chmod(path, mode)

    def start_exchanging(self):
        # renameat2(RENAME_EXCHANGE): at every moment the module's name is one of the two files.
        loop = ("import ctypes, os\n"
                "libc = ctypes.CDLL(None, use_errno=True)\n"
                "a, b = b'velmora-gtk.so', b'exchanged.so'\n"
                "while libc.renameat2(-100, a, -100, b, 2) == 0:\n"
                "    pass\n"
                "raise SystemExit(os.strerror(ctypes.get_errno()))\n")
        swapper = subprocess.Popen(
            ["setpriv", f"--reuid={SPARE_UID}", f"--regid={SPARE_UID}", "--clear-groups",
             sys.executable, "-c", loop], cwd=self.folder, stderr=subprocess.PIPE)
        self.addCleanup(lambda: (swapper.kill(), swapper.wait(), swapper.stderr.close()))
        return swapper

    def test_the_file_loaded_is_the_file_checked(self):
        swapper = self.start_exchanging()
        seen = {}
        for _ in range(self.RUNS):
            program = self.session.start("/c", program=self.program)
            status = wait_exit(program)
            said = program.stderr.read().decode()
            if swapper.poll() is not None:
                self.fail("the exchange stopped: " + swapper.stderr.read().decode())
            self.assertIn((status, said), [(0, "checked\n"), (2, MODULE_BROKEN)],
                          "a file other than the one checked was loaded")
            seen[said] = seen.get(said, 0) + 1
        # Both came up at the check: the exchange did race it.
        self.assertEqual(len(seen), 2, seen)


if __name__ == "__main__":
    velmora_e2e.main()
