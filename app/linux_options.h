// The options of the Linux build, spelt as XScreenSaver's hacks spell them:
// with one dash or two, each.
//   -window-id <id>         draw inside that window (decimal or 0x hexadecimal)
//   -root                   draw inside the window named by XSCREENSAVER_WINDOW
//                           (decimal or hexadecimal), else the root window
//   -delay <microseconds>   least time from one frame's start to the next
//   -fps                    show the frame rate
//   -h, -help               print the options
// A window id wins over -root. Everything else (the switches "/p <id>", "/s",
// "/c" and one-letter options) is left to the switch reading.
#pragma once

#include <string>

#include "screensaver_args.h"

struct LinuxOptions {
    enum class Start {
        // By the switches left over, as on Windows.
        Switches,
        // Inside `window`, without the single-instance guard.
        Window,
        // Inside the root window, XSCREENSAVER_WINDOW being unset.
        Root,
        // Print `message` on standard output and end.
        Help,
        // Print `message` (what is wrong, then the options) on standard
        // error and end.
        Refused,
    };
    Start start = Start::Switches;
    unsigned long window = 0;
    FramePacing pacing;
    // The arguments that are no options, joined with blanks: the
    // command-line text of the Windows build.
    std::string switches;
    std::string message;
};

// Never throws; `screensaverWindow` is the value of XSCREENSAVER_WINDOW, or
// null.
LinuxOptions readLinuxOptions(int argc, const char* const* argv, const char* screensaverWindow);

// The root window of the default screen; 0 without a display.
unsigned long rootWindow();
