"""A full-screen run (/s) under Wine: its window, and what ends it."""
import unittest

import harness

TITLE = "VelmarisSkyScreensaver"


class RunModeTest(harness.SessionTestCase):
    def start(self, *args):
        """Starts the program and waits until its full-screen window runs its frame loop."""
        session = self.session()
        process = session.start_screensaver(*args)
        window = session.wait_for_window(TITLE)
        session.wait_for_scene(process)
        return process, window

    def test_opens_one_full_screen_window_with_the_cursor_hidden(self):
        session = self.session()
        process, window = self.start("/s")
        self.assertEqual(len(session.windows_titled(TITLE)), 1)
        self.assertEqual(window.rect, (0, 0, session.width, session.height))
        self.assertEqual(window.client, (session.width, session.height))
        session.xdotool("mousemove", "640", "360")
        session.wait_for_new_frames()
        self.assertTrue(process.running())
        self.assertFalse(session.cursor_showing(), "the cursor is visible over the screensaver")
        self.assertTrue(process.running())

    def test_any_key_or_button_ends_it_with_exit_code_0(self):
        endings = [("key", "a"), ("key", "shift"), ("key", "Escape"), ("key", "space"),
                   ("click", "1"), ("click", "3"), ("click", "2")]
        for kind, name in endings:
            with self.subTest(kind=kind, name=name), self.session().case() as session:
                process, _ = self.start("/s")
                session.xdotool(kind, name)
                self.assertEqual(process.wait(timeout=20), 0)

    def test_moving_the_mouse_and_turning_the_wheel_do_not_end_it(self):
        session = self.session()
        process, _ = self.start("/s")
        for x, y in [(10, 10), (600, 300), (1200, 700)]:
            session.xdotool("mousemove", str(x), str(y))
        session.xdotool("click", "4")
        session.xdotool("click", "5")
        # Frames drawn after the events: the loop has polled them.
        session.wait_for_new_frames()
        self.assertTrue(process.running(), "the screensaver ended on mouse motion or the wheel")
        self.assertEqual(len(session.windows_titled(TITLE)), 1)

    def test_a_close_request_ends_it_with_exit_code_0(self):
        process, window = self.start("/s")
        self.session().close_window(window)
        self.assertEqual(process.wait(timeout=20), 0)

    def test_a_switchless_start_runs_full_screen_too(self):
        session = self.session()
        process, window = self.start()
        self.assertEqual(window.rect, (0, 0, session.width, session.height))
        session.xdotool("key", "a")
        self.assertEqual(process.wait(timeout=20), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
