#include "frame_pacer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cmath>

#include "display_state.h"

namespace {

// While the display is off the run waits for messages (the display coming
// back is one), and looks again at least this often.
constexpr double kDisplayOffWaitSeconds = 0.25;

}  // namespace

bool FramePacer::frameDue() {
    const double start = glfwGetTime();
    if (start < nextFrameStart_ || !isDisplayOn()) return false;
    if (args_.mode != ScreensaverMode::Preview) nextFrameStart_ = start + kLeastFullScreenFrameSeconds;
    frameStart_ = start;
    return true;
}

void FramePacer::waitForNextFrame() {
    const double remaining = isDisplayOn() ? nextFrameStart_ - glfwGetTime() : kDisplayOffWaitSeconds;
    if (remaining > 0.0) {
        // Whole milliseconds, rounded up: the library's wait drops the rest,
        // which would leave the loop polling until the frame is due.
        glfwWaitEventsTimeout(std::ceil(remaining * 1000.0) / 1000.0);
    } else {
        glfwPollEvents();
    }
}
