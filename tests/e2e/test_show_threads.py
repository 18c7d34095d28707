"""How many threads Mesa's software rasterizer (llvmpipe) draws a show with: one in every
mode, on X11 and on Wayland, where the driver would otherwise start one per processor; a count
the user set in LP_NUM_THREADS stands."""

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


class X11Shows(SessionTestCase):
    def test_each_mode_rasterizes_on_one_thread_unless_the_user_chose_a_count(self):
        self.session.env.pop("LP_NUM_THREADS", None)
        self.session.store_picture((0, 160, 90))
        # Mode, the user's count (None: unset), and the threads expected.
        cases = [("/s", None, 1), ("-root", None, 1), ("/s", "3", 3), ("-root", "2", 2)]
        for mode, chosen, expected in cases:
            with self.subTest(mode=mode, chosen=chosen):
                swaps = SwapCount(self.session)
                env = dict(swaps.env, **({"LP_NUM_THREADS": chosen} if chosen else {}))
                show = self.session.start(mode, env=env)
                # Drawing: the driver has started every thread it starts.
                swaps.wait_for(5)
                self.assertEqual(rasterizer_threads(show), expected)
                show.terminate()
                wait_exit(show)


class WaylandShow(unittest.TestCase):
    def test_the_show_rasterizes_on_one_thread(self):
        compositor = Compositor("sway", 1)
        self.addCleanup(compositor.close)
        compositor.store_picture((0, 160, 90), os.path.join("home", "picture.bmp"))
        show = compositor.start("/s")
        self.addCleanup(lambda: show.poll() is None and (show.kill(), show.wait()))
        # The threads start with the driver, before the first frame; none is added later.
        wait_until(lambda: rasterizer_threads(show) > 0, what="llvmpipe's threads")
        def picture_shows():
            output = compositor.outputs()[0]
            image = compositor.screenshot(output["name"])
            return max(image.at(image.width // 2, image.height // 2)) > 0
        wait_until(picture_shows, what="the picture")
        self.assertEqual(rasterizer_threads(show), 1)


if __name__ == "__main__":
    velmora_e2e.main()
