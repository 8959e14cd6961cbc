"""Installs the package on this machine with dpkg -i, as a user would: the
program the screensaver test runs is then the one from the package."""
import filecmp
import os
import subprocess
import tempfile
import time
import unittest

import x_session
from x_session import HACK_PATH, PACKAGE, VERSION, run


def install(package, timeout=300):
    """dpkg -i, waiting while another dpkg or apt holds the package database."""
    deadline = time.monotonic() + timeout
    while True:
        result = subprocess.run(x_session.as_root(["dpkg", "-i", package]), capture_output=True, text=True,
                                timeout=timeout)
        if result.returncode == 0:
            return
        if "lock" not in result.stderr or time.monotonic() > deadline:
            raise x_session.SessionError(f"dpkg -i exited with {result.returncode}: {result.stderr}")
        time.sleep(2)


class PackageInstallTest(unittest.TestCase):
    def test_dpkg_installs_the_program_where_the_screensaver_finds_it(self):
        started = time.time()
        install(PACKAGE)
        # Written by this install, not left by an earlier one.
        self.assertGreaterEqual(os.stat(HACK_PATH).st_ctime, started - 1)
        self.assertEqual(run(["dpkg-query", "-W", "-f", "${Status} ${Version}", "velmaris-sky"]),
                         f"install ok installed {VERSION}")
        with tempfile.TemporaryDirectory() as unpacked:
            run(["dpkg-deb", "-x", PACKAGE, unpacked])
            self.assertTrue(filecmp.cmp(HACK_PATH, unpacked + HACK_PATH, shallow=False),
                            f"{HACK_PATH} is not the program of {PACKAGE}")
        x_session.ensure_test_user()
        probe = subprocess.run(x_session.as_user(x_session.TEST_USER, {}, ["test", "-x", HACK_PATH]), timeout=30)
        self.assertEqual(probe.returncode, 0, f"{x_session.TEST_USER} cannot run {HACK_PATH}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
