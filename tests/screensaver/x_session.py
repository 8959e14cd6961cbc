"""What the package and screensaver tests share: the paths CTest hands them,
a private Xvfb display run as a chosen user, the processes of a program on
that display, and screenshots."""
import os
import pwd
import signal
import subprocess
import tempfile
import time

HACK_PATH = "/usr/libexec/xscreensaver/velmaris-sky"
PACKAGE = os.environ.get("VELMARIS_PACKAGE", "")
VERSION = os.environ.get("VELMARIS_VERSION", "")
BUILD_DIR = os.environ.get("VELMARIS_BUILD_DIR", "")
SOURCE_DIR = os.environ.get("VELMARIS_SOURCE_DIR", "")
# XScreenSaver refuses to launch hacks as root: its tests run as this user.
TEST_USER = "velmaris-test"


class SessionError(Exception):
    pass


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise SessionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.1)


def run(command, timeout=60, **options):
    """Runs a command to its end and returns its standard output; a failure raises."""
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, **options)
    if result.returncode != 0:
        raise SessionError(f"{command} exited with {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def as_root(command):
    return command if os.geteuid() == 0 else ["sudo", *command]


def ensure_test_user():
    """The test user, made once; its (uid, gid)."""
    try:
        entry = pwd.getpwnam(TEST_USER)
    except KeyError:
        run(as_root(["useradd", "--create-home", "--shell", "/bin/sh", TEST_USER]))
        entry = pwd.getpwnam(TEST_USER)
    return entry.pw_uid, entry.pw_gid


def as_user(user, environment, command):
    """The command run as `user` (None: this process's own) with only
    `environment`. setpriv and env exec the command: run as root, the process
    started is the command itself."""
    clean = ["env", "-i", *[f"{name}={value}" for name, value in environment.items()], *command]
    if user is None:
        return clean
    return as_root(["setpriv", f"--reuid={user}", f"--regid={user}", "--init-groups", *clean])


def end_process(process, timeout=10):
    """Ends a process this test started: SIGTERM, then SIGKILL."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=timeout)


class Display:
    """A private Xvfb (24-bit, -ac so that every user may connect, -noreset)
    run as `user` (None: this process's own user)."""

    def __init__(self, width=1280, height=720, user=None):
        self.width, self.height, self.user = width, height, user
        self.server = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-ac", "-noreset", "-nolisten", "tcp",
                   "-screen", "0", f"{self.width}x{self.height}x24"]
        self.server = subprocess.Popen(as_user(self.user, {"PATH": "/usr/bin:/bin"}, command),
                                       pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            number = self._read_display_number(read_end)
        except BaseException:
            end_process(self.server)
            raise
        finally:
            os.close(read_end)
        self.name = f":{number}"
        return self

    def _read_display_number(self, read_end):
        text = b""
        deadline = time.monotonic() + 20
        os.set_blocking(read_end, False)
        while not text.endswith(b"\n"):
            if self.server.poll() is not None:
                raise SessionError(f"Xvfb ended at start with {self.server.returncode}")
            if time.monotonic() > deadline:
                raise SessionError("Xvfb did not report its display within 20 s")
            try:
                text += os.read(read_end, 64)
            except BlockingIOError:
                time.sleep(0.05)
        return int(text)

    def __exit__(self, *_):
        end_process(self.server)

    def environment(self, **extra):
        return {"DISPLAY": self.name, "PATH": "/usr/bin:/bin", **extra}

    def screenshot(self, path):
        """The whole screen as a binary PPM file."""
        with tempfile.NamedTemporaryFile(suffix=".xwd") as xwd:
            run(["xwd", "-root", "-silent", "-display", self.name, "-out", xwd.name])
            run(["convert", f"xwd:{xwd.name}", "-strip", f"ppm:{path}"])

    def has_viewable_window(self, name):
        result = subprocess.run(["xwininfo", "-display", self.name, "-name", name], capture_output=True,
                                text=True, timeout=10)
        return result.returncode == 0 and "IsViewable" in result.stdout

    def topmost_viewable_window(self):
        """The viewable child of the root window that is above all others
        (xwininfo lists the children from the top of the stack down)."""
        tree = run(["xwininfo", "-display", self.name, "-root", "-children"])
        for line in tree.splitlines():
            if line.strip().startswith("0x"):
                window = int(line.split()[0], 16)
                if "IsViewable" in run(["xwininfo", "-display", self.name, "-id", hex(window)]):
                    return window
        return None


def process_environment(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            entries = f.read().split(b"\0")
    except OSError:
        return {}
    return dict(entry.decode(errors="replace").split("=", 1) for entry in entries if b"=" in entry)


def processes_on(display, program=None):
    """Ids of the live processes with `display` in their environment (only
    those running `program`, if given)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            executable = os.readlink(f"/proc/{entry}/exe")
        except OSError:
            continue
        if program not in (None, executable):
            continue
        if process_environment(entry).get("DISPLAY") in (display, f"{display}.0"):
            found.append(int(entry))
    return found


def end_processes_on(display, user, timeout=10):
    """Kills what is left of `user`'s processes on the display (all of them
    started by the test that owns the display), and waits until they have
    died."""
    uid = pwd.getpwnam(user).pw_uid
    left = [pid for pid in processes_on(display) if _owner(pid) == uid]
    for pid in left:
        subprocess.run(as_root(["kill", "-KILL", str(pid)]), timeout=10, stderr=subprocess.DEVNULL)
    wait_until(lambda: not [pid for pid in left if process_is_alive(pid)], timeout,
               what=f"the processes of {user} on {display} to end")


def _owner(pid):
    try:
        return os.stat(f"/proc/{pid}").st_uid
    except OSError:
        return None


def process_is_alive(pid):
    """Whether the process is there and not a zombie."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2] != "Z"
