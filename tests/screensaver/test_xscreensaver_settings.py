"""XScreenSaver's settings dialog, with the daemon running and the installed
program listed as the README tells users to: the dialog shows the program
under its name and runs it in its preview area, where the aurora is drawn;
keys typed with the pointer over the preview leave it running and moving; and
closing the dialog ends it."""
import os
import subprocess
import unittest

import screenshot_match
import x_session
from x_session import HACK_PATH, XScreenSaverDaemon, wait_until

# The dialog's title names the selected entry by the name the programs line gives it.
DIALOG_TITLE = "XScreenSaver: Velmaris Sky Settings"
# Keys that the dialog itself leaves alone; the program must not end on them.
KEYS_OVER_THE_PREVIEW = ["shift", "ctrl", "F9"]


class SettingsDialog:
    """xscreensaver-settings run as the daemon's user, with the daemon's home
    folder and so its configuration. Leaving ends the dialog if it is still
    there."""

    def __init__(self, daemon):
        self.daemon = daemon
        self.process = None
        self.log = None

    def __enter__(self):
        self.log = open(os.path.join(self.daemon.home, "settings.log"), "a+")
        self.process = subprocess.Popen(self.daemon.user_command(["xscreensaver-settings"]), stdout=self.log,
                                        stderr=subprocess.STDOUT, cwd=self.daemon.home)
        return self

    def __exit__(self, error_type=None, *_):
        x_session.end_process(self.process)
        if error_type is not None:
            self.log.seek(0)
            print(f"settings dialog log:\n{self.log.read()}")
        self.log.close()


def command_line(pid):
    with open(f"/proc/{pid}/cmdline", "rb") as f:
        return [argument.decode() for argument in f.read().split(b"\0")[:-1]]


def xdotool(display, *arguments):
    x_session.run(["xdotool", *arguments], env=display.environment())


class XScreenSaverSettingsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        x_session.require_installed_program_and_matcher()

    def test_the_preview_shows_the_aurora_survives_keys_and_ends_with_the_dialog(self):
        user = x_session.TEST_USER
        with x_session.Display(user=user) as display, XScreenSaverDaemon(display, user) as daemon:
            with SettingsDialog(daemon) as dialog:
                [pid] = wait_until(lambda: x_session.processes_on(display.name, HACK_PATH), 30,
                                   what="the dialog to start the program in its preview")
                # The preview's window is named both ways: on the command line
                # and in the variable.
                preview = int(x_session.process_environment(pid)["XSCREENSAVER_WINDOW"], 16)
                arguments = command_line(pid)
                print(f"the dialog runs {arguments}")
                self.assertEqual(arguments[:2], ["velmaris-sky", "--root"])
                self.assertEqual(int(arguments[arguments.index("--window-id") + 1], 16), preview)
                wait_until(lambda: display.has_viewable_window(DIALOG_TITLE), 30,
                           what=f"a dialog titled {DIALOG_TITLE!r}")

                first = display.new_frame_figures(daemon.home, "first", pid, preview, crop=True)
                screenshot_match.assert_matches(self, first)

                x, y, width, height = display.window_geometry(preview)
                xdotool(display, "mousemove", str(x + width // 2), str(y + height // 2))
                for key in KEYS_OVER_THE_PREVIEW:
                    xdotool(display, "key", key)
                # Frames drawn after the keys: the program went on after reading them.
                later = display.new_frame_figures(daemon.home, "later", pid, preview, crop=True, after=first)
                screenshot_match.assert_matches(self, later)
                x_session.assert_later_frame(self, later, first)
                self.assertTrue(x_session.process_is_alive(pid), "the program ended after the keys")
                self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [pid])

                # Closed from its File menu's shortcut, with the pointer on the
                # dialog beside the preview.
                xdotool(display, "mousemove", str(x - 10), str(y + height // 2))
                xdotool(display, "key", "ctrl+q")
                wait_until(lambda: dialog.process.poll() is not None, 10, what="the dialog to close")
                wait_until(lambda: not x_session.process_is_alive(pid), 5, what=f"the program (pid {pid}) to end")
                self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
