// A full-screen run of the real program on an X server with several
// monitors (tests/support/with_xorg_monitors.sh, the layout in
// VELMARIS_MONITORS): a window on every monitor at its own size, all at one
// moment of the animation and nothing of the desktop showing; keys and
// buttons on any monitor end the run, moving the pointer or the focus
// between the run's own windows does not; the focus lost to another program
// ends it; a monitor switched on or off ends it; the cursor is hidden over
// every monitor; and every window is drawn at most 60 times a second.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fake_input.h"
#include "frame_counter.h"
#include "monitor_layout.h"
#include "paced_rate.h"
#include "picture_wait.h"
#include "program_run.h"
#include "reference_match.h"
#include "window_state.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;
// Found in no frame of the aurora: any pixel of it is the desktop showing.
constexpr unsigned long kDesktopColour = 0xff00ff;
// The picture stands still this long when no window is between two frames.
constexpr double kStillSeconds = 0.5;
// The time the reference finds in a picture is refined to 0.0001 s.
constexpr double kSameMoment = 0.002;
// None of the run's windows has the focus this long while it goes from one
// to another: longer than a frame, shorter than the run allows.
constexpr std::chrono::milliseconds kFocusHandoverGap{60};

class MonitorsTest : public testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display";
        monitors = monitorLayout();
        ASSERT_FALSE(monitors.empty()) << "no monitor layout in VELMARIS_MONITORS";
        desktop = std::make_unique<DesktopWindow>(display, kDesktopColour);
    }
    void TearDown() override {
        desktop.reset();
        if (display != nullptr) XCloseDisplay(display);
    }

    // The run's window on every monitor, in the layout's order.
    std::vector<Window> windowsOf(ProgramRun& program) {
        return windowsOnEveryMonitor(display, monitors, program, kStartSeconds);
    }

    // Until one of `windows` has the keyboard focus, which the run takes
    // once its first frame shows.
    bool waitForFocus(ProgramRun& program, const std::vector<Window>& windows) {
        return waitWhileRunning(program, kStartSeconds, [&] {
            Window focus = None;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return std::find(windows.begin(), windows.end(), focus) != windows.end();
        });
    }

    // Two pictures of the screen, each other than the one before: the
    // program has handled the events that came before them.
    bool twoNewPictures(ProgramRun& program) {
        for (int picture = 0; picture < 2; ++picture) {
            const ScreenPicture shown(display);
            if (!waitWhileRunning(program, kStartSeconds, [&] { return !ScreenPicture(display).sameAs(shown); })) {
                return false;
            }
        }
        return true;
    }

    // A picture of the screen that stays the same for kStillSeconds, with
    // no pixel of the desktop on any monitor: every window drew the same frame.
    std::unique_ptr<ScreenPicture> stillPicture(ProgramRun& program) {
        std::unique_ptr<ScreenPicture> picture;
        double since = monotonicSeconds();
        waitWhileRunning(program, kStartSeconds, [&] {
            auto next = std::make_unique<ScreenPicture>(display);
            if (picture == nullptr || !next->sameAs(*picture)) {
                picture = std::move(next);
                since = monotonicSeconds();
                return false;
            }
            for (const MonitorArea& area : monitors) {
                if (picture->shareOf(area, kDesktopColour) > 0.0) return false;
            }
            return monotonicSeconds() - since >= kStillSeconds;
        });
        return picture;
    }

    Display* display = nullptr;
    std::vector<MonitorArea> monitors;
    std::unique_ptr<DesktopWindow> desktop;
};

std::string describeArea(const MonitorArea& area) {
    return std::to_string(area.width) + "x" + std::to_string(area.height) + "+" + std::to_string(area.x) + "+" +
           std::to_string(area.y);
}

// Frames 3 s apart: between two of them the whole screen stands still.
TEST_F(MonitorsTest, EveryMonitorShowsTheAuroraAtItsOwnSizeAndTheSameMoment) {
    ProgramRun program({"/s", "-delay", "3000000"});
    ASSERT_EQ(windowsOf(program).size(), monitors.size()) << program.errorOutput();
    const std::unique_ptr<ScreenPicture> picture = stillPicture(program);
    ASSERT_TRUE(program.running()) << program.errorOutput();
    std::optional<double> primaryTime;
    for (const MonitorArea& area : monitors) {
        SCOPED_TRACE("monitor " + describeArea(area));
        EXPECT_EQ(picture->shareOf(area, kDesktopColour), 0.0);
        const auto figures = matchReference(picture->ppmOf(area), program.elapsed());
        ASSERT_FALSE(figures.empty()) << "match_screenshot gave no figures";
        EXPECT_EQ(figures.at("matches"), 1) << describe(figures);
        EXPECT_GT(figures.at("band_pixels"), 0.9 * figures.at("pixels")) << describe(figures);
        if (!primaryTime) primaryTime = figures.at("time");
        EXPECT_NEAR(figures.at("time"), *primaryTime, kSameMoment) << describe(figures);
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

struct Input {
    const char* name;
    void (*send)(Display*);
};

void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

class InputOnAnotherMonitorTest : public MonitorsTest, public testing::WithParamInterface<Input> {};

// With the pointer on the last monitor, where the keys go to the window under it.
TEST_P(InputOnAnotherMonitorTest, EndsTheRunWithExitCodeZero) {
    ASSERT_GE(monitors.size(), 2u);
    ProgramRun program({"/s"});
    const std::vector<Window> windows = windowsOf(program);
    ASSERT_EQ(windows.size(), monitors.size()) << program.errorOutput();
    pointAt(display, windows.back(), monitors.back().width / 2, monitors.back().height / 2);
    GetParam().send(display);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputOnAnotherMonitorTest,
                         testing::Values(Input{"TypedShift", [](Display* display) { typeKeys(display, {XK_Shift_L}); }},
                                         Input{"ClickedButtons", clickButtons}),
                         [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

// Whether a cursor (as cursorOver gives it) has no visible pixel.
bool invisible(const std::vector<unsigned long>& cursor) {
    return cursor.size() > 4 &&
           std::all_of(cursor.begin() + 4, cursor.end(), [](unsigned long pixel) { return (pixel >> 24) == 0; });
}

// The pointer moved over every monitor, and the focus given to each of the
// run's windows in turn: the run draws on, and no cursor shows.
TEST_F(MonitorsTest, PointerAndFocusMovedBetweenTheRunsWindowsLeaveItGoing) {
    ProgramRun program({"/s"});
    const std::vector<Window> windows = windowsOf(program);
    ASSERT_EQ(windows.size(), monitors.size()) << program.errorOutput();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const MonitorArea& area = monitors[i];
        XTestFakeMotionEvent(display, -1, area.x + area.width / 2, area.y + area.height / 2, CurrentTime);
        XSetInputFocus(display, windows[i], RevertToParent, CurrentTime);
        XSync(display, False);
        EXPECT_TRUE(waitWhileRunning(program, kStartSeconds, [&] {
            return invisible(cursorOver(display, windows[i], area.width / 2, area.height / 2));
        })) << "monitor " << describeArea(area) << ": the cursor shows";
        ASSERT_TRUE(twoNewPictures(program)) << "monitor " << describeArea(area) << ": " << program.errorOutput();
    }
    // A window manager may hand the focus over in two steps, with none of
    // the windows focused for a moment.
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(kFocusHandoverGap);
    ASSERT_TRUE(program.running()) << "the run ended while none of its windows had the focus";
    XSetInputFocus(display, windows.front(), RevertToParent, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(twoNewPictures(program)) << "after the focus came back in two steps: " << program.errorOutput();
    EXPECT_TRUE(program.running());
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

// Another program's window takes the focus.
TEST_F(MonitorsTest, FocusTakenByAnotherProgramEndsTheRun) {
    ProgramRun program({"/s"});
    const std::vector<Window> windows = windowsOf(program);
    ASSERT_EQ(windows.size(), monitors.size()) << program.errorOutput();
    ASSERT_TRUE(waitForFocus(program, windows)) << program.errorOutput();
    desktop->takeFocus();
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

// A second full-screen run takes the focus: the first ends, the second
// covers every monitor and ends on a key.
TEST_F(MonitorsTest, ASecondFullScreenRunEndsTheFirst) {
    ProgramRun first({"/s"});
    const std::vector<Window> firstWindows = windowsOf(first);
    ASSERT_EQ(firstWindows.size(), monitors.size()) << first.errorOutput();
    ASSERT_TRUE(waitForFocus(first, firstWindows)) << first.errorOutput();
    ProgramRun second({"/s"});
    EXPECT_EQ(first.exitCode(kStartSeconds), std::optional<int>(0)) << first.errorOutput();
    const std::vector<Window> secondWindows = windowsOf(second);
    ASSERT_EQ(secondWindows.size(), monitors.size()) << second.errorOutput();
    pointAt(display, secondWindows.front(), 10, 10);
    typeKeys(display, {XK_Shift_L});
    EXPECT_EQ(second.exitCode(kEndSeconds), std::optional<int>(0)) << second.errorOutput();
}

// xrandr switches the last monitor off, a copy of the primary's area on at
// the next output, or the primary monitor to the last monitor's mode.
struct LayoutChange {
    const char* name;
    std::string (*command)(const std::vector<MonitorArea>&);
};

void PrintTo(const LayoutChange& change, std::ostream* out) { *out << change.name; }

// Puts the layout back for the next test: the monitors as they were, the
// output after them off, and the outputs polled.
class LayoutChangeTest : public MonitorsTest, public testing::WithParamInterface<LayoutChange> {
protected:
    void TearDown() override {
        std::string command = "xrandr";
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            const MonitorArea& area = monitors[i];
            command += " --output DUMMY" + std::to_string(i) + " --mode " + std::to_string(area.width) + "x" +
                       std::to_string(area.height) + "_60 --pos " + std::to_string(area.x) + "x" +
                       std::to_string(area.y);
        }
        command += " --output DUMMY" + std::to_string(monitors.size()) + " --off && xrandr >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        MonitorsTest::TearDown();
    }
};

TEST_P(LayoutChangeTest, EndsTheRunWithExitCodeZero) {
    ProgramRun program({"/s"});
    ASSERT_EQ(windowsOf(program).size(), monitors.size()) << program.errorOutput();
    const std::string command = GetParam().command(monitors);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutChangeTest,
    testing::Values(LayoutChange{"LastMonitorOff",
                                 [](const std::vector<MonitorArea>& monitors) {
                                     return "xrandr --output DUMMY" + std::to_string(monitors.size() - 1) + " --off";
                                 }},
                    // The server counts the new output as connected once it is polled again (plain xrandr).
                    LayoutChange{"MonitorOn",
                                 [](const std::vector<MonitorArea>& monitors) {
                                     const std::string output = "DUMMY" + std::to_string(monitors.size());
                                     const std::string mode = std::to_string(monitors.front().width) + "x" +
                                                              std::to_string(monitors.front().height) + "_60";
                                     return "xrandr --addmode " + output + " " + mode + " && xrandr --output " +
                                            output + " --mode " + mode + " --same-as DUMMY0 && xrandr >/dev/null";
                                 }},
                    LayoutChange{"PrimaryModeChanged",
                                 [](const std::vector<MonitorArea>& monitors) {
                                     const std::string mode = std::to_string(monitors.back().width) + "x" +
                                                              std::to_string(monitors.back().height) + "_60";
                                     return "xrandr --addmode DUMMY0 " + mode + " && xrandr --output DUMMY0 --mode " +
                                            mode;
                                 }}),
    [](const testing::TestParamInfo<LayoutChange>& info) { return std::string(info.param.name); });

// The last monitor's window unmapped by another client (it has not the
// focus, which stays with the run): no frame goes into it while the primary
// window's keep coming, and the run goes on.
TEST_F(MonitorsTest, AnUnmappedWindowIsNotDrawn) {
    ASSERT_GE(monitors.size(), 2u);
    ProgramRun program({"/s"});
    const std::vector<Window> windows = windowsOf(program);
    ASSERT_EQ(windows.size(), monitors.size()) << program.errorOutput();
    ASSERT_TRUE(waitForFocus(program, {windows.front()})) << program.errorOutput();
    FrameCounter hidden(windows.back());
    FrameCounter primary(windows.front());
    ASSERT_TRUE(hidden.recording() && primary.recording()) << "the X server records no requests";
    ASSERT_TRUE(hidden.waitForFrames(2, kStartSeconds)) << program.errorOutput();
    XUnmapWindow(display, windows.back());
    XSync(display, False);
    EXPECT_TRUE(hidden.waitForQuiet(1.0, kStartSeconds)) << "frames keep coming into the unmapped window";
    const long drawnWhileHidden = hidden.frames();
    const long primaryFrames = primary.frames();
    EXPECT_TRUE(primary.waitForFrames(primaryFrames + 30, kStartSeconds)) << program.errorOutput();
    EXPECT_EQ(hidden.frames(), drawnWhileHidden);
    EXPECT_TRUE(program.running());
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

// Without a delay on small monitors, where a frame costs little: every
// window gets about 60 frames a second, no more, as many with several
// windows as with one.
TEST_F(MonitorsTest, EveryWindowIsDrawnAtMostSixtyTimesASecond) {
    ProgramRun program({"/s", "-delay", "0"});
    const std::vector<Window> windows = windowsOf(program);
    ASSERT_EQ(windows.size(), monitors.size()) << program.errorOutput();
    std::vector<std::unique_ptr<FrameCounter>> counters;
    for (Window window : windows) {
        counters.push_back(std::make_unique<FrameCounter>(window));
        ASSERT_TRUE(counters.back()->recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";
    }
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const std::optional<double> rate = counters[i]->rateOfNextFrames(120, kStartSeconds);
        ASSERT_TRUE(rate.has_value()) << "monitor " << describeArea(monitors[i]) << ": " << program.errorOutput();
        EXPECT_TRUE(isPacedRate(*rate, 1.0 / 60.0)) << "monitor " << describeArea(monitors[i]);
    }
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

}  // namespace
