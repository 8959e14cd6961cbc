// The surface of a full-screen run by the Windows version: from 6.0 on the
// primary monitor's size, before it 800 x 600 (aspect 4/3) whatever the
// monitor shows. The version lookup is replaced in this test's link by one
// that answers each case's version; the size the program asks its window
// for is recorded on its way to the library.
#include <gtest/gtest.h>

// Before Xlib, whose macro None would hide the mode of that name.
#include "screensaver_app.h"

#include <X11/Xlib.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "early_end_guard.h"

namespace {

int versionOfTheCase = 0;
int requestedWidth = -1;
int requestedHeight = -1;

}  // namespace

extern "C" {
GLFWwindow* __real_glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                    GLFWwindow* share);

int __wrap__ZN8platform14windowsVersionEv() { return versionOfTheCase; }

GLFWwindow* __wrap_glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                    GLFWwindow* share) {
    requestedWidth = width;
    requestedHeight = height;
    return __real_glfwCreateWindow(width, height, title, monitor, share);
}
}

namespace {

struct VersionCase {
    const char* name;
    int version;
    // The monitor's size, or else 800 x 600.
    bool monitorSize;
};

void PrintTo(const VersionCase& versionCase, std::ostream* out) { *out << versionCase.name; }

class OldWindowsSurfaceTest : public testing::TestWithParam<VersionCase> {
protected:
    static void SetUpTestSuite() { failEarlyEnds(); }
    static void TearDownTestSuite() { testsFinished(); }
};

TEST_P(OldWindowsSurfaceTest, FullScreenSurfaceSize) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    const int monitorWidth = DisplayWidth(display, DefaultScreen(display));
    const int monitorHeight = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    ASSERT_NE(monitorWidth * 3, monitorHeight * 4) << "the monitor must not look like 800 x 600 already";

    versionOfTheCase = GetParam().version;
    ScreensaverArgs args;
    args.mode = ScreensaverMode::Run;
    theApp = new ScreensaverApp(&args);
    const int width = GetParam().monitorSize ? monitorWidth : 800;
    const int height = GetParam().monitorSize ? monitorHeight : 600;
    EXPECT_EQ(screenWidth, width);
    EXPECT_EQ(screenHeight, height);
    EXPECT_FLOAT_EQ(screenAspect, static_cast<float>(width) / static_cast<float>(height));
    EXPECT_EQ(requestedWidth, width);
    EXPECT_EQ(requestedHeight, height);
    glfwTerminate();
}

INSTANTIATE_TEST_SUITE_P(Versions, OldWindowsSurfaceTest,
                         testing::Values(VersionCase{"Windows2000", 50, false}, VersionCase{"WindowsXP", 51, false},
                                         VersionCase{"WindowsServer2003", 52, false},
                                         VersionCase{"WindowsVista", 60, true}, VersionCase{"Windows7", 61, true},
                                         VersionCase{"Windows10", 100, true}),
                         [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

}  // namespace
