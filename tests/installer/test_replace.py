"""Installing where a copy of the screensaver already is: an earlier copy is
replaced; one that is running is waited for; two installers at once leave the
built file, and a second setup started while one is open ends at once. At no
moment does the folder show a half-written file."""
import os
import threading
import unittest

import harness
import installer_session
from installer_session import UNINSTALL_KEY

TITLE = "VelmarisSkyScreensaver"
ERROR_ALREADY_EXISTS = 183
ERROR_SHARING_VIOLATION = 32


def built_bytes():
    with open(harness.SCREENSAVER, "rb") as f:
        return f.read()


# An earlier copy: another file of the same name that still runs as a screensaver.
EARLIER = built_bytes() + b"an earlier copy"


class FileWatch:
    """Reads a file over and over in a thread and keeps every content it saw."""

    def __init__(self, path):
        self.path = path
        self.seen = set()
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self._watch)

    def _watch(self):
        while not self.stopped.is_set():
            try:
                with open(self.path, "rb") as f:
                    self.seen.add(f.read())
            except FileNotFoundError:
                self.seen.add(None)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stopped.set()
        self.thread.join(timeout=60)
        return False


class ReplaceTest(unittest.TestCase):
    def place_earlier_copy(self, session):
        with open(session.installed_scr(), "wb") as f:
            f.write(EARLIER)

    def assert_no_temporary_files(self, session):
        folder = os.path.dirname(session.installed_scr())
        self.assertEqual([name for name in os.listdir(folder) if name.lower().endswith(".tmp")], [])

    def start_earlier_copy(self, session):
        """Places the earlier copy and starts it full screen; returns it once its window shows."""
        self.place_earlier_copy(session)
        screensaver = session.start(session.installed_scr(), "/s")
        session.wait_for_window(TITLE)
        return screensaver

    def assert_installed(self, session, content):
        with open(session.installed_scr(), "rb") as f:
            self.assertTrue(f.read() == content, "the installed .scr is not the expected file")

    def test_an_earlier_copy_is_replaced(self):
        with installer_session.InstallerSession() as session:
            self.place_earlier_copy(session)
            self.assertEqual(session.install(), 0)
            self.assert_installed(session, built_bytes())
            self.assert_no_temporary_files(session)

    def test_a_running_copy_is_waited_for_then_replaced(self):
        with installer_session.InstallerSession() as session:
            screensaver = self.start_earlier_copy(session)
            installer = session.start(installer_session.INSTALLER, "/S")
            # The new file is written whole under another name while the old one runs.
            harness.wait_until(lambda: self.complete_temporary_file(session) or not installer.running(), 120,
                               what="the new file written beside the running one")
            self.assertTrue(installer.running(), "the installer did not wait for the running screensaver")
            self.assert_installed(session, EARLIER)
            session.xdotool("key", "a")
            self.assertEqual(screensaver.wait(timeout=30), 0)
            self.assertEqual(installer.wait(timeout=120), 0)
            self.assert_installed(session, built_bytes())
            self.assert_no_temporary_files(session)

    def test_a_copy_that_keeps_running_is_left_as_it_was_and_nothing_is_written(self):
        with installer_session.InstallerSession() as session:
            screensaver = self.start_earlier_copy(session)
            self.assertEqual(session.install(timeout=300), ERROR_SHARING_VIOLATION)
            self.assertTrue(screensaver.running())
            self.assert_installed(session, EARLIER)
            self.assert_no_temporary_files(session)
            self.assertIsNone(session.registry_values(UNINSTALL_KEY))

    def test_two_installers_at_once_leave_the_built_file(self):
        with installer_session.InstallerSession() as session:
            self.place_earlier_copy(session)
            with FileWatch(session.installed_scr()) as watch:
                installers = [session.start(installer_session.INSTALLER, "/S") for _ in range(2)]
                exit_codes = sorted(installer.wait(timeout=300) for installer in installers)
            print(f"exit codes {exit_codes}, {len(watch.seen)} contents seen")
            self.assertIn(exit_codes, ([0, 0], [0, ERROR_ALREADY_EXISTS]))
            self.assertTrue(watch.seen <= {EARLIER, built_bytes()},
                            f"seen: {sorted(len(c) for c in watch.seen if c is not None)} bytes"
                            f"{' and no file' if None in watch.seen else ''}")
            self.assert_installed(session, built_bytes())
            self.assert_no_temporary_files(session)
            self.assertEqual(session.registry_values(UNINSTALL_KEY)["DisplayName"], "Velmaris Sky")

    def test_a_second_setup_while_one_is_open_says_so_and_writes_nothing(self):
        with installer_session.InstallerSession() as session:
            first = session.start(installer_session.INSTALLER)
            session.wait_for_window("Velmaris Sky Setup", timeout=60)
            self.assertEqual(session.install(), ERROR_ALREADY_EXISTS)
            second = session.start(installer_session.INSTALLER)
            box = harness.wait_until(lambda: [box for box in session.message_boxes() if box.text], 60, interval=0.3,
                                     what="the second setup's message")[0]
            self.assertEqual((box.caption, box.text), ("Velmaris Sky Setup", "Velmaris Sky Setup is already running."))
            session.dismiss_message_boxes()
            self.assertEqual(second.wait(timeout=60), ERROR_ALREADY_EXISTS)
            self.assertTrue(first.running())
            self.assertFalse(os.path.exists(session.installed_scr()), "the .scr was written")
            self.assertIsNone(session.registry_values(UNINSTALL_KEY))
            first.kill()

    @staticmethod
    def complete_temporary_file(session):
        folder = os.path.dirname(session.installed_scr())
        size = len(built_bytes())
        return [name for name in os.listdir(folder)
                if name.lower().endswith(".tmp") and os.path.getsize(os.path.join(folder, name)) == size]


if __name__ == "__main__":
    unittest.main(verbosity=2)
