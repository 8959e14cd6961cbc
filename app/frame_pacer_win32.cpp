#include "frame_pacer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

bool FramePacer::frameDue() {
    frameStart_ = glfwGetTime();
    return true;
}

void FramePacer::waitForNextFrame() { glfwPollEvents(); }
