// Ways out of a run inside another program's window that used to leave the
// window changed: standard output closed, a signal before the program has
// done anything, an owner who changed the window's icon and title while the
// program ran, and a window with a cursor of its own.
#include <gtest/gtest.h>

#include <X11/cursorfont.h>
#include <signal.h>

#include <thread>

#include "preview_host.h"
#include "program_run.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;

// What the program changes on its host, which starts with an icon and a name
// of its own.
struct HostState {
    std::vector<unsigned long> cursor;
    std::vector<unsigned char> icon;
    std::vector<unsigned char> name;
    bool operator==(const HostState&) const = default;
};

HostState stateOf(PreviewHost& host) {
    return {host.cursorOverChild(), host.property("_NET_WM_ICON"), host.property("WM_NAME")};
}

void giveIconAndName(PreviewHost& host, unsigned long colour, const std::vector<unsigned long>& name) {
    host.setProperty("_NET_WM_ICON", "CARDINAL", {2, 1, colour, colour});
    host.setProperty("WM_NAME", "STRING", name);
}

bool pictureShows(PreviewHost& host) { return host.backgroundShare() == 0.0; }

TEST(WayOutTest, ClosedStandardOutputLeavesTheRunGoingUntilItsSignal) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    giveIconAndName(host, 0xff112233, {'h', 'o', 's', 't'});
    const HostState found = stateOf(host);
    ProgramRun program({"-window-id", host.childDecimal()}, {}, {.closedOutput = true});

    // The model's progress lines are written before the first frame.
    ASSERT_TRUE(program.waitFor([&] { return pictureShows(host); }, kStartSeconds)) << program.errorOutput();
    host.resizeChild(230, 170);
    EXPECT_TRUE(program.waitFor([&] { return pictureShows(host); }, kStartSeconds)) << program.errorOutput();
    EXPECT_NE(stateOf(host), found);
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
    EXPECT_EQ(stateOf(host), found);
}

struct EarlySignal {
    const char* name;
    int signal;
    std::vector<std::string> arguments;
};

void PrintTo(const EarlySignal& early, std::ostream* out) { *out << early.name; }

class EarlySignalTest : public testing::TestWithParam<EarlySignal> {};

TEST_P(EarlySignalTest, EndsWithExitCodeZeroBeforeTouchingTheHost) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    giveIconAndName(host, 0xff112233, {'h', 'o', 's', 't'});
    const HostState found = stateOf(host);
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        if (argument == "%d") argument = host.childDecimal();
    }
    ProgramRun program(arguments, {}, {.pendingSignal = GetParam().signal});
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
    EXPECT_EQ(host.backgroundShare(), 1.0);
    EXPECT_EQ(stateOf(host), found);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EarlySignalTest,
    testing::Values(EarlySignal{"TerminateHosted", SIGTERM, {"--window-id", "%d"}},
                    EarlySignal{"InterruptHosted", SIGINT, {"-window-id", "%d"}},
                    EarlySignal{"HangUpHosted", SIGHUP, {"--window-id", "%d"}},
                    EarlySignal{"TerminateFullScreen", SIGTERM, {"/s"}}),
    [](const testing::TestParamInfo<EarlySignal>& info) { return std::string(info.param.name); });

TEST(WayOutTest, AnOwnersIconAndTitleSetDuringTheRunStay) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    giveIconAndName(host, 0xff112233, {'h', 'o', 's', 't'});
    ProgramRun program({"--window-id", host.childDecimal()});
    ASSERT_TRUE(program.waitFor([&] { return pictureShows(host); }, kStartSeconds)) << program.errorOutput();

    giveIconAndName(host, 0xff445566, {'o', 'w', 'n', 'e', 'r'});
    const HostState owners = stateOf(host);
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
    const HostState left = stateOf(host);
    EXPECT_EQ(left.icon, owners.icon);
    EXPECT_EQ(left.name, owners.name);
}

struct CursorWayOut {
    const char* name;
    int signal;
};

void PrintTo(const CursorWayOut& way, std::ostream* out) { *out << way.name; }

class OwnCursorTest : public testing::TestWithParam<CursorWayOut> {};

// X cannot read back a window's cursor: a host's own one must never be
// replaced, even by a run that is killed.
TEST_P(OwnCursorTest, TheHostsOwnCursorShowsAgainAfterTheRun) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    XDefineCursor(host.display(), host.child(), XCreateFontCursor(host.display(), XC_crosshair));
    XSync(host.display(), False);
    const std::vector<unsigned long> own = host.cursorOverChild();
    ProgramRun program({"--window-id", host.childDecimal()});
    ASSERT_TRUE(program.waitFor([&] { return pictureShows(host); }, kStartSeconds)) << program.errorOutput();
    // Hidden while the program runs.
    EXPECT_TRUE(program.waitFor([&] { return host.cursorOverChild() != own; }, kStartSeconds));

    program.signal(GetParam().signal);
    const std::optional<int> exitCode = program.exitCode(kEndSeconds);
    if (GetParam().signal != SIGKILL) {
        EXPECT_EQ(exitCode, std::optional<int>(0)) << program.errorOutput();
    }
    EXPECT_FALSE(program.running());
    // The server ends a killed client's resources once it sees the
    // connection close.
    const double deadline = monotonicSeconds() + kEndSeconds;
    while (host.cursorOverChild() != own && monotonicSeconds() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(host.cursorOverChild(), own);
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnCursorTest,
                         testing::Values(CursorWayOut{"Terminate", SIGTERM}, CursorWayOut{"Kill", SIGKILL}),
                         [](const testing::TestParamInfo<CursorWayOut>& info) { return std::string(info.param.name); });

}  // namespace
