"""`velmora --idle`, the program's own idle host, on an X server (Xvfb, whose SYNC extension
keeps its idle time and whose input from xdotool resets it), each test under a private session
bus: the show starts once the user has been away for the idle time, input ends it, and the host
starts it again after the next idle period; SIGTERM ends both. A video player's Inhibit through
the host's org.freedesktop.ScreenSaver holds the show back until it is withdrawn or the player
leaves the bus; so do a locked session, the desktop's own screen saver and GNOME's session
inhibitors. A second host of the same user says so and ends with 0; bad values and a desktop
that tells nothing of its idle time end with 2."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

import velmora_e2e
from idle_host_e2e import (GENEROUS, IDLE_MINUTES, IDLE_SECONDS, DesktopService, Inhibitor,
                           PrivateBus, alive, assert_held_back, bus_call, shows)
from velmora_e2e import SessionTestCase, close_to, wait_exit, wait_until

COLOUR = (200, 40, 160)
NOTHING_STORED = "velmora: 画像が保存されていません。velmora で画像を選んで保存するまで表示を始めません\n"
ALREADY_RUNNING = "velmora: この画面ではすでに velmora --idle が動いています\n"
NO_IDLE_SOURCE = "velmora: このデスクトップは操作のない時間を知らせません\n"


class IdleHostTestCase(SessionTestCase):
    """A session with a picture of COLOUR stored, whose idle host writes its standard error to
    a file, read at any time."""

    def setUp(self):
        super().setUp()
        self.session.store_picture(COLOUR)

    def start_host(self, *args, minutes=IDLE_MINUTES):
        self.host_errors = self.session.path(f"host-{time.monotonic_ns()}.err")
        with open(self.host_errors, "wb") as errors:
            return self.session.spawn([velmora_e2e.VELMORA, "--idle", minutes, *args],
                                      stdout=subprocess.DEVNULL, stderr=errors)

    def host_said(self):
        with open(self.host_errors, encoding="utf-8") as errors:
            return errors.read()

    def wait_for_show(self, host):
        """The pid of the host's show, once its window is mapped."""
        self.session.wait_for_window("Velmora", timeout=GENEROUS)
        [show] = wait_until(lambda: shows(host), what="the host's show")
        return show

    def wait_until_gone(self, show):
        wait_until(lambda: not alive(show), what="the show's end")
        wait_until(lambda: not self.session.find_windows("Velmora"), what="the show's window gone")

    def wait_for_picture(self, colour):
        """Waits until the middle of the screen shows the picture's colour."""
        def shown():
            screen = self.session.rgb_screenshot()
            return close_to(screen.at(screen.width // 2, screen.height // 2), colour)
        wait_until(shown, what=f"the picture's colour {colour} in the middle of the screen")

    def end_input(self):
        """A pointer move far enough to end any show."""
        self.session.move_pointer(10, 10)
        self.session.move_pointer(600, 500)


class IdleHostOnX11(IdleHostTestCase):
    def test_the_show_starts_when_idle_ends_on_input_and_starts_again(self):
        self.session.move_pointer(300, 300)
        started = time.monotonic()
        host = self.start_host()
        show = self.wait_for_show(host)
        # Xvfb was idle long before: the period counts from the host's start.
        self.assertGreaterEqual(time.monotonic() - started, IDLE_SECONDS)
        self.wait_for_picture(COLOUR)

        self.end_input()
        self.wait_until_gone(show)
        self.assertIsNone(host.poll(), "the host ended with its show")

        ended = time.monotonic()
        again = self.wait_for_show(host)
        self.assertNotEqual(again, show)
        self.assertGreaterEqual(time.monotonic() - ended, IDLE_SECONDS)

        host.send_signal(signal.SIGTERM)
        self.assertEqual(wait_exit(host), 0)
        self.assertFalse(alive(again), "the show outlived its host")
        self.assertEqual(self.host_said(), "")

    def test_input_holds_the_show_back(self):
        # Twice the usual idle time, so that the pointer's moves come far more often than it.
        host = self.start_host(minutes="0.1")
        until = time.monotonic() + 12
        x = 100
        while time.monotonic() < until:
            x = 300 if x == 100 else 100
            self.session.move_pointer(x, 200)
            self.assertEqual(shows(host), [], "a show started while the user was moving")
            time.sleep(0.5)
        self.wait_for_show(host)

    def test_a_picture_stored_later_is_shown_without_a_restart(self):
        os.remove(self.session.settings_file())
        host = self.start_host()
        wait_until(lambda: self.host_said() == NOTHING_STORED, what="the line for no picture")
        self.assertEqual(shows(host), [])
        self.session.store_image_path(
            self.session.make_picture("later.bmp", 64, 64, background="rgb(40,200,60)"))
        self.end_input()
        self.wait_for_show(host)
        self.wait_for_picture((40, 200, 60))
        self.assertEqual(self.host_said(), NOTHING_STORED)

    def test_a_second_idle_host_says_that_one_runs_and_ends_with_0(self):
        first = self.start_host()
        # It serves the session bus once it holds its guard and its idle source.
        wait_until(lambda: bus_call(self.session.env, "org.freedesktop.ScreenSaver.GetActive")
                 .stdout == "(false,)\n", what="the first host's org.freedesktop.ScreenSaver")
        second = self.session.start("--idle", IDLE_MINUTES)
        self.assertEqual(wait_exit(second), 0)
        self.assertEqual(second.stderr.read().decode(), ALREADY_RUNNING)
        self.assertIsNone(first.poll())
        self.wait_for_show(first)


class IdleHostOnTheSessionBus(IdleHostTestCase):
    """The host serves org.freedesktop.ScreenSaver on the test's private session bus."""

    def start_serving_host(self):
        host = self.start_host()
        wait_until(lambda: bus_call(self.session.env, "org.freedesktop.ScreenSaver.GetActive")
                 .stdout == "(false,)\n", what="the host's org.freedesktop.ScreenSaver")
        return host

    def inhibitor(self, path="/org/freedesktop/ScreenSaver"):
        inhibitor = Inhibitor(self.session.env, path)
        self.addCleanup(inhibitor.close)
        return inhibitor

    def test_an_inhibition_holds_the_show_back_until_it_is_withdrawn(self):
        for path in ("/org/freedesktop/ScreenSaver", "/ScreenSaver"):
            with self.subTest(path=path):
                host = self.start_serving_host()
                inhibitor = self.inhibitor(path)
                self.assertNotEqual(inhibitor.cookie, 0)
                assert_held_back(host, "the inhibition")
                # Another program's cookie, or a wrong one, withdraws nothing.
                stranger = bus_call(self.session.env, "org.freedesktop.ScreenSaver.UnInhibit",
                                    str(inhibitor.cookie), path=path)
                self.assertEqual(stranger.returncode, 0, stranger.stderr)
                inhibitor.uninhibit(inhibitor.cookie + 1)
                assert_held_back(host, "withdrawals of other cookies")
                inhibitor.uninhibit()
                withdrawn = time.monotonic()
                self.wait_for_show(host)
                # The idle period counts again from the withdrawal.
                self.assertGreaterEqual(time.monotonic() - withdrawn, IDLE_SECONDS)
                self.assertEqual(bus_call(self.session.env, "org.freedesktop.ScreenSaver.GetActive",
                                          path=path).stdout, "(true,)\n")
                host.send_signal(signal.SIGTERM)
                self.assertEqual(wait_exit(host), 0)

    def test_an_inhibition_ends_when_its_program_leaves_the_bus(self):
        host = self.start_serving_host()
        inhibitor = self.inhibitor()
        assert_held_back(host, "the inhibition")
        inhibitor.close()
        self.wait_for_show(host)

    def test_simulated_activity_ends_the_show_and_the_idle_period_counts_again(self):
        host = self.start_serving_host()
        show = self.wait_for_show(host)
        simulated = bus_call(self.session.env, "org.freedesktop.ScreenSaver.SimulateUserActivity")
        self.assertEqual(simulated.returncode, 0, simulated.stderr)
        self.wait_until_gone(show)
        self.assertEqual(bus_call(self.session.env, "org.freedesktop.ScreenSaver.GetActive")
                         .stdout, "(false,)\n")
        self.assertNotEqual(self.wait_for_show(host), show)

    def test_what_the_desktop_says_holds_the_show_back(self):
        system_bus = PrivateBus()
        self.addCleanup(system_bus.close)
        self.session.env["DBUS_SYSTEM_BUS_ADDRESS"] = system_bus.address
        session_bus = self.session.env["DBUS_SESSION_BUS_ADDRESS"]
        for kind, address in (("screen saver", session_bus), ("gnome session", session_bus),
                              ("logind", system_bus.address)):
            with self.subTest(kind):
                desktop = DesktopService(kind, address, self.session.env)
                self.addCleanup(desktop.close)
                host = self.start_host()
                assert_held_back(host, f"the {kind} holding it")
                desktop.release()
                self.wait_for_show(host)
                host.send_signal(signal.SIGTERM)
                self.assertEqual(wait_exit(host), 0)
                desktop.close()


class IdleHostHandsOverToTheLock(IdleHostTestCase):
    """--lock-after and --lock-command: the show ends, then the lock command runs; one that
    stays holds every show back until it ends."""

    STAYS = 3 * IDLE_SECONDS  # how long the test's lock command stays

    def setUp(self):
        super().setUp()
        self.record = self.session.path("lock.txt")
        # Shell syntax, as /bin/sh -c takes it: the host's children when the lock starts.
        self.lock_command = (f'echo start >> {self.record}; '
                             f'cat /proc/$PPID/task/*/children >> {self.record}; echo >> {self.record}; '
                             f'sleep {self.STAYS}; echo end >> {self.record}')

    def recorded(self):
        try:
            with open(self.record, encoding="utf-8") as record:
                return record.read().split("\n")
        except FileNotFoundError:
            return []

    def test_the_show_ends_before_the_lock_and_none_starts_while_it_runs(self):
        host = self.start_host("--lock-after", IDLE_MINUTES, "--lock-command", self.lock_command)
        show = self.wait_for_show(host)
        wait_until(lambda: "start" in self.recorded(), what="the lock command's start")
        children = self.recorded()[1].split()
        self.assertNotIn(str(show), children, "the show still ran when the lock started")
        self.assertFalse(alive(show))
        while "end" not in self.recorded():
            self.assertEqual(shows(host), [], "a show started while the lock ran")
            time.sleep(0.1)
        # Ended: the next show waits for the user to come back and go away again.
        self.end_input()
        self.wait_for_show(host)

    def test_input_before_the_lock_time_cancels_the_lock(self):
        host = self.start_host("--lock-after", "0.1", "--lock-command", self.lock_command)
        show = self.wait_for_show(host)
        self.end_input()
        self.wait_until_gone(show)
        # The user stays: no show, and no lock for the show that input ended.
        until = time.monotonic() + 10
        x = 100
        while time.monotonic() < until:
            x = 300 if x == 100 else 100
            self.session.move_pointer(x, 200)
            time.sleep(0.5)
        self.assertEqual(self.recorded(), [])
        self.assertIsNone(host.poll())


class IdleHostWithoutADesktop(unittest.TestCase):
    def setUp(self):
        self.root = self.enterContext(tempfile.TemporaryDirectory(prefix="velmora-idle-"))
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                    "XSCREENSAVER_WINDOW", "LANGUAGE")}
        self.env.update({"XDG_CONFIG_HOME": os.path.join(self.root, "config"),
                         "XDG_RUNTIME_DIR": self.root, "HOME": self.root, "LC_ALL": "C.UTF-8"})

    def run_velmora(self, *args, **environment):
        return subprocess.run([velmora_e2e.VELMORA, *args], env=dict(self.env, **environment),
                              capture_output=True, text=True, timeout=30)

    def test_bad_values_give_the_usage_on_standard_error_and_2(self):
        usage = self.run_velmora("--help").stdout
        cases = [
            (("--idle", "x"), "--idle x: 正しくない値です"),
            (("--idle", "0"), "--idle 0: 正しくない値です"),
            (("--idle", "-1"), "--idle -1: 正しくない値です"),
            (("--idle", "1440.5"), "--idle 1440.5: 正しくない値です"),
            (("--idle", "1,5"), "--idle 1,5: 正しくない値です"),
            (("--idle", "--lock-after", "0"), "--lock-after 0: 正しくない値です"),
            (("--idle", "1", "--lock-after", "x"), "--lock-after x: 正しくない値です"),
            (("--idle", "--lock-after"), "--lock-after: 値がありません"),
            (("--idle", "--lock-command"), "--lock-command: 値がありません"),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                ended = self.run_velmora(*args)
                self.assertEqual((ended.returncode, ended.stdout), (2, ""))
                self.assertEqual(ended.stderr, f"velmora: {line}\n\n{usage}")
        # Also before a display is looked for, in the user's language.
        ended = self.run_velmora("--idle", "x", DISPLAY=":99", LC_ALL="en_US.UTF-8")
        self.assertEqual(ended.returncode, 2)
        self.assertTrue(ended.stderr.startswith("velmora: --idle x: bad value\n\nUsage:"),
                        ended.stderr)

    def test_help_tells_of_the_idle_host(self):
        usage = self.run_velmora("--help").stdout
        for part in ("--idle [分]", "--lock-after 分", "--lock-command", "loginctl lock-session",
                     "org.freedesktop.ScreenSaver"):
            self.assertIn(part, usage)

    def test_no_idle_source_says_so_in_the_users_language_and_ends_with_2(self):
        for environment, line in (({}, NO_IDLE_SOURCE),
                                  ({"LC_ALL": "en_US.UTF-8"},
                                   "velmora: This desktop does not tell when it is idle\n")):
            with self.subTest(environment=environment):
                ended = self.run_velmora("--idle", IDLE_MINUTES, **environment)
                self.assertEqual((ended.returncode, ended.stdout, ended.stderr), (2, "", line))


if __name__ == "__main__":
    velmora_e2e.main()
