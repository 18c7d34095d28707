"""The settings dialog as drawn: every control at its template rectangle, the texts in a font
that has their glyphs, and ink where the texts are."""

import velmora_e2e
from settings_dialogs import (SETTINGS_TITLE, controls, matching_base_units, to_pixels,
                              unknown_glyphs)
from velmora_e2e import SessionTestCase

# (role, text, template rectangle in dialog units), in template order.
TEMPLATE = [
    ("push button", "OK", (99, 77, 50, 14)),
    ("push button", "キャンセル", (155, 77, 50, 14)),
    ("text", None, (14, 46, 183, 14)),
    ("push button", "選択", (145, 25, 50, 14)),
    ("push button", "バージョン情報", (7, 7, 60, 15)),
]
SIZE = (212, 98)
FONT_PIXELS = 11  # 8 points at 96 dots per inch


def relative(frame, box):
    return (box[0] - frame[0], box[1] - frame[1], box[2], box[3])


class SettingsScreenshotTest(SessionTestCase):
    accessibility = True

    def test_controls_at_template_rectangles_with_japanese_texts(self):
        process = self.session.start("/c")
        window = self.session.wait_for_window(SETTINGS_TITLE)
        frame, found = controls(SETTINGS_TITLE)
        actual = []
        for role, text, _ in TEMPLATE:
            match = [box for r, name, box in found if r == role and (text is None or name == text)]
            self.assertEqual(len(match), 1, (role, text, found))
            actual.append(relative(frame, match[0]))
        units = matching_base_units((frame[2], frame[3], *SIZE), [t[2] for t in TEMPLATE], actual)
        self.assertIsNotNone(units, f"no base units give {actual} in a {frame} dialog")
        # Base units of an 11-pixel font: a character about 5 to 8 wide and 11 to 16 high.
        self.assertTrue(5 <= units[0] <= 8 and 11 <= units[1] <= 16, units)

        texts = [SETTINGS_TITLE] + [t[1] for t in TEMPLATE if t[1]]
        self.assertEqual(unknown_glyphs(texts, FONT_PIXELS), 0)
        shot = self.session.rgb_screenshot()
        for (role, text, dialog_units), box in zip(TEMPLATE, actual):
            if not text:
                continue
            left, top, width, height = to_pixels(units, *dialog_units)
            dark = sum(1 for y in range(frame[1] + top, frame[1] + top + height)
                       for x in range(frame[0] + left, frame[0] + left + width)
                       if sum(shot.at(x, y)) < 450)
            self.assertGreater(dark, 4 * len(text), f"no ink for {text!r}")
        self.session.key(window, "Escape")
        velmora_e2e.wait_exit(process)


if __name__ == "__main__":
    velmora_e2e.main()
