"""Wine sessions for the installer tests (each, as every session, on its own
copy of the build's Wine prefix, so that what an install changes there goes
with the copy): the installer's files, registry values and processes seen
from Linux."""
import os
import subprocess

import harness

INSTALLER = os.environ.get("VELMARIS_INSTALLER", os.path.join(harness.BUILD_DIR, "VelmarisSkySetup.exe"))
SCR_NAME = "VelmarisSkyScreensaver.scr"
PUBLISHER = "Quorvale"
SYSTEM_FOLDER = r"C:\windows\system32"
INSTALLED_SCR = SYSTEM_FOLDER + "\\" + SCR_NAME
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmarisSky"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
# The uninstaller copies itself under this name to a temporary folder and runs the copy.
UNINSTALLER_COPY = "Un.exe"


class InstallerSession(harness.WineSession):
    """A WineSession that finds the installer's files in its prefix."""

    def unix_path(self, windows_path):
        """The Linux path of a C: path of this session's prefix."""
        drive, rest = windows_path.split(":", 1)
        if drive.upper() != "C":
            raise harness.HarnessError(f"not a C: path: {windows_path}")
        prefix = self.env["WINEPREFIX"]
        path = os.path.join(prefix, "drive_c")
        for part in rest.strip("\\").split("\\"):
            # The prefix's folders differ in case from their Windows names now and then.
            names = {name.lower(): name for name in os.listdir(path)} if os.path.isdir(path) else {}
            path = os.path.join(path, names.get(part.lower(), part))
        return path

    def installed_scr(self):
        return self.unix_path(INSTALLED_SCR)

    def reg(self, *args):
        return subprocess.run(["wine", "reg", *args], env=self.env, capture_output=True, timeout=120,
                              stdin=subprocess.DEVNULL)

    def registry_values(self, key):
        """The values of a key as {name: value} (numbers as int), or None when the key is missing."""
        result = self.reg("query", key)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("latin-1").splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) >= 2 and fields[1].startswith("REG_"):
                text = fields[2] if len(fields) == 3 else ""
                values[fields[0]] = int(text, 16) if fields[1] == "REG_DWORD" else text
        return values

    def set_registry_text(self, key, name, text):
        result = self.reg("add", key, "/v", name, "/t", "REG_SZ", "/d", text, "/f")
        if result.returncode != 0:
            raise harness.HarnessError(f"reg add {key} {name} failed: {result.stderr!r}")

    def windows_processes(self, name):
        """Linux ids of this session's Wine processes whose program file is called `name`."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if f"WINEPREFIX={self.env['WINEPREFIX']}".encode() not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    program = f.read().split(b"\0")[0].decode("latin-1")
            except OSError:
                continue
            if program.replace("/", "\\").split("\\")[-1].lower() == name.lower():
                found.append(int(pid))
        return found

    def install(self, *args, timeout=300):
        """Runs the installer silently to its end; returns its exit code."""
        process = self.start(INSTALLER, "/S", *args)
        return process.wait(timeout=timeout)

    def start_uninstall(self, timeout=300):
        """Runs the uninstall command the installer registered for quiet use; it
        returns at once, leaving a copy of itself at work. Returns its exit code."""
        command = self.registry_values(UNINSTALL_KEY)["QuietUninstallString"]
        if not command.startswith('"') or not command.endswith('" /S'):
            raise harness.HarnessError(f"unexpected quiet uninstall command {command!r}")
        uninstaller = command[1:-len('" /S')]
        return self.start(self.unix_path(uninstaller), "/S").wait(timeout=timeout)

    def wait_for_uninstaller(self, timeout=300):
        harness.wait_until(lambda: not self.windows_processes(UNINSTALLER_COPY), timeout,
                           what="the uninstaller's own copy to end")

    def uninstall(self, timeout=300):
        exit_code = self.start_uninstall(timeout)
        self.wait_for_uninstaller(timeout)
        return exit_code
