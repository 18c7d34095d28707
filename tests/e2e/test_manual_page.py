"""The installed manual page: man renders it without a warning, and it tells what --help tells:
the modes, the host options, -image, the settings file and every exit status; the variables it
reads, the installed files by their full paths, several monitors, and every message in English
with its original."""

import gettext
import os
import re
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ["VELMORA_BUILD"]
VARIABLES = ["DISPLAY", "XSCREENSAVER_WINDOW", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG",
             "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS",
             "DBUS_SYSTEM_BUS_ADDRESS"]
# The program's texts that are not messages: labels of its dialogs and boxes, and the usage
# (its first text, and the idle host's that follows).
LABELS = {"OK", "キャンセル", "選択", "バージョン情報", "Velmora Version 1.0",
          "Copyright (C) 2026 Harvessa", "イメージファイルを選択してください",
          "バージョン情報 Velmora", "Velmora スクリーンセーバー", "開く", "開く(_O)",
          "キャンセル(_C)", "エラー", "JPEGファイル (*.jpg;*jpeg)|*.jpg; *.jpeg|BMPファイル (*.bmp)|*.bmp||"}


def messages():
    """(original, English) of every message of the program, from the build's English catalog."""
    catalog = gettext.translation("velmora", os.path.join(BUILD, "locale"), languages=["en"])
    return [(original, english) for original, english in catalog._catalog.items()
            if original and original not in LABELS
            and not original.startswith(("使い方", "\n自分で表示を始める"))]


def flat(text):
    """The text with its white space as single spaces and groff's hyphens and quotes plain."""
    return " ".join(text.replace("\u2010", "-").replace("\u2019", "'").split())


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
                     "--idle [MINUTES]", "--lock-after MINUTES", "--lock-command COMMAND",
                     "org.freedesktop.ScreenSaver", "velmora-idle.service",
                     "ディスプレイを開けません"):
            self.assertIn(part, text)
        statuses = text[text.index("EXIT STATUS"):text.index("ENVIRONMENT")].split()
        for status in ("0", "1", "2"):
            self.assertIn(status, statuses)

        environment = text[text.index("ENVIRONMENT"):text.index("FILES")]
        for variable in VARIABLES:
            self.assertRegex(environment, rf"\b{variable}\b")
        self.assertIn("SEVERAL MONITORS", text)
        files = flat(text[text.index("FILES"):text.index("DIAGNOSTICS")])
        for installed in ("bin/velmora", "share/locale/language/LC_MESSAGES/velmora.mo",
                          "share/xscreensaver/config/velmora.xml",
                          "share/applications/velmora.desktop",
                          "share/systemd/user/velmora-idle.service",
                          "share/velmora/velmora-idle.desktop"):
            # The path of the build's own install, which Debian's package puts under /usr.
            prefix = re.search(r"CMAKE_INSTALL_PREFIX:PATH=(.*)", open(
                os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8").read()).group(1)
            self.assertIn(os.path.join(prefix, installed), files)
        diagnostics = flat(text[text.index("DIAGNOSTICS"):text.index("EXAMPLES")])
        for original, english in messages():
            with self.subTest(english):
                self.assertIn(flat(english), diagnostics)
                # Japanese has no spaces of its own, and lines break anywhere.
                self.assertIn("".join(original.split()), "".join(diagnostics.split()))

    def test_no_sentence_is_broken_where_the_text_has_room(self):
        # Wide enough that no line of the page wraps by itself.
        page = os.path.join(self.prefix, "share", "man", "man1", "velmora.1.gz")
        shown = subprocess.run(["man", "-l", page], capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="250"))
        lines = [" ".join(line.split()) for line in re.sub(".\b", "", shown.stdout).splitlines()]
        sentence = "Draw into the X window ID, hexadecimal (0x...) or decimal."
        self.assertTrue(any(sentence in line for line in lines), sentence)


if __name__ == "__main__":
    unittest.main(verbosity=2)
