"""`velmora --idle` on a Wayland compositor with no X server (a headless sway of two outputs,
which offers KDE's idle protocol): the show starts on every output after the idle time, the
virtual pointer ends it and the host starts it again after the next idle period; a client's
idle inhibitor (as a video player makes one) holds it back until the client goes. Under a
headless mutter, which offers no idle protocol, GNOME's idle monitor on the session bus starts
the show."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from idle_host_e2e import (GENEROUS, IDLE_MINUTES, IDLE_SECONDS, PrivateBus, assert_held_back,
                           shows)
from velmora_e2e import (BUILD, VELMORA, close_to, rgb, store_image_path, wait_exit,
                         wait_until)
from wayland_e2e import Compositor

COLOUR = (200, 40, 160)
INHIBITOR = os.path.join(BUILD, "tests", "e2e", "wayland", "velmora_idle_inhibitor")


class WaylandIdleHost(unittest.TestCase):
    def setUp(self):
        self.compositor = Compositor("sway", outputs=2)
        self.addCleanup(self.compositor.close)
        self.compositor.store_picture(COLOUR, os.path.join("home", "picture.bmp"))
        self.pointer = self.compositor.pointer()

    def start_host(self):
        return self.compositor.start("--idle", IDLE_MINUTES)

    def wait_for_show_everywhere(self, host):
        [show] = wait_until(lambda: shows(host), what="the host's show")
        for output in self.compositor.outputs():
            def shown():
                image = self.compositor.screenshot(output["name"])
                return close_to(image.at(image.width // 2, image.height // 2), COLOUR)
            wait_until(shown, what=f"the picture on {output['name']}")
        return show

    def test_the_show_starts_on_every_output_ends_on_input_and_starts_again(self):
        host = self.start_host()
        show = self.wait_for_show_everywhere(host)
        self.pointer.move_by(40, 30)
        wait_until(lambda: show not in shows(host), what="the show's end")
        self.assertIsNone(host.poll(), "the host ended with its show")
        again = self.wait_for_show_everywhere(host)
        self.assertNotEqual(again, show)
        host.send_signal(signal.SIGTERM)
        self.assertEqual(wait_exit(host), 0)
        self.assertEqual(host.stderr.read(), b"")

    def test_an_idle_inhibitor_holds_the_show_back_until_its_client_goes(self):
        player = self.compositor.spawn([self.compositor.reachable(INHIBITOR)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.assertEqual(player.stdout.readline(), "ok\n")
        host = self.start_host()
        assert_held_back(host, "the player's inhibitor")
        player.stdin.close()
        self.assertEqual(wait_exit(player), 0)
        self.wait_for_show_everywhere(host)
        host.send_signal(signal.SIGTERM)
        self.assertEqual(wait_exit(host), 0)


class GnomeIdleHost(unittest.TestCase):
    """A headless mutter on a session bus of its own, as GNOME's Wayland session runs it."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="velmora-gnome-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        for name in ("runtime", "config", "home"):
            os.makedirs(os.path.join(self.root, name), mode=0o700)
        bus = PrivateBus()
        self.addCleanup(bus.close)
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET")}
        self.env.update({"DBUS_SESSION_BUS_ADDRESS": bus.address, "LC_ALL": "C.UTF-8",
                         "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
                         "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
                         "HOME": os.path.join(self.root, "home"), "GSETTINGS_BACKEND": "memory"})
        with open(os.path.join(self.root, "mutter.log"), "w") as log:
            mutter = subprocess.Popen(
                ["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x720",
                 "--wayland-display=wayland-velmora"], env=self.env, stdout=log,
                stderr=subprocess.STDOUT)
        self.addCleanup(lambda: (mutter.kill(), mutter.wait()))
        monitor = ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.IdleMonitor",
                   "--object-path", "/org/gnome/Mutter/IdleMonitor/Core", "--method",
                   "org.gnome.Mutter.IdleMonitor.GetIdletime"]
        try:
            wait_until(lambda: mutter.poll() is not None or subprocess.run(
                monitor, env=self.env, capture_output=True, timeout=30).returncode == 0,
                "mutter's idle monitor", GENEROUS, interval=0.1)
        except AssertionError:
            self.skipTest("mutter --headless does not run here")
        if mutter.poll() is not None:
            self.skipTest("mutter --headless does not run here")
        self.env["WAYLAND_DISPLAY"] = "wayland-velmora"

    def test_gnomes_idle_monitor_starts_the_show(self):
        picture = os.path.join(self.root, "picture.bmp")
        subprocess.run(["convert", "-size", "64x64", f"xc:{rgb(COLOUR)}",
                        "-type", "TrueColor", "BMP3:" + picture], check=True, timeout=30)
        store_image_path(os.path.join(self.root, "config"), picture)
        started = time.monotonic()
        host = subprocess.Popen([VELMORA, "--idle", IDLE_MINUTES], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.addCleanup(lambda: host.poll() is None and (host.kill(), host.wait()))
        wait_until(lambda: shows(host), what="the host's show")
        self.assertGreaterEqual(time.monotonic() - started, IDLE_SECONDS)
        host.send_signal(signal.SIGTERM)
        self.assertEqual(wait_exit(host), 0)
        self.assertEqual(host.stderr.read(), b"")
        host.stderr.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
