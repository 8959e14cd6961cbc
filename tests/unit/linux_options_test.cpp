/*
 * Table-driven check of readLinuxOptions, which reads the arguments after the program name plus
 * the value given for XSCREENSAVER_WINDOW. It returns a start kind, a window id and pacing: a
 * delay in microseconds and a frame-rate flag. It also returns the arguments left to the switch
 * reading, joined by spaces, and a message. The builder functions fill an OptionCase for each
 * start kind from the defaults of a plain run. Refusal and help also expect every option line of
 * the usage text plus a line of their own. One test body runs all five suites.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linux_options.h"

namespace {

using Start = LinuxOptions::Start;

// The defaults are what a run with no options gives: a Switches start, no window, a 30000 µs delay
// and no frame rate.
struct OptionCase {
    std::vector<const char*> arguments;
    const char* screensaverWindow = nullptr;
    Start start = Start::Switches;
    unsigned long window = 0;
    long delay = 30000;
    bool fps = false;
    std::string switches;
    // Words the message must contain (Help and Refused only).
    std::vector<std::string> mentions;
};

// What every refusal and the help show: each option in its own line.
const std::vector<std::string> kOptionLines{"-window-id <id>", "-root ", "-delay <microseconds>", "-fps ",
                                            "-h, -help"};

// The base builder: every other builder starts from its result and changes only the start kind,
// the window or the expected message words.
OptionCase switchStart(std::vector<const char*> arguments, std::string switches, long delay = 30000,
                       bool fps = false, const char* screensaverWindow = nullptr) {
    OptionCase expected;
    expected.arguments = std::move(arguments);
    expected.screensaverWindow = screensaverWindow;
    expected.delay = delay;
    expected.fps = fps;
    expected.switches = std::move(switches);
    return expected;
}

OptionCase windowStart(std::vector<const char*> arguments, unsigned long window,
                       const char* screensaverWindow = nullptr, long delay = 30000, bool fps = false) {
    OptionCase expected = switchStart(std::move(arguments), "", delay, fps, screensaverWindow);
    expected.start = Start::Window;
    expected.window = window;
    return expected;
}

OptionCase rootStart(std::vector<const char*> arguments) {
    OptionCase expected = switchStart(std::move(arguments), "");
    expected.start = Start::Root;
    return expected;
}

// The problem line must carry the program name and a colon in front, with the usage lines around
// it.
OptionCase refusal(std::vector<const char*> arguments, const std::string& problem,
                   const char* screensaverWindow = nullptr) {
    OptionCase expected = switchStart(std::move(arguments), "", 30000, false, screensaverWindow);
    expected.start = Start::Refused;
    expected.mentions = kOptionLines;
    expected.mentions.push_back("velmaris-sky: " + problem);
    return expected;
}

OptionCase help(std::vector<const char*> arguments) {
    OptionCase expected = switchStart(std::move(arguments), "");
    expected.start = Start::Help;
    expected.mentions = kOptionLines;
    expected.mentions.push_back("Usage: velmaris-sky");
    return expected;
}

// Each argument is quoted so empty and space-led arguments stay visible in a failure; the variable
// is shown only when set.
std::string described(const OptionCase& expected) {
    std::string text;
    for (const char* argument : expected.arguments) text += std::string("\"") + argument + "\" ";
    if (expected.screensaverWindow != nullptr) text += std::string("XSCREENSAVER_WINDOW=") + expected.screensaverWindow;
    return text;
}

class LinuxOptionsTest : public testing::TestWithParam<OptionCase> {};

TEST_P(LinuxOptionsTest, ReadsTheStartThePacingAndTheSwitches) {
    const OptionCase& expected = GetParam();
    std::vector<const char*> argv{"velmaris-sky"};
    argv.insert(argv.end(), expected.arguments.begin(), expected.arguments.end());
    const LinuxOptions options =
        readLinuxOptions(static_cast<int>(argv.size()), argv.data(), expected.screensaverWindow);
    const std::string what = described(expected);
    EXPECT_EQ(options.start, expected.start) << what << "\n" << options.message;
    EXPECT_EQ(options.window, expected.window) << what;
    // Pacing, switches and an empty message are required only of starts that run. For Help and
    // Refused, only the window (always 0) and the message words are checked.
    if (expected.start != Start::Help && expected.start != Start::Refused) {
        EXPECT_EQ(options.pacing.delayMicroseconds, expected.delay) << what;
        EXPECT_EQ(options.pacing.showFrameRate, expected.fps) << what;
        EXPECT_EQ(options.switches, expected.switches) << what;
        EXPECT_EQ(options.message, "") << what;
    }
    for (const std::string& word : expected.mentions) {
        EXPECT_NE(options.message.find(word), std::string::npos) << what << ": no \"" << word << "\" in\n"
                                                                  << options.message;
    }
}

// A window id wins over -root in either order, whatever XSCREENSAVER_WINDOW holds; even the
// malformed "not a window" causes no refusal. "0x4d" is 77.
INSTANTIATE_TEST_SUITE_P(
    WindowStarts, LinuxOptionsTest,
    testing::Values(
        // A window id in either spelling, decimal or hexadecimal.
        windowStart({"-window-id", "4194311"}, 4194311), windowStart({"--window-id", "0x40000b"}, 0x40000b),
        windowStart({"-window-id", "0XA1F"}, 0xa1f), windowStart({"--window-id", "0xffffffff"}, 0xffffffff),
        // A leading zero is no octal prefix.
        windowStart({"-window-id", "0100"}, 100),
        // -root: XSCREENSAVER_WINDOW in either base, else the root window.
        windowStart({"-root"}, 0x600002, "0x600002"), windowStart({"--root"}, 6291458, "6291458"),
        rootStart({"-root"}), rootStart({"--root"}),
        // The window id wins over -root in any order, whatever the variable says.
        windowStart({"--root", "--window-id", "77"}, 77), windowStart({"--root", "--window-id", "0x4d"}, 77, "0x600002"),
        windowStart({"-window-id", "77", "-root"}, 77, "0x600002"),
        windowStart({"-root", "-window-id", "77"}, 77, "not a window"),
        // The variable alone starts nothing.
        switchStart({"/s"}, "/s", 30000, false, "0x600002")));

// The delay is plain decimal from 0 to 10000000, so "007" is 7, and the last -delay wins. Leftover
// arguments such as "/p 1234" keep their order.
INSTANTIATE_TEST_SUITE_P(
    Pacing, LinuxOptionsTest,
    testing::Values(switchStart({}, ""), switchStart({"-delay", "100000"}, "", 100000),
                    switchStart({"--delay", "0"}, "", 0), switchStart({"-delay", "10000000"}, "", 10000000),
                    switchStart({"-delay", "007"}, "", 7), switchStart({"-fps"}, "", 30000, true),
                    switchStart({"--fps"}, "", 30000, true),
                    // The last -delay counts.
                    switchStart({"-delay", "5", "--delay", "6"}, "", 6),
                    // Pacing applies to every start.
                    windowStart({"-fps", "--window-id", "12", "-delay", "5000"}, 12, nullptr, 5000, true),
                    switchStart({"-delay", "20000", "/p:99"}, "/p:99", 20000),
                    switchStart({"/p", "1234", "--fps"}, "/p 1234", 30000, true)));

// Only a dash or two followed by two or more letters makes an option. Single letters, numbers, a
// lone dash or double dash, and words without a dash pass through untouched.
INSTANTIATE_TEST_SUITE_P(
    Switches, LinuxOptionsTest,
    testing::Values(
        // The switches and one-letter options are left to the switch reading,
        // and so are numbers and a lone dash.
        switchStart({"/p", "1234"}, "/p 1234"), switchStart({"/c"}, "/c"),
        switchStart({"/s", "-s", "--x"}, "/s -s --x"), switchStart({"/p", "-5"}, "/p -5"),
        switchStart({"/p", "-4294967296"}, "/p -4294967296"), switchStart({"-", "--"}, "- --"),
        switchStart({"root"}, "root")));

// Help wins over anything else on the line, even an unknown option after it.
INSTANTIATE_TEST_SUITE_P(Help, LinuxOptionsTest,
                         testing::Values(help({"-h"}), help({"--h"}), help({"-help"}), help({"--help"}),
                                         help({"/s", "-fps", "--help"}), help({"-h", "--bogus"})));

// Unknown options are refused with the word in quotes, and a third dash makes any option unknown.
// Window ids follow the hosted-start rules, and a delay must be decimal digits within 0 to
// 10000000. A malformed XSCREENSAVER_WINDOW is refused only under -root.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LinuxOptionsTest,
    testing::Values(
        // Unknown options of two or more letters.
        refusal({"--bogus"}, "unknown option \"--bogus\""), refusal({"-window"}, "unknown option \"-window\""),
        refusal({"-roots"}, "unknown option \"-roots\""), refusal({"-Root"}, "unknown option \"-Root\""),
        refusal({"--fps=5"}, "unknown option \"--fps=5\""), refusal({"-dx"}, "unknown option \"-dx\""),
        refusal({"/s", "-window-id=5"}, "unknown option \"-window-id=5\""),
        // Three dashes or more make no known option.
        refusal({"---root"}, "unknown option \"---root\""), refusal({"---h"}, "unknown option \"---h\""),
        refusal({"----fps"}, "unknown option \"----fps\""),
        refusal({"---window-id", "5"}, "unknown option \"---window-id\""),
        // Missing values.
        refusal({"-window-id"}, "-window-id needs a window id"), refusal({"--delay"}, "--delay needs a number of microseconds"),
        refusal({"/s", "-fps", "-delay"}, "-delay needs a number of microseconds"),
        // Malformed window ids.
        refusal({"-window-id", "abc"}, "-window-id \"abc\" is not a window id"),
        refusal({"--window-id", "12abc"}, "--window-id \"12abc\" is not a window id"),
        refusal({"-window-id", ""}, "-window-id \"\" is not a window id"),
        refusal({"-window-id", "0x"}, "-window-id \"0x\" is not a window id"),
        refusal({"-window-id", "0x12g"}, "-window-id \"0x12g\" is not a window id"),
        refusal({"-window-id", "-5"}, "-window-id \"-5\" is not a window id"),
        refusal({"-window-id", " 5"}, "-window-id \" 5\" is not a window id"),
        refusal({"-window-id", "4294967296"}, "-window-id \"4294967296\" is not a window id"),
        refusal({"-window-id", "0x100000000"}, "-window-id \"0x100000000\" is not a window id"),
        // Malformed delays.
        refusal({"-delay", "fast"}, "-delay \"fast\" is not a number of microseconds from 0 to 10000000"),
        refusal({"--delay", "-1"}, "--delay \"-1\" is not a number"),
        refusal({"-delay", "1.5"}, "-delay \"1.5\" is not a number"),
        refusal({"-delay", ""}, "-delay \"\" is not a number"),
        refusal({"-delay", " 5"}, "-delay \" 5\" is not a number"),
        refusal({"-delay", "10000001"}, "-delay \"10000001\" is not a number"),
        refusal({"-delay", "99999999999999999999999"}, "-delay \"99999999999999999999999\" is not a number"),
        // A malformed XSCREENSAVER_WINDOW, which -root alone consults.
        refusal({"-root"}, "XSCREENSAVER_WINDOW \"\" is not a window id", ""),
        refusal({"--root"}, "XSCREENSAVER_WINDOW \"window\" is not a window id", "window")));

}  // namespace
