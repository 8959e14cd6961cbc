// A monitor where no window can have a context shared with the primary
// window's: the application object runs full screen in a child of this
// test's process, where a wrapper of the library's window creation refuses
// every window that would share a context, as a driver that cannot share
// them would. That monitor is covered black, the primary monitor shows the
// aurora, and a key ends the run with exit code 0.
#include <gtest/gtest.h>

// Before Xlib, whose macro None would hide the mode of that name.
#include "screensaver_app.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "fake_input.h"
#include "monitor_layout.h"
#include "reference_match.h"

extern "C" GLFWwindow* __real_glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                               GLFWwindow* share);

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;
constexpr unsigned long kDesktopColour = 0xff00ff;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The exit code of `child` once it has ended normally within `seconds`;
// nothing otherwise (it is killed then).
std::optional<int> exitCodeOf(pid_t child, double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (monotonicSeconds() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

bool waitUntil(double seconds, const std::function<bool()>& reached) {
    const double deadline = monotonicSeconds() + seconds;
    while (monotonicSeconds() < deadline) {
        if (reached()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(BlackCoverTest, AMonitorWithoutASharedContextIsBlackAndTheRunGoesOn) {
    const std::vector<MonitorArea> monitors = monitorLayout();
    ASSERT_GE(monitors.size(), 2u) << "VELMARIS_MONITORS names fewer than two monitors";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    auto desktop = std::make_unique<DesktopWindow>(display, kDesktopColour);

    const double started = monotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
        theArgs = new ScreensaverArgs("/s");
        theApp = new ScreensaverApp(theArgs);
        theApp->run();
        _exit(3);
    }
    ASSERT_GT(child, 0);
    std::vector<Window> windows;
    const bool covered = waitUntil(kStartSeconds, [&] {
        windows.clear();
        for (const MonitorArea& area : monitors) {
            const Window window = windowCovering(display, area);
            if (window == None) return false;
            windows.push_back(window);
        }
        const ScreenPicture picture(display);
        for (std::size_t i = 1; i < monitors.size(); ++i) {
            if (picture.shareOf(monitors[i], 0x000000) < 1.0) return false;
        }
        return picture.shareOf(monitors.front(), kDesktopColour) == 0.0;
    });
    if (!covered) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FAIL() << "no window on every monitor, the others black and the primary drawn, within " << kStartSeconds
               << " s";
    }
    const ScreenPicture picture(display);
    const auto figures = matchReference(picture.ppmOf(monitors.front()), monotonicSeconds() - started);
    ASSERT_FALSE(figures.empty()) << "match_screenshot gave no figures";
    EXPECT_EQ(figures.at("matches"), 1) << describe(figures);
    pointAt(display, windows.back(), 10, 10);
    typeKeys(display, {XK_Shift_L});
    EXPECT_EQ(exitCodeOf(child, kEndSeconds), std::optional<int>(0));
    desktop.reset();
    XCloseDisplay(display);
}

}  // namespace

// Every window that would share the primary window's context is refused.
extern "C" GLFWwindow* __wrap_glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                               GLFWwindow* share) {
    if (share != nullptr) return nullptr;
    return __real_glfwCreateWindow(width, height, title, monitor, share);
}
