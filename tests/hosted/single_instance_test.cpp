// Which starts take the single-instance guard. "/p" does, and so does a start
// without a switch: while a "/p" runs, either ends at once with exit code 0
// and draws nothing. -window-id and -root never take it and never ask it (a
// screensaver starts one hack per screen): they draw beside a running "/p"
// and beside each other, and a "/p" draws beside them. The test runs in a
// network namespace of its own, where the guard is the test's alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "picture_wait.h"
#include "preview_host.h"
#include "program_run.h"
#include "window_state.h"

namespace {

constexpr double kStartSeconds = 60.0;
// A refused start ends before it opens any window.
constexpr double kRefusedSeconds = 10.0;

// Arguments and environment entries, with "%d" for the host child's decimal
// id and "%x" for its hexadecimal one.
struct Start {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

const Start kPreview{{"/p", "%d"}, {}};
const Start kWindowId{{"-window-id", "%d"}, {}};
const Start kRoot{{"-root"}, {"XSCREENSAVER_WINDOW=%x"}};

struct GuardCase {
    const char* name;
    Start first;
    Start second;
    bool secondRefused;
};

void PrintTo(const GuardCase& guardCase, std::ostream* out) { *out << guardCase.name; }

class SingleInstanceTest : public testing::TestWithParam<GuardCase> {};

TEST_P(SingleInstanceTest, SecondStartBesideARunningOne) {
    const GuardCase& guardCase = GetParam();
    PreviewHost firstHost(20, 20);
    PreviewHost secondHost(460, 20);
    ASSERT_NE(firstHost.display(), nullptr) << "no X display";
    ASSERT_NE(secondHost.display(), nullptr) << "no X display";

    ProgramRun first(firstHost.withChildIds(guardCase.first.arguments),
                     firstHost.withChildIds(guardCase.first.environment));
    ASSERT_TRUE(waitForPicture(firstHost, first, kStartSeconds)) << first.errorOutput();

    ProgramRun second(secondHost.withChildIds(guardCase.second.arguments),
                      secondHost.withChildIds(guardCase.second.environment));
    if (guardCase.secondRefused) {
        EXPECT_EQ(second.exitCode(kRefusedSeconds), std::optional<int>(0)) << second.errorOutput();
        EXPECT_EQ(second.errorOutput(), "");
        EXPECT_EQ(secondHost.backgroundShare(), 1.0) << "the refused start drew";
    } else {
        EXPECT_TRUE(waitForPicture(secondHost, second, kStartSeconds)) << second.errorOutput();
        EXPECT_TRUE(second.running()) << second.errorOutput();
    }

    // The first run goes on drawing either way.
    int width = 0;
    int height = 0;
    const std::string shown = windowPicture(firstHost.display(), firstHost.child(), width, height);
    EXPECT_TRUE(waitForLaterPicture(firstHost.display(), firstHost.child(), shown, first, kStartSeconds))
        << first.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SingleInstanceTest,
    testing::Values(GuardCase{"PreviewBesidePreview", kPreview, kPreview, true},
                    GuardCase{"SwitchlessBesidePreview", kPreview, Start{{}, {}}, true},
                    GuardCase{"WindowIdBesidePreview", kPreview, kWindowId, false},
                    GuardCase{"RootBesidePreview", kPreview, kRoot, false},
                    GuardCase{"PreviewBesideWindowId", kWindowId, kPreview, false},
                    GuardCase{"PreviewBesideRoot", kRoot, kPreview, false},
                    GuardCase{"WindowIdBesideWindowId", kWindowId, kWindowId, false},
                    GuardCase{"RootBesideWindowId", kWindowId, kRoot, false}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

}  // namespace
