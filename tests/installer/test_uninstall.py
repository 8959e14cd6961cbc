"""A silent uninstall through the command the installer registered, seen as
its caller sees it: when it ends, with 0, no file, no key and no screensaver
setting naming the removed file is left (the uninstaller's own file goes a
moment later); a running screensaver is waited for, and one that keeps
running leaves all in place and ends the uninstall with 32; a second setup
ends it with 183; a screensaver file already gone counts as removed. A
setup started while the uninstaller's file is being removed waits for that."""
import ntpath
import os
import shutil
import unittest

import harness
import installer_session
from installer_session import DESKTOP_KEY, INSTALLED_SCR, SCR_NAME, UNINSTALL_KEY, UNINSTALLER, UNINSTALLER_REMOVAL

OTHER_SCREENSAVER = r"C:\windows\system32\ssmyst.scr"
# A file of our name in another folder: Wine gives it the same short name as ours.
OUR_NAME_ELSEWHERE = r"C:\windows" + "\\" + SCR_NAME
TITLE = "VelmarisSkyScreensaver"
ERROR_ALREADY_EXISTS = 183
ERROR_SHARING_VIOLATION = 32

# The current user's screensaver setting before the uninstall (a function of
# the session, which knows the short paths; None for no setting), and whether
# the uninstall must turn it off. A setting left on stays as it was.
SETTING_CASES = {
    "ours, as the Screen Saver Settings write it": (lambda session: INSTALLED_SCR, True),
    "ours, in other letter case": (lambda session: INSTALLED_SCR.upper(), True),
    "ours, by its short path": (lambda session: session.short_path(INSTALLED_SCR), True),
    "another screensaver": (lambda session: OTHER_SCREENSAVER, False),
    "our file name in another folder": (lambda session: OUR_NAME_ELSEWHERE, False),
    "our file name in another folder, by its short path": (lambda session: session.short_path(OUR_NAME_ELSEWHERE),
                                                           False),
    "none": (None, False),
}


def setting_values(screensaver):
    """The Desktop key's values for a screensaver setting (None: no setting)."""
    if screensaver is None:
        return {"SCRNSAVE.EXE": None, "ScreenSaveActive": None}
    return {"SCRNSAVE.EXE": screensaver, "ScreenSaveActive": "1"}


TURNED_OFF = {"SCRNSAVE.EXE": None, "ScreenSaveActive": "0"}


class SilentUninstallTest(harness.SessionTestCase):
    open_session = installer_session.InstallerSession

    def set_screensaver_setting(self, session, screensaver):
        for name, value in setting_values(screensaver).items():
            if value is None:
                session.delete_registry_value(DESKTOP_KEY, name)
            else:
                session.set_registry_text(DESKTOP_KEY, name, value)

    def assert_all_removed(self, session):
        """Everything but the uninstaller's own file is gone when the uninstall
        ends; that file and its folder go a moment later."""
        self.assertFalse(os.path.exists(session.installed_scr()), "the .scr is still there")
        self.assertIsNone(session.registry_values(UNINSTALL_KEY), "the Uninstall key is still there")
        session.wait_for_uninstaller_to_go()

    def assert_all_installed(self, session):
        with open(session.installed_scr(), "rb") as installed, open(harness.SCREENSAVER, "rb") as built:
            self.assertTrue(installed.read() == built.read(), "the installed .scr changed")
        self.assertIsNotNone(session.registry_values(UNINSTALL_KEY), "the Uninstall key is gone")
        self.assertTrue(os.path.isfile(session.unix_path(UNINSTALLER)), "the uninstaller is gone")

    def test_leaves_no_file_no_key_and_no_setting_naming_the_screensaver(self):
        session = self.session()
        shutil.copyfile(harness.SCREENSAVER, session.unix_path(OUR_NAME_ELSEWHERE))
        for case, (setting, turned_off) in SETTING_CASES.items():
            with self.subTest(setting=case):
                self.assertEqual(session.install(), 0)
                screensaver = setting(session) if setting else None
                self.set_screensaver_setting(session, screensaver)

                self.assertEqual(session.uninstall(), 0)

                self.assert_all_removed(session)
                desktop = session.registry_values(DESKTOP_KEY)
                for name, value in (TURNED_OFF if turned_off else setting_values(screensaver)).items():
                    self.assertEqual(desktop.get(name), value, f"{name} (set: {screensaver!r})")

    def start_uninstall_while_the_screensaver_runs(self, session):
        """Starts the installed screensaver, then the uninstall; returns both."""
        self.assertEqual(session.install(), 0)
        screensaver = session.start(session.installed_scr(), "/s")
        session.wait_for_window(TITLE)
        uninstall = session.start_uninstall()
        harness.wait_until(lambda: session.windows_processes(ntpath.basename(UNINSTALLER)), 60,
                           what="the uninstaller at work")
        return screensaver, uninstall

    def test_a_running_screensaver_is_waited_for_then_removed(self):
        session = self.session()
        screensaver, uninstall = self.start_uninstall_while_the_screensaver_runs(session)
        session.xdotool("key", "a")
        self.assertEqual(screensaver.wait(timeout=30), 0)
        self.assertEqual(uninstall.wait(timeout=120), 0)
        self.assert_all_removed(session)

    def test_a_screensaver_that_keeps_running_leaves_everything_installed_and_ends_with_32(self):
        session = self.session()
        screensaver, uninstall = self.start_uninstall_while_the_screensaver_runs(session)
        self.assertEqual(uninstall.wait(timeout=300), ERROR_SHARING_VIOLATION)
        self.assertTrue(screensaver.running())
        self.assert_all_installed(session)

    def test_a_screensaver_file_already_gone_counts_as_removed(self):
        session = self.session()
        self.assertEqual(session.install(), 0)
        os.remove(session.installed_scr())
        self.set_screensaver_setting(session, INSTALLED_SCR)
        self.assertEqual(session.uninstall(), 0)
        self.assert_all_removed(session)
        self.assertIsNone(session.registry_values(DESKTOP_KEY).get("SCRNSAVE.EXE"))

    def test_an_uninstall_while_setup_is_open_says_so_and_removes_nothing(self):
        session = self.session()
        self.assertEqual(session.install(), 0)
        setup = session.start(installer_session.INSTALLER)
        session.wait_for_window("Velmaris Sky Setup", timeout=60)
        self.assertEqual(session.uninstall(), ERROR_ALREADY_EXISTS)
        self.assertTrue(setup.running())
        self.assert_all_installed(session)

    def test_a_setup_started_while_the_uninstallers_file_is_removed_waits_for_that(self):
        session = self.session()
        if session.registry_values(UNINSTALL_KEY) is not None:
            self.assertEqual(session.uninstall(), 0)
            session.wait_for_uninstaller_to_go()
        removal = session.hold_named("mutex", UNINSTALLER_REMOVAL)
        setup = session.start(installer_session.INSTALLER, "/S")
        harness.wait_until(lambda: os.path.exists(session.installed_scr()) or not setup.running(), 120,
                           what="Setup to put the .scr in place")
        self.assertTrue(setup.running(), "Setup did not wait for the removal")
        self.assertFalse(os.path.exists(session.unix_path(UNINSTALLER)), "the uninstaller was written meanwhile")
        removal.kill()
        self.assertEqual(setup.wait(timeout=120), 0)
        self.assert_all_installed(session)


if __name__ == "__main__":
    unittest.main(verbosity=2)
