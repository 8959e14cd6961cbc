// Keys and mouse buttons as the X server delivers them, with the pointer over
// the program's window: they never end a run inside another program's
// window (the keys belong to the window's owner, as over a settings dialog's
// preview), and still end a full-screen run.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <signal.h>

#include "fake_input.h"
#include "preview_host.h"
#include "program_run.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;

struct Input {
    const char* name;
    void (*send)(PreviewHost&);
};

void PrintTo(const Input& input, std::ostream* out) { *out << input.name; }

class HostedInputTest : public testing::TestWithParam<Input> {};

TEST_P(HostedInputTest, LeavesTheRunGoing) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    ProgramRun program({"--window-id", host.childDecimal()});
    ASSERT_TRUE(program.waitFor([&] { return host.backgroundShare() == 0.0; }, kStartSeconds))
        << program.errorOutput();
    pointAt(host.display(), host.child(), PreviewHost::kChildWidth / 2, PreviewHost::kChildHeight / 2);

    GetParam().send(host);
    // The program sees the new size after the input, in the order the server
    // sent both: a picture at the new size shows that it went on after it.
    host.resizeChild(230, 170);
    EXPECT_TRUE(program.waitFor([&] { return host.backgroundShare() == 0.0; }, kStartSeconds))
        << program.errorOutput();
    EXPECT_TRUE(program.running());
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostedInputTest,
    testing::Values(Input{"TypedKeys",
                          [](PreviewHost& host) { typeKeys(host.display(), {XK_Shift_L, XK_space, XK_Escape}); }},
                    Input{"ClickedButtons", [](PreviewHost& host) { clickButtons(host.display()); }},
                    // Sent to every client that selected key presses on the child.
                    Input{"SentKeyPress", [](PreviewHost& host) { host.pressKeyOnChild(); }}),
    [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

struct FullScreenInput {
    const char* name;
    void (*send)(Display*);
};

void PrintTo(const FullScreenInput& input, std::ostream* out) { *out << input.name; }

class FullScreenInputTest : public testing::TestWithParam<FullScreenInput> {};

TEST_P(FullScreenInputTest, EndsTheRunWithExitCodeZero) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    ProgramRun program({"/s"});
    Window window = None;
    ASSERT_TRUE(program.waitFor(
        [&] {
            window = windowTakingInput(display);
            return window != None;
        },
        kStartSeconds))
        << program.errorOutput();
    pointAt(display, window, 100, 100);
    GetParam().send(display);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FullScreenInputTest,
                         testing::Values(FullScreenInput{"TypedShift",
                                                         [](Display* display) { typeKeys(display, {XK_Shift_L}); }},
                                         FullScreenInput{"ClickedButtons", clickButtons}),
                         [](const testing::TestParamInfo<FullScreenInput>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
