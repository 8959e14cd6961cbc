// A preview handle beyond the 32 bits of a window handle names no window:
// read modulo 2^32 it would be the test's own child window, which must stay
// untouched while the program says "Failed to open window" and ends.
#include <gtest/gtest.h>

#include <cstdint>

#include "preview_host.h"
#include "program_run.h"

namespace {

constexpr std::int64_t kHandleRange = std::int64_t{1} << 32;

struct OutOfRange {
    const char* name;
    // Added to the child's id: a multiple of 2^32, so that the low 32 bits
    // are the child's.
    std::int64_t offset;
};

void PrintTo(const OutOfRange& handle, std::ostream* out) { *out << handle.name; }

class HandleRangeTest : public testing::TestWithParam<OutOfRange> {};

TEST_P(HandleRangeTest, NamesNoWindowAndLeavesTheWrappedOneUntouched) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    const std::int64_t handle = static_cast<std::int64_t>(host.child()) + GetParam().offset;
    ProgramRun program({"/p", std::to_string(handle)});
    EXPECT_EQ(program.exitCode(20.0), std::optional<int>(0)) << program.errorOutput();
    EXPECT_NE(program.errorOutput().find("Failed to open window"), std::string::npos) << program.errorOutput();
    EXPECT_EQ(host.backgroundShare(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Handles, HandleRangeTest,
                         testing::Values(OutOfRange{"Above", kHandleRange}, OutOfRange{"FarAbove", 5 * kHandleRange},
                                         OutOfRange{"Negative", -kHandleRange}),
                         [](const testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.name); });

}  // namespace
