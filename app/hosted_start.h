// The starts of the Linux build inside a window that another program made,
// as screensavers such as XScreenSaver start their hacks. They are read
// before the switches:
//   -window-id <id>   inside that window (decimal or 0x hexadecimal)
//   -root, --root     inside the window named by XSCREENSAVER_WINDOW
//                     (decimal or hexadecimal), else the root window
#pragma once

#include <string>

struct HostedStart {
    enum class Kind { None, Window, Root, Malformed };
    Kind kind = Kind::None;
    // The window of Kind::Window (for -root: from XSCREENSAVER_WINDOW).
    unsigned long window = 0;
    // For Kind::Malformed: what is wrong, for the user.
    std::string problem;
};

// `screensaverWindow` is the value of XSCREENSAVER_WINDOW, or null.
HostedStart readHostedStart(int argc, const char* const* argv, const char* screensaverWindow);

// The root window of the default screen; 0 without a display.
unsigned long rootWindow();
