// The X server going away under a run: the program ends with exit code 0
// within seconds, in a run inside the root window and in a full-screen run.
// Each case runs on an Xvfb of its own, ended by the test.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "own_x_server.h"
#include "picture_wait.h"
#include "program_run.h"
#include "window_state.h"

namespace {

constexpr double kServerStartSeconds = 20.0;
constexpr double kStartSeconds = 60.0;
// Xlib sees the closed connection at the program's next look at its events,
// at least four times a second; the rest is room for a busy machine.
constexpr double kEndSeconds = 10.0;

struct LostServerCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const LostServerCase& start, std::ostream* out) { *out << start.name; }

class LostServerTest : public testing::TestWithParam<LostServerCase> {};

TEST_P(LostServerTest, EndsTheRunWithExitCodeZero) {
    OwnXServer server(kServerStartSeconds);
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start within " << kServerStartSeconds << " s";
    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr) << "cannot connect to " << server.name();
    const Window root = DefaultRootWindow(display);
    int width = 0;
    int height = 0;
    const std::string empty = windowPicture(display, root, width, height);

    ProgramRun program(GetParam().arguments, {"DISPLAY=" + server.name()});
    // Two pictures after the empty screen: the frame loop runs.
    ASSERT_TRUE(waitForLaterPicture(display, root, empty, program, kStartSeconds)) << program.errorOutput();
    const std::string drawn = windowPicture(display, root, width, height);
    ASSERT_TRUE(waitForLaterPicture(display, root, drawn, program, kStartSeconds)) << program.errorOutput();
    // This test's own connection goes first: only the program's are lost.
    XCloseDisplay(display);

    server.end();
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Starts, LostServerTest,
                         testing::Values(LostServerCase{"Root", {"-root"}}, LostServerCase{"FullScreen", {"/s"}}),
                         [](const testing::TestParamInfo<LostServerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
