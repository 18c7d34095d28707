"""`velmora --idle` on a Wayland compositor with no X server (a headless sway of two outputs,
which offers KDE's idle protocol): the show starts on every output after the idle time, the
virtual pointer ends it and the host starts it again after the next idle period; a client's
idle inhibitor (as a video player makes one) holds it back until the client goes."""

import os
import signal
import subprocess
import time
import unittest

from idle_host_e2e import GENEROUS, IDLE_MINUTES, IDLE_SECONDS, shows, wait_for
from velmora_e2e import BUILD, close_to, wait_exit
from wayland_e2e import Compositor

COLOUR = (200, 40, 160)
INHIBITOR = os.path.join(BUILD, "tests", "e2e", "wayland", "velmora_idle_inhibitor")


class WaylandIdleHost(unittest.TestCase):
    def setUp(self):
        self.compositor = Compositor("sway", outputs=2)
        self.addCleanup(self.compositor.close)
        picture = self.compositor.path("home", "picture.bmp")
        subprocess.run(["convert", "-size", "64x64", "xc:rgb({},{},{})".format(*COLOUR),
                        "-type", "TrueColor", "BMP3:" + picture], check=True, timeout=30)
        self.compositor.give(picture)
        self.compositor.store_image_path(picture)
        self.pointer = self.compositor.pointer()

    def start_host(self):
        return self.compositor.start("--idle", IDLE_MINUTES)

    def wait_for_show_everywhere(self, host):
        [show] = wait_for(lambda: shows(host), what="the host's show")
        for output in self.compositor.outputs():
            def shown():
                image = self.compositor.screenshot(output["name"])
                return close_to(image.at(image.width // 2, image.height // 2), COLOUR)
            wait_for(shown, what=f"the picture on {output['name']}")
        return show

    def assert_held_back(self, host, what):
        until = time.monotonic() + 3 * IDLE_SECONDS
        while time.monotonic() < until:
            self.assertEqual(shows(host), [], f"a show started despite {what}")
            time.sleep(0.1)

    def test_the_show_starts_on_every_output_ends_on_input_and_starts_again(self):
        host = self.start_host()
        show = self.wait_for_show_everywhere(host)
        self.pointer.move_by(40, 30)
        wait_for(lambda: show not in shows(host), what="the show's end")
        self.assertIsNone(host.poll(), "the host ended with its show")
        again = self.wait_for_show_everywhere(host)
        self.assertNotEqual(again, show)
        host.send_signal(signal.SIGTERM)
        self.assertEqual(wait_exit(host), 0)
        self.assertEqual(host.stderr.read(), b"")

    def test_an_idle_inhibitor_holds_the_show_back_until_its_client_goes(self):
        player = self.compositor._spawn([self.compositor.reachable(INHIBITOR)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.assertEqual(player.stdout.readline(), "ok\n")
        host = self.start_host()
        self.assert_held_back(host, "the player's inhibitor")
        player.stdin.close()
        self.assertEqual(wait_exit(player), 0)
        self.wait_for_show_everywhere(host)
        host.send_signal(signal.SIGTERM)
        self.assertEqual(wait_exit(host), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
