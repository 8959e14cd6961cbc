// The frame rate that -fps shows once a hidden host is shown again: it is
// the rate over about the last second of drawing, the time the host was
// hidden left out. Counting that time too, the first figure after it showed a
// small fraction of the rate for a second.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "frame_counter.h"
#include "frame_rate_picture.h"
#include "preview_host.h"
#include "program_run.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kDelaySeconds = 0.1;
// A figure that counted this time as well would be at most the frames of
// about a second, 11, over 8 s: 0.14 of one frame per delay.
constexpr double kHiddenSeconds = 8.0;
// The least figure, as a share of one frame per delay: far above that, and
// below the rate of a loaded machine (at least 0.8 of it).
constexpr double kLeastShare = 0.5;
// The span of frames after the host shows again over which the figures are
// read: it holds the first figure counted after the hiding, which comes
// within a second.
constexpr double kWatchSeconds = 2.5;

std::optional<double> shownFigure(PreviewHost& host, std::string& text) {
    text = shownText(pictureOfWindow(host.display(), host.child()));
    return shownFrameRate(text);
}

TEST(FrameRateAfterHidingTest, LeavesTheHiddenTimeOut) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    FrameCounter counter(host.child());
    ASSERT_TRUE(counter.recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";
    ProgramRun program({"-window-id", host.childDecimal(), "-delay", "100000", "-fps"});
    std::string text;
    ASSERT_TRUE(program.waitFor([&] { return shownFigure(host, text).has_value(); }, kStartSeconds))
        << "the picture shows \"" << text << "\"\n"
        << program.errorOutput();

    XUnmapWindow(host.display(), host.child());
    XSync(host.display(), False);
    ASSERT_TRUE(counter.waitForQuiet(1.0, 20.0)) << counter.frames() << " frames";
    // The length of the hiding, not a wait for a state.
    std::this_thread::sleep_for(std::chrono::duration<double>(kHiddenSeconds));
    const long firstShown = counter.frames();
    XMapWindow(host.display(), host.child());
    XSync(host.display(), False);

    // Each figure read, once for as long as it stays.
    std::vector<std::pair<std::string, double>> figures;
    const double deadline = monotonicSeconds() + kStartSeconds;
    while (monotonicSeconds() < deadline && program.running() &&
           (counter.frames() <= firstShown || counter.secondsBetween(firstShown, counter.frames() - 1) < kWatchSeconds)) {
        const std::optional<double> figure = shownFigure(host, text);
        if (figure && (figures.empty() || figures.back().first != text)) figures.emplace_back(text, *figure);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(program.running()) << program.errorOutput();
    ASSERT_GT(counter.frames(), firstShown) << "no frame after the host was shown again";
    EXPECT_GE(counter.secondsBetween(firstShown, counter.frames() - 1), kWatchSeconds);
    EXPECT_FALSE(figures.empty()) << "no figure read after the host was shown again";
    for (const auto& [shown, figure] : figures) {
        EXPECT_GE(figure * kDelaySeconds, kLeastShare) << "the picture showed \"" << shown << "\"";
    }
}

}  // namespace
