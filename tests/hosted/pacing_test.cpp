// How often the real program draws inside a window of this test, counted as
// the X server receives its frames: -delay sets the time from one frame's
// start to the next (no less, and no more while frames are cheap), -delay 0
// draws far faster than any delay, waiting costs almost no processor time, a
// stop does not wait for the next frame, only a host that is unmapped or
// fully covered gets no frames, and -fps shows the rate in the top left
// corner of the picture, readable and following the frames. How a slow frame
// is followed is seen inside the loop (frame_start_test).
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>

#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frame_counter.h"
#include "frame_rate_picture.h"
#include "paced_rate.h"
#include "preview_host.h"
#include "program_run.h"
#include "reference_match.h"
#include "window_state.h"

namespace {

constexpr double kStartSeconds = 60.0;
// The span of frames a rate is measured over.
constexpr double kRateSeconds = 2.0;

std::vector<std::string> hostedArguments(const PreviewHost& host, const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"-window-id", host.childDecimal()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

// The program inside the child of a host of this test, with `options` after
// the window id, its frames counted from the first.
struct CountedRun {
    explicit CountedRun(const std::vector<std::string>& options)
        : counter(host.child()), program(hostedArguments(host, options)) {}
    PreviewHost host;
    FrameCounter counter;
    ProgramRun program;
};

testing::AssertionResult counting(const CountedRun& run) {
    if (run.host.display() == nullptr) return testing::AssertionFailure() << "no X display";
    if (!run.counter.recording()) {
        return testing::AssertionFailure() << "the X server records no requests (RECORD and MIT-SHM needed)";
    }
    return testing::AssertionSuccess();
}

struct DelayCase {
    const char* name;
    std::vector<std::string> options;
    long delayMicroseconds;
    // The least rate, as a share of one frame per delay: none at the default
    // 30 ms, which leaves a loaded machine too little room to draw on time
    // (its value is the option reading's, tested there).
    double leastRate;
};

void PrintTo(const DelayCase& delay, std::ostream* out) { *out << delay.name; }

class FrameDelayTest : public testing::TestWithParam<DelayCase> {};

TEST_P(FrameDelayTest, DrawsOneFramePerDelay) {
    CountedRun run(GetParam().options);
    ASSERT_TRUE(counting(run));
    const double delaySeconds = GetParam().delayMicroseconds / 1e6;
    const std::optional<double> rate =
        run.counter.rateOfNextFrames(std::lround(kRateSeconds / delaySeconds), kStartSeconds + 10 * kRateSeconds);
    ASSERT_TRUE(rate) << run.program.errorOutput();
    EXPECT_TRUE(isPacedRate(*rate, delaySeconds, GetParam().leastRate));
    EXPECT_TRUE(run.program.running()) << run.program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Delays, FrameDelayTest,
    testing::Values(DelayCase{"Default", {}, 30000, 0.0},
                    DelayCase{"Delay100ms", {"-delay", "100000"}, 100000, kLeastPacedRate},
                    DelayCase{"DoubleDashDelay250ms", {"--delay", "250000"}, 250000, kLeastPacedRate}),
    [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// -delay 0: frames as fast as the program draws them, in this small window
// hundreds a second (about 1,600 on two loaded processors), far more than
// the 33 a second that the default delay allows at most.
TEST(NoDelayTest, DrawsFarFasterThanTheDefaultDelayAllows) {
    CountedRun run({"-delay", "0"});
    ASSERT_TRUE(counting(run));
    const std::optional<double> rate = run.counter.rateOfNextFrames(200, kStartSeconds);
    ASSERT_TRUE(rate) << run.program.errorOutput();
    EXPECT_GT(*rate, 2.0 / 0.030) << "frames per second";
}

// A second between frames: the program draws a small picture once a second
// and sleeps in between, which cost no clock tick (10 ms) in four seconds on
// two processors with a load average of 12. A loop that polled instead of
// sleeping took 0.42 processor seconds a second there, and a processor's
// whole time whenever one is free.
TEST(WaitingTest, CostsAlmostNoProcessorTime) {
    CountedRun run({"-delay", "1000000"});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(2, kStartSeconds)) << run.program.errorOutput();
    const double startProcessor = run.program.processorSeconds();
    const double start = monotonicSeconds();
    ASSERT_TRUE(run.counter.waitForFrames(run.counter.frames() + 4, kStartSeconds)) << run.program.errorOutput();
    const double share = (run.program.processorSeconds() - startProcessor) / (monotonicSeconds() - start);
    EXPECT_LT(share, 0.1) << "processor seconds per second";
}

// A way the run is told to stop while it waits for its next frame.
struct Stop {
    const char* name;
    void (*stop)(PreviewHost& host, ProgramRun& program);
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

class LongDelayStopTest : public testing::TestWithParam<Stop> {};

// Five seconds between frames: the stop comes in the middle of a wait.
TEST_P(LongDelayStopTest, EndsTheRunWithinASecond) {
    CountedRun run({"-delay", "5000000"});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(1, kStartSeconds)) << run.program.errorOutput();
    GetParam().stop(run.host, run.program);
    EXPECT_EQ(run.program.exitCode(1.0), std::optional<int>(0)) << run.program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, LongDelayStopTest,
    testing::Values(Stop{"Terminate", [](PreviewHost&, ProgramRun& program) { program.signal(SIGTERM); }},
                    Stop{"HostDestroyed", [](PreviewHost& host, ProgramRun&) { host.destroyChild(); }}),
    [](const testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

Window parentOf(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, window, &root, &parent, &children, &count);
    if (children != nullptr) XFree(children);
    return parent;
}

// The width from the screen's left edge over the left `share` of the child.
int coverWidth(PreviewHost& host, double share) {
    int x = 0;
    int y = 0;
    Window ignored = None;
    XTranslateCoordinates(host.display(), host.child(), DefaultRootWindow(host.display()), 0, 0, &x, &y, &ignored);
    return x + static_cast<int>(share * PreviewHost::kChildWidth);
}

// A window of another client over the left `share` of the child (and past
// its other edges), above every other window.
Window coverOver(PreviewHost& host, double share) {
    Display* display = host.display();
    const Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, coverWidth(host, share),
                                             DisplayHeight(display, 0), 0, 0, 0x000000);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(display, cover, CWOverrideRedirect, &attributes);
    XMapRaised(display, cover);
    return cover;
}

// A way to take the child out of view and to bring it back.
struct Hiding {
    const char* name;
    void (*hide)(PreviewHost& host, Window& cover);
    void (*show)(PreviewHost& host, Window& cover);
};

void PrintTo(const Hiding& hiding, std::ostream* out) { *out << hiding.name; }

const Hiding kHidings[] = {
    {"ChildUnmapped", [](PreviewHost& host, Window&) { XUnmapWindow(host.display(), host.child()); },
     [](PreviewHost& host, Window&) { XMapWindow(host.display(), host.child()); }},
    // The child stays mapped but is no longer viewable: no event reaches it.
    {"TopLevelUnmapped",
     [](PreviewHost& host, Window&) { XUnmapWindow(host.display(), parentOf(host.display(), host.child())); },
     [](PreviewHost& host, Window&) { XMapWindow(host.display(), parentOf(host.display(), host.child())); }},
    {"CoveredByAnotherWindow", [](PreviewHost& host, Window& cover) { cover = coverOver(host, 1.0); },
     [](PreviewHost& host, Window& cover) { XDestroyWindow(host.display(), cover); }},
};

class HiddenHostTest : public testing::TestWithParam<Hiding> {};

// A frame begun before the child went out of view may still come; then
// none, for 60 frames' time at the default delay.
void expectNoMoreFrames(CountedRun& run) {
    ASSERT_TRUE(run.counter.waitForQuiet(1.0, 20.0)) << run.counter.frames() << " frames";
    const long hidden = run.counter.frames();
    const double watchEnd = monotonicSeconds() + 2.0;
    while (monotonicSeconds() < watchEnd && run.counter.frames() == hidden) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(run.counter.frames(), hidden);
    EXPECT_TRUE(run.program.running()) << run.program.errorOutput();
}

TEST_P(HiddenHostTest, GetsNoFramesWhileHiddenAndFramesAgainWhenShown) {
    CountedRun run({});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(3, kStartSeconds)) << run.program.errorOutput();

    Window cover = None;
    GetParam().hide(run.host, cover);
    XSync(run.host.display(), False);
    ASSERT_NO_FATAL_FAILURE(expectNoMoreFrames(run));
    const long hidden = run.counter.frames();

    GetParam().show(run.host, cover);
    XSync(run.host.display(), False);
    EXPECT_TRUE(run.counter.waitForFrames(hidden + 5, kStartSeconds)) << run.program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenHostTest, testing::ValuesIn(kHidings),
                         [](const testing::TestParamInfo<Hiding>& info) { return std::string(info.param.name); });

// A child partly in view, how it came to be so.
struct PartView {
    const char* name;
    void (*leaveInPart)(CountedRun& run);
};

void PrintTo(const PartView& view, std::ostream* out) { *out << view.name; }

class PartlyShownHostTest : public testing::TestWithParam<PartView> {};

// Still drawn at the rate of its delay, 100 ms.
TEST_P(PartlyShownHostTest, GetsFramesAtItsRate) {
    CountedRun run({"-delay", "100000"});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(3, kStartSeconds)) << run.program.errorOutput();
    ASSERT_NO_FATAL_FAILURE(GetParam().leaveInPart(run));
    XSync(run.host.display(), False);
    const long shownInPart = run.counter.frames();
    const std::optional<double> rate = run.counter.rateOfNextFrames(20, 5 * kRateSeconds);
    ASSERT_TRUE(rate) << run.counter.frames() - shownInPart << " frames since the child shows in part";
    EXPECT_TRUE(isPacedRate(*rate, 0.1));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PartlyShownHostTest,
    testing::Values(PartView{"HalfCovered", [](CountedRun& run) { coverOver(run.host, 0.5); }},
                    // Fully covered first: no frames; then half of it shows again.
                    PartView{"HalfUncovered",
                             [](CountedRun& run) {
                                 const Window cover = coverOver(run.host, 1.0);
                                 XSync(run.host.display(), False);
                                 ASSERT_NO_FATAL_FAILURE(expectNoMoreFrames(run));
                                 XResizeWindow(run.host.display(), cover, coverWidth(run.host, 0.5),
                                               DisplayHeight(run.host.display(), 0));
                             }}),
    [](const testing::TestParamInfo<PartView>& info) { return std::string(info.param.name); });

constexpr unsigned long kWhite = 0xffffff;
constexpr unsigned long kBlack = 0x000000;

// The text is white on a black box in the top left corner, within the top
// fifth of the rows and the left half of the columns; everywhere else the
// picture is the aurora's.
TEST(FrameRateTest, ShowsTheRateInTheTopLeftCornerAndTheAuroraElsewhere) {
    CountedRun run({"-fps"});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(1, kStartSeconds)) << run.program.errorOutput();
    // At least 30 ms apart: 50 frames take more than the second that the
    // first rate needs.
    ASSERT_TRUE(run.counter.waitForFrames(run.counter.frames() + 50, kStartSeconds)) << run.program.errorOutput();

    int width = 0;
    int height = 0;
    const std::string ppm = windowPicture(run.host.display(), run.host.child(), width, height);
    const double latest = run.program.elapsed();
    const Picture picture = pictureOf(ppm);
    const int cornerBottom = height / 5;
    const int cornerRight = width / 2;

    const auto whole = matchReference(ppm, latest);
    ASSERT_FALSE(whole.empty()) << "match_screenshot gave no figures";
    EXPECT_EQ(whole.at("matches"), 0) << "the corner shows no rate: " << describe(whole);

    const std::string viewport = "--viewport " + std::to_string(width) + "x" + std::to_string(height);
    const auto rest = matchReference(picture.rowsFrom(cornerBottom), latest, viewport);
    ASSERT_FALSE(rest.empty()) << "match_screenshot gave no figures";
    EXPECT_EQ(rest.at("matches"), 1) << describe(rest);
    EXPECT_GT(rest.at("band_pixels"), 0.9 * rest.at("pixels")) << describe(rest);

    // Digits and letters: a few dozen white pixels, on black.
    EXPECT_GE(picture.count(kWhite, 0, 0, cornerRight, cornerBottom), 40);
    EXPECT_GE(picture.count(kBlack, 0, 0, cornerRight, cornerBottom), 100);
    EXPECT_EQ(picture.count(kWhite, cornerRight, 0, width, height), 0);
    EXPECT_EQ(picture.count(kWhite, 0, cornerBottom, cornerRight, height), 0);
    EXPECT_TRUE(run.program.running()) << run.program.errorOutput();
}

// The frames drawn by the time the `figure`th figure shows at the latest:
// each is counted over a second from a frame, and frames start a delay apart
// or more, so the frame ceil(1 s / delay) delays after that one comes a
// second after it or later. One frame more for each covers the rounding of
// the program's clock.
long framesByFigure(int figure, double delaySeconds) {
    return figure * (std::lround(std::ceil(1.0 / delaySeconds)) + 1) + 1;
}

std::string shownTextOf(CountedRun& run) { return shownText(pictureOfWindow(run.host.display(), run.host.child())); }

class FrameRateFigureTest : public testing::TestWithParam<long> {};

// The figure is there, readable from the font's pixels, once about a second
// of frames has come; counted over that second, whose first frame compiled
// the shaders and may have been slow, it is at most the delay's rate. The
// next figure is the delay's rate. For two delays.
TEST_P(FrameRateFigureTest, ShowsTheRateOfTheDelayAfterAboutASecond) {
    const double delaySeconds = GetParam() / 1e6;
    CountedRun run({"-delay", std::to_string(GetParam()), "-fps"});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(framesByFigure(1, delaySeconds), kStartSeconds))
        << run.program.errorOutput();
    const std::string first = shownTextOf(run);
    const std::optional<double> figure = shownFrameRate(first);
    ASSERT_TRUE(figure) << "the picture shows \"" << first << "\"";
    EXPECT_LE(*figure, mostShownRate(delaySeconds)) << first;

    ASSERT_TRUE(run.counter.waitForFrames(framesByFigure(2, delaySeconds), kStartSeconds))
        << run.program.errorOutput();
    EXPECT_TRUE(showsPacedRate(shownTextOf(run), delaySeconds));
}

INSTANTIATE_TEST_SUITE_P(Delays, FrameRateFigureTest, testing::Values(100000, 250000),
                         [](const testing::TestParamInfo<long>& info) { return "Delay" + std::to_string(info.param); });

// The program stopped for two seconds (SIGSTOP) and let go on: the figure
// counted over the second that holds the stop shows the drop, at most 11
// frames over 3 s, and the next one the rate again.
TEST(FrameRateFollowsTest, ShowsADropAndThenTheRateAgain) {
    constexpr double kDelaySeconds = 0.1;
    // Each figure comes a second after the one before.
    constexpr double kFigureSeconds = 10.0;
    CountedRun run({"-delay", "100000", "-fps"});
    ASSERT_TRUE(counting(run));
    ASSERT_TRUE(run.counter.waitForFrames(framesByFigure(1, kDelaySeconds), kStartSeconds))
        << run.program.errorOutput();
    run.program.signal(SIGSTOP);
    // The length of the stop, not a wait for a state.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    run.program.signal(SIGCONT);

    std::string text;
    EXPECT_TRUE(run.program.waitFor(
        [&] {
            text = shownTextOf(run);
            const std::optional<double> figure = shownFrameRate(text);
            return figure && *figure * kDelaySeconds < 0.5;
        },
        kFigureSeconds))
        << "the picture shows \"" << text << "\"";
    EXPECT_TRUE(run.program.waitFor(
        [&] {
            text = shownTextOf(run);
            return static_cast<bool>(showsPacedRate(text, kDelaySeconds));
        },
        kFigureSeconds))
        << "the picture shows \"" << text << "\"";
}

}  // namespace
