"""The single-instance guard: preview and switchless starts take the name,
full-screen runs neither take it nor look at it."""
import unittest

import harness

TITLE = "VelmarisSkyScreensaver"
GUARD = harness.GUARD_NAME


class SingleInstanceTest(harness.SessionTestCase):
    def test_while_a_switchless_start_runs_second_starts_end_at_once(self):
        session = self.session()
        first = session.start_screensaver()
        session.wait_for_window(TITLE)
        for args in [(), ("/p", "1234"), ("/p:1234",)]:
            with self.subTest(args=args):
                second = session.start_screensaver(*args)
                self.assertEqual(second.wait(timeout=30), 0)
                self.assertEqual(len(session.windows_titled(TITLE)), 1)
                self.assertEqual(session.message_boxes(), [])
        self.assertTrue(first.running())

    def test_a_full_screen_run_starts_while_the_name_is_taken(self):
        # The /s takes the focus from the switchless run, which then ends as
        # a full-screen run that loses the focus does.
        session = self.session()
        first = session.start_screensaver()
        session.wait_for_window(TITLE)
        session.wait_for_scene(first)
        second = session.start_screensaver("/s")
        session.wait_for_scene(second)
        self.assertEqual(first.wait(timeout=30), 0)
        self.assertTrue(second.running())
        self.assertEqual(len(session.windows_titled(TITLE)), 1)

    def test_the_name_is_free_again_after_the_holder_ends(self):
        session = self.session()
        first = session.start_screensaver()
        session.wait_for_window(TITLE)
        self.assertTrue(session.name_exists(GUARD))
        session.xdotool("key", "a")
        self.assertEqual(first.wait(timeout=20), 0)
        # Wine frees the name of an ended process a moment after it ends.
        harness.wait_until(lambda: not session.name_exists(GUARD), 30, what="the guard's name to be freed")
        again = session.start_screensaver()
        session.wait_for_window(TITLE)
        session.wait_for_scene(again)
        self.assertTrue(again.running())

    def test_an_event_of_that_name_made_by_another_program_holds_the_guard(self):
        session = self.session()
        session.hold_named("event", GUARD)
        # A preview of no window that ran would stop at "Failed to open window".
        for args in [(), ("/p", "0")]:
            with self.subTest(args=args):
                self.assertEqual(session.start_screensaver(*args).wait(timeout=30), 0)
                self.assertEqual(session.windows_titled(TITLE), [])
                self.assertEqual(session.message_boxes(), [])
        for args, title in [(("/s",), TITLE), (("/c",), "About")]:
            with self.subTest(args=args):
                process = session.start_screensaver(*args)
                session.wait_for_window(title)
                self.assertTrue(process.running())
                process.kill()

    def test_other_objects_leave_the_guard_free(self):
        for kind, name in [("mutex", GUARD), ("event", GUARD + "_2")]:
            with self.subTest(kind=kind, name=name), self.session().case() as session:
                session.hold_named(kind, name)
                process = session.start_screensaver()
                session.wait_for_window(TITLE)
                session.wait_for_scene(process)
                self.assertTrue(process.running())


if __name__ == "__main__":
    unittest.main(verbosity=2)
