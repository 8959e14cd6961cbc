"""Setup run by a user without administrator rights says so and writes
nothing; the registered uninstall command run by such a user ends with the
same exit code and removes nothing. Wine tells every program that its user
is an administrator, so the installers here are the ones built to take the
other answer (for Setup and its uninstaller, or for the uninstaller alone)."""
import os
import unittest

import harness
import installer_session
from installer_session import UNINSTALL_KEY, UNINSTALLER

INSTALLER_AS_USER = os.environ.get("VELMARIS_INSTALLER_AS_USER", "")
UNINSTALLER_AS_USER = os.environ.get("VELMARIS_UNINSTALLER_AS_USER", "")
ERROR_ELEVATION_REQUIRED = 740


class NotAdministratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for name, path in (("VELMARIS_INSTALLER_AS_USER", INSTALLER_AS_USER),
                           ("VELMARIS_UNINSTALLER_AS_USER", UNINSTALLER_AS_USER)):
            if not os.path.isfile(path):
                raise harness.HarnessError(f"{name} names no file: {path!r}")

    def assert_nothing_written(self, session):
        self.assertFalse(os.path.exists(session.installed_scr()), "the .scr was written")
        folder = os.path.dirname(session.installed_scr())
        self.assertEqual([name for name in os.listdir(folder) if name.lower().endswith(".tmp")], [])
        self.assertIsNone(session.registry_values(UNINSTALL_KEY), "the Uninstall key was written")
        self.assertFalse(os.path.exists(session.unix_path(r"C:\Program Files\Velmaris Sky")),
                         "the uninstaller's folder was made")

    def test_the_user_is_told_and_nothing_is_written(self):
        with installer_session.InstallerSession() as session:
            process = session.start(INSTALLER_AS_USER)
            box = harness.wait_until(lambda: [box for box in session.message_boxes() if box.text], 60, interval=0.3,
                                     what="a message box with a text")[0]
            self.assertEqual(box.caption, "Velmaris Sky Setup")
            self.assertIn("needs administrator rights", box.text)
            session.dismiss_message_boxes()
            self.assertEqual(process.wait(timeout=60), ERROR_ELEVATION_REQUIRED)
            self.assert_nothing_written(session)

    def test_a_silent_run_ends_with_the_elevation_error_and_writes_nothing(self):
        with installer_session.InstallerSession() as session:
            self.assertEqual(session.start(INSTALLER_AS_USER, "/S").wait(timeout=60), ERROR_ELEVATION_REQUIRED)
            self.assert_nothing_written(session)

    def test_the_registered_quiet_uninstall_ends_with_the_elevation_error_and_removes_nothing(self):
        with installer_session.InstallerSession() as session:
            self.assertEqual(session.install(installer=UNINSTALLER_AS_USER), 0)
            self.assertEqual(session.uninstall(), ERROR_ELEVATION_REQUIRED)
            self.assertTrue(os.path.isfile(session.installed_scr()), "the .scr was removed")
            self.assertIsNotNone(session.registry_values(UNINSTALL_KEY), "the Uninstall key was removed")
            self.assertTrue(os.path.isfile(session.unix_path(UNINSTALLER)), "the uninstaller was removed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
