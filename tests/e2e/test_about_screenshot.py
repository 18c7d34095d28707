"""The about box as drawn: every control at its template rectangle, the icon, and the link
blue and underlined on the dialog's face colour."""

import velmora_e2e
from settings_dialogs import (ABOUT_TITLE, LINK_TEXT, SETTINGS_TITLE, controls,
                              matching_base_units, unknown_glyphs)
from velmora_e2e import SessionTestCase

TEMPLATE = [
    ("label", "Velmora Version 1.0", (40, 10, 119, 8)),
    ("label", "Copyright (C) 2026 Harvessa", (40, 25, 122, 8)),
    ("push button", "OK", (161, 7, 50, 16)),
    ("label", LINK_TEXT, (90, 43, 102, 8)),
]
ICON_ORIGIN = (11, 17)
SIZE = (218, 67)
FONT_PIXELS = 12  # 9 points at 96 dots per inch


def is_blue(pixel):
    r, g, b = pixel
    return b > 180 and r < 110 and g < 110


class AboutScreenshotTest(SessionTestCase):
    accessibility = True

    def test_controls_icon_and_link(self):
        process = self.session.start("/c")
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        self.session.key(dialog, "shift+Tab", "Return")
        about = self.session.wait_for_window(ABOUT_TITLE)
        frame, found = controls(ABOUT_TITLE)
        actual = []
        for role, text, _ in TEMPLATE:
            match = [box for r, name, box in found if r == role and name == text]
            self.assertEqual(len(match), 1, (role, text, found))
            box = match[0]
            actual.append((box[0] - frame[0], box[1] - frame[1], box[2], box[3]))
        expected = [t[2] for t in TEMPLATE]
        units = matching_base_units((frame[2], frame[3], *SIZE), expected, actual)
        self.assertIsNotNone(units, f"no base units give {actual} in a {frame} dialog")
        self.assertEqual(unknown_glyphs([ABOUT_TITLE] + [t[1] for t in TEMPLATE], FONT_PIXELS), 0)

        shot = self.session.rgb_screenshot()
        face = shot.at(frame[0] + 2, frame[1] + frame[3] - 2)
        # The icon: 32 × 32 at its template position, its own colours, not the face.
        icon = [box for r, name, box in found if r == "icon"]
        self.assertEqual(len(icon), 1, found)
        ix, iy, iw, ih = icon[0]
        self.assertEqual((iw, ih), (32, 32))
        self.assertEqual((ix - frame[0], iy - frame[1]),
                         ((ICON_ORIGIN[0] * units[0] + 2) // 4, (ICON_ORIGIN[1] * units[1] + 4) // 8))
        self.assertGreater(sum(1 for y in range(iy, iy + 32) for x in range(ix, ix + 32)
                               if shot.at(x, y) != face), 300)

        # The link: blue text on the face colour, with an underline: a row of blue that runs
        # along most of the text.
        lx, ly, lw, lh = [b for r, name, b in found if name == LINK_TEXT][0]
        rows = [[shot.at(x, y) for x in range(lx, lx + lw)] for y in range(ly, ly + lh)]
        blue = sum(1 for row in rows for pixel in row if is_blue(pixel))
        # Edges of the glyphs blend blue into the face: blue above red and green, nothing else.
        others = [p for row in rows for p in row if not velmora_e2e.close_to(p, face, 6)
                  and not (p[2] > p[0] and p[2] > p[1])]
        self.assertGreater(blue, 60)
        self.assertEqual(others, [], "only blue ink on the face colour")
        text_columns = [x for x in range(lw) if any(is_blue(row[x]) for row in rows)]
        text_width = text_columns[-1] - text_columns[0] + 1
        # The underline may fall between two pixel rows: count clearly bluish pixels.
        longest = max(sum(1 for r, g, b in row if b > r + 60) for row in rows)
        self.assertGreater(longest, 0.9 * text_width, "an underline along the text")
        # The other texts keep the dialog's own dark ink.
        vx, vy, vw, vh = [b for r, name, b in found if name == "Velmora Version 1.0"][0]
        self.assertFalse(any(is_blue(shot.at(x, y)) for y in range(vy, vy + vh)
                             for x in range(vx, vx + vw)))

        self.session.key(about, "Return")
        self.session.key(dialog, "Escape")
        velmora_e2e.wait_exit(process)


if __name__ == "__main__":
    velmora_e2e.main()
