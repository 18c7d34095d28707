"""The Debian package, made by CPack from the build tree as scripts/package.sh makes it: its
metadata and files as dpkg-deb reads them and lintian without errors; and where the tests run
as root (as on CI), the package installed with dpkg -i, the program run from /usr with its
module and catalogs found there, and removed with dpkg -r, leaving the machine as it was."""

import glob
import gzip
import os
import re
import select
import shutil
import subprocess
import tempfile
import time
import unittest

import velmora_e2e
from velmora_e2e import SessionTestCase, wait_exit

BUILD = os.environ["VELMORA_BUILD"]
SOURCE = os.environ["VELMORA_SOURCE"]
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
# What the program loads by name at run time, which dpkg-shlibdeps cannot see, and a few of
# the libraries it links, which it must see.
RUN_TIME = ["libxft2", "libgl1-mesa-dri", "fonts-vlgothic", "fonts-wqy-microhei"]
LINKED = ["libc6", "libgtk-3-0", "libglut3.12", "libjpeg62-turbo", "libx11-6"]
BUILD_TOOLS = {"cmake", "ninja-build", "g++", "gcc", "pkg-config", "gettext", "librsvg2-bin"}


def run(*args, **options):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, timeout=300,
                          **options).stdout


def version():
    return run(velmora_e2e.VELMORA, "--version").split()[-1]


def languages():
    with open(os.path.join(SOURCE, "po", "LINGUAS"), encoding="utf-8") as listed:
        return ["ja"] + [line.strip() for line in listed if line.strip()[:1] not in ("", "#")]


def make_package(test):
    folder = tempfile.mkdtemp(prefix="velmora-package-")
    test.addCleanup(shutil.rmtree, folder, ignore_errors=True)
    run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-B", folder, cwd=BUILD)
    packages = glob.glob(os.path.join(folder, "*.deb"))
    test.assertEqual(len(packages), 1, packages)
    return packages[0]


def contents(package):
    """{path without the leading "./": (mode string, owner)} of everything the package holds."""
    found = {}
    for line in run("dpkg-deb", "--contents", package).splitlines():
        mode, owner, _size, _date, _time, path = line.split(None, 5)
        found[path.removeprefix("./").rstrip("/")] = (mode, owner)
    found.pop("", None)
    return found


def depends(package):
    """Depends as a list of alternatives, each a list of package names."""
    field = run("dpkg-deb", "--field", package, "Depends").strip()
    return [[re.sub(r"\s*\(.*\)", "", name).strip() for name in group.split("|")]
            for group in field.split(",")]


def status(name):
    shown = subprocess.run(["dpkg-query", "--show", "--showformat=${db:Status-Status}", name],
                           capture_output=True, text=True, timeout=60)
    return shown.stdout if shown.returncode == 0 else "not-installed"


def dpkg(*args):
    """dpkg with the arguments, waiting while another dpkg or apt holds its lock."""
    deadline = time.monotonic() + 300
    while True:
        done = subprocess.run(["dpkg", *args], capture_output=True, text=True, timeout=300,
                              env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        if done.returncode == 0 or "lock" not in done.stderr or time.monotonic() > deadline:
            return done
        time.sleep(0.5)


class Package(unittest.TestCase):
    def setUp(self):
        self.package = make_package(self)

    def test_metadata_names_the_program_and_what_it_needs_to_run(self):
        arch = run("dpkg", "--print-architecture").strip()
        self.assertEqual(os.path.basename(self.package), f"velmora_{version()}_{arch}.deb")
        fields = {name: run("dpkg-deb", "--field", self.package, name).strip()
                  for name in ("Package", "Version", "Architecture", "Maintainer", "Section",
                               "Description")}
        self.assertEqual((fields["Package"], fields["Version"], fields["Architecture"]),
                         ("velmora", version(), arch))
        self.assertTrue(fields["Maintainer"] and fields["Section"], fields)
        summary, *long = fields["Description"].splitlines()
        self.assertLess(len(summary), 80)
        self.assertGreater(len(long), 3, "no long description")
        self.assertIn("Korean", fields["Description"], "the long description names the languages")

        groups = depends(self.package)
        names = {name for group in groups for name in group}
        for needed in RUN_TIME + LINKED:
            self.assertIn([needed], groups)
        self.assertTrue(any("libglx-mesa0" in group for group in groups), "no GL driver")
        self.assertEqual([name for name in names if name in BUILD_TOOLS or name.endswith("-dev")],
                         [])
        # Each of them can be had on this machine: the package installs where it was built.
        for group in groups:
            self.assertTrue(any(status(name) == "installed" for name in group), group)

    def test_it_holds_the_program_its_modules_catalogs_and_desktop_files_and_nothing_else(self):
        held = contents(self.package)
        files = {path: mode for path, (mode, _) in held.items() if not mode.startswith("d")}
        modules = [path for path in files if path.endswith(("/velmora-gtk.so",
                                                              "/velmora-session-bus.so"))]
        self.assertEqual(len(modules), 2, files)
        for module in modules:
            self.assertRegex(module, r"^usr/lib/([a-z0-9_]+-linux-gnu[a-z0-9_]*/)?velmora/")
        expected = {"usr/bin/velmora", *modules,
                    "usr/share/applications/velmora.desktop",
                    "usr/share/icons/hicolor/scalable/apps/velmora.svg",
                    "usr/share/man/man1/velmora.1.gz",
                    "usr/share/xscreensaver/config/velmora.xml",
                    "usr/share/systemd/user/velmora-idle.service",
                    "usr/share/velmora/velmora-idle.desktop",
                    "usr/share/doc/velmora/copyright", "usr/share/doc/velmora/changelog.gz"}
        expected |= {f"usr/share/locale/{language}/LC_MESSAGES/velmora.mo"
                     for language in languages()}
        expected |= {f"usr/share/icons/hicolor/{n}x{n}/apps/velmora.png" for n in ICON_SIZES}
        self.assertEqual(set(files), expected)
        self.assertEqual(files["usr/bin/velmora"], "-rwxr-xr-x")
        for path, (mode, owner) in held.items():
            self.assertEqual(owner, "root/root", path)
            self.assertNotIn("w", mode[5] + mode[8], f"{path} is writable by others: {mode}")

        unpacked = tempfile.mkdtemp(prefix="velmora-unpacked-")
        self.addCleanup(shutil.rmtree, unpacked, ignore_errors=True)
        run("dpkg-deb", "--extract", self.package, unpacked)
        doc = os.path.join(unpacked, "usr", "share", "doc", "velmora")
        with open(os.path.join(doc, "copyright"), encoding="utf-8") as copyright_file:
            self.assertTrue(copyright_file.readline().startswith(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        changelog = run("dpkg-parsechangelog", "-l", os.path.join(doc, "changelog.gz"),
                        "--show-field", "Version").strip()
        self.assertEqual(changelog, version())
        with gzip.open(os.path.join(unpacked, "usr", "share", "man", "man1", "velmora.1.gz"),
                       "rt", encoding="utf-8") as page:
            self.assertIn(".TH VELMORA 1", page.read())
        # The idle host's unit runs the packaged program, whatever the build tree's prefix.
        with open(os.path.join(unpacked, "usr", "share", "systemd", "user", "velmora-idle.service"),
                  encoding="utf-8") as unit:
            self.assertIn("\nExecStart=/usr/bin/velmora --idle\n", unit.read())

    def test_lintian_finds_no_error(self):
        checked = subprocess.run(["lintian", self.package], capture_output=True, text=True,
                                 timeout=300)
        errors = [line for line in checked.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], checked.stdout)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)


def reported(process, wanted, timeout=20):
    """The lines on standard error up to the first that holds `wanted`, or all it said."""
    said = b""
    deadline = time.monotonic() + timeout
    while wanted.encode() not in said and time.monotonic() < deadline:
        if select.select([process.stderr], [], [], 0.2)[0]:
            chunk = os.read(process.stderr.fileno(), 4096)
            if not chunk:
                break
            said += chunk
    return said.decode()


@unittest.skipUnless(os.geteuid() == 0, "installing the package needs root, as CI's tests run")
class Installed(SessionTestCase):
    def setUp(self):
        super().setUp()
        if status("velmora") != "not-installed":
            self.skipTest("a velmora package is installed on this machine: left as it is")
        self.package = make_package(self)
        self.paths = contents(self.package)
        present = [path for path, (mode, _) in self.paths.items()
                   if not mode.startswith("d") and os.path.lexists("/" + path)]
        if present:
            self.skipTest(f"files of the package are on this machine already: {present}")
        self.before = {path for path in self.paths if os.path.lexists("/" + path)}
        # However the test ends, the package does not stay.
        self.addCleanup(self.remove_if_installed)
        installed = dpkg("--install", self.package)
        self.assertEqual(installed.returncode, 0, installed.stderr)

    def remove_if_installed(self):
        if status("velmora") != "not-installed":
            dpkg("--purge", "velmora")

    def test_installed_it_runs_from_usr_and_removed_it_leaves_nothing(self):
        program = "/usr/bin/velmora"
        self.assertEqual(run(program, "--version"), f"velmora {version()}\n")
        picture = self.session.make_picture("picture.png", 8, 8)
        # The catalogs under /usr/share/locale, found although /usr/bin/locale is beside it.
        for variables, text in (
                ({"LANG": "en_US.UTF-8"}, "Cannot show files other than JPEG and BMP"),
                ({"LANG": "de_DE.UTF-8"}, "Nur JPEG- und BMP-Dateien können angezeigt werden"),
                ({"LANG": "nl_NL.UTF-8"}, "Cannot show files other than JPEG and BMP"),
                ({"LC_ALL": "C.UTF-8"}, "JPEG,BMP以外は表示できません")):
            with self.subTest(**variables):
                self.session.env.pop("LC_ALL", None)
                self.session.env.update(variables)
                show = self.session.start("-root", "-image", picture, program=program)
                said = reported(show, text)
                show.terminate()
                wait_exit(show)
                self.assertIn(f"velmora: {text}", said)
        # The dialogs' module under /usr/lib.
        self.session.env.update({"LC_ALL": "en_US.UTF-8"})
        settings = self.session.start("/c", program=program)
        dialog = self.session.wait_for_window("Select a picture file")
        self.session.key(dialog, "Escape")
        self.assertEqual(wait_exit(settings), 0)
        self.assertEqual(settings.stderr.read(), b"")

        removed = dpkg("--remove", "velmora")
        self.assertEqual(removed.returncode, 0, removed.stderr)
        self.assertEqual(status("velmora"), "not-installed")
        after = {path for path in self.paths if os.path.lexists("/" + path)}
        self.assertEqual(after, self.before, "the removal left or took away these")


if __name__ == "__main__":
    velmora_e2e.main()
