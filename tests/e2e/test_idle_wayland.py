"""`velmora --idle` on Wayland compositors, with no X server, beside the sway tests of
test_wayland_idle_host.py: the end of a headless sway ends the host; under a headless mutter on a
session bus of its own (GNOME's idle monitor, whose ResetIdletime stands in for input) the show
starts after the idle time and draws, and again after the next idle period."""

import os
import re
import signal
import time
import unittest

from idle_host_e2e import GENEROUS, IDLE_MINUTES, IDLE_SECONDS, alive, shows
from velmora_e2e import wait_until
from wayland_e2e import Compositor

PICTURE = (0, 160, 90)


class IdleHostOnWayland(unittest.TestCase):
    kind = "sway"
    outputs = 2

    def setUp(self):
        self.compositor = Compositor(self.kind, self.outputs)
        self.addCleanup(self.compositor.close)
        self.compositor.store_picture(PICTURE, os.path.join("home", "picture.bmp"))
        self.log = self.compositor.path("host.log")

    def start_host(self):
        """The idle host, its standard error and every Wayland message of it and its shows in
        self.log."""
        host = self.compositor.start("--idle", IDLE_MINUTES, protocol_log=self.log)
        self.addCleanup(lambda: host.poll() is None and (host.kill(), host.wait()))
        return host

    def logged(self):
        with open(self.log, errors="replace") as log:
            return log.read()

    def wait_for_show(self, host):
        def show():
            if host.poll() is not None:
                raise AssertionError(f"the host ended with {host.returncode}: {self.logged()[-2000:]}")
            found = shows(host)
            return found[0] if found else None
        return wait_until(show, timeout=GENEROUS, what="the host's show")


class OnSway(IdleHostOnWayland):
    def test_the_compositors_end_ends_the_host(self):
        host = self.start_host()
        wait_until(lambda: "get_idle_timeout" in self.logged(), timeout=GENEROUS,
                 what="the host's idle timeout")
        sway = self.compositor.processes[0]
        sway.send_signal(signal.SIGTERM)
        self.assertEqual(host.wait(timeout=GENEROUS), 0)


class OnMutter(IdleHostOnWayland):
    kind = "mutter"
    outputs = 1

    def wait_for_first_frame(self, show):
        """Waits until the show has committed a drawn buffer to its full-screen window."""
        def drawn():
            if not alive(show):
                raise AssertionError("the show ended before it drew")
            text = self.logged()
            surfaces = set(re.findall(r"-> (wl_surface@\d+)\.attach\(wl_buffer@", text))
            return "set_fullscreen" in text and any(f"{s}.commit()" in text for s in surfaces)
        wait_until(drawn, timeout=GENEROUS, what="the show's first frame")

    def test_the_show_starts_after_the_idle_time_and_again_after_the_next(self):
        self.compositor.mutter_idle_monitor("ResetIdletime")
        reset = time.monotonic()
        host = self.start_host()
        first = self.wait_for_show(host)
        self.assertGreaterEqual(time.monotonic() - reset, IDLE_SECONDS)
        self.wait_for_first_frame(first)
        # The user is back, and the show ends as input would end it.
        self.compositor.mutter_idle_monitor("ResetIdletime")
        reset = time.monotonic()
        os.kill(first, signal.SIGTERM)
        wait_until(lambda: not alive(first), timeout=GENEROUS, what="the show's end")
        second = self.wait_for_show(host)
        self.assertGreaterEqual(time.monotonic() - reset, IDLE_SECONDS)
        self.assertNotEqual(second, first)


if __name__ == "__main__":
    unittest.main(verbosity=2)
