"""The show as a screen locker's activator runs it: a plain child process that the activator
waits for, straight from argv (as `xss-lock -- velmora /s` does) or through the shell (as
`xautolock -locker "velmora /s"` does). It does not fork, ends with status 1 on input, and
leaves no guard behind, so the activator's next show starts."""

import os
import time

import velmora_e2e
from velmora_e2e import VELMORA, SessionTestCase, wait_exit


def children_of(pid):
    """The processes whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    # The parent's pid follows the name, which is in parentheses.
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


class Activator(SessionTestCase):
    def test_two_shows_in_a_row_each_ended_by_a_key(self):
        picture = self.session.make_picture("picture.bmp", 64, 48, background="rgb(0,120,200)")
        self.session.store_image_path(picture)
        # The shell may run the show as its own child: only the show itself is asked for
        # children.
        ways = {
            "from argv": ([VELMORA, "/s"], True),
            "through the shell": (["/bin/sh", "-c", f"{VELMORA} /s"], False),
        }
        for name, (command, is_the_show) in ways.items():
            with self.subTest(name):
                for run in ("first", "next"):
                    show = self.session.start(*command[1:], program=command[0])
                    window = self.session.wait_for_window("Velmora")
                    time.sleep(0.5)
                    self.assertIsNone(show.poll(), f"the {run} show left its activator")
                    if is_the_show:
                        self.assertEqual(children_of(show.pid), [], "the show started a process")
                    self.session.key(window, "space")
                    self.assertEqual(wait_exit(show), 1, f"the {run} show's status")


if __name__ == "__main__":
    velmora_e2e.main()
