// When frames start, seen inside the frame loop: the application object runs
// a preview in a window of this test, in a child of its process, and
// wrappers of the scene's frame update, of the library's buffer swap and of
// its wait for events time each frame. A frame slower than the delay is
// followed at once by the next (the delay counts from a frame's start, not
// from its end), and without a delay the loop waits for nothing.
#include <gtest/gtest.h>

// Before Xlib, whose macro None would hide the mode of that name.
#include "screensaver_app.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

extern "C" {
void __real__Z11updateFramev();
void __real_glfwSwapBuffers(GLFWwindow* window);
void __real_glfwWaitEventsTimeout(double timeout);
}

namespace {

// A run that never ends is ended by SIGALRM, which fails the test.
constexpr unsigned kRunSeconds = 120;

struct Timeline {
    // The frame (counted from 0) whose update takes `slowSeconds` longer.
    std::size_t slowFrame = SIZE_MAX;
    double slowSeconds = 0.0;
    // The frames after which the run is stopped with SIGTERM.
    std::size_t frames = 0;
    // Each frame's start (its update) and end (its swap done), monotonic.
    std::vector<double> starts;
    std::vector<double> ends;
    // Waits for events from the first frame's start to the last one's end.
    int waits = 0;
};
Timeline timeline;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A preview at `delayMicroseconds` in a window of this process's own
// connection, until `timeline.frames` frames have been drawn.
void runFrames(long delayMicroseconds) {
    alarm(kRunSeconds);
    platform::installStopSignals();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        std::exit(2);
    }
    const Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 160, 120, 0, 0, 0);
    XMapWindow(display, host);
    XSync(display, False);
    theArgs = new ScreensaverArgs();
    theArgs->mode = ScreensaverMode::Preview;
    theArgs->hostWindow = reinterpret_cast<platform::NativeWindow>(static_cast<std::uintptr_t>(host));
    theArgs->pacing.delayMicroseconds = delayMicroseconds;
    theApp = new ScreensaverApp(theArgs);
    theApp->run();
}

// A delay of 0.4 s, and the third frame slowed by a second: the fourth starts
// as soon as the third has ended, the fifth a delay after the fourth. The
// wrapper sees a frame start after the pacer's look at the host window, a
// round trip to the X server whose time varies: a tenth of the delay is left
// for it.
void runWithASlowFrame() {
    constexpr double kDelaySeconds = 0.4;
    timeline.slowFrame = 2;
    timeline.slowSeconds = 1.0;
    timeline.frames = 5;
    runFrames(400000);
    const double afterTheSlowOne = timeline.starts[3] - timeline.ends[2];
    const double nextButOne = timeline.starts[4] - timeline.starts[3];
    std::fprintf(stderr, "the next frame %s (%.3f s after the slow one's end), the one after it %s (%.3f s)\n",
                 afterTheSlowOne < kDelaySeconds / 2 ? "at once" : "late", afterTheSlowOne,
                 nextButOne >= 0.9 * kDelaySeconds ? "a delay later" : "early", nextButOne);
    std::exit(0);
}

TEST(FrameStartTest, AFrameSlowerThanTheDelayIsFollowedAtOnceByTheNext) {
    EXPECT_EXIT(runWithASlowFrame(), testing::ExitedWithCode(0),
                "the next frame at once \\(.*\\), the one after it a delay later");
}

// Without a delay, 30 frames: no wait for events between them, and between
// one frame's end and the next one's start only the loop's own work, which
// takes far less than the default delay's 30 ms. The median pause, after the
// first frames: the first is slow (it compiles the shaders), so even a loop
// that waited would start the second at once.
void runWithoutADelay() {
    timeline.frames = 30;
    runFrames(0);
    std::vector<double> pauses;
    for (std::size_t frame = 3; frame < timeline.frames; ++frame) {
        pauses.push_back(timeline.starts[frame] - timeline.ends[frame - 1]);
    }
    std::nth_element(pauses.begin(), pauses.begin() + pauses.size() / 2, pauses.end());
    const double medianPause = pauses[pauses.size() / 2];
    std::fprintf(stderr, "%s, %s (%d waits, a median pause of %.4f s)\n", timeline.waits == 0 ? "no waits" : "waits",
                 medianPause < 0.015 ? "no pause" : "pauses", timeline.waits, medianPause);
    std::exit(0);
}

TEST(FrameStartTest, WithoutADelayTheLoopWaitsForNothing) {
    EXPECT_EXIT(runWithoutADelay(), testing::ExitedWithCode(0), "no waits, no pause \\(");
}

bool drawing() { return !timeline.starts.empty() && timeline.ends.size() < timeline.frames; }

}  // namespace

extern "C" void __wrap__Z11updateFramev() {
    timeline.starts.push_back(monotonicSeconds());
    if (timeline.starts.size() - 1 == timeline.slowFrame) {
        std::this_thread::sleep_for(std::chrono::duration<double>(timeline.slowSeconds));
    }
    __real__Z11updateFramev();
}

extern "C" void __wrap_glfwSwapBuffers(GLFWwindow* window) {
    __real_glfwSwapBuffers(window);
    timeline.ends.push_back(monotonicSeconds());
    if (timeline.ends.size() == timeline.frames) raise(SIGTERM);
}

extern "C" void __wrap_glfwWaitEventsTimeout(double timeout) {
    if (drawing()) ++timeline.waits;
    __real_glfwWaitEventsTimeout(timeout);
}
