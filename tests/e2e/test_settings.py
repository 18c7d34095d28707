"""The settings dialog of the real program: what it shows, what it stores, and when."""

import os
import stat
import time

import velmora_e2e
from settings_dialogs import (CHOOSER_TITLE, SETTINGS_TITLE, field_text, focused_text_field,
                              type_location)
from velmora_e2e import SessionTestCase, wait_exit, wait_until


# Deeper than a text field of GTK's own can hold.
LONG_PATH = "/pictures/" + "/".join(["f" * 250] * 290) + "/long.jpg"


class SettingsDialogTest(SessionTestCase):
    accessibility = True

    def open_dialog(self, *args):
        self.process = self.session.start(*args)
        self.dialog = self.session.wait_for_window(SETTINGS_TITLE)
        field_text()  # the dialog is up and reachable
        return self.dialog

    def press(self, *keys):
        self.session.key(self.dialog, *keys)

    def assert_ended(self):
        self.assertEqual(wait_exit(self.process), 0)
        self.assertEqual(self.session.find_windows(SETTINGS_TITLE), [])

    def choose_in_chooser(self, path):
        """Select (the fourth tab stop), then the path typed into the file-open dialog."""
        self.press("Tab", "Tab", "Tab", "Return")
        chooser = self.session.wait_for_window(CHOOSER_TITLE)
        self.session.run_tool("xdotool", "windowfocus", "--sync", str(chooser))
        self.session.run_tool("xdotool", "key", "ctrl+l")
        type_location(CHOOSER_TITLE, path)
        self.session.run_tool("xdotool", "key", "Return")

    def close_failed_save_message(self):
        box = self.session.wait_for_window("Velmora")
        texts = velmora_e2e.accessible_texts("Velmora")
        self.assertTrue(any("設定を保存できませんでした" in text for text in texts), texts)
        self.session.key(box, "Return")
        wait_until(lambda: self.session.find_windows("Velmora") == [], what="message closed")

    def picture(self):
        """A picture file whose upper-case extension the lower-case filter matches."""
        return self.session.make_picture("CAT.JPG", 8, 8)

    def test_nothing_stored_shows_empty_field_and_ok_stores_empty_path(self):
        self.open_dialog("/c")
        self.assertEqual(field_text(), "")
        self.press("Return")
        self.assert_ended()
        self.assertEqual(self.session.stored_image_path(), "")
        show = self.session.start("/s")
        self.assertEqual(wait_exit(show), 0)

    def test_no_parameter_opens_the_stored_path(self):
        self.session.store_image_path("/pictures/old.jpg")
        self.open_dialog()
        self.assertEqual(field_text(), "/pictures/old.jpg")
        self.press("Escape")
        self.assert_ended()

    def test_chosen_file_is_shown_and_stored_on_ok(self):
        picture = self.picture()
        self.open_dialog("/c")
        self.choose_in_chooser(picture)
        wait_until(lambda: field_text() == picture, what="field shows the chosen path")
        self.assertIsNone(self.session.stored_image_path())  # nothing stored yet
        self.press("shift+Tab", "shift+Tab", "shift+Tab")  # back to OK
        self.press("Return")
        self.assert_ended()
        self.assertEqual(self.session.stored_image_path(), picture)

    def test_chosen_file_then_cancel_keeps_the_stored_path(self):
        self.session.store_image_path("/pictures/old.jpg")
        self.open_dialog("/c")
        self.choose_in_chooser(self.picture())
        wait_until(lambda: field_text().endswith("CAT.JPG"), what="field shows the chosen path")
        self.press("Escape")
        self.assert_ended()
        self.assertEqual(self.session.stored_image_path(), "/pictures/old.jpg")

    def test_chooser_refuses_missing_file_and_cancel_leaves_field(self):
        self.session.store_image_path("/pictures/old.jpg")
        self.open_dialog("/c")
        self.choose_in_chooser(self.session.path("missing.jpg"))
        # The chooser stays open under its message; both closed, the field is as it was.
        wait_until(lambda: len(self.session.find_windows(CHOOSER_TITLE)) == 2,
                   what="the chooser and its message")
        self.session.run_tool("xdotool", "key", "Return")  # the message's OK
        wait_until(lambda: len(self.session.find_windows(CHOOSER_TITLE)) == 1,
                   what="the chooser alone")
        # The first Escape leaves the typed location, the second cancels the chooser.
        chooser = self.session.find_windows(CHOOSER_TITLE)[0]
        self.session.key(chooser, "Escape")
        wait_until(lambda: focused_text_field(CHOOSER_TITLE) is None, what="the location left")
        self.session.key(chooser, "Escape")
        wait_until(lambda: self.session.find_windows(CHOOSER_TITLE) == [], what="chooser closed")
        self.assertEqual(field_text(), "/pictures/old.jpg")
        self.press("Escape")
        self.assert_ended()
        self.assertEqual(self.session.stored_image_path(), "/pictures/old.jpg")

    def test_typing_into_field_changes_nothing_and_enter_there_is_ok(self):
        self.session.store_image_path("/pictures/old.jpg")
        self.open_dialog("/c")
        self.press("Tab", "Tab")  # the field
        self.session.run_tool("xdotool", "type", "typed")
        self.press("BackSpace", "Delete")
        self.assertEqual(field_text(), "/pictures/old.jpg")
        self.press("Return")
        self.assert_ended()
        self.assertEqual(self.session.stored_image_path(), "/pictures/old.jpg")

    def test_enter_on_cancel_presses_cancel(self):
        self.open_dialog("/c")
        self.press("Tab", "Return")
        self.assert_ended()
        self.assertIsNone(self.session.stored_image_path())

    def assert_ok_keeps(self, stored, shown):
        """The settings file holds `stored`; the field shows `shown`; OK stores `stored` again,
        byte for byte, with no complaint from the toolkit."""
        self.session.store_image_path(stored)
        self.open_dialog("/c")
        self.assertEqual(field_text(), shown)
        self.press("Return")
        self.assert_ended()
        self.assertEqual(self.session.stored_image_path(), stored)
        said = self.process.stderr.read().decode(errors="replace")
        self.assertNotIn("Pango", said)
        self.assertNotIn("WARNING", said)

    def test_a_path_longer_than_64_KiB_is_shown_whole_and_kept(self):
        self.assertGreater(len(LONG_PATH), 70 * 1024)
        self.assert_ok_keeps(LONG_PATH, LONG_PATH)

    def test_a_path_that_is_not_utf8_is_shown_readable_and_kept(self):
        self.assert_ok_keeps("file:///pictures/caf%E9/%FF%FE.jpg",
                             "/pictures/caf\ufffd/\ufffd\ufffd.jpg")

    def test_a_long_path_that_is_not_utf8_is_kept(self):
        self.assert_ok_keeps("file://" + LONG_PATH + "%E9", LONG_PATH + "\ufffd")

    def test_saves_killed_halfway_leave_nothing_after_the_next_save(self):
        self.session.store_image_path("/pictures/old.jpg")
        folder = os.path.dirname(self.session.settings_file())
        # As a save killed between writing and renaming leaves it.
        with open(os.path.join(folder, "Velmora.ini.Kx81aQ"), "w", encoding="utf-8") as out:
            out.write(velmora_e2e.settings_text("/pictures/half"))
        for delay in (0.0, 0.002, 0.01):
            self.open_dialog("/c")
            self.press("Return")
            time.sleep(delay)
            self.process.kill()
            self.process.wait()
        self.open_dialog("/c")
        self.press("Return")
        self.assert_ended()
        # The settings and the lock that saves take turns on, nothing else.
        self.assertEqual(sorted(os.listdir(folder)), ["Velmora.ini", "Velmora.ini.lock"])
        self.assertEqual(self.session.stored_image_path(), "/pictures/old.jpg")

    def test_unwritable_configuration_reports_and_keeps_dialog(self):
        # A file where the maker's folder belongs: the setting cannot be stored.
        blocker = os.path.join(self.session.path("config"), "Harvessa")
        with open(blocker, "w", encoding="utf-8") as out:
            out.write("not a folder\n")
        self.open_dialog("/c")
        self.press("Return")
        self.close_failed_save_message()
        self.assertIsNone(self.process.poll())
        self.assertEqual(self.session.find_windows(SETTINGS_TITLE), [self.dialog])
        self.press("Escape")
        self.assert_ended()

    def test_a_named_pipe_for_the_settings_file_is_no_setting_and_no_place_to_save(self):
        fifo = self.session.settings_file()
        os.makedirs(os.path.dirname(fifo))
        os.mkfifo(fifo)
        # Nothing stored: the show ends at once, and leaves no guard behind for the next.
        for _ in range(2):
            self.assertEqual(wait_exit(self.session.start("/s")), 0)
        self.open_dialog("/c")
        self.assertEqual(field_text(), "")
        self.press("Return")
        self.close_failed_save_message()
        self.press("Escape")
        self.assert_ended()
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))


if __name__ == "__main__":
    velmora_e2e.main()
