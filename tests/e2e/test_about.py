"""The about box of the real program: opened from the settings dialog, its link, its look."""

import os
import stat

import velmora_e2e
from settings_dialogs import (ABOUT_TITLE, LINK_TEXT, SETTINGS_TITLE, center, controls,
                              cursor_image)
from velmora_e2e import SessionTestCase, wait_exit, wait_until

RECORDER = """#!/bin/sh
printf '%s\\n' "$1" >> "{record}"
"""

DESKTOP_ENTRY = """[Desktop Entry]
Type=Application
Name=Recorder
Exec={script} %u
MimeType=x-scheme-handler/https;
NoDisplay=true
"""


class AboutBoxTest(SessionTestCase):
    accessibility = True

    def setUp(self):
        super().setUp()
        self.session.store_image_path("/pictures/kept.jpg")
        self.process = self.session.start("/c")
        self.dialog = self.session.wait_for_window(SETTINGS_TITLE)

    def open_about(self, keys=("shift+Tab", "Return")):
        # The about button is the last tab stop: one step back from OK; it keeps the focus
        # once the about box has closed.
        self.session.key(self.dialog, *keys)
        return self.session.wait_for_window(ABOUT_TITLE)

    def register_recorder(self):
        """A handler for https addresses that appends its one argument to a file."""
        record = self.session.path("opened.txt")
        script = self.session.path("record.sh")
        with open(script, "w", encoding="utf-8") as out:
            out.write(RECORDER.format(record=record))
        os.chmod(script, stat.S_IRWXU)
        applications = self.session.path("data", "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, "recorder.desktop"), "w", encoding="utf-8") as out:
            out.write(DESKTOP_ENTRY.format(script=script))
        with open(os.path.join(applications, "mimeapps.list"), "w", encoding="utf-8") as out:
            out.write("[Default Applications]\nx-scheme-handler/https=recorder.desktop\n")
        return record

    def link_box(self):
        _, found = controls(ABOUT_TITLE)
        return next(box for role, name, box in found if name == LINK_TEXT)

    def test_opened_and_closed_three_times_leaves_everything_as_it_was(self):
        for opening, closing_key in enumerate(("Return", "Escape", "Return")):
            about = self.open_about() if opening == 0 else self.open_about(("Return",))
            self.session.key(about, closing_key)
            wait_until(lambda: self.session.find_windows(ABOUT_TITLE) == [], what="about closed")
        self.assertEqual(self.session.find_windows(SETTINGS_TITLE), [self.dialog])
        self.session.key(self.dialog, "Escape")
        self.assertEqual(wait_exit(self.process), 0)
        self.assertEqual(self.session.stored_image_path(), "/pictures/kept.jpg")

    def test_link_click_opens_its_text_and_keeps_the_box(self):
        record = self.register_recorder()
        about = self.open_about()
        link = self.link_box()
        # Beside the link the box has the cursor of its window, which the server shows at once;
        # over the link the program sets the hand when the pointer's move reaches it.
        self.session.move_pointer(link[0] - 30, link[1] + 2)
        arrow = cursor_image(self.session.server.display)
        self.session.move_pointer(*center(link))
        wait_until(lambda: cursor_image(self.session.server.display) != arrow,
                   what="the hand over the link")
        for clicks in (1, 2):
            self.session.click(1)
            wait_until(lambda: os.path.exists(record) and
                       open(record, encoding="utf-8").read().count("\n") == clicks,
                       what=f"{clicks} launches of the handler")
        with open(record, encoding="utf-8") as opened:
            self.assertEqual(opened.read().splitlines(), [LINK_TEXT, LINK_TEXT])
        self.assertEqual(self.session.find_windows(ABOUT_TITLE), [about])
        self.session.key(about, "Escape")
        wait_until(lambda: self.session.find_windows(ABOUT_TITLE) == [], what="about closed")
        self.session.key(self.dialog, "Escape")
        self.assertEqual(wait_exit(self.process), 0)


if __name__ == "__main__":
    velmora_e2e.main()
