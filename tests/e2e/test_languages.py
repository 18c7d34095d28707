"""The program's texts in the user's language: Japanese, its own, in the C locale and in
Japanese locales; each catalog's language in its locales, English where the user's languages
have no catalog; every translated text inside its control."""

import os
import select
import shutil
import subprocess
import tempfile
import time
import gettext

import velmora_e2e
from settings_dialogs import accessible_window, controls, descendants, matching_base_units
from velmora_e2e import SessionTestCase, wait_exit

LANGUAGE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
CATALOGS = os.path.join(os.environ["VELMORA_BUILD"], "locale")
# Each catalog's language and a locale of it that scripts/install-deps.sh generates.
LANGUAGE_LOCALES = {"en": "en_US.UTF-8", "de": "de_DE.UTF-8", "fr": "fr_FR.UTF-8",
                    "es": "es_ES.UTF-8", "pt_BR": "pt_BR.UTF-8", "it": "it_IT.UTF-8",
                    "ru": "ru_RU.UTF-8", "zh_CN": "zh_CN.UTF-8", "ko": "ko_KR.UTF-8"}


def in_language(texts, language):
    """The program's texts as the build's catalog of the language has them ("ja": as they
    stand)."""
    if language == "ja":
        return list(texts)
    catalog = gettext.translation("velmora", CATALOGS, languages=[language])
    return [catalog.gettext(text) for text in texts]


def in_every_language(texts):
    return {language: in_language(texts, language) for language in ["ja", *LANGUAGE_LOCALES]}


# The messages of two refused pictures, in each language.
NOT_SHOWN = in_every_language(["JPEG,BMP以外は表示できません"])
NOT_BMP = in_every_language(["This is not a bitmap file", "BITMAP ロード失敗です"])

NO_DISPLAY = in_every_language(["ディスプレイを開けません"])

# (what the case shows, the language variables, the language of the texts)
LOCALES = [
    ("C", {"LC_ALL": "C"}, "ja"),
    ("C.UTF-8", {"LC_ALL": "C.UTF-8"}, "ja"),
    ("C ignores a language list", {"LANG": "C", "LANGUAGE": "en"}, "ja"),
    ("Japanese", {"LANG": "ja_JP.UTF-8"}, "ja"),
    ("American English", {"LANG": "en_US.UTF-8"}, "en"),
    ("British English for messages only", {"LANG": "ja_JP.UTF-8", "LC_MESSAGES": "en_GB.UTF-8"},
     "en"),
    ("LC_ALL over LANG", {"LC_ALL": "en_US.UTF-8", "LANG": "ja_JP.UTF-8"}, "en"),
    ("a language list that puts Japanese first", {"LANG": "en_US.UTF-8", "LANGUAGE": "ja:en"},
     "ja"),
    ("a language list of English in a Japanese locale", {"LANG": "ja_JP.UTF-8", "LANGUAGE": "en"},
     "en"),
    ("German", {"LANG": "de_DE.UTF-8"}, "de"),
    ("Brazilian Portuguese, a catalog of a territory", {"LANG": "pt_BR.UTF-8"}, "pt_BR"),
    ("Korean for messages only", {"LANG": "en_US.UTF-8", "LC_MESSAGES": "ko_KR.UTF-8"}, "ko"),
    ("Dutch, a language without a catalog, gets English", {"LANG": "nl_NL.UTF-8"}, "en"),
    ("a language list without a catalog gets English", {"LANG": "de_DE.UTF-8",
                                                        "LANGUAGE": "nl:sv"}, "en"),
    ("a language list that reaches Japanese", {"LANG": "nl_NL.UTF-8", "LANGUAGE": "nl:ja"},
     "ja"),
    ("a language list that reaches French", {"LANG": "nl_NL.UTF-8", "LANGUAGE": "nl:fr"}, "fr"),
]

# The settings dialog (8 points: 11 pixels) and the about box (9 points: 12 pixels), with the
# program's own texts: (role, text, template rectangle in dialog units).
DIALOGS = [
    ("イメージファイルを選択してください", (212, 98), 11, [
        ("push button", "OK", (99, 77, 50, 14)),
        ("push button", "キャンセル", (155, 77, 50, 14)),
        ("push button", "選択", (145, 25, 50, 14)),
        ("push button", "バージョン情報", (7, 7, 60, 15)),
    ]),
    ("バージョン情報 Velmora", (218, 67), 12, [
        ("label", "Velmora Version 1.0", (40, 10, 119, 8)),
        ("label", "Copyright (C) 2026 Harvessa", (40, 25, 122, 8)),
        ("push button", "OK", (161, 7, 50, 16)),
        ("label", "https://harvessa.example/", (90, 43, 102, 8)),
    ]),
]


def dialogs_in(language):
    return [(in_language([title], language)[0], size, pixels,
             [(role, in_language([text], language)[0], box) for role, text, box in template])
            for title, size, pixels, template in DIALOGS]


# A button's frame and padding on each side, in pixels, that its text may not cover.
BUTTON_INSET = 3


def use_language(session, variables):
    for name in LANGUAGE_VARIABLES:
        session.env.pop(name, None)
    session.env.update(variables)


def reported_texts(stderr):
    """The message texts of the lines on standard error, whatever each line's prefix."""
    return [line.split(": ", 1)[1] for line in stderr.decode().splitlines() if ": " in line]


def text_width(text, pixels):
    import gi
    gi.require_version("Pango", "1.0")
    gi.require_version("PangoCairo", "1.0")
    from gi.repository import Pango, PangoCairo
    from settings_dialogs import FONT_FAMILIES
    description = Pango.FontDescription.from_string(FONT_FAMILIES)
    description.set_absolute_size(pixels * Pango.SCALE)
    layout = Pango.Layout.new(PangoCairo.FontMap.get_default().create_context())
    layout.set_font_description(description)
    layout.set_text(text, -1)
    return layout.get_pixel_size()


def ink_box(shot, left, top, width, height):
    """The box of the text's dark pixels inside the rectangle, or None."""
    dark = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
            if sum(shot.at(x, y)) < 450]
    if not dark:
        return None
    xs, ys = [x for x, _ in dark], [y for _, y in dark]
    return min(xs), min(ys), max(xs), max(ys)


class LanguagesTest(SessionTestCase):
    accessibility = True

    def messages_in_host_window(self, picture, texts, variables, program=None):
        """The texts of `texts` (either language) that a show in the root window reports on
        standard error, in order; it reports them at once and draws them until it is ended."""
        use_language(self.session, variables)
        show = self.session.start("-root", "-image", picture, program=program)
        known = [text for language in texts.values() for text in language]
        said, found = b"", []
        deadline = time.monotonic() + 20
        while len(found) < len(texts["ja"]) and time.monotonic() < deadline:
            if select.select([show.stderr], [], [], 0.2)[0]:
                chunk = os.read(show.stderr.fileno(), 4096)
                if not chunk:
                    break
                said += chunk
                found = [text for text in reported_texts(said) if text in known]
        show.terminate()
        wait_exit(show)
        return found

    def test_messages_in_each_locale(self):
        not_shown = self.session.make_picture("picture.png", 8, 8)
        not_bmp = self.session.path("empty.bmp")
        open(not_bmp, "wb").close()
        for name, variables, language in LOCALES:
            for picture, texts in ((not_shown, NOT_SHOWN), (not_bmp, NOT_BMP)):
                with self.subTest(name, picture=os.path.basename(picture)):
                    self.assertEqual(self.messages_in_host_window(picture, texts, variables),
                                     texts[language])

    def test_no_display_is_said_in_the_language(self):
        self.session.env.pop("DISPLAY", None)
        for variables, language in (({"LC_ALL": "C"}, "ja"), ({"LANG": "en_US.UTF-8"}, "en"),
                                    ({"LANG": "ru_RU.UTF-8"}, "ru")):
            with self.subTest(**variables):
                use_language(self.session, variables)
                settings = self.session.start("/c")
                self.assertEqual(wait_exit(settings), 2)
                self.assertEqual(reported_texts(settings.stderr.read()), NO_DISPLAY[language])

    def test_the_installed_program_finds_its_catalog(self):
        prefix = tempfile.mkdtemp(prefix="velmora-install-")
        self.addCleanup(shutil.rmtree, prefix, ignore_errors=True)
        subprocess.run(["cmake", "--install", os.environ["VELMORA_BUILD"], "--prefix", prefix],
                       check=True, capture_output=True, timeout=120)
        program = os.path.join(prefix, "bin", "velmora")
        # As in /usr/bin, a program named locale beside it, which is no catalog folder.
        shutil.copy("/usr/bin/locale", os.path.join(prefix, "bin", "locale"))
        not_shown = self.session.make_picture("picture.png", 8, 8)
        for variables, language in (({"LANG": "en_US.UTF-8"}, "en"),
                                    ({"LANG": "ja_JP.UTF-8"}, "ja")):
            with self.subTest(**variables):
                self.assertEqual(
                    self.messages_in_host_window(not_shown, NOT_SHOWN, variables, program),
                    NOT_SHOWN[language])

    def test_a_box_and_its_caption_in_each_language(self):
        picture = self.session.make_picture("picture.png", 8, 8)
        self.session.store_image_path(picture)
        for variables, caption, text in (
                ({"LANG": "ja_JP.UTF-8"}, "エラー", NOT_SHOWN["ja"][0]),
                ({"LANG": "en_US.UTF-8"}, "Error", NOT_SHOWN["en"][0])):
            with self.subTest(**variables):
                use_language(self.session, variables)
                show = self.session.start("/s")
                box = self.session.wait_for_window(caption)
                self.assertIn(text, velmora_e2e.accessible_texts(caption))
                self.session.key(box, "Return")
                self.assertEqual(wait_exit(show), 0)

    def test_dialogs_keep_every_text_inside_its_control_in_every_language(self):
        with open(os.path.join(os.environ["VELMORA_SOURCE"], "po", "LINGUAS"),
                  encoding="utf-8") as listed:
            catalogs = {line.strip() for line in listed if line.strip()[:1] not in ("", "#")}
        self.assertEqual(set(LANGUAGE_LOCALES), catalogs, "a catalog without a locale here")
        for language, locale in LANGUAGE_LOCALES.items():
            with self.subTest(language):
                use_language(self.session, {"LANG": locale})
                process = self.session.start("/c")
                try:
                    (settings_title, *settings), (about_title, *about) = dialogs_in(language)
                    settings_window = self.session.wait_for_window(settings_title)
                    with self.subTest(settings_title):
                        self.check_texts_inside(settings_title, *settings)
                    self.session.key(settings_window, "shift+Tab", "Return")  # About
                    about_window = self.session.wait_for_window(about_title)
                    with self.subTest(about_title):
                        self.check_texts_inside(about_title, *about)
                    self.session.key(about_window, "Escape")
                    self.session.key(settings_window, "Escape")
                    self.assertEqual(wait_exit(process), 0)
                finally:
                    if process.poll() is None:
                        process.kill()
                        wait_exit(process)

    def check_texts_inside(self, title, size, font_pixels, template):
        frame, found = controls(title)
        actual = []
        for role, text, _ in template:
            match = [box for r, name, box in found if r == role and name == text]
            self.assertEqual(len(match), 1, (role, text, found))
            box = match[0]
            actual.append((box[0] - frame[0], box[1] - frame[1], box[2], box[3]))
        units = matching_base_units((frame[2], frame[3], *size), [t[2] for t in template], actual)
        self.assertIsNotNone(units, f"no base units give {actual} in a {frame} dialog")
        shot = self.session.rgb_screenshot()
        for (role, text, _), (left, top, width, height) in zip(template, actual):
            inset = BUTTON_INSET if role == "push button" else 0
            text_size = text_width(text, font_pixels)
            self.assertLessEqual(text_size[0], width - 2 * inset, f"{text!r} is wider than its control")
            # As drawn: the ink of the text keeps clear of the control's edges.
            ink = ink_box(shot, frame[0] + left, frame[1] + top, width, height)
            self.assertIsNotNone(ink, f"no ink for {text!r}")
            self.assertTrue(ink[0] >= frame[0] + left + inset and
                            ink[2] < frame[0] + left + width - inset, (text, ink, actual))

    def test_file_chooser_in_each_language(self):
        for variables, settings_title, chooser_title, buttons, filter_name in (
                ({"LANG": "ja_JP.UTF-8"}, "イメージファイルを選択してください", "開く",
                 {"開く(O)", "キャンセル(C)"}, "JPEGファイル (*.jpg;*jpeg)"),
                ({"LANG": "en_US.UTF-8"}, "Select a picture file", "Open", {"Open", "Cancel"},
                 "JPEG files (*.jpg;*.jpeg)")):
            with self.subTest(**variables):
                use_language(self.session, variables)
                process = self.session.start("/c")
                settings = self.session.wait_for_window(settings_title)
                self.session.key(settings, "Tab", "Tab", "Tab", "Return")  # Select
                chooser = self.session.wait_for_window(chooser_title)
                names = {node.name for node in descendants(accessible_window(chooser_title))}
                self.assertTrue(buttons <= names, names)
                self.assertIn(filter_name, names)
                self.session.key(chooser, "Escape")
                self.session.key(settings, "Escape")
                self.assertEqual(wait_exit(process), 0)


if __name__ == "__main__":
    velmora_e2e.main()
