// The options of the real program as XScreenSaver's clients spell them: the
// window it draws in, and the options it refuses or explains instead of
// starting at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include "preview_host.h"
#include "program_run.h"

namespace {

// Allowance for the program to start drawing into the host, longer than the allowance for it to
// end.
constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;

struct DrawingCase {
    const char* name;
    // "%d" and "%x" stand for the child's id in decimal and hexadecimal,
    // "%o" for another window's.
    std::vector<std::string> arguments;
    // Substituted like the arguments before reaching ProgramRun, as in XSCREENSAVER_WINDOW=%o.
    std::vector<std::string> environment;
};

void PrintTo(const DrawingCase& start, std::ostream* out) { *out << start.name; }

// Replaces only the first occurrence of each mark in each text, in the order %d, %x, %o; a text
// with no mark passes unchanged. {"-window-id", "%x"} becomes "-window-id" followed by the host
// child's hexadecimal id.
std::vector<std::string> substituted(std::vector<std::string> texts, const PreviewHost& host,
                                     const PreviewHost& other) {
    for (std::string& text : texts) {
        for (const auto& [mark, value] : {std::pair{"%d", host.childDecimal()}, std::pair{"%x", host.childHexadecimal()},
                                          std::pair{"%o", other.childHexadecimal()}}) {
            if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, 2, value);
        }
    }
    return texts;
}

class DrawingCaseTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingCaseTest, DrawsTheChildAndNoOtherWindow) {
    unsetenv("XSCREENSAVER_WINDOW");
    PreviewHost host;
    // Beside the first, so that neither covers the other.
    PreviewHost other(500, 20);
    ASSERT_NE(host.display(), nullptr) << "no X display";
    ProgramRun program(substituted(GetParam().arguments, host, other),
                       substituted(GetParam().environment, host, other));

    // The host counts as drawn once backgroundShare reads exactly 0.0, while the other window must
    // still read exactly 1.0, so drawing into the %o window named by XSCREENSAVER_WINDOW fails the
    // test.
    EXPECT_TRUE(program.waitFor([&] { return host.backgroundShare() == 0.0; }, kStartSeconds))
        << program.errorOutput();
    EXPECT_EQ(other.backgroundShare(), 1.0);
    program.signal(SIGTERM);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
}

// The cases that set XSCREENSAVER_WINDOW to the other window require the explicit window id to
// win, whether it comes before or after -root.
INSTANTIATE_TEST_SUITE_P(
    Starts, DrawingCaseTest,
    testing::Values(
        DrawingCase{"WindowIdOneDash", {"-window-id", "%d"}, {}},
        DrawingCase{"WindowIdTwoDashes", {"--window-id", "%x"}, {}},
        // As XScreenSaver's settings dialog starts its preview.
        DrawingCase{"RootThenWindowId", {"--root", "--window-id", "%x"}, {}},
        DrawingCase{"RootThenWindowIdOverTheVariable", {"--root", "--window-id", "%x"}, {"XSCREENSAVER_WINDOW=%o"}},
        DrawingCase{"WindowIdThenRootOverTheVariable", {"-window-id", "%d", "-root"}, {"XSCREENSAVER_WINDOW=%o"}},
        DrawingCase{"PacedWindowId", {"--delay", "50000", "--window-id", "%d"}, {}}),
    [](const testing::TestParamInfo<DrawingCase>& info) { return std::string(info.param.name); });

struct NoStartCase {
    const char* name;
    std::vector<std::string> arguments;
    // Where the option list goes: standard output for help, else standard
    // error, after `message`.
    bool help;
    const char* message;
};

void PrintTo(const NoStartCase& start, std::ostream* out) { *out << start.name; }

class NoStartCaseTest : public testing::TestWithParam<NoStartCase> {};

TEST_P(NoStartCaseTest, PrintsTheOptionsAndEndsWithExitCodeZero) {
    unsetenv("XSCREENSAVER_WINDOW");
    ProgramRun program(GetParam().arguments);
    // A full-screen start would go on until it is stopped.
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
    // With help the list must be on standard output and standard error must be empty; otherwise
    // the reverse.
    const std::string listed = GetParam().help ? program.output() : program.errorOutput();
    const std::string other = GetParam().help ? program.errorOutput() : program.output();
    // The case's message comes first, and each text only has to appear somewhere in the chosen
    // stream; the trailing spaces after -root and -fps require a space to follow those names.
    for (const char* option : {GetParam().message, "-window-id <id>", "-root ", "-delay <microseconds>", "-fps ",
                               "-h, -help"}) {
        EXPECT_NE(listed.find(option), std::string::npos) << "no \"" << option << "\" in\n" << listed;
    }
    EXPECT_EQ(other, "");
}

// Cases with /s require -help or a refused option to end the run with code 0 instead of starting
// full screen; DelayNegative refuses -5 even though /s follows it.
INSTANTIATE_TEST_SUITE_P(
    Options, NoStartCaseTest,
    testing::Values(NoStartCase{"HelpShort", {"-h"}, true, "Usage: velmaris-sky"},
                    NoStartCase{"HelpLong", {"--help"}, true, "Usage: velmaris-sky"},
                    NoStartCase{"HelpAfterASwitch", {"/s", "-help"}, true, "Usage: velmaris-sky"},
                    NoStartCase{"UnknownOption", {"--bogus"}, false, "unknown option \"--bogus\""},
                    NoStartCase{"UnknownOptionWithASwitch", {"/s", "-speed", "3"}, false, "unknown option \"-speed\""},
                    NoStartCase{"DelayWithoutValue", {"-delay"}, false, "-delay needs a number of microseconds"},
                    NoStartCase{"DelayNotANumber", {"--delay", "fast"}, false, "--delay \"fast\" is not a number"},
                    NoStartCase{"DelayNegative", {"-delay", "-5", "/s"}, false, "-delay \"-5\" is not a number"},
                    NoStartCase{"WindowIdWithoutValue", {"--window-id"}, false, "--window-id needs a window id"},
                    NoStartCase{"WindowIdText", {"--window-id", "sky"}, false, "--window-id \"sky\" is not a window id"}),
    [](const testing::TestParamInfo<NoStartCase>& info) { return std::string(info.param.name); });

}  // namespace
