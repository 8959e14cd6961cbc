#include "frame_pacer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

bool FramePacer::frameDue() {
    const double start = glfwGetTime();
    if (start < nextFrameStart_) return false;
    if (args_.mode != ScreensaverMode::Preview) nextFrameStart_ = start + kLeastFullScreenFrameSeconds;
    frameStart_ = start;
    return true;
}

void FramePacer::waitForNextFrame() {
    const double remaining = nextFrameStart_ - glfwGetTime();
    if (remaining > 0.0) {
        glfwWaitEventsTimeout(remaining);
    } else {
        glfwPollEvents();
    }
}
