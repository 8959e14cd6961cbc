// A preview whose host window goes away between two frames, destroyed by
// another X connection: the frame after it (the scene's update, the buffer
// swap and the handling of events, all on a window that no longer exists)
// ends the run, and the process ends with exit code 0, never through Xlib's
// default error handler, which exits with 1. The application object runs in
// a child of this test's process; wrappers of the scene's update and of the
// library's swap, poll and wait count the frame's steps and destroy the host
// on time.
#include <gtest/gtest.h>

// Before Xlib, whose macro None would hide the mode of that name.
#include "screensaver_app.h"

#include <X11/Xlib.h>
#include <unistd.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>


extern "C" {
void __real__Z11updateFramev();
void __real_glfwSwapBuffers(GLFWwindow* window);
void __real_glfwPollEvents();
void __real_glfwWaitEventsTimeout(double timeout);
}

namespace {

constexpr int kFramesBeforeTheHostGoes = 3;
// A run that never ends is ended by SIGALRM, which fails the test.
constexpr unsigned kRunSeconds = 120;

Display* hostDisplay = nullptr;
Window host = None;
struct Steps {
    int updates = 0;
    int swaps = 0;
    // Polls and waits for events.
    int eventHandlings = 0;
};
Steps steps;
Steps stepsWhenTheHostWent;

void runPreviewWhoseHostGoes() {
    alarm(kRunSeconds);
    hostDisplay = XOpenDisplay(nullptr);
    if (hostDisplay == nullptr) {
        std::fprintf(stderr, "no X display\n");
        std::exit(2);
    }
    host = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), 0, 0, 160, 120, 0, 0, 0);
    XMapWindow(hostDisplay, host);
    XSync(hostDisplay, False);

    theArgs = new ScreensaverArgs();
    theArgs->mode = ScreensaverMode::Preview;
    theArgs->hostWindow = reinterpret_cast<platform::NativeWindow>(static_cast<std::uintptr_t>(host));
    theApp = new ScreensaverApp(theArgs);
    theApp->run();
    std::fprintf(stderr, "after the host went: %d update, %d swap, %d event handling\n",
                 steps.updates - stepsWhenTheHostWent.updates, steps.swaps - stepsWhenTheHostWent.swaps,
                 steps.eventHandlings - stepsWhenTheHostWent.eventHandlings);
    std::exit(0);
}

TEST(VanishedHostTest, TheFrameAfterTheHostWentEndsTheRunWithExitCodeZero) {
    EXPECT_EXIT(runPreviewWhoseHostGoes(), testing::ExitedWithCode(0),
                "after the host went: 1 update, 1 swap, 1 event handling\n");
}

}  // namespace

extern "C" void __wrap__Z11updateFramev() {
    if (steps.updates == kFramesBeforeTheHostGoes) {
        XDestroyWindow(hostDisplay, host);
        XSync(hostDisplay, False);
        stepsWhenTheHostWent = steps;
    }
    ++steps.updates;
    __real__Z11updateFramev();
}

extern "C" void __wrap_glfwSwapBuffers(GLFWwindow* window) {
    ++steps.swaps;
    __real_glfwSwapBuffers(window);
}

extern "C" void __wrap_glfwPollEvents() {
    ++steps.eventHandlings;
    __real_glfwPollEvents();
}

extern "C" void __wrap_glfwWaitEventsTimeout(double timeout) {
    ++steps.eventHandlings;
    __real_glfwWaitEventsTimeout(timeout);
}
