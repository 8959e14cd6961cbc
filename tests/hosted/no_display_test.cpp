// The program started where no X display can be reached (none named, or one
// that cannot exist): the windowing library fails to start. Every start says so in this order, on standard
// error where Windows shows message boxes: the library's own error, "Failed
// to initialize GLFW", the library's error for each later call, then "Failed
// to open window"; then it ends with exit code 0.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

constexpr double kEndSeconds = 20.0;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

bool isLibraryError(const std::string& line) { return line.rfind("[Error] ", 0) == 0 && line.size() > 8; }

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Each start runs with DISPLAY unset, then with a name no display can have.
const char* const kNoDisplays[] = {nullptr, ":velmaris-none"};

struct NoDisplayCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const NoDisplayCase& start, std::ostream* out) { *out << start.name; }

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {
protected:
    void SetUp() override { unsetenv("XSCREENSAVER_WINDOW"); }
};

TEST_P(NoDisplayTest, SaysTheLibraryFailedThenThatNoWindowOpenedAndEndsWithZero) {
    for (const char* display : kNoDisplays) {
        SCOPED_TRACE(display != nullptr ? std::string("DISPLAY=") + display : "DISPLAY unset");
        if (display != nullptr) {
            setenv("DISPLAY", display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        ProgramRun program(GetParam().arguments);
        ASSERT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();

        const std::vector<std::string> lines = linesOf(program.errorOutput());
        ASSERT_GE(lines.size(), 4u) << program.errorOutput();
        EXPECT_TRUE(isLibraryError(lines[0])) << program.errorOutput();
        EXPECT_NE(lowerCase(lines[0]).find("display"), std::string::npos) << "the library's own reason: " << lines[0];
        EXPECT_EQ(lines[1], "[Debug] Failed to initialize GLFW") << program.errorOutput();
        for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
            EXPECT_TRUE(isLibraryError(lines[i])) << "line " << i << ": " << program.errorOutput();
        }
        EXPECT_EQ(lines.back(), "[Debug] Failed to open window") << program.errorOutput();
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, NoDisplayTest,
                         testing::Values(NoDisplayCase{"FullScreen", {"/s"}}, NoDisplayCase{"Switchless", {}},
                                         NoDisplayCase{"Preview", {"/p", "1234"}},
                                         NoDisplayCase{"WindowId", {"-window-id", "1234"}},
                                         NoDisplayCase{"Root", {"-root"}}),
                         [](const testing::TestParamInfo<NoDisplayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
