#include "frame_pacer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>

namespace {

// A host that comes back into view, or is covered no more, may send no event
// to the library's connection: while hidden, the run looks again this often.
constexpr double kHiddenCheckSeconds = 0.25;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool FramePacer::frameDue() {
    const double start = monotonicSeconds();
    if (start < nextFrameStart_) return false;
    hostShown_ = args_.mode != ScreensaverMode::Preview || platform::isHostWindowShown(args_.hostWindow);
    if (!hostShown_) return false;
    nextFrameStart_ = start + static_cast<double>(args_.pacing.delayMicroseconds) / 1e6;
    return true;
}

void FramePacer::waitForNextFrame() {
    if (!hostShown_) {
        glfwWaitEventsTimeout(kHiddenCheckSeconds);
        return;
    }
    const double remaining = nextFrameStart_ - monotonicSeconds();
    if (remaining > 0.0) {
        glfwWaitEventsTimeout(remaining);
    } else {
        glfwPollEvents();
    }
}
