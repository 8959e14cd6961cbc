/*
 * Runs every command line in the table below through ScreensaverArgs and checks the mode and host
 * window handle it yields. The cases fix the parser's rules. Switches are case-sensitive and start
 * with '/'. One character after the switch letter is skipped before the handle is read, so
 * '/p12345' gives 2345. A later switch replaces the mode, a handle read by a later switch replaces
 * the earlier one, and a handle outside 0 to 2^32 - 1 leaves none.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "screensaver_args.h"

namespace {

// One table row: the command line, the mode expected, and the expected handle as an integer, with
// 0 where no window is expected.
struct ArgsCase {
    const char* commandLine;
    ScreensaverMode mode;
    std::uintptr_t hostWindow;
};

// Each ArgsCase from INSTANTIATE_TEST_SUITE_P below becomes one run of ParsesModeAndHandle.
class ScreensaverArgsTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(ScreensaverArgsTest, ParsesModeAndHandle) {
    const ArgsCase& expected = GetParam();
    const ScreensaverArgs args(expected.commandLine);
    // The command line is printed in quotes so that an empty or blank-padded one shows in a
    // failure message.
    EXPECT_EQ(args.mode, expected.mode) << '"' << expected.commandLine << '"';
    // The handle is compared as an integer, so 0 stands for no window.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(args.hostWindow), expected.hostWindow)
        << '"' << expected.commandLine << '"';
}

// '/p 4294967296 /s' expects 0: a handle out of range stays none even when a later switch changes
// the mode.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ScreensaverArgsTest,
    testing::Values(ArgsCase{"/s", ScreensaverMode::Run, 0},
                    ArgsCase{"/p 1234", ScreensaverMode::Preview, 1234},
                    ArgsCase{"/p:1234", ScreensaverMode::Preview, 1234},
                    ArgsCase{"/p12345", ScreensaverMode::Preview, 2345},
                    ArgsCase{"/c", ScreensaverMode::Configure, 0},
                    ArgsCase{"/c:5678", ScreensaverMode::Configure, 5678},
                    ArgsCase{"", ScreensaverMode::None, 0},
                    ArgsCase{"/S", ScreensaverMode::None, 0},
                    ArgsCase{"-s", ScreensaverMode::None, 0},
                    ArgsCase{"/p 1234 /s", ScreensaverMode::Run, 1234},
                    ArgsCase{"/p 1234 /x 99", ScreensaverMode::Preview, 99},
                    // The handle is read the atoi way: blanks, a sign, digits.
                    ArgsCase{"/p   42", ScreensaverMode::Preview, 42},
                    ArgsCase{"/p +7", ScreensaverMode::Preview, 7},
                    ArgsCase{"/p\t\n 8", ScreensaverMode::Preview, 8},
                    ArgsCase{"/p 12ab", ScreensaverMode::Preview, 12},
                    ArgsCase{"/p abc", ScreensaverMode::Preview, 0},
                    // A switch at the very end reads no handle.
                    ArgsCase{"/p", ScreensaverMode::Preview, 0},
                    ArgsCase{"/p 55 /", ScreensaverMode::Preview, 55},
                    ArgsCase{"/p 55 /s", ScreensaverMode::Run, 55},
                    ArgsCase{"/p 55 /c:", ScreensaverMode::Configure, 0},
                    // Before any mode is set, unknown switches read nothing.
                    ArgsCase{"/x 5 /s", ScreensaverMode::Run, 0},
                    ArgsCase{"text without switches", ScreensaverMode::None, 0},
                    ArgsCase{"/P 1234", ScreensaverMode::None, 0},
                    // A handle has 32 bits, without a sign: 2^32 - 1 is the
                    // last one; beyond it, and below 0, there is no window.
                    ArgsCase{"/p 4294967295", ScreensaverMode::Preview, 4294967295},
                    ArgsCase{"/p 4294967296", ScreensaverMode::Preview, 0},
                    ArgsCase{"/p 4297064452", ScreensaverMode::Preview, 0},
                    ArgsCase{"/p 000004294967295", ScreensaverMode::Preview, 4294967295},
                    ArgsCase{"/p 18446744073709551617", ScreensaverMode::Preview, 0},
                    ArgsCase{"/p -7", ScreensaverMode::Preview, 0},
                    ArgsCase{"/p -4294967295", ScreensaverMode::Preview, 0},
                    ArgsCase{"/p 4294967296 /s", ScreensaverMode::Run, 0}));

}  // namespace
