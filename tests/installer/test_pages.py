"""The installer run by hand, page by page: at its end the Screen Saver
Settings are asked to select the installed screensaver, as right-click >
Install asks them."""
import os
import shutil
import unittest

import harness
import installer_session
from installer_session import INSTALLED_SCR

SETTINGS_STAND_IN = os.environ.get("VELMARIS_SETTINGS_STAND_IN", "")
SETTINGS_RECORD = r"C:\screen_saver_settings.txt"


class PagesTest(unittest.TestCase):
    def test_finishing_opens_the_screen_saver_settings_at_the_installed_file(self):
        if not os.path.isfile(SETTINGS_STAND_IN):
            raise harness.HarnessError(f"VELMARIS_SETTINGS_STAND_IN names no file: {SETTINGS_STAND_IN!r}")
        with installer_session.InstallerSession() as session:
            shutil.copyfile(SETTINGS_STAND_IN, session.unix_path(r"C:\windows\system32\desk.cpl"))
            record = session.unix_path(SETTINGS_RECORD)
            installer = session.start(installer_session.INSTALLER)
            session.wait_for_window("Velmaris Sky Setup", timeout=60)

            def next_page_until_settings_open():
                # Next on the welcome and folder pages, then Finish once the files are in.
                session.dismiss_message_boxes()
                return os.path.exists(record) and os.path.getsize(record) > 0

            harness.wait_until(next_page_until_settings_open, 180, interval=1.0,
                               what="the Screen Saver Settings to be opened")
            with open(record, "rb") as f:
                self.assertEqual(f.read().decode("latin-1"), INSTALLED_SCR)
            self.assertEqual(installer.wait(timeout=60), 0)
            with open(session.installed_scr(), "rb") as installed, open(harness.SCREENSAVER, "rb") as built:
                self.assertTrue(installed.read() == built.read(), "the installed .scr is not the built one")


if __name__ == "__main__":
    unittest.main(verbosity=2)
