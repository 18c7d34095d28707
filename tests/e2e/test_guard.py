"""The guard that keeps a second `velmora /s` of the same user from running on one display:
whatever the environment says (XDG_RUNTIME_DIR, TMPDIR, the spelling of DISPLAY), two shows on
one display give exactly one show, and a show on another display is not refused; in every
hostile set-up of the places the guard may live in, two shows started together give exactly one
show, and nothing another user made can keep this user's show from starting.

The guard's places are fixed by the user id (/run/user/<uid>, /tmp/velmora-<uid>, an abstract
socket): each case runs its programs in a mount and network namespace of its own, with its own
/run/user and /tmp, so that the places are the case's alone."""

import ctypes
import fcntl
import os
import signal
import socket
import subprocess

import velmora_e2e
from velmora_e2e import SessionTestCase, XServer, wait_exit, wait_until

NOBODY = 65534
CLONE_NEWNET = 0x40000000
QUICK_END = 10.0
NO_PRIVATE_FOLDER = "velmora: 二つ目の表示を止めるロックを置ける専用のフォルダーがありません".encode()

# Empty /run/user and /tmp of the namespace's own, but for the X servers' sockets and the
# folders named in the arguments (the session's, the source and build trees: a clone may lie
# in /tmp), moved back in from where they were kept meanwhile.
PRIVATE_FOLDERS = """set -e
mount -t tmpfs -o mode=755 tmpfs /run/user
mkdir /run/user/.x
mount --bind /tmp/.X11-unix /run/user/.x
i=0
for kept in "$@"; do
    mkdir /run/user/.kept$i
    mount --bind "$kept" /run/user/.kept$i
    i=$((i + 1))
done
mount -t tmpfs -o mode=1777 tmpfs /tmp
mkdir -p /tmp/.X11-unix
mount --move /run/user/.x /tmp/.X11-unix
i=0
for kept in "$@"; do
    mkdir -p "$kept"
    mount --move /run/user/.kept$i "$kept"
    rmdir /run/user/.kept$i
    i=$((i + 1))
done
rmdir /run/user/.x
echo ready
exec sleep infinity
"""


class Namespace:
    """A mount and network namespace kept alive by a sleeping process, with private folders
    where the guard lives; programs are started inside, and the test reaches its folders
    through the process's root."""

    def __init__(self, session_root):
        kept = [session_root, *(os.path.realpath(tree) for tree in (velmora_e2e.SOURCE,
                                                                     velmora_e2e.BUILD))]
        self.keeper = subprocess.Popen(["unshare", "--mount", "--net", "sh", "-c", PRIVATE_FOLDERS,
                                        "sh", *kept], stdout=subprocess.PIPE, text=True)
        if self.keeper.stdout.readline().strip() != "ready":
            raise AssertionError("no private namespace")
        pid = self.keeper.pid
        self.entry = ["nsenter", f"--net=/proc/{pid}/ns/net", f"--mount=/proc/{pid}/ns/mnt", "--"]
        self.root = f"/proc/{pid}/root"

    def path(self, inside):
        """Where the test reaches a path of the namespace's."""
        return self.root + inside

    def close(self):
        self.keeper.kill()
        self.keeper.wait()
        self.keeper.stdout.close()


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
        self.namespace = Namespace(self.session.root)
        self.addCleanup(self.namespace.close)
        uid = os.geteuid()
        # The places, as the show sees them and as the test reaches them.
        self.runtime = f"/run/user/{uid}"
        self.fallback = f"/tmp/velmora-{uid}"
        self.lock_name = f"Velmora-{self.session.server.display}.lock"
        self.socket_name = f"Velmora-{self.session.server.display}-{uid}"
        self.picture = self.session.make_picture("picture.bmp", 64, 48, background="rgb(200,120,40)")
        self.session.store_image_path(self.picture)

    def reach(self, inside):
        return self.namespace.path(inside)

    def as_nobody(self, **held):
        process = Nobody(**held)
        self.addCleanup(process.close)
        return process

    def start_show(self, env=None, unset=()):
        """A show in the namespace; env: variables added, unset: variables taken away."""
        command = [*self.namespace.entry, "env", *(f"--unset={name}" for name in unset),
                   velmora_e2e.VELMORA, "/s"]
        return self.session.start(*command[1:], program=command[0], env=env)

    def wait_for_show_window(self, session=None):
        return (session or self.session).wait_for_window("Velmora")

    def assert_exactly_one_show(self, private_folder=True):
        """Two shows started together: one runs, the other ends at once; then one more is
        refused while the first runs, and one starts once the first has been killed."""
        shows = [self.start_show(), self.start_show()]
        self.wait_for_show_window()
        wait_until(lambda: any(show.poll() is not None for show in shows),
                   "one of the two shows ending", QUICK_END)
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
        window = self.wait_for_show_window()
        self.session.key(window, "space")
        self.assertEqual(wait_exit(after), 1)

    def end_every_show(self):
        for process in self.session.processes:
            if process.poll() is None:
                process.kill()
                process.wait()

    def fresh_folders(self, runtime=False):
        """No show, and fresh places for the next case; runtime: the runtime folder as the
        login manager makes it."""
        self.end_every_show()
        subprocess.run(["rm", "-rf", self.reach(self.runtime), self.reach(self.fallback)],
                       check=True)
        if runtime:
            os.mkdir(self.reach(self.runtime), 0o700)

    def test_one_show_per_display_whatever_the_variables_say(self):
        display = self.session.server.display
        elsewhere = self.session.path("elsewhere")
        os.makedirs(elsewhere, mode=0o700)
        # The first show's variables, then the second's: the second is refused each time.
        pairs = {
            "a runtime folder, then none": ({}, {}, ("XDG_RUNTIME_DIR",)),
            "no runtime folder, then one": ({}, {"XDG_RUNTIME_DIR": elsewhere}, ()),
            "another runtime folder": ({"XDG_RUNTIME_DIR": elsewhere}, {}, ()),
            "another temporary folder": ({"TMPDIR": elsewhere}, {"TMPDIR": "/tmp"},
                                         ("XDG_RUNTIME_DIR",)),
            "the display with its screen": ({}, {"DISPLAY": display + ".0"}, ()),
            "the display through the unix host": ({"DISPLAY": "unix" + display}, {}, ()),
        }
        for login_runtime in (True, False):
            for name, (first_env, second_env, second_unset) in pairs.items():
                with self.subTest(name, login_runtime_folder=login_runtime):
                    self.fresh_folders(runtime=login_runtime)
                    first = self.start_show(env=first_env)
                    window = self.wait_for_show_window()
                    second = self.start_show(env=second_env, unset=second_unset)
                    self.assertEqual(wait_exit(second, QUICK_END), 0)
                    self.assertIsNone(first.poll(), "the first show ended")
                    self.session.key(window, "space")
                    self.assertEqual(wait_exit(first), 1)

    def test_a_show_on_another_display_runs(self):
        other = velmora_e2e.Session(640, 480, server=XServer(640, 480))
        self.addCleanup(other.server.stop)
        self.addCleanup(other.close)
        for login_runtime in (True, False):
            with self.subTest(login_runtime_folder=login_runtime):
                self.fresh_folders(runtime=login_runtime)
                here = self.start_show()
                here_window = self.wait_for_show_window()
                there = self.start_show(env={"DISPLAY": other.server.display})
                there_window = self.wait_for_show_window(other)
                # Each display still refuses a second show of its own.
                for env in ({}, {"DISPLAY": other.server.display}):
                    self.assertEqual(wait_exit(self.start_show(env=env), QUICK_END), 0)
                for show, session, window in ((here, self.session, here_window),
                                              (there, other, there_window)):
                    self.assertIsNone(show.poll(), "a show ended")
                    session.key(window, "space")
                    self.assertEqual(wait_exit(show), 1)

    def test_hostile_folders_still_give_exactly_one_show(self):
        def runtime(mode=0o700):
            os.mkdir(self.reach(self.runtime), mode)
            os.chmod(self.reach(self.runtime), mode)

        def runtime_missing():
            pass

        def runtime_of_this_user():
            runtime()

        def runtime_a_file():
            with open(self.reach(self.runtime), "w", encoding="utf-8") as out:
                out.write("not a folder\n")

        def runtime_open_to_others():
            runtime(0o755)

        def runtime_of_another_user():
            runtime()
            os.chown(self.reach(self.runtime), NOBODY, NOBODY)

        def lock_path_a_folder():
            runtime()
            os.mkdir(self.reach(os.path.join(self.runtime, self.lock_name)))

        def lock_path_a_symlink():
            runtime()
            target = self.session.path("elsewhere.lock")
            with open(target, "w", encoding="utf-8"):
                pass
            os.symlink(target, self.reach(os.path.join(self.runtime, self.lock_name)))

        def lock_file_of_another_user_locked_by_them():
            runtime()
            self.as_nobody(lock_file=self.reach(os.path.join(self.runtime, self.lock_name)))

        def fallback_taken_by_another_user_too():
            fallback = self.reach(self.fallback)
            os.mkdir(fallback, 0o777)
            os.chown(fallback, NOBODY, NOBODY)
            os.chmod(fallback, 0o777)
            self.as_nobody(lock_file=os.path.join(fallback, self.lock_name))

        def fallback_a_symlink_to_a_private_folder():
            own = self.session.path("own")
            os.mkdir(own, 0o700)
            os.symlink(own, self.reach(self.fallback))

        def fallback_open_to_others():
            runtime_a_file()
            os.mkdir(self.reach(self.fallback))
            os.chmod(self.reach(self.fallback), 0o755)

        cases = [
            (runtime_missing, True),
            (runtime_of_this_user, True),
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
        os.mkdir(self.reach(self.runtime), 0o700)
        os.symlink(target, self.reach(os.path.join(self.runtime, self.lock_name)))
        show = self.start_show()
        window = self.wait_for_show_window()
        # The target could be locked now if the show had followed the link.
        with open(target, "rb") as probe:
            fcntl.flock(probe, fcntl.LOCK_EX | fcntl.LOCK_NB)
        self.session.key(window, "space")
        self.assertEqual(wait_exit(show), 1)

    def test_another_user_on_every_place_cannot_stop_the_show(self):
        # The folders and the socket's name all taken by nobody: the show runs unguarded and
        # says why, rather than never running. A full queue of waiting connections proves nothing
        # about whose the socket is.
        os.mkdir(self.reach(self.fallback))
        os.chown(self.reach(self.fallback), NOBODY, NOBODY)
        squatters = [
            ("listens", dict(listen=True)),
            ("never listens", dict(listen=False)),
            ("listens with a full queue", dict(listen=True, fill_queue=True)),
        ]
        mount = f"--mount=/proc/{self.namespace.keeper.pid}/ns/mnt"
        for how, squatting in squatters:
            with self.subTest(squatter=how):
                squatter = Nobody(socket_name=self.socket_name, own_namespace=True, **squatting)
                try:
                    entry = ["nsenter", f"--net=/proc/{squatter.pid}/ns/net", mount, "--"]
                    show = self.session.start(*entry[1:], velmora_e2e.VELMORA, "/s",
                                              program=entry[0])
                    window = self.wait_for_show_window()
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
