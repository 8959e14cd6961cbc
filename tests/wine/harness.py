"""Runs Windows programs of the Windows build under Wine on a private Xvfb
display, and looks at them the way a user would: windows, message boxes,
pixels, input, output and exit codes.

One 32-bit Wine prefix per build folder is created once; a session runs on
a copy of it of its own, with a fresh X display and wineserver, so that
sessions of different tests can run side by side and what one changes in its
prefix goes with its copy. It ends every process it started. A session can
serve several cases in a row: end_programs() ends what a case started and
waits until the desktop is as a fresh session's;
SessionTestCase gives the cases of one test class their sessions that way.
Every wait has a timeout.
"""
import contextlib
import ctypes
import fcntl
import functools
import itertools
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from dataclasses import dataclass

BUILD_DIR = os.environ.get("VELMARIS_BUILD_DIR", "")
SCREENSAVER = os.environ.get("VELMARIS_SCR", os.path.join(BUILD_DIR, "VelmarisSkyScreensaver.scr"))
PROBE = os.environ.get("VELMARIS_PROBE", os.path.join(BUILD_DIR, "tests", "wine", "winprobe.exe"))
# Starts an X server with several monitors in a given layout (see the script).
WITH_XORG_MONITORS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                                  "with_xorg_monitors.sh")

BASE_ENV = {
    "WINEDEBUG": "-all",
    "WINEDLLOVERRIDES": "mscoree,mshtml=",
    "WINEARCH": "win32",
    "LIBGL_ALWAYS_SOFTWARE": "1",
    "GALLIUM_DRIVER": "llvmpipe",
}


# The program's single-instance guard: an event of this name.
GUARD_NAME = "K_OPENGL_SCREENSAVER"
# The model loader's progress text names the rectangle once the scene is set
# up; the frame loop runs from then on.
SCENE_READY = b"Plane001"

MB_ICONWARNING = 0x30
MB_ICONINFORMATION = 0x40


class HarnessError(AssertionError):
    pass


class XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


# The sessions not yet closed, which a stopped test closes on its way out.
_open_sessions = set()


def _stop(signal_number, frame):
    for session in list(_open_sessions):
        session.__exit__(None, None, None)
    os._exit(128 + signal_number)


signal.signal(signal.SIGTERM, _stop)


def x_cursor_visible(display):
    """True when the cursor image the X server shows has any opaque pixel."""
    x11 = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise HarnessError(f"cannot open display {display}")
    try:
        image_pointer = xfixes.XFixesGetCursorImage(connection)
        image = image_pointer.contents
        visible = any((image.pixels[i] >> 24) & 0xFF for i in range(image.width * image.height))
        x11.XFree(image_pointer)
        return visible
    finally:
        x11.XCloseDisplay(connection)


def require_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        raise HarnessError(f"missing tools {missing}: run scripts/setup.sh")


def wait_until(condition, timeout, interval=0.1, what="condition"):
    """Polls condition() until it returns something truthy; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def windows_path(path):
    """A Unix path as Wine's Z: drive shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def read_text(path):
    with open(path) as f:
        return f.read()


def prefix_path():
    if not BUILD_DIR:
        raise HarnessError("VELMARIS_BUILD_DIR is not set")
    return os.path.join(BUILD_DIR, "wineprefix")


def ensure_prefix(env):
    """Creates the build folder's Wine prefix once; later calls return at once."""
    prefix = prefix_path()
    ready = os.path.join(prefix, ".velmaris-ready")
    os.makedirs(os.path.dirname(prefix), exist_ok=True)
    with open(prefix + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(ready):
            return
        shutil.rmtree(prefix, ignore_errors=True)
        env = dict(env, WINEPREFIX=prefix)
        subprocess.run(["wineboot", "-i"], env=env, timeout=300, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog",
                        "/t", "REG_DWORD", "/d", "0", "/f"], env=env, timeout=120, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)
        open(ready, "w").close()


def copy_prefix(env, destination):
    """A copy of the build folder's prefix (made first where it is missing).
    Debian's Wine names its server's folder under TMPDIR in the prefix's file
    "wineserver": the copy goes without it, so that the server folder is made
    anew under the TMPDIR of the session that uses the copy."""
    ensure_prefix(env)
    shared = prefix_path()
    with open(shared + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_SH)
        shutil.copytree(shared, destination, symlinks=True,
                        ignore=lambda folder, names: ["wineserver"] if folder == shared else [])


@dataclass
class Window:
    hwnd: int
    pid: int
    cls: str
    title: str
    rect: tuple
    client: tuple
    style: int
    exstyle: int

    @property
    def width(self):
        return self.rect[2] - self.rect[0]

    @property
    def height(self):
        return self.rect[3] - self.rect[1]


@dataclass
class MessageBox:
    caption: str
    text: str
    icon: tuple = None  # the icon's place on the screen: left, top, right, bottom


class Image:
    """An RGB picture: width, height and 3 bytes a pixel, rows from the top."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.data[at:at + 3])

    def colour_count(self):
        return len({self.data[at:at + 3] for at in range(0, len(self.data), 3)})

    def crop(self, left, top, width, height):
        rows = [self.data[((top + y) * self.width + left) * 3:((top + y) * self.width + left + width) * 3]
                for y in range(height)]
        return Image(width, height, b"".join(rows))

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(f"P6\n{self.width} {self.height}\n255\n".encode("ascii") + self.data)

    def save_png(self, path):
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-", path],
                       input=self.data, check=True, timeout=60)


# The environment of a program whose calls of TRACED_CALLS are written to its
# standard error (see WineSession.trace_calls).
CALL_TRACE = {"WINEDEBUG": "-all,+relay"}
TRACED_CALLS = ("gdi32.SwapBuffers", "winmm.timeBeginPeriod", "winmm.timeEndPeriod")


def buffer_swaps_in(errors):
    """The buffer swaps in the standard error of a program started with
    CALL_TRACE, by device context (one per window)."""
    counts = {}
    for line in errors.splitlines():
        at = line.find("Call gdi32.SwapBuffers(")
        if at >= 0:
            context = line[at:].split("(", 1)[1].split(")", 1)[0]
            counts[context] = counts.get(context, 0) + 1
    return counts


def cpu_seconds(pid):
    """The processor time a Unix process has used so far, its threads' included."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class WineProcess:
    """A Windows program started through the probe, which waits for it and
    writes down its Windows exit code."""

    def __init__(self, popen, output_path, error_path, exit_code_path):
        self.popen = popen
        self.output_path = output_path
        self.error_path = error_path
        self.exit_code_path = exit_code_path

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout):
        """The program's Windows exit code, as its caller sees it; a program
        still running after timeout seconds fails the test."""
        try:
            status = self.popen.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise HarnessError(f"process did not end within {timeout} s")
        try:
            exit_code = int(read_text(self.exit_code_path))
        except FileNotFoundError:
            raise HarnessError(f"the program ended without a Windows exit code (probe status {status}); "
                               f"errors: {self.errors()!r}") from None
        if status != 0:
            print(f"the probe's wine process ended with status {status} after the program's exit code {exit_code}",
                  file=sys.stderr)
        return exit_code

    def kill(self):
        if self.running():
            os.killpg(self.popen.pid, signal.SIGKILL)
            self.popen.wait(timeout=30)

    def buffer_swaps(self):
        """The buffer swaps so far of a program started with CALL_TRACE, by
        device context (one per window)."""
        return buffer_swaps_in(self.errors().decode("latin-1"))

    def timer_requests(self):
        """What a program started with CALL_TRACE has asked of the system
        timer so far, in order: ("begin" or "end", the period in ms)."""
        return [(kind.lower(), int(period, 16)) for kind, period in
                re.findall(r"Call winmm\.time(Begin|End)Period\(([0-9a-fA-F]+)\)", self.errors().decode("latin-1"))]

    def output(self):
        with open(self.output_path, "rb") as f:
            return f.read()

    def errors(self):
        with open(self.error_path, "rb") as f:
            return f.read()


@dataclass
class Monitor:
    x: int
    y: int
    width: int
    height: int


def monitor_layout(layout):
    """The monitors of a layout as with_xorg_monitors.sh takes it
    ("1280x720+0+0,800x600+1280+0", the primary first)."""
    monitors = []
    for monitor in layout.split(","):
        size, x, y = monitor.split("+")
        width, height = size.split("x")
        monitors.append(Monitor(int(x), int(y), int(width), int(height)))
    return monitors


class WineSession:
    """A private X display and wineserver for one test; use it with `with`.
    The display is Xvfb's one screen of the given size or, given a layout
    (see monitor_layout), Xorg's monitors in that layout: the screen is then
    the smallest that holds them all."""

    def __init__(self, width=1280, height=720, layout=None):
        self.monitors = monitor_layout(layout) if layout else [Monitor(0, 0, width, height)]
        self.width = max(monitor.x + monitor.width for monitor in self.monitors)
        self.height = max(monitor.y + monitor.height for monitor in self.monitors)
        self.layout = layout
        self.processes = []
        self.started = itertools.count()
        self.keeper = None
        self.reference_icons = None
        self.server = None
        self.env = None
        self.workdir = tempfile.mkdtemp(prefix="velmaris-wine-")

    def __enter__(self):
        _open_sessions.add(self)
        try:
            return self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def _start(self):
        require_tools("Xvfb", "wine", "wineserver", "xdotool", "import", "convert")
        number = self._start_xorg() if self.layout else self._start_xvfb()
        prefix = os.path.join(self.workdir, "wineprefix")
        # Wine's server folder and every other temporary file go with the session.
        self.env = dict(os.environ, **BASE_ENV, DISPLAY=f":{number}", TMPDIR=self.workdir)
        if self.layout:
            # As the script gives it to its command.
            self.env["VELMARIS_MONITORS"] = self.layout
        copy_prefix(self.env, prefix)
        self.env["WINEPREFIX"] = prefix
        # Wine boots its desktop and services with the first program and shuts
        # them down after the last one; a program started while that happens
        # can hang. So: boot with one program alone, then keep an idle
        # program running for the whole session.
        self.probe("windows")
        self.keeper = self.start(PROBE, "idle")
        self.processes.remove(self.keeper)
        # A program started while the idle one is still setting up can hang.
        wait_until(lambda: b"idle" in self.keeper.output(), 60, what="the idle program to start")
        self.probe("windows")
        return self

    def _start_xvfb(self):
        display_file = os.path.join(self.workdir, "display")
        with open(display_file, "w") as out:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", f"{self.width}x{self.height}x24",
                 "-nolisten", "tcp", "-noreset"], pass_fds=(out.fileno(),), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Xvfb writes the display number and a line end once it accepts clients.
        return wait_until(lambda: read_text(display_file).endswith("\n") and read_text(display_file).strip(), 15,
                          what="Xvfb to start")

    def _start_xorg(self):
        """The script's server stays up while its command, which writes the
        display's name, waits for its standard input to close."""
        display_file = os.path.join(self.workdir, "display")
        errors = os.path.join(self.workdir, "xorg-monitors.err")
        with open(display_file, "w") as out, open(errors, "w") as err:
            self.server = subprocess.Popen(
                [WITH_XORG_MONITORS, self.layout, "sh", "-c", 'echo "$DISPLAY"; exec cat >/dev/null'],
                stdin=subprocess.PIPE, stdout=out, stderr=err, start_new_session=True)

        def started():
            if self.server.poll() is not None:
                raise HarnessError(f"with_xorg_monitors.sh ended: {read_text(errors)}")
            return read_text(display_file).endswith("\n") and read_text(display_file).strip().lstrip(":")

        return wait_until(started, 60, what="Xorg with the monitors to start")

    def _stop_display(self):
        if self.layout:
            self.server.stdin.close()
            try:
                self.server.wait(timeout=30)
                return
            except subprocess.TimeoutExpired:
                os.killpg(self.server.pid, signal.SIGKILL)
        else:
            self.server.kill()
        self.server.wait(timeout=30)

    def __exit__(self, *exc):
        _open_sessions.discard(self)
        for process in self.processes + [self.keeper]:
            if process:
                process.kill()
        if self.env:
            subprocess.run(["wineserver", "-k"], env=self.env, timeout=60)
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=60)
        if self.server:
            self._stop_display()
        shutil.rmtree(self.workdir, ignore_errors=True)
        return False

    def start(self, exe, *args, env=None):
        """Starts a Windows program; its standard output and error go to files."""
        return self._start_through_probe("run", [windows_path(exe), *args], env)

    def run_check(self, exe, timeout=120):
        """Runs a check program to its end and prints its output; returns its
        exit code and its output."""
        process = self.start(exe)
        code = process.wait(timeout=timeout)
        output = process.output().decode("latin-1")
        print(output)
        return code, output

    def start_command_line(self, command_line, env=None):
        """Starts a Windows command line exactly as it is written, as Windows
        runs a registered command (no quotes added around its arguments)."""
        descriptor, path = tempfile.mkstemp(suffix=".command", dir=self.workdir)
        with os.fdopen(descriptor, "w", encoding="utf-8") as f:
            f.write(command_line)
        return self._start_through_probe("runline", [windows_path(path)], env)

    def _start_through_probe(self, command, arguments, env):
        name = f"process{next(self.started)}"
        output_path, error_path, exit_code_path = (os.path.join(self.workdir, name + ending)
                                                   for ending in (".out", ".err", ".exit"))
        with open(output_path, "wb") as out, open(error_path, "wb") as err:
            popen = subprocess.Popen(["wine", PROBE, command, windows_path(exit_code_path), *arguments],
                                     env=dict(self.env, **(env or {})), stdout=out, stderr=err,
                                     stdin=subprocess.DEVNULL, start_new_session=True)
        process = WineProcess(popen, output_path, error_path, exit_code_path)
        self.processes.append(process)
        return process

    def end_programs(self, timeout=60):
        """Ends every program started in this session and waits until no
        window, message box or guard name of theirs is left: the desktop of a
        fresh session, ready for the next case."""
        for process in self.processes:
            process.kill()
        self.processes = []
        left = []

        def quiet():
            left[:] = self.probe("quiet", GUARD_NAME).splitlines()
            return left == ["quiet"]

        try:
            wait_until(quiet, timeout, interval=0.3, what="the ended programs' windows, boxes and guard to go")
        except HarnessError as error:
            raise HarnessError(f"{error}; left: {left}") from None

    @contextlib.contextmanager
    def case(self):
        """Runs one case in this session; its programs are ended afterwards."""
        try:
            yield self
        finally:
            self.end_programs()

    def short_path(self, windows_path_name):
        """Wine's short (8.3) form of an existing file's Windows path."""
        shortened = self.probe("shortpath", windows_path_name).strip()
        if not shortened:
            raise HarnessError(f"no short path for {windows_path_name!r}")
        return shortened

    def hold_named(self, kind, name):
        """Has another program make a named object ("event" or "mutex") and
        keep it until it is ended; returns that program."""
        holder = self.start(PROBE, kind, name)
        wait_until(lambda: b"holding" in holder.output() or not holder.running(), 30,
                   what=f"a {kind} named {name}")
        if not holder.running():
            raise HarnessError(f"winprobe could not make the {kind} {name}")
        return holder

    def name_exists(self, name):
        """Whether a named event or mutex of this name exists in the session."""
        return self.probe("named", name).strip() == "exists"

    def start_screensaver(self, *args, env=None):
        return self.start(SCREENSAVER, *args, env=env)

    def screensaver_with_resource(self, kind, number, content):
        """A copy of the .scr, in this session's folder, whose resource of
        that type and id holds `content` (bytes) instead of its own."""
        folder = os.path.join(self.workdir, f"{kind}-{number}")
        os.makedirs(folder, exist_ok=True)
        copy = os.path.join(folder, os.path.basename(SCREENSAVER))
        replacement = os.path.join(folder, "replacement")
        shutil.copyfile(SCREENSAVER, copy)
        with open(replacement, "wb") as f:
            f.write(content)
        result = subprocess.run(["wine", PROBE, "replace", windows_path(copy), kind, str(number),
                                 windows_path(replacement)], env=self.env, timeout=60, capture_output=True,
                                stdin=subprocess.DEVNULL)
        if result.returncode != 0:
            raise HarnessError(f"could not replace {kind} {number} in a copy of the .scr")
        return copy

    def probe(self, *args):
        # Now and then a Wine program started while another one sets up its
        # window never gets going; the probe's questions are safe to ask again.
        for _ in range(6):
            try:
                result = subprocess.run(["wine", PROBE, *args], env=self.env, capture_output=True, timeout=10,
                                        stdin=subprocess.DEVNULL)
                return result.stdout.decode("latin-1").replace("\r\n", "\n")
            except subprocess.TimeoutExpired:
                print(f"winprobe {' '.join(args)} did not answer in 10 s; asking again", file=sys.stderr)
                continue
        raise HarnessError(f"winprobe {' '.join(args)} did not answer in six tries")

    def trace_calls(self):
        """From now on a program started with env=CALL_TRACE writes a line to
        its standard error for every call of TRACED_CALLS (Wine's relay trace
        of those alone); see buffer_swaps and timer_requests."""
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Debug", "/v", "RelayInclude", "/t", "REG_SZ",
                        "/d", ";".join(TRACED_CALLS), "/f"], env=self.env, timeout=120, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)

    def unix_processes(self, name):
        """The ids of this session's Unix processes whose program's name
        (the first word of the command line) holds `name`."""
        ours = f"WINEPREFIX={self.env['WINEPREFIX']}".encode()
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    environment = f.read().split(b"\0")
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    program = f.read().split(b"\0")[0]
            except OSError:
                continue
            if ours in environment and name.encode() in program:
                found.append(int(pid))
        return found

    def wait_for_scene(self, process, timeout=60):
        """Waits until the program has set up its scene; fails if it ends first."""
        wait_until(lambda: SCENE_READY in process.output() or not process.running(), timeout,
                   what="the program's scene")
        if not process.running():
            raise HarnessError(f"the program ended before its scene was set up; boxes: {self.message_boxes()}")

    def wait_for_new_frames(self, count=2, timeout=60):
        """Waits until the screen has changed `count` times in a row: a program
        animating it has drawn, and polled its events in between."""
        shown = self.screenshot().data
        for _ in range(count):
            shown = wait_until(functools.partial(self._screen_other_than, shown), timeout, interval=0.05,
                               what="a new frame on the screen")

    def _screen_other_than(self, previous):
        """The screen's pixels when they differ from `previous`, else None."""
        now = self.screenshot().data
        return now if now != previous else None

    def windows(self):
        found = []
        for line in self.probe("windows").splitlines():
            fields = dict(field.split("=", 1) for field in line.split("\t") if "=" in field)
            if "hwnd" not in fields:
                continue
            found.append(Window(int(fields["hwnd"]), int(fields["pid"]), fields["class"], fields["title"],
                                tuple(int(v) for v in fields["rect"].split(",")),
                                tuple(int(v) for v in fields["client"].split(",")),
                                int(fields["style"], 16), int(fields["exstyle"], 16)))
        return found

    def windows_titled(self, title):
        return [window for window in self.windows() if window.title == title]

    def wait_for_window(self, title, timeout=30):
        return wait_until(lambda: self.windows_titled(title), timeout, interval=0.3,
                          what=f"a window titled {title!r}")[0]

    def message_boxes(self):
        boxes = []
        for line in self.probe("boxes").splitlines():
            fields = dict(field.split("=", 1) for field in line.split("\t") if "=" in field)
            if "caption" in fields:
                icon = tuple(int(v) for v in fields["icon"].split(",")) if "icon" in fields else None
                boxes.append(MessageBox(fields["caption"], fields.get("text", "").replace("\\r", "\r")
                                        .replace("\\n", "\n"), icon))
        return boxes

    def wait_for_message_box(self, timeout=30):
        return wait_until(self.message_boxes, timeout, interval=0.3, what="a message box")[0]

    def dismiss_message_boxes(self):
        self.probe("dismiss")

    def box_icon(self, box, timeout=10):
        """The picture of a message box's icon as the screen shows it once the
        box has painted it: more than one colour, and the same in two readings
        in a row. Fails for a box without one."""
        if box.icon is None:
            raise HarnessError(f"the box {box.caption!r} shows no icon")
        left, top, right, bottom = box.icon
        readings = []

        def painted():
            icon = self.screenshot().crop(left, top, right - left, bottom - top)
            steady = readings and readings[-1].data == icon.data
            readings.append(icon)
            return icon if steady and icon.colour_count() > 1 else None

        return wait_until(painted, timeout, what=f"the icon of the box {box.caption!r} to be painted")

    def reference_box_icons(self):
        """The icons of an information box and a warning box shown by another
        program, as {"information": Image, "warning": Image}; call it while
        no box is open. Read once per session: the desktop keeps its icons."""
        if self.reference_icons:
            return self.reference_icons
        icons = {}
        for kind, style in (("information", MB_ICONINFORMATION), ("warning", MB_ICONWARNING)):
            process = self.start(PROBE, "showbox", f"{style:x}")
            box = wait_until(lambda: [b for b in self.message_boxes() if b.caption == "Reference"], 30,
                             interval=0.3, what="the reference message box")[0]
            icons[kind] = self.box_icon(box)
            self.dismiss_message_boxes()
            process.wait(timeout=30)
        if icons["information"].data == icons["warning"].data:
            raise HarnessError("the information and warning icons look alike")
        self.reference_icons = icons
        return icons

    def close_window(self, window):
        self.probe("close", str(window.hwnd))

    def cursor_showing(self):
        """Whether the X server draws a visible cursor where the pointer is now."""
        return x_cursor_visible(self.env["DISPLAY"])

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30)

    def screenshot(self):
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, check=True, timeout=60).stdout
        if len(raw) != self.width * self.height * 3:
            raise HarnessError(f"screenshot has {len(raw)} bytes, not {self.width}x{self.height} RGB")
        return Image(self.width, self.height, raw)


class SessionTestCase(unittest.TestCase):
    """Test cases that share a Wine session within their class: it is started
    on first use and kept while the cases ask for its screen size; after
    every case, the programs it started are ended (see
    WineSession.end_programs). A case asking for another size gets a new
    session once the old one has ended. A session that cannot be brought
    back to a fresh one's state is closed, and the next case gets a new one.
    open_session(width, height) gives the context manager of a session;
    override it for sessions prepared in some way."""

    open_session = WineSession

    @classmethod
    def setUpClass(cls):
        cls._open = None  # (size, context manager, session)

    @classmethod
    def tearDownClass(cls):
        cls._close_session()

    @classmethod
    def _close_session(cls):
        if cls._open:
            _, manager, _ = cls._open
            cls._open = None
            manager.__exit__(None, None, None)

    def session(self, width=1280, height=720):
        if not self._open or self._open[0] != (width, height):
            self._close_session()
            manager = type(self).open_session(width, height)
            type(self)._open = ((width, height), manager, manager.__enter__())
        return self._open[2]

    def tearDown(self):
        if not self._open:
            return
        try:
            self._open[2].end_programs()
        except HarnessError:
            self._close_session()
            raise
