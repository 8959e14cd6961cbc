#include "frame_pacer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>

#include "platform.h"

namespace {

// The longest wait at once. A host that comes back into view, or is covered
// no more, may send no event to the library's connection, and a stop signal
// that comes just before a wait begins does not cut it short: the run looks
// again at least this often.
constexpr double kLongestWaitSeconds = 0.25;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::~FramePacer() = default;

bool FramePacer::frameDue() {
    const double start = monotonicSeconds();
    if (start < nextFrameStart_) return false;
    const bool shown = args_.mode != ScreensaverMode::Preview || platform::isHostWindowShown(args_.hostWindow);
    if (shown && !hostShown_) hiddenSeconds_ += start - hiddenSince_;
    if (!shown && hostShown_) hiddenSince_ = start;
    hostShown_ = shown;
    if (!hostShown_) return false;
    const double delay = static_cast<double>(args_.pacing.delayMicroseconds) / 1e6;
    const bool fullScreen = args_.mode != ScreensaverMode::Preview;
    nextFrameStart_ = start + (fullScreen ? std::max(delay, kLeastFullScreenFrameSeconds) : delay);
    frameStart_ = start - hiddenSeconds_;
    return true;
}

void FramePacer::waitForNextFrame() {
    const double remaining = hostShown_ ? nextFrameStart_ - monotonicSeconds() : kLongestWaitSeconds;
    if (remaining > 0.0) {
        glfwWaitEventsTimeout(std::min(remaining, kLongestWaitSeconds));
    } else {
        glfwPollEvents();
    }
}
