// -delay and -fps on every start of the real program, end to end: inside a
// window named by its id, by XSCREENSAVER_WINDOW or the root window (-root),
// as a preview (/p) and full screen (/s, and without a switch). Each draws a
// frame per delay, counted as the X server receives them, and shows that
// rate in its picture.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_input.h"
#include "frame_counter.h"
#include "frame_rate_picture.h"
#include "paced_rate.h"
#include "preview_host.h"
#include "program_run.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;
// Cheap frames next to the delay, even full screen on a loaded machine.
constexpr double kDelaySeconds = 0.25;
// Two seconds of them.
constexpr long kRateFrames = 8;

enum class Drawn { Child, Root, FullScreen };

struct Start {
    const char* name;
    // "%d" stands for the child's decimal id, "%x" for its hexadecimal one.
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    Drawn drawn;
};

void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

// The window the run draws in; None if a full-screen window does not come.
Window drawnWindow(Drawn drawn, PreviewHost& host, ProgramRun& program) {
    if (drawn == Drawn::Child) return host.child();
    if (drawn == Drawn::Root) return DefaultRootWindow(host.display());
    Window window = None;
    program.waitFor(
        [&] {
            window = windowTakingInput(host.display());
            return window != None;
        },
        kStartSeconds);
    return window;
}

class StartPacingTest : public testing::TestWithParam<Start> {};

TEST_P(StartPacingTest, DrawsAFramePerDelayAndShowsTheRate) {
    unsetenv("XSCREENSAVER_WINDOW");
    // Away from the screen's top left corner, where a run on the root window
    // shows its rate.
    PreviewHost host(600, 300);
    ASSERT_NE(host.display(), nullptr) << "no X display";
    ProgramRun program(host.withChildIds(GetParam().arguments), host.withChildIds(GetParam().environment));
    const Window window = drawnWindow(GetParam().drawn, host, program);
    ASSERT_NE(window, static_cast<Window>(None)) << program.errorOutput();
    FrameCounter counter(window);
    ASSERT_TRUE(counter.recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";

    const std::optional<double> rate = counter.rateOfNextFrames(kRateFrames, kStartSeconds);
    ASSERT_TRUE(rate) << program.errorOutput();
    EXPECT_TRUE(isPacedRate(*rate, kDelaySeconds));
    // Over two seconds of frames since the first: the figure is there.
    EXPECT_TRUE(showsPacedRate(shownText(pictureOfWindow(host.display(), window)), kDelaySeconds));
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartPacingTest,
    testing::Values(
        Start{"WindowId", {"-window-id", "%d", "-delay", "250000", "-fps"}, {}, Drawn::Child},
        Start{"RootInTheVariablesWindow", {"--fps", "--root", "--delay", "250000"}, {"XSCREENSAVER_WINDOW=%x"},
              Drawn::Child},
        Start{"RootWindow", {"-root", "-fps", "-delay", "250000"}, {}, Drawn::Root},
        Start{"Preview", {"-delay", "250000", "-fps", "/p", "%d"}, {}, Drawn::Child},
        Start{"PreviewWithColon", {"/p:%d", "--delay", "250000", "--fps"}, {}, Drawn::Child},
        Start{"FullScreen", {"/s", "-delay", "250000", "-fps"}, {}, Drawn::FullScreen},
        Start{"NoSwitch", {"-fps", "-delay", "250000"}, {}, Drawn::FullScreen}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

}  // namespace
