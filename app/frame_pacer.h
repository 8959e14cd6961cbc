// When the frame loop draws. A full-screen run draws at most 60 frames a
// second, also where vertical sync has no effect or the display refreshes
// faster: on Linux a frame starts no sooner than 1/60 s after the previous
// frame's start; on Windows frames start on steps 1/60 s apart, each up to
// 2 ms early, the system timer ticks every millisecond while the run draws,
// and no frame is drawn while the display is off. A preview on Windows is
// paced by the vertical sync alone. On Linux, where a hack's
// window often has no vertical sync (software rendering), a frame also
// starts no sooner than the delay after the previous frame's start, and none
// is drawn while the host window is not shown.
#pragma once

#include "screensaver_args.h"

constexpr double kLeastFullScreenFrameSeconds = 1.0 / 60.0;

class FramePacer {
public:
    explicit FramePacer(const ScreensaverArgs& args) : args_(args) {}
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Whether a frame is to be drawn now.
    bool frameDue();
    // Handles the window events that came, waiting for them until the next
    // frame is due.
    void waitForNextFrame();
    // When the frame that frameDue let start began, on a monotonic clock that
    // stands still while the host is not shown: a rate over these times
    // leaves that time out.
    double frameStart() const { return frameStart_; }

private:
    const ScreensaverArgs& args_;
    // Monotonic seconds.
    double nextFrameStart_ = 0.0;
    bool hostShown_ = true;
    double hiddenSince_ = 0.0;
    double hiddenSeconds_ = 0.0;
    double frameStart_ = 0.0;
};
