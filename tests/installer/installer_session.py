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
# Where the uninstaller is written (Program Files of a 32-bit Windows), and
# the registered commands that run it in place.
UNINSTALLER_FOLDER = r"C:\Program Files\Velmaris Sky"
UNINSTALLER = UNINSTALLER_FOLDER + r"\Uninstall.exe"
UNINSTALL_COMMAND = f'"{UNINSTALLER}" _?={UNINSTALLER_FOLDER}'
QUIET_UNINSTALL_COMMAND = f'"{UNINSTALLER}" /S _?={UNINSTALLER_FOLDER}'
# Held while an uninstaller's own file is removed after its end; Setup waits for it.
UNINSTALLER_REMOVAL = "VelmarisSkyUninstallerRemoval"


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

    def delete_registry_value(self, key, name):
        """Deletes the value where it exists."""
        if name in (self.registry_values(key) or {}):
            result = self.reg("delete", key, "/v", name, "/f")
            if result.returncode != 0:
                raise harness.HarnessError(f"reg delete {key} {name} failed: {result.stderr!r}")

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

    def install(self, *args, installer=INSTALLER, timeout=300):
        """Runs the installer silently to its end; returns its exit code."""
        process = self.start(installer, "/S", *args)
        return process.wait(timeout=timeout)

    def start_uninstall(self):
        """Starts the uninstall command the installer registered for quiet use,
        as it is written; returns its process."""
        return self.start_command_line(self.registry_values(UNINSTALL_KEY)["QuietUninstallString"])

    def uninstall(self, timeout=300):
        """Runs the registered quiet uninstall command to its end; returns the
        exit code its caller sees."""
        return self.start_uninstall().wait(timeout=timeout)

    def wait_for_uninstaller_to_go(self, timeout=60):
        """The uninstaller's file goes once it has ended: waits for its folder to go."""
        folder = self.unix_path(UNINSTALLER_FOLDER)
        harness.wait_until(lambda: not os.path.exists(folder), timeout, what="the uninstaller's folder to go")
