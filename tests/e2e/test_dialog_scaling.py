"""The dialogs on a desktop that scales its text by 1.5 (144 dots per inch, through the
Xft.dpi resource or GDK_DPI_SCALE): the template's fonts at 16 and 18 pixels instead of 11 and
12, every control at its template rectangle in the larger dialog units, the whole layout about
1.5 times as large as without scaling, every text inside its control, the about box's icon at
48 pixels."""

import subprocess

import velmora_e2e
import test_about_screenshot as about
import test_settings_screenshot as settings
from settings_dialogs import (ABOUT_TITLE, FONT_FAMILIES, SETTINGS_TITLE, controls,
                              matching_base_units)
from velmora_e2e import SessionTestCase

SCALED_FONT_PIXELS = {SETTINGS_TITLE: 16, ABOUT_TITLE: 18}  # 8 and 9 points at 144 dpi
# Line heights are hinted to whole pixels, so the character height grows a little less.
SCALE_RANGE = (1.35, 1.65)


def text_width(text, pixel_size):
    import gi
    gi.require_version("Pango", "1.0")
    gi.require_version("PangoCairo", "1.0")
    from gi.repository import Pango, PangoCairo
    layout = Pango.Layout.new(PangoCairo.FontMap.get_default().create_context())
    description = Pango.FontDescription.from_string(FONT_FAMILIES)
    description.set_absolute_size(pixel_size * Pango.SCALE)
    layout.set_font_description(description)
    layout.set_text(text, -1)
    return layout.get_pixel_size()[0]


class DialogScaling(SessionTestCase):
    accessibility = True

    def layout(self, title, template, size):
        """The dialog's base units and its controls' boxes, relative to the dialog, in
        template order; fails unless every control sits at its template rectangle."""
        frame, found = controls(title)
        boxes = []
        for role, text, _ in template:
            match = [box for r, name, box in found if r == role and (text is None or name == text)]
            self.assertEqual(len(match), 1, (title, role, text, found))
            box = match[0]
            boxes.append((box[0] - frame[0], box[1] - frame[1], box[2], box[3]))
        units = matching_base_units((frame[2], frame[3], *size), [t[2] for t in template], boxes)
        self.assertIsNotNone(units, f"no base units give {boxes} in a {frame} {title!r}")
        return units, frame, found, boxes

    def both_dialogs(self):
        """Opens the settings dialog and its about box; their layouts, and the about box's icon."""
        process = self.session.start("/c")
        dialog = self.session.wait_for_window(SETTINGS_TITLE)
        layouts = {SETTINGS_TITLE: self.layout(SETTINGS_TITLE, settings.TEMPLATE, settings.SIZE)}
        self.session.key(dialog, "shift+Tab", "Return")
        about_box = self.session.wait_for_window(ABOUT_TITLE)
        layouts[ABOUT_TITLE] = self.layout(ABOUT_TITLE, about.TEMPLATE, about.SIZE)
        icons = [box for role, _, box in layouts[ABOUT_TITLE][2] if role == "icon"]
        self.session.key(about_box, "Return")
        self.session.key(dialog, "Escape")
        velmora_e2e.wait_exit(process)
        return layouts, icons

    def assert_scaled(self, plain, scaled, icons):
        templates = {SETTINGS_TITLE: settings.TEMPLATE, ABOUT_TITLE: about.TEMPLATE}
        for title, template in templates.items():
            units, frame, _, _ = plain[title]
            scaled_units, scaled_frame, _, boxes = scaled[title]
            ratios = [scaled_units[0] / units[0], scaled_units[1] / units[1],
                      scaled_frame[2] / frame[2], scaled_frame[3] / frame[3]]
            self.assertTrue(all(SCALE_RANGE[0] <= r <= SCALE_RANGE[1] for r in ratios),
                            f"{title!r}: {units} → {scaled_units}, {frame} → {scaled_frame}")
            for (_, text, _), box in zip(template, boxes):
                if text:
                    self.assertLessEqual(text_width(text, SCALED_FONT_PIXELS[title]), box[2],
                                         f"{text!r} is wider than its control {box}")
        self.assertEqual([box[2:] for box in icons], [(48, 48)])

    def test_xft_dpi_resource(self):
        plain, _ = self.both_dialogs()
        subprocess.run(["xrdb", "-merge"], input="Xft.dpi: 144\n", text=True, check=True,
                       env=self.session.env, timeout=30)
        self.addCleanup(subprocess.run, ["xrdb", "-remove"], env=self.session.env, timeout=30)
        scaled, icons = self.both_dialogs()
        self.assert_scaled(plain, scaled, icons)

    def test_gdk_dpi_scale(self):
        plain, _ = self.both_dialogs()
        self.session.env["GDK_DPI_SCALE"] = "1.5"
        scaled, icons = self.both_dialogs()
        self.assert_scaled(plain, scaled, icons)


if __name__ == "__main__":
    velmora_e2e.main()
