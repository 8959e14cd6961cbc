// The monitors of the X server that tests/support/with_xorg_monitors.sh
// started (its layout in VELMARIS_MONITORS, the primary first), the windows
// a full-screen run opened on them and what each monitor shows.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The layout the server was started with; empty when VELMARIS_MONITORS is
// missing or malformed.
std::vector<MonitorArea> monitorLayout();

// The mapped top-level window that covers exactly `area` and takes keys and
// mouse buttons, or None.
Window windowCovering(Display* display, const MonitorArea& area);

class ProgramRun;
// The program's window on each of `monitors` (windowCovering), in their
// order, once there is one on every monitor; empty if that does not happen
// within `seconds` or the program ends first.
std::vector<Window> windowsOnEveryMonitor(Display* display, const std::vector<MonitorArea>& monitors,
                                          ProgramRun& program, double seconds);

// The whole screen as the X server shows it, read back from the root window.
class ScreenPicture {
public:
    explicit ScreenPicture(Display* display);
    ScreenPicture(const ScreenPicture&) = delete;
    ScreenPicture& operator=(const ScreenPicture&) = delete;
    ~ScreenPicture();

    // The pixels of `area` as a binary PPM, rows from the top.
    std::string ppmOf(const MonitorArea& area) const;
    // The share of the pixels of `area` that are exactly `rgb` (0xRRGGBB).
    double shareOf(const MonitorArea& area, unsigned long rgb) const;
    bool sameAs(const ScreenPicture& other) const;

private:
    unsigned long rgbAt(int x, int y) const;
    XImage* image_ = nullptr;
};

// A window of this test (another program, for the run) over the whole screen
// in one colour, as a desktop with windows on it would show; mapped and
// drawn when the constructor returns.
class DesktopWindow {
public:
    DesktopWindow(Display* display, unsigned long rgb);
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    Window window() const { return window_; }
    // Takes the keyboard focus, as a program the user turns to does.
    void takeFocus();

private:
    Display* display_;
    Window window_ = None;
};
