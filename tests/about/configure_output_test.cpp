// Configure mode of the Linux build: the program prints what the About window
// shows and ends with 0, without needing a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the About window shows, as the user reads it.
const char* const kHeading = "VelmarisSkyScreensaver";
// The output must match these lines exactly, in this order, between the heading and the web
// address.
const std::vector<std::string> kNoticeLines = {"Velmaris Sky: an aurora over a quiet night sky.",
                                               "Made by Quorvale. Visit us at www.quorvale.com",
                                               "Questions and ideas: hello@quorvale.com"};
const char* const kWebAddress = "www.quorvale.com";

struct ProgramRun {
    std::string output;
    int exitCode = -1;
};

ProgramRun runProgram(const std::string& arguments) {
    // Clearing DISPLAY checks that configure mode needs no display. timeout stops a hung run after
    // 30 seconds, and the program path is single-quoted as one argument.
    const std::string command = "env -u DISPLAY timeout 30 '" VELMARIS_SKY_PROGRAM "' " + arguments;
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, the output stays empty and exitCode stays -1, so the test fails.
    if (pipe == nullptr) return run;
    char buffer[256];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, count);
    const int status = pclose(pipe);
    // A run ended by a signal leaves exitCode at -1.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream stream(text);
    // getline drops each '\n', so the final newline adds no empty line. A '\r' would stay in a
    // line, which is why it is checked separately.
    for (std::string line; std::getline(stream, line);) found.push_back(line);
    return found;
}

class ConfigureOutputTest : public testing::TestWithParam<const char*> {};

TEST_P(ConfigureOutputTest, PrintsHeadingNoticeAndWebAddressThenEndsWithZero) {
    const ProgramRun run = runProgram(GetParam());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.find('\r'), std::string::npos) << "the notice keeps its carriage returns";
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.back(), '\n');

    const std::vector<std::string> printed = lines(run.output);
    // Five lines: the heading, the three notice lines and the web address.
    ASSERT_EQ(printed.size(), 5u) << run.output;
    EXPECT_EQ(printed[0], kHeading);
    EXPECT_EQ(std::vector<std::string>(printed.begin() + 1, printed.begin() + 4), kNoticeLines);
    EXPECT_EQ(printed[4], kWebAddress);
}

// The bare switch, the colon form and the form with a separate argument must all print the same
// thing.
INSTANTIATE_TEST_SUITE_P(Switches, ConfigureOutputTest, testing::Values("/c", "/c:5678", "/c 5678"));

}  // namespace
