"""The show on a Wayland compositor, with no X server: under a headless sway (wlroots' layer
shell) a surface on every output, each with a whole scene in the same pose, over outputs that
come and go and at each output's scale; key, click and a 6-pixel move end it with 1. Under a
headless weston (no layer shell) a full-screen toplevel on the output."""

import contextlib
import os
import re
import subprocess
import unittest

from velmora_e2e import close_to, read_png, wait_exit, wait_until
from wayland_e2e import Compositor

PICTURE = (0, 160, 90)   # the whole picture, which fills the texture
BACKGROUND = (0, 0, 0)


def lit_span(image, y):
    """First and last lit column of row y, or None."""
    lit = [x for x in range(image.width) if image.at(x, y) != BACKGROUND]
    return (lit[0], lit[-1]) if lit else None


def whole_scene_faults(image):
    """What keeps an output's screenshot from showing a whole scene of its own: the picture in
    the middle, the square clear of the left and right edges, black corners."""
    faults = []
    middle = image.at(image.width // 2, image.height // 2)
    if not close_to(middle, PICTURE):
        faults.append(f"the middle is {middle}")
    span = lit_span(image, image.height // 2)
    if span and (span[0] == 0 or span[1] == image.width - 1):
        faults.append(f"the square reaches an edge: {span}")
    for x, y in ((0, 0), (image.width - 1, 0), (0, image.height - 1),
                 (image.width - 1, image.height - 1)):
        if image.at(x, y) != BACKGROUND:
            faults.append(f"corner {x},{y} is {image.at(x, y)}")
    return faults


class WaylandTestCase(unittest.TestCase):
    kind = "sway"
    outputs = 2
    config = ""

    def setUp(self):
        self.compositor = Compositor(self.kind, self.outputs, self.config)
        self.addCleanup(self.compositor.close)
        self.compositor.store_picture(PICTURE, os.path.join("home", "picture.bmp"))

    def start_show(self, *args, env=None, protocol_log=None):
        show = self.compositor.start("/s", *args, env=env, protocol_log=protocol_log)
        self.addCleanup(lambda: show.poll() is None and (show.kill(), show.wait()))
        return show

    def wait_for_scene(self, output, show):
        def scene():
            if show.poll() is not None:
                raise AssertionError(f"the show ended with {show.returncode}: "
                                     + show.stderr.read().decode(errors="replace"))
            image = self.compositor.screenshot(output)
            return image if not whole_scene_faults(image) else None
        return wait_until(scene, what=f"whole scene on {output}")


class LayerShellShow(WaylandTestCase):
    def test_every_output_shows_a_whole_scene_in_the_same_pose(self):
        log = self.compositor.path("protocol.log")
        show = self.start_show(protocol_log=log)
        names = [o["name"] for o in self.compositor.outputs()]
        for name in names:
            self.wait_for_scene(name, show)
        # Each frame is drawn on every output before the next one is drawn anywhere: the
        # surfaces are committed in turns, never one twice before the other.
        def commits():
            with open(log, errors="replace") as lines:
                return lines.read().count(".commit()") > 100
        wait_until(commits, what="a hundred frames")
        show.kill()
        show.wait()
        with open(log, errors="replace") as lines:
            text = lines.read()
        surfaces = re.findall(r"get_layer_surface\(new id zwlr_layer_surface_v1@\d+, (wl_surface@\d+),", text)
        self.assertEqual(len(surfaces), 2)
        commits = re.findall(r"-> (wl_surface@\d+)\.commit\(\)", text)
        drawn = [c for c in commits if c in surfaces][2:]  # after the two commits with no buffer
        self.assertGreater(len(drawn), 20)
        rounds = [set(drawn[i:i + 2]) for i in range(0, len(drawn) - 1, 2)]
        self.assertEqual([r for r in rounds if len(r) != 2], [])

    def test_key_click_and_six_pixel_move_end_the_show(self):
        self.compositor.hold_keyboard()
        pointer = self.compositor.pointer()
        layout = (2560, 720)
        cases = {
            "key": lambda: self.compositor.key("space"),
            "click": lambda: pointer.click(),
            # Across the seam between the outputs: one logical space.
            "move right": lambda: [pointer.move_by(6, 0)],
            "move up and left": lambda: [pointer.move_by(-2, -4)],
        }
        for name, act in cases.items():
            with self.subTest(name):
                pointer.move_to(1277, 360, *layout)
                show = self.start_show()
                for output in ("HEADLESS-1", "HEADLESS-2"):
                    self.wait_for_scene(output, show)
                act()
                self.assertEqual(wait_exit(show), 1)

    def test_five_pixel_move_keeps_the_show_and_the_pointer_is_hidden(self):
        pointer = self.compositor.pointer()
        pointer.move_to(1277, 360, 2560, 720)
        log = self.compositor.path("protocol.log")
        show = self.start_show(protocol_log=log)
        before = self.wait_for_scene("HEADLESS-1", show)
        # Five pixels in all, over the seam and back, measured from where the pointer came in.
        for step in ((3, 0), (0, 2), (-3, 0), (3, 0)):
            pointer.move_by(*step)
        # Still turning: a later frame differs.
        wait_until(lambda: self.compositor.screenshot("HEADLESS-1").data != before.data,
                 what="a later frame")
        self.assertIsNone(show.poll())
        pointer.move_by(0, 1)
        self.assertEqual(wait_exit(show), 1)
        # Over the show the pointer has no cursor surface: it is drawn nowhere.
        with open(log, errors="replace") as lines:
            text = lines.read()
        self.assertRegex(text, r"wl_pointer@\d+\.enter\(")
        cursors = re.findall(r"wl_pointer@\d+\.set_cursor\(\d+, ([^,]+),", text)
        self.assertTrue(cursors)
        self.assertEqual(set(cursors), {"nil"})

    def test_the_pointer_stays_hidden_when_the_outputs_change(self):
        # sway draws its own cursor again over the show after such a change.
        self.compositor.hold_keyboard()
        pointer = self.compositor.pointer()
        cases = {
            "an output added": (lambda: self.compositor.swaymsg("create_output"), "HEADLESS-3"),
            "an output's scale changed": (
                lambda: self.compositor.swaymsg("output", "HEADLESS-2", "scale", "2"),
                "HEADLESS-2"),
        }
        for name, (change, changed) in cases.items():
            with self.subTest(name):
                # In the black corner of the first output, clear of the scene.
                rects = [o["rect"] for o in self.compositor.outputs()]
                pointer.move_to(20, 20, max(r["x"] + r["width"] for r in rects),
                                max(r["y"] + r["height"] for r in rects))
                show = self.start_show()
                self.wait_for_scene("HEADLESS-1", show)
                change()
                # A scene on the changed output: the show has followed the change.
                self.wait_for_scene(changed, show)
                for step in ("after the change", "after a motion"):
                    shot = self.compositor.screenshot("HEADLESS-1", cursor=True)
                    drawn = [(x, y) for y in range(10, 70) for x in range(10, 60)
                             if shot.at(x, y) != BACKGROUND]
                    self.assertEqual(len(drawn), 0, f"a cursor is drawn {step}: {shot.png}")
                    pointer.move_by(1, 0)
                self.compositor.key("space")
                self.assertEqual(wait_exit(show), 1)

class OutputsComeAndGo(WaylandTestCase):
    kind = "nested-sway"

    def test_outputs_added_and_removed_during_the_show(self):
        show = self.start_show()
        self.wait_for_scene("WL-2", show)
        self.compositor.swaymsg("create_output")
        wait_until(lambda: "WL-3" in [o["name"] for o in self.compositor.outputs()],
                 what="a third output")
        self.wait_for_scene("WL-3", show)
        self.compositor.remove_output("WL-2")
        wait_until(lambda: "WL-2" not in [o["name"] for o in self.compositor.outputs()],
                 what="the output's end")
        # The others go on turning, each with a whole scene at its new size.
        for name in ("WL-1", "WL-3"):
            first = self.wait_for_scene(name, show)
            wait_until(lambda: self.compositor.screenshot(name).data != first.data,
                     what=f"a later frame on {name}")
        self.assertIsNone(show.poll())


    def test_a_hidden_output_never_holds_the_others(self):
        show = self.start_show()
        self.wait_for_scene("WL-2", show)
        # The outer compositor stops drawing the window that is WL-2, and WL-2 stops calling
        # back; WL-1 goes on turning.
        subprocess.run(self.compositor.command(
            ["swaymsg", '[title="wlroots - WL-2"]', "move", "to", "workspace", "9"]),
            env=self.compositor.outer_env, check=True, capture_output=True, timeout=30)
        first = self.wait_for_scene("WL-1", show)
        for _ in range(3):
            first = wait_until(lambda: (lambda later: later if later.data != first.data else None)(
                self.compositor.screenshot("WL-1")), what="a later frame on WL-1")
        self.assertIsNone(show.poll())


class ShowStart(WaylandTestCase):
    outputs = 1

    def test_a_second_show_ends_at_once_while_one_runs(self):
        show = self.start_show()
        self.wait_for_scene("HEADLESS-1", show)
        self.assertEqual(wait_exit(self.compositor.start("/s")), 0)
        self.assertIsNone(show.poll())

    def test_one_show_per_compositor_whatever_path_leads_to_it(self):
        show = self.start_show()
        self.wait_for_scene("HEADLESS-1", show)
        runtime = self.compositor.env["XDG_RUNTIME_DIR"]
        name = self.compositor.env["WAYLAND_DISPLAY"]
        socket = os.path.join(runtime, name)
        link = self.compositor.path("home", "link")
        os.symlink(runtime, link)
        # The socket by its full path, with another runtime folder or none, or through a link.
        for env in ({"WAYLAND_DISPLAY": socket, "XDG_RUNTIME_DIR": self.compositor.path("home")},
                    {"WAYLAND_DISPLAY": os.path.join(link, name), "TMPDIR": link},
                    {"XDG_RUNTIME_DIR": link}):
            with self.subTest(**env):
                refused = self.compositor.start("/s", env=env)
                self.assertEqual(wait_exit(refused), 0, refused.stderr.read().decode())
        self.assertIsNone(show.poll())
        # Another compositor of the same user's is another display.
        other = Compositor(self.kind, 1)
        self.addCleanup(other.close)
        other.store_image_path(self.compositor.path("home", "picture.bmp"))
        there = other.start("/s")
        self.addCleanup(lambda: there.poll() is None and (there.kill(), there.wait()))
        wait_until(lambda: not whole_scene_faults(other.screenshot("HEADLESS-1")),
                 what="a scene on the other compositor")
        self.assertIsNone(there.poll())
        self.assertIsNone(show.poll())

    def test_a_refused_picture_gets_its_box_on_the_compositor(self):
        other = self.compositor.make_picture(os.path.join("home", "picture.png"), 8, 8,
                                             background="red")
        show = self.start_show("-image", other)
        box = wait_until(lambda: next((n for n in self.compositor.tree_nodes()
                                     if n.get("pid") == show.pid), None), what="the box")
        self.assertEqual(box.get("shell"), "xdg_shell")
        self.compositor.swaymsg(f"[pid={show.pid}]", "kill")
        self.assertEqual(wait_exit(show), 0)

    def test_x11_asked_for_with_no_x_server(self):
        # However the name is spelled around it, the show goes to X11, which is not there.
        for backend in ("x11", " X11 ", "X11\n"):
            with self.subTest(backend=backend):
                show = self.start_show(env={"VELMORA_BACKEND": backend})
                self.assertEqual(wait_exit(show), 2)
                self.assertIn("ディスプレイを開けません", show.stderr.read().decode())


class SilentCompositor(WaylandTestCase):
    """A compositor that takes the connection and never answers ends the show with 2 within a
    few seconds, saying that the display cannot be opened; the guard goes with it."""
    outputs = 1

    def assert_cannot_open_the_display(self, show):
        # Far above the show's own deadline, for a loaded machine.
        self.assertEqual(wait_exit(show, timeout=60), 2)
        self.assertIn("ディスプレイを開けません", show.stderr.read().decode())

    def test_the_start_ends_with_2_and_lets_the_guard_go(self):
        refused = self.compositor.make_picture(os.path.join("home", "picture.png"), 8, 8,
                                               background="red")
        silent = self.compositor.silent_socket()
        peer = self.compositor.silent_peer()
        cases = {
            "WAYLAND_DISPLAY names a socket nobody serves":
                (contextlib.nullcontext, {"WAYLAND_DISPLAY": silent}, (), ()),
            "WAYLAND_SOCKET is a socket whose peer is silent":
                (contextlib.nullcontext, {"WAYLAND_SOCKET": str(peer)}, (peer,), ()),
            "the compositor is stopped": (self.compositor.stopped, {}, (), ()),
            # Its box could not open there either: the message goes to standard error.
            "a refused picture on a socket nobody serves":
                (contextlib.nullcontext, {"WAYLAND_DISPLAY": silent}, (), ("-image", refused)),
        }
        for name, (condition, env, fds, args) in cases.items():
            with self.subTest(name), condition():
                # The second show is not refused by a guard the first one left held: a refused
                # show ends at once with 0 and says nothing.
                for _ in range(2):
                    self.assert_cannot_open_the_display(
                        self.compositor.start("/s", *args, env=env, pass_fds=fds))
        # The compositor answers again, and the next show draws there and ends on a key.
        self.compositor.hold_keyboard()
        show = self.start_show()
        self.wait_for_scene("HEADLESS-1", show)
        self.compositor.key("space")
        self.assertEqual(wait_exit(show), 1)

    def test_a_compositor_stopped_during_the_show_ends_it_with_2(self):
        show = self.start_show()
        self.wait_for_scene("HEADLESS-1", show)
        with self.compositor.stopped():
            self.assert_cannot_open_the_display(show)
        show = self.start_show()
        self.wait_for_scene("HEADLESS-1", show)
        self.assertIsNone(show.poll())


class ScaledOutputShow(WaylandTestCase):
    config = "output HEADLESS-2 scale 2\n"

    def test_scaled_output_gets_a_buffer_at_its_scale(self):
        log_file = self.compositor.path("protocol.log")
        show = self.start_show(protocol_log=log_file)
        for name in ("HEADLESS-1", "HEADLESS-2"):
            self.wait_for_scene(name, show)
        show.kill()
        show.wait()
        with open(log_file, errors="replace") as lines:
            log = lines.read()
        # Each output is 1280 × 720 pixels; the scaled one is 640 × 360 logical pixels, and its
        # surface gets buffers of the output's pixels, not the logical size blown up.
        self.assertIn("set_buffer_scale(2)", log)
        configured = re.findall(r"zwlr_layer_surface_v1@\d+\.configure\(\d+, (\d+), (\d+)\)", log)
        self.assertIn(("640", "360"), configured)
        buffers = set(re.findall(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),", log))
        self.assertEqual(buffers, {("1280", "720")})


class OutputChangesBuffersCannotFollow(WaylandTestCase):
    """An output whose scale or mode asks for a buffer the GL cannot draw: its surface draws
    nothing meanwhile, or is let go and made again once the output changes back; the show
    goes on with the others, and input still ends it."""

    def test_the_show_outlives_them_and_draws_again(self):
        self.compositor.hold_keyboard()
        cases = {
            # 1280 × 720 at 1000 is a logical pixel of nothing: a configure of 1 × 0.
            "the scale jumps to 1000 and back": [("scale", "1000"), ("scale", "1")] * 6,
            "a mode wider than any GL draws": [("mode", "40000x100"), ("mode", "1280x720")],
        }
        for name, changes in cases.items():
            with self.subTest(name):
                show = self.start_show()
                self.wait_for_scene("HEADLESS-1", show)
                for setting, value in changes:
                    self.compositor.swaymsg("output", "HEADLESS-1", setting, value)
                    # The other output goes on turning meanwhile.
                    before = self.wait_for_scene("HEADLESS-2", show)
                    wait_until(lambda: self.compositor.screenshot("HEADLESS-2").data != before.data,
                             what="a later frame on HEADLESS-2")
                for output in ("HEADLESS-1", "HEADLESS-2"):
                    first = self.wait_for_scene(output, show)
                    wait_until(lambda: self.compositor.screenshot(output).data != first.data,
                             what=f"a later frame on {output}")
                self.compositor.key("space")
                self.assertEqual(wait_exit(show), 1)


class XdgShellShow(WaylandTestCase):
    kind = "weston"

    def test_full_screen_toplevel_where_there_is_no_layer_shell(self):
        log_file = self.compositor.path("protocol.log")
        show = self.start_show(protocol_log=log_file)
        shot = self.compositor.path("shots")

        def screenshot():
            # weston's own screenshot client writes into the folder it runs in.
            subprocess.run(self.compositor.command(["weston-screenshooter"]), cwd=shot,
                           env=self.compositor.env, capture_output=True, timeout=30)
            taken = sorted(os.listdir(shot))
            image = read_png(os.path.join(shot, taken[-1])) if taken else None
            for name in taken:
                os.remove(os.path.join(shot, name))
            return image if image and not whole_scene_faults(image) else None
        image = wait_until(screenshot, what="the scene on weston's output")
        self.assertEqual((image.width, image.height), (1280, 720))
        show.kill()
        show.wait()
        with open(log_file, errors="replace") as lines:
            log = lines.read()
        self.assertRegex(log, r"xdg_toplevel@\d+\.set_fullscreen\(wl_output@\d+\)")
        self.assertNotIn("zwlr_layer", log)


if __name__ == "__main__":
    unittest.main(verbosity=2)
