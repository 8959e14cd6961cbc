#pragma once

#include "platform.h"

enum class ScreensaverMode : int { Preview = 0, Run = 1, Configure = 2, None = 3 };

// How the Linux frame loop is paced (-delay, -fps); Windows keeps the
// vertical sync.
struct FramePacing {
    // Least time from one frame's start to the next; 0: as fast as the
    // display allows.
    long delayMicroseconds = 30000;
    // Draw the frame rate in a corner of the picture.
    bool showFrameRate = false;
};

struct ScreensaverArgs {
    ScreensaverMode mode = ScreensaverMode::None;
    platform::NativeWindow hostWindow = nullptr;
    FramePacing pacing;

    ScreensaverArgs() = default;
    // Reads the switches "/p <handle>", "/s" and "/c" from the command-line
    // text (without the program's own path).
    explicit ScreensaverArgs(const char* commandLine);
};

extern ScreensaverArgs* theArgs;
