"""The guard that keeps a second `velmora /s` of the same user from running: in every hostile
set-up of the runtime and temporary folders, two shows started together give exactly one show,
and nothing another user made can keep this user's show from starting.

Each case runs its programs in a network namespace of its own, so that the abstract socket the
guard falls back to is the case's alone."""

import ctypes
import fcntl
import os
import signal
import socket
import subprocess
import time

import velmora_e2e
from settings_dialogs import wait_until
from velmora_e2e import SessionTestCase, wait_exit

NOBODY = 65534
CLONE_NEWNET = 0x40000000
QUICK_END = 10.0
NO_PRIVATE_FOLDER = "velmora: 二つ目の表示を止めるロックを置ける専用のフォルダーがありません".encode()


class Namespace:
    """A network namespace kept alive by a sleeping process; programs are started inside."""

    def __init__(self):
        self.keeper = subprocess.Popen(["unshare", "--net", "sleep", "infinity"])
        path = f"/proc/{self.keeper.pid}/ns/net"
        deadline = time.monotonic() + 10
        while os.readlink(path) == os.readlink("/proc/self/ns/net"):
            if time.monotonic() > deadline:
                raise AssertionError("no network namespace")
            time.sleep(0.01)
        self.entry = ["nsenter", f"--net={path}", "--"]

    def close(self):
        self.keeper.kill()
        self.keeper.wait()


class Nobody:
    """A child process that has become the user nobody, holding what it was given: a lock on a
    file, a socket bound to an abstract name."""

    def __init__(self, lock_file=None, socket_name=None, listen=True, fill_queue=False,
                 own_namespace=False):
        """fill_queue: connects to its own socket until the queue of waiting connections is
        full, so that any other connect is turned away. own_namespace: in a network namespace
        of its own, /proc/<pid>/ns/net."""
        ready_read, ready_write = os.pipe()
        self.pid = os.fork()
        if self.pid == 0:
            try:
                os.close(ready_read)
                held = []
                if lock_file:
                    fd = os.open(lock_file, os.O_RDWR | os.O_CREAT, 0o666)
                    os.fchown(fd, NOBODY, NOBODY)
                    os.fchmod(fd, 0o666)
                    fcntl.flock(fd, fcntl.LOCK_EX)
                    held.append(fd)
                if own_namespace and ctypes.CDLL(None, use_errno=True).unshare(CLONE_NEWNET) != 0:
                    raise OSError(ctypes.get_errno(), "unshare")
                os.setgroups([])
                os.setgid(NOBODY)
                os.setuid(NOBODY)
                if socket_name:
                    squatter = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                    squatter.bind("\0" + socket_name)
                    if listen:
                        squatter.listen(0 if fill_queue else 16)
                    held.append(squatter)
                    while fill_queue:
                        waiting = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                        waiting.setblocking(False)
                        try:
                            waiting.connect("\0" + socket_name)
                        except BlockingIOError:
                            break
                        held.append(waiting)
                os.write(ready_write, b"1")
                signal.pause()
            finally:
                os._exit(0)
        os.close(ready_write)
        with os.fdopen(ready_read, "rb") as ready:
            if ready.read(1) != b"1":
                raise AssertionError("the other user's process did not start")

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)


class GuardTest(SessionTestCase):
    def setUp(self):
        super().setUp()
        self.namespace = Namespace()
        self.addCleanup(self.namespace.close)
        # A temporary folder like /tmp: everybody may create in it, only owners delete.
        self.tmp = self.session.path("tmp")
        os.makedirs(self.tmp)
        os.chmod(self.tmp, 0o1777)
        self.session.env["TMPDIR"] = self.tmp
        self.runtime = self.session.env["XDG_RUNTIME_DIR"]
        self.fallback = os.path.join(self.tmp, f"velmora-{os.geteuid()}")
        self.picture = self.session.make_picture("picture.bmp", 64, 48, background="rgb(200,120,40)")
        self.session.store_image_path(self.picture)

    def as_nobody(self, **held):
        process = Nobody(**held)
        self.addCleanup(process.close)
        return process

    def start_show(self):
        return self.session.start(*self.namespace.entry[1:], velmora_e2e.VELMORA, "/s",
                                  program=self.namespace.entry[0])

    def assert_exactly_one_show(self, private_folder=True):
        """Two shows started together: one runs, the other ends at once; then one more is
        refused while the first runs, and one starts once the first has been killed."""
        shows = [self.start_show(), self.start_show()]
        self.session.wait_for_window("Velmora")
        deadline = time.monotonic() + QUICK_END
        while all(show.poll() is None for show in shows) and time.monotonic() < deadline:
            time.sleep(0.05)
        ended = [show for show in shows if show.poll() is not None]
        self.assertEqual(len(ended), 1, "both shows ran, or neither ended")
        self.assertEqual(ended[0].returncode, 0)
        running = next(show for show in shows if show is not ended[0])

        late = self.start_show()
        self.assertEqual(wait_exit(late, QUICK_END), 0)
        self.assertIsNone(running.poll(), "the running show ended")

        for show in (ended[0], late):
            said = show.stderr.read()
            self.assertEqual(NO_PRIVATE_FOLDER in said, not private_folder, said)

        running.send_signal(signal.SIGKILL)
        wait_exit(running)
        wait_until(lambda: self.session.find_windows("Velmora") == [], what="the killed show gone")
        after = self.start_show()
        window = self.session.wait_for_window("Velmora")
        self.session.key(window, "space")
        self.assertEqual(wait_exit(after), 1)

    def fresh_folders(self):
        """A fresh runtime folder and temporary folder for the next case."""
        for process in self.session.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        subprocess.run(["rm", "-rf", self.runtime, self.fallback], check=True)
        os.mkdir(self.runtime, 0o700)
        self.session.env["XDG_RUNTIME_DIR"] = self.runtime

    def test_hostile_folders_still_give_exactly_one_show(self):
        def runtime_unset():
            del self.session.env["XDG_RUNTIME_DIR"]

        def runtime_missing():
            os.rmdir(self.runtime)

        def runtime_a_file():
            os.rmdir(self.runtime)
            with open(self.runtime, "w", encoding="utf-8") as out:
                out.write("not a folder\n")

        def runtime_open_to_others():
            os.chmod(self.runtime, 0o755)

        def runtime_of_another_user():
            os.chown(self.runtime, NOBODY, NOBODY)

        def lock_path_a_folder():
            os.mkdir(os.path.join(self.runtime, "Velmora.lock"))

        def lock_path_a_symlink():
            target = self.session.path("elsewhere.lock")
            with open(target, "w", encoding="utf-8"):
                pass
            os.symlink(target, os.path.join(self.runtime, "Velmora.lock"))

        def lock_file_of_another_user_locked_by_them():
            self.as_nobody(lock_file=os.path.join(self.runtime, "Velmora.lock"))

        def fallback_taken_by_another_user_too():
            runtime_unset()
            os.mkdir(self.fallback, 0o777)
            os.chown(self.fallback, NOBODY, NOBODY)
            os.chmod(self.fallback, 0o777)
            self.as_nobody(lock_file=os.path.join(self.fallback, "Velmora.lock"))

        def fallback_a_symlink_to_a_private_folder():
            runtime_missing()
            own = self.session.path("own")
            os.mkdir(own, 0o700)
            os.symlink(own, self.fallback)

        def fallback_open_to_others():
            runtime_a_file()
            os.mkdir(self.fallback)
            os.chmod(self.fallback, 0o755)

        cases = [
            (runtime_unset, True),
            (runtime_missing, True),
            (runtime_a_file, True),
            (runtime_open_to_others, True),
            (runtime_of_another_user, True),
            (lock_path_a_folder, True),
            (lock_path_a_symlink, True),
            (lock_file_of_another_user_locked_by_them, True),
            (fallback_taken_by_another_user_too, False),
            (fallback_a_symlink_to_a_private_folder, False),
            (fallback_open_to_others, False),
        ]
        for make_hostile, private_folder in cases:
            with self.subTest(make_hostile.__name__):
                self.fresh_folders()
                make_hostile()
                self.assert_exactly_one_show(private_folder)

    def test_a_symlinked_lock_leaves_its_target_alone(self):
        target = self.session.path("elsewhere.lock")
        with open(target, "w", encoding="utf-8"):
            pass
        os.symlink(target, os.path.join(self.runtime, "Velmora.lock"))
        show = self.start_show()
        window = self.session.wait_for_window("Velmora")
        # The target could be locked now if the show had followed the link.
        with open(target, "rb") as probe:
            fcntl.flock(probe, fcntl.LOCK_EX | fcntl.LOCK_NB)
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_another_user_on_every_place_cannot_stop_the_show(self):
        # The folders and the socket's name all taken by nobody: the show runs unguarded and
        # says why, rather than never running. A full queue of waiting connections proves nothing
        # about whose the socket is.
        del self.session.env["XDG_RUNTIME_DIR"]
        os.mkdir(self.fallback)
        os.chown(self.fallback, NOBODY, NOBODY)
        squatters = [
            ("listens", dict(listen=True)),
            ("never listens", dict(listen=False)),
            ("listens with a full queue", dict(listen=True, fill_queue=True)),
        ]
        for how, squatting in squatters:
            with self.subTest(squatter=how):
                squatter = Nobody(socket_name=f"Velmora-{os.geteuid()}", own_namespace=True,
                                  **squatting)
                try:
                    entry = ["nsenter", f"--net=/proc/{squatter.pid}/ns/net", "--"]
                    show = self.session.start(*entry[1:], velmora_e2e.VELMORA, "/s",
                                              program=entry[0])
                    window = self.session.wait_for_window("Velmora")
                    self.session.key(window, "space")
                    status = wait_exit(show)
                    said = show.stderr.read()
                    self.assertEqual(status, 1, said.decode(errors="replace"))
                    self.assertIn(NO_PRIVATE_FOLDER, said)
                    self.assertIn("二つ目の表示が始まるのを止められません".encode(), said)
                finally:
                    squatter.close()


if __name__ == "__main__":
    velmora_e2e.main()
