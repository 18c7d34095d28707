"""Where Mesa's software rasterizer (llvmpipe) draws a show: on its own threads, one per
processor, for the first frame, and from then on every thread of the show on one processor, in
every mode, on X11 and on Wayland; a count the user set in LP_NUM_THREADS stands, and the show
then keeps every processor it was given."""

import os
import unittest

import velmora_e2e
from velmora_e2e import SessionTestCase, SwapCount, wait_exit, wait_until
from wayland_e2e import Compositor


def rasterizer_threads(process):
    """How many of the process's threads are llvmpipe's."""
    count = 0
    for task in os.listdir(f"/proc/{process.pid}/task"):
        try:
            with open(f"/proc/{process.pid}/task/{task}/comm") as comm:
                count += comm.read().startswith("llvmpipe-")
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return count


def processors(listed):
    """The processors of a list as the kernel writes it ("0-3,8")."""
    numbers = set()
    for part in listed.split(","):
        first, _, last = part.partition("-")
        numbers.update(range(int(first), int(last or first) + 1))
    return frozenset(numbers)


def thread_processors(process):
    """The processors each of the process's threads may run on, as a set of such sets."""
    found = set()
    for task in os.listdir(f"/proc/{process.pid}/task"):
        try:
            with open(f"/proc/{process.pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("Cpus_allowed_list:"):
                        found.add(processors(line.split(":", 1)[1].strip()))
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return found


def on_one_processor(process):
    found = thread_processors(process)
    return len(found) == 1 and len(next(iter(found))) == 1


class X11Shows(SessionTestCase):
    def test_each_mode_keeps_to_one_processor_unless_the_user_chose_a_count(self):
        self.session.env.pop("LP_NUM_THREADS", None)
        self.session.store_picture((0, 160, 90))
        given = frozenset(os.sched_getaffinity(0))
        if len(given) < 2:
            self.skipTest("one processor: nothing to keep to")
        # Mode and the user's count (None: unset).
        cases = [("/s", None), ("-root", None), ("/s", "3"), ("-root", "2")]
        for mode, chosen in cases:
            with self.subTest(mode=mode, chosen=chosen):
                swaps = SwapCount(self.session)
                env = dict(swaps.env, **({"LP_NUM_THREADS": chosen} if chosen else {}))
                show = self.session.start(mode, env=env)
                # Drawing: the driver has started every thread it starts.
                swaps.wait_for(5)
                if chosen:
                    self.assertEqual(rasterizer_threads(show), int(chosen))
                    self.assertEqual(thread_processors(show), {given})
                else:
                    self.assertTrue(on_one_processor(show), thread_processors(show))
                show.terminate()
                wait_exit(show)


class WaylandShow(unittest.TestCase):
    def test_the_show_keeps_to_one_processor_once_drawn(self):
        compositor = Compositor("sway", 1)
        self.addCleanup(compositor.close)
        compositor.store_picture((0, 160, 90), os.path.join("home", "picture.bmp"))
        show = compositor.start("/s")
        self.addCleanup(lambda: show.poll() is None and (show.kill(), show.wait()))
        def picture_shows():
            output = compositor.outputs()[0]
            image = compositor.screenshot(output["name"])
            return max(image.at(image.width // 2, image.height // 2)) > 0
        wait_until(picture_shows, what="the picture")
        if len(os.sched_getaffinity(0)) > 1:
            wait_until(lambda: on_one_processor(show),
                       lambda: f"every thread on one processor, not {thread_processors(show)}")


if __name__ == "__main__":
    velmora_e2e.main()
