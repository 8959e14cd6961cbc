"""Configure mode under Wine: the About window, what it shows, its button and
what closes it."""
import collections
import os
import time
import unittest

import harness
from about_session import (ABOUT_TITLE, LOGO_BMP, about_session, children, client_area, focused_control, read_bmp,
                           start_about)

SCREENSAVER_TITLE = "VelmarisSkyScreensaver"
BACKGROUND = (177, 232, 179)
BLACK = (0, 0, 0)
BLUE = (0, 51, 255)
HTCLOSE = 20
WS_CHILD_VISIBLE = 0x50000000
WS_TABSTOP = 0x00010000
# The frame styles of a top-level window: only a caption and the close box's system menu.
FRAME_STYLES = {"popup": 0x80000000, "child": 0x40000000, "caption": 0x00C00000, "system menu": 0x00080000,
                "sizing border": 0x00040000, "minimise box": 0x00020000, "maximise box": 0x00010000}

# name: (x, y, width, height, id) in the client area
HEADING = (100, 20, 280, 20, 30)
NOTICE = (20, 150, 380, 80, 10)
BUTTON = (150, 210, 100, 32, 10)
LOGO_AT = (142, 55)
NOTICE_LINES = ["Velmaris Sky: an aurora over a quiet night sky.", "Made by Quorvale. Visit us at www.quorvale.com",
                "Questions and ideas: hello@quorvale.com"]
HOME_PAGE_FROM_ABOUT = "https://www.quorvale.com/?utm_source=About"


def near(colour, target, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def pixels(image):
    return [image.pixel(x, y) for y in range(image.height) for x in range(image.width)]


def client_picture(session, window):
    (left, top), (width, height) = client_area(session, window)
    return session.screenshot().crop(left, top, width, height)


class AboutWindowTest(harness.SessionTestCase):
    open_session = staticmethod(about_session)

    def about_picture_faults(self, picture):
        """What is wrong with the client area's picture: background, logo,
        heading and notice texts and the button, each where it belongs."""
        faults = []
        for x, y in [(2, 2), (picture.width - 3, 2), (2, picture.height - 3), (picture.width - 3, picture.height - 3),
                     (50, 100), (300, 100), (60, 260), (330, 260)]:
            if picture.pixel(x, y) != BACKGROUND:
                faults.append(f"client pixel ({x}, {y}) is {picture.pixel(x, y)}, not the background")

        logo = read_bmp(LOGO_BMP)
        if (logo.width, logo.height) != (110, 83):
            faults.append(f"BITMAP 101 is {logo.width}x{logo.height}")
        if picture.crop(*LOGO_AT, logo.width, logo.height).data != logo.data:
            faults.append("the logo differs from BITMAP 101")
        for x, y in [(LOGO_AT[0] - 1, LOGO_AT[1] - 1), (LOGO_AT[0] + logo.width, LOGO_AT[1] + logo.height)]:
            if picture.pixel(x, y) != BACKGROUND:
                faults.append(f"no background just outside the logo at ({x}, {y})")

        heading = pixels(picture.crop(*HEADING[:4]))
        if collections.Counter(heading).most_common(1)[0][0] != BACKGROUND:
            faults.append("the heading's background is not the window's")
        if sum(near(p, BLACK) for p in heading) <= 100:
            faults.append("no black heading text")
        if any(near(p, BLUE) for p in heading):
            faults.append("blue in the heading")

        # The notice's lines, above the button.
        x, y, width, _, _ = NOTICE
        notice = pixels(picture.crop(x, y, width, BUTTON[1] - y))
        if collections.Counter(notice).most_common(1)[0][0] != BACKGROUND:
            faults.append("the notice's background is not the window's")
        if sum(near(p, BLUE) for p in notice) <= 200:
            faults.append("no blue notice text")
        if any(near(p, BLACK) for p in notice):
            faults.append("black in the notice")

        button = pixels(picture.crop(*BUTTON[:4]))
        face = collections.Counter(button).most_common(1)[0][0]
        if face == BACKGROUND or len(set(face)) != 1:
            faults.append(f"button face {face} is not grey")
        if sum(max(p) < 80 for p in button) <= 40:
            faults.append("no caption on the button")
        return faults

    def wait_for_about_picture(self, session, window, timeout=30):
        """Waits until the About window shows its whole picture; fails naming what is still wrong."""
        faults = []

        def drawn():
            faults[:] = self.about_picture_faults(client_picture(session, window))
            return not faults

        try:
            harness.wait_until(drawn, timeout, interval=0.2, what="the About window's picture")
        except harness.HarnessError:
            self.fail(f"the About window's picture is wrong: {faults}")

    def test_configure_switches_open_one_centred_about_window(self):
        # The display of the other cases last: its session serves them too.
        cases = [(1366, 768, "/c:5678", (483, 234)), (1025, 769, "/c", (312, 234)), (1280, 720, "/c", (440, 210))]
        for width, height, switch, corner in cases:
            with self.subTest(display=(width, height), switch=switch), self.session(width, height).case() as session:
                process, window = start_about(session, switch)
                # Painted: the program runs the About window's message loop.
                self.wait_for_about_picture(session, window)
                self.assertEqual(len(session.windows_titled(ABOUT_TITLE)), 1)
                self.assertEqual(window.cls, "QuorvaleWindowClass")
                self.assertEqual({name for name, bits in FRAME_STYLES.items() if window.style & bits == bits},
                                 {"caption", "system menu"})
                self.assertEqual(window.rect, (*corner, corner[0] + 400, corner[1] + 300))
                full_screen = [w for w in session.windows() if (w.width, w.height) == (width, height)]
                self.assertEqual(full_screen, [])
                self.assertEqual(session.windows_titled(SCREENSAVER_TITLE), [])
                session.close_window(window)
                self.assertEqual(process.wait(timeout=20), 0)

    def test_the_single_instance_guard_stays_free(self):
        session = self.session()
        about, _ = start_about(session)
        switchless = session.start_screensaver()
        session.wait_for_window(SCREENSAVER_TITLE)
        session.wait_for_scene(switchless)
        self.assertTrue(switchless.running())
        self.assertTrue(about.running())

    def test_controls_texts_places_and_ids(self):
        session = self.session()
        _, window = start_about(session)
        found = {(child["class"], child["id"]): child for child in children(session, window)}
        self.assertEqual(len(found), 3)
        heading = found[("Static", "30")]
        notice = found[("Static", "10")]
        button = found[("Button", "10")]
        self.assertEqual(heading["text"], "VelmarisSkyScreensaver")
        self.assertEqual(button["text"], "Visit website")
        # The probe writes the line breaks as \r\n.
        self.assertEqual(notice["text"].split("\\r\\n"), NOTICE_LINES)
        for child, (x, y, width, height, _) in [(heading, HEADING), (notice, NOTICE), (button, BUTTON)]:
            self.assertEqual(child["rect"], f"{x},{y},{x + width},{y + height}")
        self.assertEqual(int(heading["style"], 16), WS_CHILD_VISIBLE | WS_TABSTOP)
        self.assertEqual(int(notice["style"], 16), WS_CHILD_VISIBLE | WS_TABSTOP)
        self.assertEqual(int(button["style"], 16), WS_CHILD_VISIBLE)

    def test_shows_background_logo_texts_and_button(self):
        session = self.session()
        _, window = start_about(session)
        (left, top), size = client_area(session, window)
        self.assertEqual((left - window.rect[0]) * 2 + size[0], 400)
        self.assertEqual(top - window.rect[1] + size[1] + (left - window.rect[0]), 300)
        self.wait_for_about_picture(session, window)

    def test_covering_and_uncovering_repaints_it(self):
        session = self.session()
        _, window = start_about(session)
        self.wait_for_about_picture(session, window)
        screensaver = session.start_screensaver("/s")
        cover = session.wait_for_window(SCREENSAVER_TITLE)

        def covered():
            picture = client_picture(session, window)
            return sum(p == BACKGROUND for p in pixels(picture)) < picture.width * picture.height // 10

        harness.wait_until(covered, 60, interval=0.2, what="the full-screen window to cover the About window")
        session.close_window(cover)
        self.assertEqual(screensaver.wait(timeout=20), 0)
        self.wait_for_about_picture(session, window)

    def test_the_button_opens_the_home_page_and_the_window_stays(self):
        session = self.session()
        launcher_dir = os.path.join(session.workdir, "bin")
        opened = os.path.join(session.workdir, "opened.txt")
        os.makedirs(launcher_dir, exist_ok=True)
        launcher = os.path.join(launcher_dir, "xdg-open")
        with open(launcher, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{opened}"\n')
        os.chmod(launcher, 0o755)
        process, window = start_about(session, env={"PATH": launcher_dir + os.pathsep + os.environ["PATH"]})

        (left, top), _ = client_area(session, window)
        x, y, width, height, _ = BUTTON
        session.xdotool("mousemove", str(left + x + width // 2), str(top + y + height // 2), "click", "1")
        addresses = harness.wait_until(lambda: os.path.exists(opened) and harness.read_text(opened).split(),
                                       30, what="the browser launcher to be called")
        self.assertEqual(addresses, [HOME_PAGE_FROM_ABOUT])
        # A message sent to the window is answered once the click's handling has returned.
        session.probe("hittest", str(window.hwnd), str(left), str(top))
        self.assertTrue(process.running())
        self.assertEqual(len(session.windows_titled(ABOUT_TITLE)), 1)

    def test_tab_does_not_move_the_focus(self):
        session = self.session()
        _, window = start_about(session)
        self.wait_for_about_picture(session, window)
        (left, top), _ = client_area(session, window)
        for click_first in [None, BUTTON]:
            with self.subTest(clicked=click_first):
                if click_first:
                    x, y, width, height, _ = click_first
                    session.xdotool("mousemove", str(left + x + width // 2), str(top + y + height // 2),
                                    "click", "1")
                    harness.wait_until(lambda: focused_control(session, window) == ("10", "Button"), 30,
                                       interval=0.2, what="the clicked button to take the focus")
                before = focused_control(session, window)
                session.xdotool("key", "Tab")
                # What does not happen has no moment to wait for: the focus is
                # looked at for a while after the key.
                deadline = time.monotonic() + 1
                while time.monotonic() < deadline:
                    self.assertEqual(focused_control(session, window), before)

    def test_the_close_box_and_alt_f4_end_the_program_with_0(self):
        for ending in ["close box", "alt+F4"]:
            with self.subTest(ending=ending), self.session().case() as session:
                process, window = start_about(session)
                self.wait_for_about_picture(session, window)
                if ending == "close box":
                    x, y = self.close_box(session, window)
                    session.xdotool("mousemove", str(x), str(y), "click", "1")
                else:
                    harness.wait_until(lambda: focused_control(session, window)[1], 30, interval=0.2,
                                       what="the About window to have the keyboard focus")
                    session.xdotool("key", "alt+F4")
                self.assertEqual(process.wait(timeout=20), 0)

    def close_box(self, session, window):
        """A screen point well inside the window's close box, found by asking the window what its points are."""
        (_, client_top), _ = client_area(session, window)
        y = (window.rect[1] + client_top) // 2

        def hit(x):
            return session.probe("hittest", str(window.hwnd), str(x), str(y)).strip() == f"hit={HTCLOSE}"

        right_edge = next((x for x in range(window.rect[2] - 1, window.rect[2] - 40, -2) if hit(x)), None)
        self.assertIsNotNone(right_edge, "no close box at the right of the caption")
        self.assertTrue(hit(right_edge - 4))
        return right_edge - 4, y

if __name__ == "__main__":
    unittest.main(verbosity=2)
