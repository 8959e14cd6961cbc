"""Failures a user can see: message boxes with their captions, texts and
icons, then exit code 0. Failures inside the program are driven through the
real .scr: a copy of it with one resource replaced, or the .scr run where
the windows of its library cannot be made."""
import unittest

import harness

TITLE = "VelmarisSkyScreensaver"
FRAGMENT_SHADER, VERTEX_SHADER, OBJ_MODEL = 136, 137, 141
BROKEN_SHADER = b"void main() { this is not a shader; }\n//~\n"
NO_MODEL = b"# a model file without a single vertex\n"
# The window class of the library's own windows.
LIBRARY_WINDOW_CLASS = "GLFW30"


def dismiss_all(session, process, timeout=60):
    """Reads and dismisses message boxes one after another until the process ends."""
    seen = []

    def step():
        if not process.running():
            return True
        boxes = session.message_boxes()
        seen.extend((box.caption, box.text) for box in boxes)
        # Only once read: a box that opens after the reading waits for the next step.
        if boxes:
            session.dismiss_message_boxes()
        return False

    harness.wait_until(step, timeout, interval=0.5, what="the process to end after its message boxes")
    return [box for i, box in enumerate(seen) if box not in seen[:i]]


def icon_kind(session, box, icons, timeout=10):
    """The name of the reference icon that the box shows, once it has painted
    it; "other" when it shows none of them."""
    def known():
        picture = session.box_icon(box).data
        return next((name for name, icon in icons.items() if icon.data == picture), None)

    try:
        return harness.wait_until(known, timeout, interval=0.2, what="a known icon in the box")
    except harness.HarnessError:
        return "other"


def answer_boxes_with_icons(session, process, icons, timeout=60):
    """Reads the boxes one at a time, in the order they come, each with the
    kind of its icon ("information", "warning" or "other"), and dismisses it;
    returns them once the process has ended."""
    seen = []
    while True:
        boxes = harness.wait_until(lambda: session.message_boxes() or not process.running(), timeout,
                                   interval=0.3, what="a message box or the end of the program")
        if boxes is True:
            return seen
        box = boxes[0]
        seen.append((box.caption, box.text, icon_kind(session, box, icons)))
        session.dismiss_message_boxes()
        harness.wait_until(lambda: box not in session.message_boxes(), timeout, interval=0.3,
                           what=f"the box {box.text!r} to go")


class ErrorBoxTest(harness.SessionTestCase):
    def test_a_preview_of_no_window_says_failed_to_open_window(self):
        for args in [("/p", "0"), ("/p", "999999")]:
            with self.subTest(args=args), self.session().case() as session:
                process = session.start_screensaver(*args)
                boxes = dismiss_all(session, process)
                self.assertEqual(process.wait(timeout=10), 0)
                self.assertEqual(boxes, [("Debug", "Failed to open window")])

    def test_library_errors_reach_a_box_captioned_error(self):
        # Wine 8 refuses a pixel format for a top-level window of another
        # process that has no child windows, such as this full-screen window:
        # the library reports why, then the window step fails.
        session = self.session()
        host_process = session.start_screensaver("/s")
        host = session.wait_for_window(TITLE)
        preview = session.start_screensaver("/p", str(host.hwnd))
        boxes = dismiss_all(session, preview)
        self.assertEqual(preview.wait(timeout=10), 0)
        captions = [caption for caption, _ in boxes]
        self.assertIn("Error", captions)
        self.assertEqual(boxes[-1], ("Debug", "Failed to open window"))
        self.assertTrue(all(text for _, text in boxes))
        self.assertTrue(host_process.running())

    def test_the_debug_box_shows_the_information_icon(self):
        session = self.session()
        icons = session.reference_box_icons()
        process = session.start_screensaver("/p", "0")
        self.assertEqual(answer_boxes_with_icons(session, process, icons),
                         [("Debug", "Failed to open window", "information")])
        self.assertEqual(process.wait(timeout=10), 0)

    def test_a_shader_that_does_not_compile_shows_its_log_then_says_which(self):
        session = self.session()
        icons = session.reference_box_icons()
        for shader, number, message in [("fragment", FRAGMENT_SHADER, "Fragment shader compilation error"),
                                        ("vertex", VERTEX_SHADER, "Vertex shader compilation error")]:
            with self.subTest(shader=shader), session.case():
                broken = session.screensaver_with_resource("TEXTFILE", number, BROKEN_SHADER)
                process = session.start(broken, "/s")
                boxes = answer_boxes_with_icons(session, process, icons)
                self.assertEqual(process.wait(timeout=10), 0)
                self.assertEqual(len(boxes), 2, boxes)
                (log_caption, log, log_icon), second = boxes
                self.assertEqual((log_caption, log_icon), ("Debug", "information"))
                # The driver's words are its own; a compile log names an error.
                self.assertIn("error", log.lower())
                self.assertNotEqual(log, message)
                self.assertEqual(second, ("Debug", message, "information"))

    def test_a_model_that_does_not_load_says_failed_to_load_mesh(self):
        session = self.session()
        icons = session.reference_box_icons()
        broken = session.screensaver_with_resource("TEXTFILE", OBJ_MODEL, NO_MODEL)
        process = session.start(broken, "/s")
        self.assertEqual(answer_boxes_with_icons(session, process, icons),
                         [("Debug", "Failed to load mesh", "information")])
        self.assertEqual(process.wait(timeout=10), 0)

    def test_when_the_library_cannot_start_it_says_so_then_that_no_window_opened(self):
        # The library starts by making a hidden window of its own class: with
        # that class refused, its start fails while message boxes still show.
        # Every start goes through the same library start; a box takes
        # seconds to read, so one start stands for all.
        session = self.session()
        icons = session.reference_box_icons()
        process = session.start_screensaver("/s", env={"REFUSED_WINDOW_CLASS": LIBRARY_WINDOW_CLASS})
        boxes = answer_boxes_with_icons(session, process, icons)
        self.assertEqual(process.wait(timeout=10), 0)
        self.assertNotIn(harness.SCENE_READY, process.output())
        self.assertGreaterEqual(len(boxes), 3, boxes)
        # The library's own reason, then the program's two messages with
        # whatever the library reports of the calls in between.
        reason, started, *between, last = boxes
        self.assertEqual((reason[0], reason[2]), ("Error", "information"), boxes)
        self.assertIn("helper window", reason[1])
        self.assertEqual(started, ("Debug", "Failed to initialize GLFW", "information"))
        self.assertTrue(all(caption == "Error" and text and icon == "information"
                            for caption, text, icon in between), boxes)
        self.assertEqual(last, ("Debug", "Failed to open window", "information"))

    def test_without_a_display_the_library_fails_and_the_program_still_ends_with_0(self):
        # Without an X display no window can be made at all, a message box
        # neither: what the user has left is the end of the program, with 0.
        session = self.session()
        for args in [("/s",), ("/p", "0"), ()]:
            with self.subTest(args=args), session.case():
                process = session.start_screensaver(*args, env={"DISPLAY": ""})
                self.assertEqual(process.wait(timeout=60), 0)
                self.assertNotIn(harness.SCENE_READY, process.output())


if __name__ == "__main__":
    unittest.main(verbosity=2)
