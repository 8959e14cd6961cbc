"""Preview starts of the real .scr under Wine, with a host in another process
made like the Control Panel's (preview_host.exe).

Also covered elsewhere: "/p 0" and "/p" with a handle that never existed
(tests/wine/test_errors.py), and a second "/p 1234" or "/p:1234" start while
a switchless start runs (tests/wine/test_single_instance.py). The picture
and the surface size are checked in-process (test_preview_path.py): a window
of another process cannot be read back."""
import unittest

import harness
import wine_programs
from test_errors import dismiss_all

HOST = wine_programs.program("VELMARIS_PREVIEW_HOST")
FAILED_TO_OPEN = ("Debug", "Failed to open window")
TITLE = "VelmarisSkyScreensaver"


class Host:
    """The host program: a frame with a preview window, in a process of its own."""

    def __init__(self, session, shape="child", ending=""):
        self.session = session
        self.process = session.start(HOST, shape, *([ending] if ending else []))
        line = harness.wait_until(lambda: self.report().strip(), 30, what="the host's handles")
        fields = dict(field.split("=") for field in line.split())
        self.preview, self.frame = fields["preview"], fields["frame"]

    def report(self):
        return wine_programs.output_text(self.process)

    def end_preview(self):
        """Has the host disable or destroy its preview window (as started);
        returns whether the window carried a "GLFW" property just before."""
        self.session.probe("close", self.preview)
        harness.wait_until(lambda: "attached=" in self.report(), 30, what="the host's answer")
        return "attached=1" in self.report()

    def close(self):
        """Ends the host; returns what it says about its preview window."""
        self.session.probe("close", self.frame)
        self.process.wait(timeout=30)
        return self.report().strip().splitlines()[-1]


class PreviewStartTest(harness.SessionTestCase):
    def test_a_preview_in_a_child_host_runs_until_the_host_is_disabled_or_destroyed(self):
        for ending in ("disable", "destroy"):
            with self.subTest(ending=ending), self.session().case() as session:
                host = Host(session, ending=ending)
                preview = session.start_screensaver("/p", host.preview)
                session.wait_for_scene(preview)
                self.assertTrue(host.end_preview(), "the host has no \"GLFW\" property")
                self.assertEqual(preview.wait(timeout=30), 0)
                self.assertEqual(session.message_boxes(), [])

    def test_a_top_level_host_in_another_process_gets_no_context_under_wine(self):
        # Wine 8 refuses a pixel format for a top-level window of another
        # process that has no child windows (a child window, as the Control
        # Panel's, gets one): the library reports why, the program says
        # "Failed to open window", and the host is left as it was.
        session = self.session()
        icons = session.reference_box_icons()
        host = Host(session, shape="top-level")
        preview = session.start_screensaver("/p", host.preview)
        first = session.wait_for_message_box()
        self.assertEqual(first.caption, "Error")
        self.assertEqual(session.box_icon(first).data, icons["information"].data)
        boxes = dismiss_all(session, preview)
        self.assertEqual(preview.wait(timeout=10), 0)
        self.assertEqual(boxes[-1], FAILED_TO_OPEN)
        self.assertTrue(any(caption == "Error" and "pixel format" in text for caption, text in boxes), boxes)
        self.assertEqual(host.close(), "procedure=own property=none")

    def test_a_host_that_has_gone_gives_failed_to_open_window(self):
        for switch in ["/p {}", "/p:{}"]:
            with self.subTest(switch=switch), self.session().case() as session:
                host = Host(session)
                host.close()
                preview = session.start_screensaver(*switch.format(host.preview).split())
                boxes = dismiss_all(session, preview)
                self.assertEqual(preview.wait(timeout=10), 0)
                self.assertEqual(boxes, [FAILED_TO_OPEN])

    def test_a_handle_above_the_32_bit_range_names_no_window(self):
        # Cut to 32 bits, the number would be the live host's handle.
        session = self.session()
        host = Host(session)
        preview = session.start_screensaver("/p", str(int(host.preview) + 2 ** 32))
        harness.wait_until(lambda: session.message_boxes() or not preview.running()
                           or harness.SCENE_READY in preview.output(), 60, what="a box, the end or the scene")
        self.assertNotIn(harness.SCENE_READY, preview.output(), "the preview runs in the host")
        boxes = dismiss_all(session, preview)
        self.assertEqual(preview.wait(timeout=10), 0)
        self.assertEqual(boxes, [FAILED_TO_OPEN])
        self.assertEqual(host.close(), "procedure=own property=none")

    def test_a_second_preview_of_a_live_host_ends_at_once_and_leaves_it_alone(self):
        # The host opens first: a window that opens later takes the focus
        # from the full-screen run, which then ends.
        session = self.session()
        host = Host(session)
        first = session.start_screensaver()
        session.wait_for_window(TITLE)
        session.wait_for_scene(first)
        second = session.start_screensaver("/p", host.preview)
        self.assertEqual(second.wait(timeout=30), 0)
        self.assertEqual(session.message_boxes(), [])
        self.assertTrue(first.running())
        self.assertEqual(host.close(), "procedure=own property=none")

    def test_hack_switches_naming_a_host_start_a_switchless_full_screen_run(self):
        # -window-id and -root mean nothing to the Windows program (no slash,
        # no switch): it takes the guard and runs full screen as Windows has
        # always started it, and the named window stays as it was.
        for args in [("-window-id", "{host}"), ("-root",), ("-root", "-window-id", "{host}")]:
            with self.subTest(args=args), self.session().case() as session:
                host = Host(session)
                process = session.start_screensaver(*(arg.format(host=host.preview) for arg in args))
                window = session.wait_for_window(TITLE)
                session.wait_for_scene(process)
                self.assertEqual(window.rect, (0, 0, session.width, session.height))
                self.assertTrue(session.name_exists(harness.GUARD_NAME), "the guard is not taken")
                self.assertEqual(session.message_boxes(), [])
                session.xdotool("key", "a")
                self.assertEqual(process.wait(timeout=20), 0)
                self.assertEqual(host.close(), "procedure=own property=none")


if __name__ == "__main__":
    unittest.main(verbosity=2)
