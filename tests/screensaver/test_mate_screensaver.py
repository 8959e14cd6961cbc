"""The installed program run by the real mate-screensaver, as a MATE session
runs it: set to show only this screensaver, "mate-screensaver-command
--activate" puts the aurora on the whole screen and "--deactivate" ends the
program."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import screenshot_match
import x_session
from x_session import HACK_PATH, wait_until

MATE_SCREENSAVER = "/usr/bin/mate-screensaver"
# The theme of a desktop entry in share/applications/screensavers is the
# entry's file name with that folder's prefix. Locking is off, so that
# deactivating ends the screensaver instead of asking for a password.
SETTINGS = [("mode", "single"), ("themes", "['screensavers-velmaris-sky']"), ("lock-enabled", "false")]


class MateScreensaver:
    """mate-screensaver in a D-Bus session of its own (dbus-run-session), run
    as `user` on the display with a home folder of its own, whose settings
    are written first with gsettings in that session; --debug makes its log
    tell when it stops the program. Leaving ends the session and every process
    of the user on the display."""

    def __init__(self, display, user):
        self.display, self.user = display, user
        self.home = None
        self.session = None
        self.log = None
        self.bus = None

    def __enter__(self):
        uid, gid = x_session.ensure_test_user()
        self.home = tempfile.mkdtemp(prefix="velmaris-mate-")
        try:
            os.chown(self.home, uid, gid)
            self.log = open(os.path.join(self.home, "mate-screensaver.log"), "a+")
            settings = [f"gsettings set org.mate.screensaver {key} \"{value}\"" for key, value in SETTINGS]
            script = " && ".join([*settings, f"exec {MATE_SCREENSAVER} --no-daemon --debug"])
            self.session = subprocess.Popen(
                x_session.as_user(self.user, self.environment(), ["dbus-run-session", "--", "sh", "-c", script]),
                stdout=self.log, stderr=subprocess.STDOUT, cwd=self.home)
            [screensaver] = wait_until(lambda: x_session.processes_on(self.display.name, MATE_SCREENSAVER), 30,
                                       what="mate-screensaver to start")
            self.bus = x_session.process_environment(screensaver)["DBUS_SESSION_BUS_ADDRESS"]
            wait_until(lambda: self.command("--query", check=False).returncode == 0, 30,
                       what="mate-screensaver to answer on its bus")
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def environment(self, **extra):
        return self.display.environment(HOME=self.home, XDG_CURRENT_DESKTOP="MATE", **extra)

    def command(self, option, check=True):
        command = x_session.as_user(self.user, self.environment(DBUS_SESSION_BUS_ADDRESS=self.bus),
                                    ["mate-screensaver-command", option])
        result = subprocess.run(command, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise x_session.SessionError(f"mate-screensaver-command {option} exited with {result.returncode}: "
                                         f"{result.stderr}")
        return result

    def __exit__(self, error_type=None, *_):
        try:
            if self.session is not None:
                x_session.end_process(self.session)
            x_session.end_processes_on(self.display.name, self.user)
        finally:
            if self.log is not None:
                if error_type is not None:
                    print(f"mate-screensaver log:\n{x_session.whole_text(self.log)}")
                self.log.close()
            shutil.rmtree(self.home, ignore_errors=True)


class MateScreensaverTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        x_session.require_installed_program_and_matcher()

    def test_activate_shows_the_aurora_full_screen_and_deactivate_ends_the_program(self):
        with x_session.Display(user=x_session.TEST_USER) as display, \
                MateScreensaver(display, x_session.TEST_USER) as screensaver:
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])
            screensaver.command("--activate")
            [pid] = wait_until(lambda: x_session.processes_on(display.name, HACK_PATH), 20,
                               what="mate-screensaver to start the program")
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                self.assertEqual(f.read().split(b"\0")[:-1], [HACK_PATH.encode(), b"--root"])

            # The window it names covers the screen, and nothing covers it.
            window = int(x_session.process_environment(pid)["XSCREENSAVER_WINDOW"], 16)
            self.assertEqual(display.window_geometry(window), (0, 0, display.width, display.height))
            self.assertEqual(display.topmost_viewable_window(), display.top_level_window_of(window))

            first = display.new_frame_figures(screensaver.home, "first", pid, window)
            later = display.new_frame_figures(screensaver.home, "later", pid, window, after=first)
            for figures in (first, later):
                screenshot_match.assert_matches(self, figures)
            x_session.assert_later_frame(self, later, first)
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [pid],
                             "the program ended by itself or a second one started")

            # From the log line of the stop that mate-screensaver sends it, the
            # program must end at once.
            screensaver.command("--deactivate")
            wait_until(lambda: "stopping job" in x_session.whole_text(screensaver.log), 30,
                       what="mate-screensaver to stop the program")
            wait_until(lambda: not x_session.process_is_alive(pid), 5, what=f"the program (pid {pid}) to end")
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
