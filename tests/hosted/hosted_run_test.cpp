// The real program drawing inside a window of this test, as a settings
// dialog's preview and a screensaver daemon start it: the picture at the
// window's size, resizes, the ways the run ends, and the host as it was
// found afterwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "picture_wait.h"
#include "preview_host.h"
#include "program_run.h"
#include "reference_match.h"
#include "window_state.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 5.0;

// The child's picture matches the reference frame of a time within the run,
// drawn for a viewport of the child's size.
void expectAurora(Display* display, Window window, ProgramRun& program, int expectedWidth, int expectedHeight) {
    int width = 0;
    int height = 0;
    const std::string ppm = windowPicture(display, window, width, height);
    ASSERT_EQ(width, expectedWidth);
    ASSERT_EQ(height, expectedHeight);
    const auto figures = matchReference(ppm, program.elapsed());
    ASSERT_FALSE(figures.empty()) << "match_screenshot gave no figures";
    EXPECT_EQ(figures.at("matches"), 1) << describe(figures);
    EXPECT_GT(figures.at("band_pixels"), 0.9 * figures.at("pixels")) << describe(figures);
}

// The number of different colours in a binary PPM picture.
std::size_t colourCount(const std::string& ppm) {
    std::istringstream header(ppm);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    std::set<std::string_view> colours;
    for (std::size_t at = start; at + 3 <= ppm.size(); at += 3) colours.insert(std::string_view(ppm).substr(at, 3));
    return colours.size();
}

struct StartCase {
    const char* name;
    // The arguments, with "%d" for the child's decimal id and "%x" for its
    // hexadecimal one.
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

class HostedStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(HostedStartTest, DrawsAtTheChildsSizeFollowsItsResizeAndEndsWithIt) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    ProgramRun program(host.withChildIds(GetParam().arguments), host.withChildIds(GetParam().environment));

    ASSERT_TRUE(waitForPicture(host, program, kStartSeconds)) << program.errorOutput();
    expectAurora(host.display(), host.child(), program, PreviewHost::kChildWidth, PreviewHost::kChildHeight);

    host.resizeChild(230, 170);
    ASSERT_TRUE(waitForPicture(host, program, kStartSeconds)) << program.errorOutput();
    // The first frame that covers the child may have been drawn before the
    // program heard of the new size; every frame after it knows the size.
    int width = 0;
    int height = 0;
    const std::string covering = windowPicture(host.display(), host.child(), width, height);
    ASSERT_TRUE(waitForLaterPicture(host.display(), host.child(), covering, program, kStartSeconds))
        << program.errorOutput();
    expectAurora(host.display(), host.child(), program, 230, 170);

    host.destroyChild();
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Starts, HostedStartTest,
    testing::Values(StartCase{"WindowIdDecimal", {"-window-id", "%d"}, {}},
                    StartCase{"WindowIdHexadecimal", {"-window-id", "%x"}, {}},
                    StartCase{"PreviewSwitch", {"/p", "%d"}, {}},
                    StartCase{"PreviewSwitchWithColon", {"/p:%d"}, {}},
                    StartCase{"RootInScreensaverWindow", {"-root"}, {"XSCREENSAVER_WINDOW=%x"}},
                    StartCase{"DoubleDashRootInScreensaverWindow", {"--root"}, {"XSCREENSAVER_WINDOW=%d"}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// What the program changes on its host and must put back: a cursor and an
// icon of its own. The host starts with an icon and a name of its own, so
// that deleting them would be no way back.
struct HostState {
    std::vector<unsigned long> cursor;
    std::vector<unsigned char> icon;
    std::vector<unsigned char> name;
    std::vector<unsigned char> netName;
    bool operator==(const HostState&) const = default;
};

HostState stateOf(PreviewHost& host) {
    return {host.cursorOverChild(), host.property("_NET_WM_ICON"), host.property("WM_NAME"),
            host.property("_NET_WM_NAME")};
}

struct WayOut {
    const char* name;
    int signal;
    // Whether the way out comes as soon as the program has attached to the
    // child, while it still sets up its picture.
    bool whileStarting = false;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class WayOutTest : public testing::TestWithParam<WayOut> {};

TEST_P(WayOutTest, EndsWithExitCodeZeroWithinASecondAndLeavesTheHostAsFound) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    host.setProperty("_NET_WM_ICON", "CARDINAL", {2, 1, 0xff112233, 0xff445566});
    host.setProperty("WM_NAME", "STRING", {'h', 'o', 's', 't'});
    const HostState found = stateOf(host);

    ProgramRun program({"-window-id", host.childDecimal()});
    if (GetParam().whileStarting) {
        ASSERT_TRUE(waitForAnotherClientsEvents(host.display(), host.child(), StructureNotifyMask, kStartSeconds))
            << program.errorOutput();
    } else {
        ASSERT_TRUE(waitForPicture(host, program, kStartSeconds)) << program.errorOutput();
        const HostState running = stateOf(host);
        // Otherwise the check below could not tell whether anything was put back.
        EXPECT_NE(running.cursor, found.cursor);
        EXPECT_NE(running.icon, found.icon);
    }

    program.signal(GetParam().signal);
    // Waits one second at the most.
    EXPECT_EQ(program.exitCode(1.0), std::optional<int>(0)) << program.errorOutput();
    ASSERT_TRUE(host.childExists());
    const HostState left = stateOf(host);
    EXPECT_EQ(left.cursor, found.cursor);
    EXPECT_EQ(left.icon, found.icon);
    EXPECT_EQ(left.name, found.name);
    EXPECT_EQ(left.netName, found.netName);
}

INSTANTIATE_TEST_SUITE_P(Ways, WayOutTest,
                         testing::Values(WayOut{"Terminate", SIGTERM}, WayOut{"Interrupt", SIGINT},
                                         WayOut{"HangUp", SIGHUP},
                                         WayOut{"TerminateWhileStarting", SIGTERM, true}),
                         [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// Without XSCREENSAVER_WINDOW, -root draws on the root window: the whole
// screen, which it leaves with its cursor and icon as found.
TEST(RootStartTest, DrawsOnTheWholeScreenAndLeavesTheRootWindowAsFound) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    unsetenv("XSCREENSAVER_WINDOW");
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const std::vector<unsigned long> cursor = cursorOver(display, root, width / 2, height / 2);
    const std::vector<unsigned char> icon = windowProperty(display, root, "_NET_WM_ICON");
    {
        ProgramRun program({"-root"});
        // Before its first frame the screen shows the root window's pattern
        // of two colours, then black; a frame has far more colours. Compared
        // is a frame after that one.
        int ignored = 0;
        ASSERT_TRUE(waitWhileRunning(program, kStartSeconds, [&] {
            return colourCount(windowPicture(display, root, ignored, ignored)) > 16;
        })) << program.errorOutput();
        const std::string first = windowPicture(display, root, ignored, ignored);
        ASSERT_TRUE(waitForLaterPicture(display, root, first, program, kStartSeconds)) << program.errorOutput();
        expectAurora(display, root, program, width, height);
        // Otherwise the checks below could not tell whether it was put back.
        EXPECT_NE(cursorOver(display, root, width / 2, height / 2), cursor);
        program.signal(SIGTERM);
        EXPECT_EQ(program.exitCode(1.0), std::optional<int>(0)) << program.errorOutput();
    }
    EXPECT_EQ(cursorOver(display, root, width / 2, height / 2), cursor);
    EXPECT_EQ(windowProperty(display, root, "_NET_WM_ICON"), icon);
    XCloseDisplay(display);
}

struct BadInput {
    const char* name;
    // "%gone" stands for the id of a window that is gone.
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* message;
};

void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

class BadInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, EndsWithExitCodeZeroAndSaysWhy) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    const std::string gone = std::to_string(goneWindow(host.display()));
    auto withGone = [&](std::vector<std::string> texts) {
        for (std::string& text : texts) {
            if (const std::size_t at = text.find("%gone"); at != std::string::npos) text.replace(at, 5, gone);
        }
        return texts;
    };
    ProgramRun program(withGone(GetParam().arguments), withGone(GetParam().environment));
    EXPECT_EQ(program.exitCode(20.0), std::optional<int>(0)) << program.errorOutput();
    EXPECT_NE(program.errorOutput().find(GetParam().message), std::string::npos) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    testing::Values(
        BadInput{"WindowIdWithoutNumber", {"-window-id"}, {}, "-window-id needs a window id"},
        BadInput{"WindowIdText", {"-window-id", "sky"}, {}, "-window-id \"sky\" is not a window id"},
        BadInput{"WindowIdOfGoneWindow", {"-window-id", "%gone"}, {}, "Failed to open window"},
        BadInput{"ScreensaverWindowGone", {"-root"}, {"XSCREENSAVER_WINDOW=%gone"}, "Failed to open window"},
        BadInput{"ScreensaverWindowText", {"--root"}, {"XSCREENSAVER_WINDOW=screen"},
                 "XSCREENSAVER_WINDOW \"screen\" is not a window id"},
        BadInput{"PreviewOfGoneWindow", {"/p", "%gone"}, {}, "Failed to open window"}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
