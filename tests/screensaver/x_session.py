"""What the package and screensaver tests share: the paths CTest hands them,
a private Xvfb display run as a chosen user, the processes of a program on
that display, screenshots matched against the reference, and the XScreenSaver
daemon run as the test user."""
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import screenshot_match

HACK_PATH = "/usr/libexec/xscreensaver/velmaris-sky"
PACKAGE = os.environ.get("VELMARIS_PACKAGE", "")
VERSION = os.environ.get("VELMARIS_VERSION", "")
BUILD_DIR = os.environ.get("VELMARIS_BUILD_DIR", "")
SOURCE_DIR = os.environ.get("VELMARIS_SOURCE_DIR", "")
MATCH_SCREENSHOT = os.environ.get("VELMARIS_MATCH_SCREENSHOT", "")
README = os.path.join(SOURCE_DIR, "README.md")
WAIT_FOR_FRAMES = os.environ.get("VELMARIS_WAIT_FOR_FRAMES", "")
# The frame time found for a screenshot is within a millisecond of the
# frame's (2 ms off already breaks the band's limits); a later frame is at
# least the program's least delay between frames, 30 ms, later.
FRAME_TIME_MARGIN = 0.01
# The second of the frames that come after a moment was started after it
# (the first may have been started before): the screenshot shows it or a
# later one.
FRAMES_BEFORE_SCREENSHOT = 2
# The program's clock starts after the process; a screenshot taken when new
# frames have come shows a frame of these last seconds since the start. The
# reference is searched there only, which also bounds the cost of a search.
RECENT_FRAMES_SPAN = 10.0
# XScreenSaver refuses to launch hacks as root: its tests run as this user.
TEST_USER = "velmaris-test"


class SessionError(Exception):
    pass


def require_installed_program_and_matcher():
    """Raises unless the package's program is installed and the screenshot
    matcher and frame waiter are built: tests of the installed program never
    skip."""
    for tool in (MATCH_SCREENSHOT, WAIT_FOR_FRAMES):
        if not os.access(tool, os.X_OK):
            raise SessionError(f"no {tool!r}: build the native preset first")
    if not os.access(HACK_PATH, os.X_OK):
        raise SessionError(f"{HACK_PATH} is not installed: the package install test installs it")


def poll_until(predicate, timeout):
    """The predicate's first true result within `timeout` seconds, else None."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def wait_until(predicate, timeout, what):
    result = poll_until(predicate, timeout)
    if not result:
        raise SessionError(f"timed out after {timeout} s waiting for {what}")
    return result


def run(command, timeout=60, **options):
    """Runs a command to its end and returns its standard output; a failure raises."""
    result = subprocess.run(command, capture_output=True, text=True, timeout=timeout, **options)
    if result.returncode != 0:
        raise SessionError(f"{command} exited with {result.returncode}: {result.stderr.strip()}")
    return result.stdout


def whole_text(log):
    """All that a log file open for appending and reading holds so far."""
    log.flush()
    log.seek(0)
    return log.read()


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

    def screenshot(self, path, window=None):
        """The whole screen, or the screen's area where `window` is, as a
        binary PPM file."""
        crop = []
        if window is not None:
            x, y, width, height = self.window_geometry(window)
            crop = ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
        with tempfile.NamedTemporaryFile(suffix=".xwd") as xwd:
            run(["xwd", "-root", "-silent", "-display", self.name, "-out", xwd.name])
            run(["convert", f"xwd:{xwd.name}", *crop, "-strip", f"ppm:{path}"])

    def wait_for_frames(self, window, count=FRAMES_BEFORE_SCREENSHOT, timeout=120):
        """Waits until a program has put `count` frames into the window from
        now on, as the X server receives them. The first frames may take a
        while on a loaded machine."""
        result = subprocess.run([WAIT_FOR_FRAMES, hex(window), str(count), str(timeout)], env=self.environment(),
                                capture_output=True, text=True, timeout=timeout + 30)
        if result.returncode != 0:
            raise SessionError(f"wait_for_frames exited with {result.returncode}: {result.stderr.strip()}")

    def window_geometry(self, window):
        """The window's place on the screen and its size: (x, y, width, height)."""
        info = run(["xwininfo", "-display", self.name, "-id", hex(window)])
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(fields[name]) for name in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def new_frame_figures(self, folder, name, program, window, crop=False, after=None):
        """One screenshot, saved in `folder`, taken once the program (a pid)
        has drawn new frames into `window`, of the whole screen or, with
        `crop`, of the window's area; and its figures against the reference
        for a frame time of the last RECENT_FRAMES_SPAN seconds since the
        program started, from the frame of the figures `after` on if given."""
        self.wait_for_frames(window)
        path = os.path.join(folder, f"{name}.ppm")
        self.screenshot(path, window if crop else None)
        latest = seconds_since_start(program)
        earliest = max(0.0 if after is None else after["time"], latest - RECENT_FRAMES_SPAN)
        figures = screenshot_match.match(MATCH_SCREENSHOT, path, latest, earliest=earliest)
        print(f"{name}: {figures}")
        return figures

    def has_viewable_window(self, name):
        """Whether a viewable window has that name (several may have it)."""
        tree = run(["xwininfo", "-display", self.name, "-root", "-tree"])
        named = [line.split()[0] for line in tree.splitlines() if f' "{name}": ' in line]
        return any("IsViewable" in run(["xwininfo", "-display", self.name, "-id", window]) for window in named)

    def top_level_window_of(self, window):
        """The child of the root window that holds `window` (or is it)."""
        while True:
            tree = run(["xwininfo", "-display", self.name, "-id", hex(window), "-tree"])
            ids = {line.split(":")[0].strip(): int(line.split(":")[1].split()[0], 16)
                   for line in tree.splitlines() if line.strip().startswith(("Root window id:", "Parent window id:"))}
            if ids["Parent window id"] == ids["Root window id"]:
                return window
            window = ids["Parent window id"]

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


def assert_later_frame(test, later, earlier):
    """That the figures `later` are those of a frame after the one of `earlier`."""
    test.assertGreater(later["time"], earlier["time"] + FRAME_TIME_MARGIN, f"not a later frame: {later} after {earlier}")


def seconds_since_start(pid):
    """Seconds since the process started, on the clock that /proc counts its
    start by (ticks since boot)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return time.clock_gettime(time.CLOCK_BOOTTIME) - int(fields[19]) / os.sysconf("SC_CLK_TCK")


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
    """Ends what is left of `user`'s processes on the display (all of them
    started by the test that owns the display) and waits until they have
    died: SIGTERM first, so that a D-Bus daemon removes its socket file, then
    SIGKILL for those still there after `timeout`."""
    uid = pwd.getpwnam(user).pw_uid
    left = [pid for pid in processes_on(display) if _owner(pid) == uid]

    def send(signal):
        for pid in left:
            subprocess.run(as_root(["kill", f"-{signal}", str(pid)]), timeout=10, stderr=subprocess.DEVNULL)

    def all_ended():
        return not [pid for pid in left if process_is_alive(pid)]

    send("TERM")
    if not poll_until(all_ended, timeout):
        send("KILL")
        wait_until(all_ended, timeout, what=f"the processes of {user} on {display} to end")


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


def programs_entry_from_readme():
    """The README's line of the XScreenSaver `programs` list for this program."""
    with open(README, encoding="utf-8") as f:
        lines = [line.strip() for line in f if "velmaris-sky" in line and "\\n\\" in line]
    if len(lines) != 1:
        raise SessionError(f"the README should show one programs line for velmaris-sky, it shows {lines}")
    return lines[0]


def daemon_configuration():
    return "\n".join([
        "mode:\t\tone",
        "selected:\t0",
        "splash:\t\tFalse",
        "lock:\t\tFalse",
        "fade:\t\tFalse",
        "unfade:\t\tFalse",
        "dpmsEnabled:\tFalse",
        "programs:\t\\",
        "\t" + programs_entry_from_readme(),
        "",
    ])


class XScreenSaverDaemon:
    """The daemon run as the test user on the display, with its own home
    folder holding the configuration. Leaving ends the daemon and every
    process it started on that display."""

    def __init__(self, display, user):
        self.display, self.user = display, user
        self.home = None
        self.daemon = None
        self.log = None

    def __enter__(self):
        uid, gid = ensure_test_user()
        self.home = tempfile.mkdtemp(prefix="velmaris-xscreensaver-")
        try:
            configuration = os.path.join(self.home, ".xscreensaver")
            with open(configuration, "w") as f:
                f.write(daemon_configuration())
            for path in (self.home, configuration):
                os.chown(path, uid, gid)
            self.log = open(os.path.join(self.home, "daemon.log"), "a+")
            self.daemon = subprocess.Popen(self.user_command(["xscreensaver", "-verbose", "-no-splash"]),
                                           stdout=self.log, stderr=subprocess.STDOUT, cwd=self.home)
            wait_until(lambda: self.command("-time", check=False).returncode == 0, 30,
                       what="the daemon to answer xscreensaver-command")
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def user_command(self, command):
        return as_user(self.user, self.display.environment(HOME=self.home), command)

    def command(self, option, check=True):
        result = subprocess.run(self.user_command(["xscreensaver-command", option]), capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise SessionError(f"xscreensaver-command {option} exited with {result.returncode}: {result.stderr}")
        return result

    def log_text(self):
        return whole_text(self.log)

    def __exit__(self, error_type=None, *_):
        if error_type is not None and self.log is not None:
            print(f"daemon log:\n{self.log_text()}")
        try:
            if self.daemon is not None and self.daemon.poll() is None:
                self.command("-exit", check=False)
                try:
                    self.daemon.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    pass
        finally:
            if self.daemon is not None:
                end_process(self.daemon)
            end_processes_on(self.display.name, self.user)
            if self.log is not None:
                self.log.close()
            shutil.rmtree(self.home, ignore_errors=True)
