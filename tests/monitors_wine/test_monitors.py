"""Full-screen runs (/s) of the .scr under Wine on Xorg with several
monitors: a window on every monitor, each showing the aurora at its own size
at one moment of the animation and nothing of the desktop; keys and mouse
buttons on any of them end the run, moving the mouse does not; losing the
focus to another program ends it; a monitor whose window cannot share the
scene is covered black; at most 60 frames a second per window, as
many with two windows as with one; nothing drawn while the display is off,
and the system timer ticking every millisecond only while the run draws."""
import os
import subprocess
import time
import unittest

import harness
import screenshot_match

TITLE = "VelmarisSkyScreensaver"
# The name of the run's Unix process.
PROGRAM = os.path.basename(harness.SCREENSAVER)
MATCH_SCREENSHOT = os.environ.get("VELMARIS_MATCH_SCREENSHOT", "")
# Found in no frame of the aurora: a pixel of it is the desktop showing.
DESKTOP_COLOUR = "#ff00ff"
DESKTOP_RGB = bytes((0xff, 0x00, 0xff))
# The frame times the reference finds are refined to 0.0001 s.
SAME_MOMENT = 0.002
# The display state reports that the test has the program's own process
# send itself (see display_state_sender.cpp): off, on, dimmed.
DISPLAY_STATE_MESSAGE = "VelmarisTestDisplayState"
DISPLAY_OFF, DISPLAY_ON, DISPLAY_DIMMED = 0, 1, 2
FRAME_LIMIT = 60
# The counting window for frame rates, and for "no frames".
RATE_SECONDS = 4.0
QUIET_SECONDS = 2.0
# No frame for this long: the screen holds still.
HOLD_SECONDS = 0.5
# A program that waits for messages uses next to no processor time; one that
# polls for them in a loop used over a quarter of a core itself under Wine
# (and the wineserver more).
IDLE_CPU_SHARE = 0.1

TWO_MONITORS = "1280x720+0+0,800x600+1280+0"
MONITOR_ON_THE_LEFT = "1280x720+800+0,800x600+0+0"
THREE_MONITORS = "1280x720+800+0,800x600+0+0,800x600+2080+0"
# Small monitors, where an unpaced run draws far more than 60 frames a second.
ONE_SMALL = "320x240+0+0"
TWO_SMALL = "320x240+0+0,320x240+320+0"


def centre(monitor):
    return monitor.x + monitor.width // 2, monitor.y + monitor.height // 2


class MonitorsTestCase(harness.SessionTestCase):
    """Cases on the Xorg monitors of the class's LAYOUT, or of the layout a
    case asks session() for."""

    LAYOUT = None

    @classmethod
    def open_session(cls, layout):
        return harness.WineSession(layout=layout)

    def session(self, layout=None):
        layout = layout or self.LAYOUT
        if not self._open or self._open[0] != layout:
            self._close_session()
            manager = self.open_session(layout)
            type(self)._open = (layout, manager, manager.__enter__())
            prepare(self._open[2])
        return self._open[2]

    def start(self, session, env=None):
        """Starts /s and waits until every monitor has a window of it and it draws."""
        process = session.start_screensaver("/s", env=dict(harness.CALL_TRACE, **(env or {})))
        self.windows_of(session, process)
        session.wait_for_scene(process)
        self.wait_for_frames(process, len(session.monitors))
        return process

    def windows_of(self, session, process):
        """The run's windows, one per monitor in the layout's order, each
        covering its monitor exactly. Windows places the primary monitor at
        0,0: a monitor left of or above it has negative coordinates."""
        primary = session.monitors[0]
        places = [(m.x - primary.x, m.y - primary.y, m.x - primary.x + m.width, m.y - primary.y + m.height)
                  for m in session.monitors]

        def found():
            windows = session.windows_titled(TITLE)
            by_place = {window.rect: window for window in windows}
            if not process.running() or len(windows) != len(places):
                return None
            return [by_place[place] for place in places] if all(p in by_place for p in places) else None

        return harness.wait_until(found, 60, interval=0.3, what="a window of the run on every monitor")

    def wait_for_frames(self, process, windows, count=3, timeout=60):
        """Waits until each of `windows` windows has swapped `count` more times."""
        before = process.buffer_swaps()

        def drawn():
            if not process.running():
                raise harness.HarnessError("the run ended")
            now = process.buffer_swaps()
            grown = [context for context in now if now[context] - before.get(context, 0) >= count]
            return len(grown) >= windows

        harness.wait_until(drawn, timeout, what=f"{count} new frames in {windows} windows")

    def assert_ended_with_zero(self, session, process):
        self.assertEqual(process.wait(timeout=30), 0)
        harness.wait_until(lambda: not session.unix_processes(PROGRAM), 30, what="no process of the run left")
        self.assertEqual(session.windows_titled(TITLE), [])


def prepare(session):
    """The desktop in one colour, and the buffer swaps and requests for the
    system timer traced."""
    subprocess.run(["xsetroot", "-solid", DESKTOP_COLOUR], env=session.env, check=True, timeout=30)
    session.trace_calls()


def desktop_pixels(image):
    return sum(1 for at in range(0, len(image.data), 3) if image.data[at:at + 3] == DESKTOP_RGB)


def report_display_state(session, window, state):
    session.probe("post", str(window.hwnd), DISPLAY_STATE_MESSAGE, str(state))


def frameless(process, seconds):
    """Whether the process swaps no buffer in `seconds`; the swaps are counted
    before and after."""
    swaps = process.buffer_swaps()
    time.sleep(seconds)
    return process.buffer_swaps() == swaps


class PicturesCases:
    """The picture case, for the classes of the layouts."""

    def test_every_monitor_shows_the_reference_at_its_size_at_one_moment(self):
        session = self.session()
        started = time.monotonic()
        process = self.start(session, env={"DISPLAY_STATE_MESSAGE": DISPLAY_STATE_MESSAGE})
        # The run's clock started before its windows showed and drew three
        # frames.
        shown = time.monotonic()
        # With the display off the run finishes its frame in every window
        # and draws no other: the screen holds one frame, begun no sooner
        # than a frame before the report.
        earliest = time.monotonic() - shown
        report_display_state(session, self.windows_of(session, process)[0], DISPLAY_OFF)
        harness.wait_until(lambda: frameless(process, HOLD_SECONDS), 30, what="the run to stop drawing")
        screen = session.screenshot()
        latest = time.monotonic() - started
        figures = []
        for number, monitor in enumerate(session.monitors):
            area = screen.crop(monitor.x, monitor.y, monitor.width, monitor.height)
            self.assertEqual(desktop_pixels(area), 0, f"the desktop shows on monitor {number}")
            path = os.path.join(session.workdir, f"monitor{number}.ppm")
            area.save_ppm(path)
            found = screenshot_match.match(MATCH_SCREENSHOT, path, latest, earliest=earliest)
            print(f"monitor {number}: {found}")
            with self.subTest(monitor=number):
                screenshot_match.assert_matches(self, found)
            figures.append(found)
        moments = [found["time"] for found in figures]
        self.assertLessEqual(max(moments) - min(moments), SAME_MOMENT, f"the monitors show moments {moments}")
        self.assertTrue(process.running(), "the run ended by itself")


class TwoMonitorsTest(PicturesCases, MonitorsTestCase):
    LAYOUT = TWO_MONITORS

    def test_a_key_or_button_on_the_second_monitor_ends_the_run_and_moving_the_mouse_does_not(self):
        session = self.session()
        secondary = session.monitors[1]
        for way, press in {"key": ("key", "a"), "button": ("click", "1")}.items():
            with self.subTest(way=way), session.case():
                process = self.start(session)
                _, second = self.windows_of(session, process)
                session.probe("activate", str(second.hwnd))
                harness.wait_until(lambda: session.probe("focus", str(second.hwnd)).strip().endswith(
                                       f"hwnd={second.hwnd}"), 20,
                                   what="the focus on the second monitor's window")
                session.xdotool("mousemove", *map(str, centre(secondary)))
                session.xdotool("mousemove_relative", "--", "5", "5")
                self.wait_for_frames(process, 2)
                self.assertTrue(process.running(), "moving the mouse ended the run")
                session.xdotool(*press)
                self.assert_ended_with_zero(session, process)

    def test_another_program_taking_the_focus_ends_the_run(self):
        lose_focus_ends_the_run(self, self.session())

    def test_a_monitor_whose_window_cannot_share_the_scene_is_black_and_the_run_goes_on(self):
        # The first window asked for on the second monitor, the one that
        # would share the primary window's scene, cannot be made.
        session = self.session()
        primary, secondary = session.monitors
        refused = f"{secondary.x - primary.x},{secondary.y - primary.y}"
        with session.case():
            started = time.monotonic()
            process = self.start(session, env={"REFUSED_FIRST_WINDOW_AT": refused})
            screen = session.screenshot()
            latest = time.monotonic() - started
            black = screen.crop(secondary.x, secondary.y, secondary.width, secondary.height)
            self.assertEqual(black.data.count(0), len(black.data), "the second monitor is not all black")
            drawn = screen.crop(primary.x, primary.y, primary.width, primary.height)
            self.assertEqual(desktop_pixels(drawn), 0, "the desktop shows on the primary monitor")
            path = os.path.join(session.workdir, "primary.ppm")
            drawn.save_ppm(path)
            screenshot_match.assert_matches(self, screenshot_match.match(MATCH_SCREENSHOT, path, latest))
            self.assertEqual(session.message_boxes(), [])
            session.xdotool("key", "a")
            self.assert_ended_with_zero(session, process)


class MonitorOnTheLeftTest(PicturesCases, MonitorsTestCase):
    LAYOUT = MONITOR_ON_THE_LEFT


class ThreeMonitorsTest(PicturesCases, MonitorsTestCase):
    LAYOUT = THREE_MONITORS


def lose_focus_ends_the_run(test, session):
    """A window of another program that opens and takes the focus, and a
    second full-screen run, end the run with 0; the second run ends on a key."""
    with test.subTest(thief="a message box of another program"), session.case():
        process = test.start(session)
        session.start(harness.PROBE, "showbox", "40")
        test.assert_ended_with_zero(session, process)
    with test.subTest(thief="a second full-screen run"), session.case():
        first = test.start(session)
        second = session.start_screensaver("/s")
        test.assertEqual(first.wait(timeout=60), 0)
        session.wait_for_scene(second)
        test.windows_of(session, second)
        session.xdotool("key", "a")
        test.assert_ended_with_zero(session, second)


class SmallDisplayTest(MonitorsTestCase):
    LAYOUT = ONE_SMALL

    def frame_rates(self, process, windows):
        """The frames a second of each window, counted over RATE_SECONDS."""
        self.wait_for_frames(process, windows)
        before, started = process.buffer_swaps(), time.monotonic()
        time.sleep(RATE_SECONDS)
        after, seconds = process.buffer_swaps(), time.monotonic() - started
        return sorted((after[context] - before.get(context, 0)) / seconds for context in after)

    def test_a_dark_display_gets_no_frames_and_frames_come_back_with_it(self):
        session = self.session()
        process = self.start(session, env={"DISPLAY_STATE_MESSAGE": DISPLAY_STATE_MESSAGE})
        [window] = self.windows_of(session, process)
        [pid] = session.unix_processes(PROGRAM)

        def quiet_for_a_while():
            """The processor time the run used in QUIET_SECONDS without a
            frame, as a one-tuple; None when a frame came."""
            swaps, cpu = sum(process.buffer_swaps().values()), harness.cpu_seconds(pid)
            time.sleep(QUIET_SECONDS)
            return (harness.cpu_seconds(pid) - cpu,) if sum(process.buffer_swaps().values()) == swaps else None

        for state, name in ((DISPLAY_DIMMED, "dimmed"), (DISPLAY_ON, "on")):
            with self.subTest(back=name):
                report_display_state(session, window, DISPLAY_OFF)
                [used] = harness.wait_until(quiet_for_a_while, 30, what="no frames while the display is off")
                self.assertLess(used, IDLE_CPU_SHARE * QUIET_SECONDS, "the run busies the processor while off")
                self.assertEqual(process.timer_requests()[-1], ("end", 1), "the fine timer held while off")
                report_display_state(session, window, state)
                self.wait_for_frames(process, 1)
        report_display_state(session, window, DISPLAY_OFF)
        harness.wait_until(quiet_for_a_while, 30, what="no frames while the display is off")
        # Millisecond ticks asked for once whenever the run drew, given back
        # whenever the display went off (Windows gives back what is left
        # when the program ends).
        self.assertEqual(process.timer_requests(), [("begin", 1), ("end", 1)] * 3)
        session.xdotool("key", "a")
        self.assert_ended_with_zero(session, process)

    def test_another_program_taking_the_focus_ends_the_run(self):
        lose_focus_ends_the_run(self, self.session())

    def test_every_window_draws_at_most_60_frames_a_second_as_many_with_two_as_with_one(self):
        with self.session(ONE_SMALL).case() as session:
            [alone] = self.frame_rates(self.start(session), 1)
        with self.session(TWO_SMALL).case() as session:
            rates = self.frame_rates(self.start(session), 2)
        print(f"frames a second: one window {alone:.1f}, two windows {rates}")
        self.assertEqual(len(rates), 2)
        for rate in [alone, *rates]:
            self.assertLessEqual(rate, FRAME_LIMIT + 2 / RATE_SECONDS)
        self.assertGreaterEqual(min(rates), 0.8 * alone, "two windows draw fewer frames than one")


if __name__ == "__main__":
    unittest.main(verbosity=2)
