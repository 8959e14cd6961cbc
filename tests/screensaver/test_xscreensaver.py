"""The installed program run by the real XScreenSaver daemon: on a private
display, with a configuration that lists only this program in the way the
README tells users to, "xscreensaver-command -activate" puts the aurora on the
screen and "-deactivate" ends the program."""
import re
import unittest

import screenshot_match
import x_session
from x_session import HACK_PATH, XScreenSaverDaemon, wait_until


class XScreenSaverTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        x_session.require_installed_program_and_matcher()

    def test_activate_shows_the_aurora_and_deactivate_ends_the_program(self):
        with x_session.Display(user=x_session.TEST_USER) as display, \
                XScreenSaverDaemon(display, x_session.TEST_USER) as daemon:
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])
            daemon.command("-activate")
            [pid] = wait_until(lambda: x_session.processes_on(display.name, HACK_PATH), 20,
                               what="the daemon to start the program")

            # The daemon names its full-screen window to the program, and the
            # program draws there: no window of its own covers it.
            window = int(x_session.process_environment(pid)["XSCREENSAVER_WINDOW"], 0)
            launch = wait_until(lambda: re.search(r'forked "velmaris-sky --root" in pid (\d+) on window (0x[0-9a-f]+)',
                                                  daemon.log_text()), 10, what="the daemon's log of the launch")
            self.assertEqual((int(launch[1]), int(launch[2], 16)), (pid, window))

            # Once the program has drawn, one screenshot shows the aurora; a
            # screenshot after more frames shows a later frame.
            first = display.new_frame_figures(daemon.home, "first", pid, window)
            later = display.new_frame_figures(daemon.home, "later", pid, window, after=first)
            for figures in (first, later):
                screenshot_match.assert_matches(self, figures)
            x_session.assert_later_frame(self, later, first)
            self.assertEqual(display.topmost_viewable_window(), window)
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [pid],
                             "the program ended by itself or a second one started")

            # XScreenSaver takes its own time to pass the deactivation on (on a
            # busy machine, seconds) and logs when it sends the program its
            # stop; from then on the program must end at once.
            daemon.command("-deactivate")
            wait_until(lambda: f"killing pid {pid} (velmaris-sky)" in daemon.log_text(), 30,
                       what="XScreenSaver to stop the program")
            wait_until(lambda: not x_session.process_is_alive(pid), 5, what=f"the program (pid {pid}) to end")
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
