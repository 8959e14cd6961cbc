"""The installed program run by the real XScreenSaver daemon: on a private
display, with a configuration that lists only this program in the way the
README tells users to, "xscreensaver-command -activate" puts the aurora on the
screen and "-deactivate" ends the program."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import screenshot_match
import x_session
from x_session import HACK_PATH, SessionError, wait_until

MATCH_SCREENSHOT = os.environ.get("VELMARIS_MATCH_SCREENSHOT", "")
README = os.path.join(x_session.SOURCE_DIR, "README.md")


def programs_entry_from_readme():
    """The README's line of the XScreenSaver `programs` list for this program."""
    with open(README, encoding="utf-8") as f:
        lines = [line.strip() for line in f if "velmaris-sky" in line and "\\n\\" in line]
    if len(lines) != 1:
        raise SessionError(f"the README should show one programs line for velmaris-sky, it shows {lines}")
    return lines[0]


def daemon_configuration():
    return "\n".join([
        "mode:\t\tone",
        "selected:\t0",
        "splash:\t\tFalse",
        "lock:\t\tFalse",
        "fade:\t\tFalse",
        "unfade:\t\tFalse",
        "dpmsEnabled:\tFalse",
        "programs:\t\\",
        "\t" + programs_entry_from_readme(),
        "",
    ])


class XScreenSaverDaemon:
    """The daemon run as the test user on the display, with its own home
    folder holding the configuration. Leaving ends the daemon and every
    process it started on that display."""

    def __init__(self, display, user):
        self.display, self.user = display, user
        self.home = None
        self.daemon = None
        self.log = None

    def __enter__(self):
        uid, gid = x_session.ensure_test_user()
        self.home = tempfile.mkdtemp(prefix="velmaris-xscreensaver-")
        try:
            configuration = os.path.join(self.home, ".xscreensaver")
            with open(configuration, "w") as f:
                f.write(daemon_configuration())
            for path in (self.home, configuration):
                os.chown(path, uid, gid)
            self.log = open(os.path.join(self.home, "daemon.log"), "a+")
            self.daemon = subprocess.Popen(self.user_command(["xscreensaver", "-verbose", "-no-splash"]),
                                           stdout=self.log, stderr=subprocess.STDOUT, cwd=self.home)
            wait_until(lambda: self.command("-time", check=False).returncode == 0, 30,
                       what="the daemon to answer xscreensaver-command")
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def user_command(self, command):
        return x_session.as_user(self.user, self.display.environment(HOME=self.home), command)

    def command(self, option, check=True):
        result = subprocess.run(self.user_command(["xscreensaver-command", option]), capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise SessionError(f"xscreensaver-command {option} exited with {result.returncode}: {result.stderr}")
        return result

    def log_text(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def __exit__(self, error_type=None, *_):
        if error_type is not None and self.log is not None:
            print(f"daemon log:\n{self.log_text()}")
        try:
            if self.daemon is not None and self.daemon.poll() is None:
                self.command("-exit", check=False)
                try:
                    self.daemon.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
        finally:
            if self.daemon is not None:
                x_session.end_process(self.daemon)
            x_session.end_processes_on(self.display.name, self.user)
            if self.log is not None:
                self.log.close()
            shutil.rmtree(self.home, ignore_errors=True)


class XScreenSaverTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.access(MATCH_SCREENSHOT, os.X_OK):
            raise SessionError(f"no match_screenshot at {MATCH_SCREENSHOT!r}: build the native preset first")
        if not os.access(HACK_PATH, os.X_OK):
            raise SessionError(f"{HACK_PATH} is not installed: the package install test installs it")

    def test_activate_shows_the_aurora_and_deactivate_ends_the_program(self):
        with x_session.Display(user=x_session.TEST_USER) as display, \
                XScreenSaverDaemon(display, x_session.TEST_USER) as daemon:
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])
            activated = time.monotonic()
            daemon.command("-activate")
            [pid] = wait_until(lambda: x_session.processes_on(display.name, HACK_PATH), 20,
                               what="the daemon to start the program")

            # The daemon names its full-screen window to the program, and the
            # program draws there: no window of its own covers it.
            window = int(x_session.process_environment(pid)["XSCREENSAVER_WINDOW"], 0)
            launch = wait_until(lambda: re.search(r'forked "velmaris-sky --root" in pid (\d+) on window (0x[0-9a-f]+)',
                                                  daemon.log_text()), 10, what="the daemon's log of the launch")
            self.assertEqual((int(launch[1]), int(launch[2], 16)), (pid, window))

            def shot(name):
                """A screenshot's figures against the reference for a time
                from the activation to now."""
                path = os.path.join(daemon.home, f"{name}.ppm")
                display.screenshot(path)
                figures = screenshot_match.match(MATCH_SCREENSHOT, path, time.monotonic() - activated)
                print(f"{name}: {figures}")
                return figures

            # The first frames may take a while on a loaded machine: the
            # screen is read until it shows the aurora, then once more later.
            first = wait_until(lambda: (figures := shot("first"))["matches"] == 1 and figures, 30,
                               what="a screenshot that matches the reference")
            time.sleep(1.0)
            later = shot("later")
            for figures in (first, later):
                screenshot_match.assert_matches(self, figures)
            self.assertGreater(later["time"], first["time"], "the later screenshot shows an earlier frame")
            self.assertEqual(display.topmost_viewable_window(), window)
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [pid],
                             "the program ended by itself or a second one started")

            daemon.command("-deactivate")
            wait_until(lambda: not x_session.process_is_alive(pid), 5, what=f"the program (pid {pid}) to end")
            self.assertEqual(x_session.processes_on(display.name, HACK_PATH), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
