"""A silent uninstall through the command the installer registered: no file,
no key, and no screensaver setting left naming the removed file; a running
screensaver is waited for, and one that keeps running leaves all in place."""
import os
import unittest

import harness
import installer_session
from installer_session import DESKTOP_KEY, INSTALLED_SCR, UNINSTALL_KEY

OTHER_SCREENSAVER = r"C:\windows\system32\ssmyst.scr"
TITLE = "VelmarisSkyScreensaver"

# The current user's screensaver setting before the uninstall, and what must
# be left of it: None for a value that must be gone.
SETTING_CASES = {
    "ours, as the Screen Saver Settings write it": (
        {"SCRNSAVE.EXE": INSTALLED_SCR, "ScreenSaveActive": "1"}, {"SCRNSAVE.EXE": None, "ScreenSaveActive": "0"}),
    "ours, in other letter case": (
        {"SCRNSAVE.EXE": INSTALLED_SCR.upper(), "ScreenSaveActive": "1"},
        {"SCRNSAVE.EXE": None, "ScreenSaveActive": "0"}),
    "another screensaver": (
        {"SCRNSAVE.EXE": OTHER_SCREENSAVER, "ScreenSaveActive": "1"},
        {"SCRNSAVE.EXE": OTHER_SCREENSAVER, "ScreenSaveActive": "1"}),
    "none": ({}, {"SCRNSAVE.EXE": None}),
}


class SilentUninstallTest(unittest.TestCase):
    def test_leaves_no_file_no_key_and_no_setting_naming_the_screensaver(self):
        for case, (before, after) in SETTING_CASES.items():
            with self.subTest(setting=case), installer_session.InstallerSession() as session:
                self.assertEqual(session.install(), 0)
                uninstaller = session.unix_path(session.registry_values(UNINSTALL_KEY)["UninstallString"].strip('"'))
                for name, text in before.items():
                    session.set_registry_text(DESKTOP_KEY, name, text)

                self.assertEqual(session.uninstall(), 0)

                self.assertFalse(os.path.exists(session.installed_scr()), "the .scr is still there")
                self.assertIsNone(session.registry_values(UNINSTALL_KEY), "the Uninstall key is still there")
                self.assertFalse(os.path.exists(uninstaller), "the uninstaller is still there")
                self.assertFalse(os.path.exists(os.path.dirname(uninstaller)), "the uninstaller's folder is still there")
                desktop = session.registry_values(DESKTOP_KEY)
                for name, value in after.items():
                    self.assertEqual(desktop.get(name), value, name)

    def uninstall_while_the_screensaver_runs(self, session):
        """Starts the installed screensaver, then the uninstall; returns the screensaver."""
        self.assertEqual(session.install(), 0)
        screensaver = session.start(session.installed_scr(), "/s")
        session.wait_for_window(TITLE)
        self.assertEqual(session.start_uninstall(), 0)
        harness.wait_until(lambda: session.windows_processes(installer_session.UNINSTALLER_COPY), 60,
                           what="the uninstaller's copy at work")
        return screensaver

    def test_a_running_screensaver_is_waited_for_then_removed(self):
        with installer_session.InstallerSession() as session:
            screensaver = self.uninstall_while_the_screensaver_runs(session)
            session.xdotool("key", "a")
            self.assertEqual(screensaver.wait(timeout=30), 0)
            session.wait_for_uninstaller()
            self.assertFalse(os.path.exists(session.installed_scr()), "the .scr is still there")
            self.assertIsNone(session.registry_values(UNINSTALL_KEY), "the Uninstall key is still there")

    def test_a_screensaver_that_keeps_running_leaves_everything_installed(self):
        with installer_session.InstallerSession() as session:
            screensaver = self.uninstall_while_the_screensaver_runs(session)
            session.wait_for_uninstaller()
            self.assertTrue(screensaver.running())
            with open(session.installed_scr(), "rb") as installed, open(harness.SCREENSAVER, "rb") as built:
                self.assertTrue(installed.read() == built.read(), "the installed .scr changed")
            values = session.registry_values(UNINSTALL_KEY)
            self.assertIsNotNone(values, "the Uninstall key is gone")
            self.assertTrue(os.path.isfile(session.unix_path(values["UninstallString"].strip('"'))),
                            "the uninstaller is gone")


if __name__ == "__main__":
    unittest.main(verbosity=2)
