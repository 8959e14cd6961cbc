#include "frame_pacer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "display_state.h"
#include "system_timer.h"

namespace {

// While the display is off the run waits for messages (the display coming
// back is one), and looks again at least this often.
constexpr double kDisplayOffWaitSeconds = 0.25;

// How much sooner than its step a full-screen frame may start. After a swap
// that waited for vertical sync at 60 Hz the loop comes back a hair before
// or after the step; a wait for that hair would last until the system
// timer's next tick, past the next vertical sync where the system keeps its
// default ticks (15.6 ms) whatever the run asks for.
constexpr double kEarlyStartSeconds = 0.002;

}  // namespace

FramePacer::~FramePacer() { holdFineSystemTimer(false); }

// Full-screen frames start on steps 1/60 s apart. A frame that starts a
// little early leaves the next step where it was, so that early starts never
// add up to more than 60 frames a second; a late one puts it 1/60 s after
// its own start.
bool FramePacer::frameDue() {
    const double start = glfwGetTime();
    if (start < nextFrameStart_ - kEarlyStartSeconds || !isDisplayOn()) return false;
    if (args_.mode != ScreensaverMode::Preview) {
        nextFrameStart_ = std::max(start, nextFrameStart_) + kLeastFullScreenFrameSeconds;
    }
    frameStart_ = start;
    return true;
}

void FramePacer::waitForNextFrame() {
    const bool displayOn = isDisplayOn();
    if (args_.mode != ScreensaverMode::Preview) holdFineSystemTimer(displayOn);
    if (!displayOn) {
        glfwWaitEventsTimeout(kDisplayOffWaitSeconds);
        return;
    }
    const double remaining = nextFrameStart_ - glfwGetTime();
    if (remaining > kEarlyStartSeconds) {
        // Whole milliseconds, rounded up: the library's wait drops the rest,
        // which would leave the loop polling until the frame is due.
        glfwWaitEventsTimeout(std::ceil(remaining * 1000.0) / 1000.0);
    } else {
        glfwPollEvents();
    }
}
