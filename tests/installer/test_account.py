"""Setup run by a user without administrator rights says so and writes
nothing. Wine tells every program that its user is an administrator, so the
installer here is the one built to take the other answer."""
import os
import unittest

import harness
import installer_session
from installer_session import UNINSTALL_KEY

INSTALLER_AS_USER = os.environ.get("VELMARIS_INSTALLER_AS_USER", "")
ERROR_ELEVATION_REQUIRED = 740


class NotAdministratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(INSTALLER_AS_USER):
            raise harness.HarnessError(f"VELMARIS_INSTALLER_AS_USER names no file: {INSTALLER_AS_USER!r}")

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


if __name__ == "__main__":
    unittest.main(verbosity=2)
