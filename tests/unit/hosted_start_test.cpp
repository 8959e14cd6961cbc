/*
 * Table-driven check of readHostedStart. It takes the argument list and the value given for
 * XSCREENSAVER_WINDOW. It reports the hosted start's kind, the window id and, when the start is
 * malformed, a problem message. The test prepends the program name to each case's arguments and
 * calls the reader once. It compares kind and window, then requires the problem to contain the
 * given word, or to be empty when none is given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hosted_start.h"

namespace {

using Kind = HostedStart::Kind;

struct StartCase {
    std::vector<const char*> arguments;
    // nullptr and "" differ: under -root, nullptr falls back to the root window while "" is
    // malformed.
    const char* screensaverWindow;
    Kind kind;
    unsigned long window;
    // A word the message of a malformed start must contain.
    const char* problemMentions;
};

class HostedStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(HostedStartTest, ReadsTheHostWindow) {
    const StartCase& expected = GetParam();
    std::vector<const char*> argv{"velmaris-sky"};
    argv.insert(argv.end(), expected.arguments.begin(), expected.arguments.end());
    const HostedStart start = readHostedStart(static_cast<int>(argv.size()), argv.data(), expected.screensaverWindow);
    std::string described;
    // Joins the arguments so a failure names the command line behind it.
    for (const char* argument : expected.arguments) described += std::string(argument) + " ";
    EXPECT_EQ(start.kind, expected.kind) << described;
    EXPECT_EQ(start.window, expected.window) << described;
    if (expected.problemMentions != nullptr) {
        EXPECT_NE(start.problem.find(expected.problemMentions), std::string::npos) << start.problem;
    } else {
        EXPECT_EQ(start.problem, "") << described;
    }
}

// Ids are decimal or 0x-prefixed and must fit in 32 bits: 0xffffffff passes, while 4294967296 and
// 0x100000000 are malformed. So are a sign, a leading space, trailing letters and a bare 0x.
// XSCREENSAVER_WINDOW is read only under -root, and the first hosted option decides.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, HostedStartTest,
    testing::Values(
        // The window of -window-id, decimal or hexadecimal.
        StartCase{{"-window-id", "4194311"}, nullptr, Kind::Window, 4194311, nullptr},
        StartCase{{"-window-id", "0x40000b"}, nullptr, Kind::Window, 0x40000b, nullptr},
        StartCase{{"-window-id", "0XA1F"}, nullptr, Kind::Window, 0xa1f, nullptr},
        StartCase{{"-window-id", "0xffffffff"}, nullptr, Kind::Window, 0xffffffff, nullptr},
        // A leading zero is no octal prefix.
        StartCase{{"-window-id", "0100"}, nullptr, Kind::Window, 100, nullptr},
        // -root takes XSCREENSAVER_WINDOW in either base, else the root window.
        StartCase{{"-root"}, "0x600002", Kind::Window, 0x600002, nullptr},
        StartCase{{"--root"}, "6291458", Kind::Window, 6291458, nullptr},
        StartCase{{"-root"}, nullptr, Kind::Root, 0, nullptr},
        StartCase{{"--root"}, nullptr, Kind::Root, 0, nullptr},
        // XSCREENSAVER_WINDOW matters only to -root.
        StartCase{{"-window-id", "77"}, "0x600002", Kind::Window, 77, nullptr},
        StartCase{{"/s"}, "0x600002", Kind::None, 0, nullptr},
        // The first hosted option decides; other arguments are left alone.
        StartCase{{"-fps", "-window-id", "12", "-root"}, "34", Kind::Window, 12, nullptr},
        // The switches of the Windows command line are not hosted starts.
        StartCase{{"/p", "1234"}, nullptr, Kind::None, 0, nullptr},
        StartCase{{}, nullptr, Kind::None, 0, nullptr},
        StartCase{{"-window"}, nullptr, Kind::None, 0, nullptr},
        StartCase{{"root"}, nullptr, Kind::None, 0, nullptr},
        // Malformed ids.
        StartCase{{"-window-id"}, nullptr, Kind::Malformed, 0, "needs a window id"},
        StartCase{{"-window-id", "abc"}, nullptr, Kind::Malformed, 0, "\"abc\""},
        StartCase{{"-window-id", "12abc"}, nullptr, Kind::Malformed, 0, "\"12abc\""},
        StartCase{{"-window-id", ""}, nullptr, Kind::Malformed, 0, "not a window id"},
        StartCase{{"-window-id", "0x"}, nullptr, Kind::Malformed, 0, "\"0x\""},
        StartCase{{"-window-id", "0x12g"}, nullptr, Kind::Malformed, 0, "\"0x12g\""},
        StartCase{{"-window-id", "-5"}, nullptr, Kind::Malformed, 0, "\"-5\""},
        StartCase{{"-window-id", " 5"}, nullptr, Kind::Malformed, 0, "\" 5\""},
        StartCase{{"-window-id", "4294967296"}, nullptr, Kind::Malformed, 0, "\"4294967296\""},
        StartCase{{"-window-id", "0x100000000"}, nullptr, Kind::Malformed, 0, "\"0x100000000\""},
        StartCase{{"-root"}, "", Kind::Malformed, 0, "XSCREENSAVER_WINDOW"},
        StartCase{{"-root"}, "window", Kind::Malformed, 0, "XSCREENSAVER_WINDOW \"window\""}));

}  // namespace
