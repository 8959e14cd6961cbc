"""A silent install in a fresh prefix: the .scr in the system folder, the
uninstaller registered for "Apps & features", and the installed .scr shows
the aurora."""
import math
import os
import time
import unittest

import harness
import installer_session
import pe_resources
import screenshot_match
from installer_session import INSTALLED_SCR, QUIET_UNINSTALL_COMMAND, UNINSTALL_COMMAND, UNINSTALL_KEY, UNINSTALLER

MATCH_SCREENSHOT = os.environ.get("VELMARIS_MATCH_SCREENSHOT", "")


def built_bytes():
    with open(harness.SCREENSAVER, "rb") as f:
        return f.read()


class SilentInstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = installer_session.InstallerSession().__enter__()
        try:
            cls.exit_code = cls.session.install()
            cls.values = cls.session.registry_values(UNINSTALL_KEY)
        except BaseException:
            cls.session.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def uninstaller(self):
        return self.session.unix_path(UNINSTALLER)

    def test_the_system_folder_holds_the_built_screensaver_byte_for_byte(self):
        self.assertEqual(self.exit_code, 0)
        with open(self.session.installed_scr(), "rb") as f:
            self.assertEqual(f.read(), built_bytes())

    def test_the_system_folder_has_no_temporary_file_left(self):
        folder = os.path.dirname(self.session.installed_scr())
        self.assertEqual([name for name in os.listdir(folder) if name.lower().endswith(".tmp")], [])

    def test_the_uninstall_key_describes_the_installed_screensaver(self):
        self.assertIsNotNone(self.values, f"no key {UNINSTALL_KEY}")
        version = pe_resources.version_info(harness.SCREENSAVER)[2]["FileVersion"]
        # The uninstaller runs in place from where it was written; no
        # InstallLocation names the system folder as the program's own.
        expected = {"DisplayName": "Velmaris Sky", "DisplayVersion": version,
                    "Publisher": installer_session.PUBLISHER, "DisplayIcon": INSTALLED_SCR + ",0",
                    "UninstallString": UNINSTALL_COMMAND, "QuietUninstallString": QUIET_UNINSTALL_COMMAND,
                    "InstallLocation": None}
        for name, value in expected.items():
            with self.subTest(value=name):
                self.assertEqual(self.values.get(name), value)

    def test_the_estimated_size_is_that_of_the_installed_files_in_kilobytes(self):
        total = os.path.getsize(self.session.installed_scr()) + os.path.getsize(self.uninstaller())
        self.assertEqual(self.values["EstimatedSize"], math.ceil(total / 1024))

    def test_the_uninstaller_is_written_where_it_is_registered_and_carries_the_program_icon(self):
        uninstaller = self.uninstaller()
        self.assertTrue(os.path.isfile(uninstaller), uninstaller)
        self.assertEqual(os.listdir(os.path.dirname(uninstaller)), [os.path.basename(uninstaller)])
        carried = pe_resources.resource_data(uninstaller, pe_resources.RT_ICON)
        for number, image in enumerate(pe_resources.icon_file_images(os.environ["VELMARIS_ICON"])):
            with self.subTest(image=number):
                self.assertTrue(image in carried, f"the icon's image {number} ({len(image)} bytes) is not carried")

    def matching_figures(self, started):
        """The figures of a screenshot when it matches the reference, else None."""
        image = self.session.screenshot()
        latest = time.monotonic() - started
        path = os.path.join(self.session.workdir, "installed.ppm")
        with open(path, "wb") as f:
            f.write(f"P6\n{image.width} {image.height}\n255\n".encode("ascii") + image.data)
        figures = screenshot_match.match(MATCH_SCREENSHOT, path, latest)
        return figures if figures["matches"] == 1 else None

    def test_the_installed_screensaver_shows_the_aurora(self):
        if not os.access(MATCH_SCREENSHOT, os.X_OK):
            raise harness.HarnessError(f"no match_screenshot at {MATCH_SCREENSHOT!r}: build the native preset first")
        started = time.monotonic()
        process = self.session.start(self.session.installed_scr(), "/s")
        try:
            self.session.wait_for_window("VelmarisSkyScreensaver")
            figures = harness.wait_until(lambda: self.matching_figures(started), 90, interval=0.5,
                                         what="a screenshot that matches the aurora")
            print(f"installed .scr: {figures}")
            screenshot_match.assert_matches(self, figures)
            self.assertTrue(process.running(), "the installed screensaver ended by itself")
        finally:
            process.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
