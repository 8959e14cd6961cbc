// How often the real program draws inside a window of this test, counted as
// the X server receives its frames: -delay sets the least time between two
// frames (and a stop does not wait for the next one), a host that is not
// shown gets none, and -fps shows the rate in the top left corner of the
// picture.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>

#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame_counter.h"
#include "preview_host.h"
#include "program_run.h"
#include "reference_match.h"
#include "window_state.h"

namespace {

constexpr double kStartSeconds = 60.0;
// Frames counted for a rate: enough that a late look at the count moves
// the rate by a few per cent at most.
constexpr long kRateFrames = 20;

struct DelayCase {
    const char* name;
    std::vector<std::string> options;
    long delayMicroseconds;
};

void PrintTo(const DelayCase& delay, std::ostream* out) { *out << delay.name; }

class FrameDelayTest : public testing::TestWithParam<DelayCase> {};

// The count is read late, never early: frames come slower than counted here
// only if the program draws slower still.
TEST_P(FrameDelayTest, DrawsNoFasterThanOneFramePerDelay) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    FrameCounter counter(host.child());
    ASSERT_TRUE(counter.recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";
    std::vector<std::string> arguments{"-window-id", host.childDecimal()};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    ProgramRun program(arguments);

    ASSERT_TRUE(counter.waitForFrames(1, kStartSeconds)) << program.errorOutput();
    const long first = counter.frames();
    const double start = monotonicSeconds();
    const double delaySeconds = GetParam().delayMicroseconds / 1e6;
    ASSERT_TRUE(counter.waitForFrames(first + kRateFrames, kStartSeconds + 10 * kRateFrames * delaySeconds))
        << program.errorOutput();
    const double seconds = monotonicSeconds() - start;
    const double framesPerSecond = static_cast<double>(counter.frames() - first) / seconds;
    // "About": the count is read every 20 ms, which may shorten the time seen.
    EXPECT_LE(framesPerSecond, 1.1 / delaySeconds) << counter.frames() - first << " frames in " << seconds << " s";
    EXPECT_TRUE(program.running()) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Delays, FrameDelayTest,
                         testing::Values(DelayCase{"Default", {}, 30000},
                                         DelayCase{"Delay100ms", {"-delay", "100000"}, 100000},
                                         DelayCase{"DoubleDashDelay250ms", {"--delay", "250000"}, 250000}),
                         [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// A way the run is told to stop while it waits for its next frame.
struct Stop {
    const char* name;
    void (*stop)(PreviewHost& host, ProgramRun& program);
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

class LongDelayStopTest : public testing::TestWithParam<Stop> {};

// Five seconds between frames: the stop comes in the middle of a wait.
TEST_P(LongDelayStopTest, EndsTheRunWithinASecond) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    FrameCounter counter(host.child());
    ASSERT_TRUE(counter.recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";
    ProgramRun program({"-window-id", host.childDecimal(), "-delay", "5000000"});
    ASSERT_TRUE(counter.waitForFrames(1, kStartSeconds)) << program.errorOutput();
    GetParam().stop(host, program);
    EXPECT_EQ(program.exitCode(1.0), std::optional<int>(0)) << program.errorOutput();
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
    {"CoveredByAnotherWindow",
     [](PreviewHost& host, Window& cover) {
         Display* display = host.display();
         const Window root = DefaultRootWindow(display);
         cover = XCreateSimpleWindow(display, root, 0, 0, DisplayWidth(display, 0), DisplayHeight(display, 0), 0, 0,
                                     0x000000);
         XSetWindowAttributes attributes{};
         attributes.override_redirect = True;
         XChangeWindowAttributes(display, cover, CWOverrideRedirect, &attributes);
         XMapRaised(display, cover);
     },
     [](PreviewHost& host, Window& cover) { XDestroyWindow(host.display(), cover); }},
};

class HiddenHostTest : public testing::TestWithParam<Hiding> {};

TEST_P(HiddenHostTest, GetsNoFramesWhileHiddenAndFramesAgainWhenShown) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    FrameCounter counter(host.child());
    ASSERT_TRUE(counter.recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";
    ProgramRun program({"-window-id", host.childDecimal()});
    ASSERT_TRUE(counter.waitForFrames(3, kStartSeconds)) << program.errorOutput();

    Window cover = None;
    GetParam().hide(host, cover);
    XSync(host.display(), False);
    // A frame begun before the change may still come; then none.
    ASSERT_TRUE(counter.waitForQuiet(1.0, 20.0)) << counter.frames() << " frames";
    const long hidden = counter.frames();
    // At the default delay, 60 frames' time.
    const double watchEnd = monotonicSeconds() + 2.0;
    while (monotonicSeconds() < watchEnd && counter.frames() == hidden) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(counter.frames(), hidden);
    EXPECT_TRUE(program.running()) << program.errorOutput();

    GetParam().show(host, cover);
    XSync(host.display(), False);
    EXPECT_TRUE(counter.waitForFrames(hidden + 5, kStartSeconds)) << program.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenHostTest, testing::ValuesIn(kHidings),
                         [](const testing::TestParamInfo<Hiding>& info) { return std::string(info.param.name); });

// A binary PPM's pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rgb;

    unsigned long at(int x, int y) const {
        const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
        return static_cast<unsigned long>(static_cast<unsigned char>(rgb[offset])) << 16 |
               static_cast<unsigned long>(static_cast<unsigned char>(rgb[offset + 1])) << 8 |
               static_cast<unsigned char>(rgb[offset + 2]);
    }
    // The rows from `top` down as a PPM of their own; given the whole
    // picture's size as the viewport, the reference keeps each row in its
    // place counted from the bottom.
    std::string rowsFrom(int top) const {
        std::ostringstream out;
        out << "P6\n" << width << " " << height - top << "\n255\n" << rgb.substr(static_cast<std::size_t>(top) * width * 3);
        return out.str();
    }
    // Pixels of exactly this colour (0xRRGGBB) in the rectangle.
    long count(unsigned long colour, int left, int top, int right, int bottom) const {
        long found = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) found += at(x, y) == colour;
        }
        return found;
    }
};

Picture pictureOf(const std::string& ppm) {
    std::istringstream in(ppm);
    std::string magic;
    int maxValue = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
    return picture;
}

constexpr unsigned long kWhite = 0xffffff;
constexpr unsigned long kBlack = 0x000000;

// The text is white on a black box in the top left corner, within the top
// fifth of the rows and the left half of the columns; everywhere else the
// picture is the aurora's.
TEST(FrameRateTest, ShowsTheRateInTheTopLeftCornerAndTheAuroraElsewhere) {
    PreviewHost host;
    ASSERT_NE(host.display(), nullptr) << "no X display";
    FrameCounter counter(host.child());
    ASSERT_TRUE(counter.recording()) << "the X server records no requests (RECORD and MIT-SHM needed)";
    ProgramRun program({"-window-id", host.childDecimal(), "-fps"});
    ASSERT_TRUE(counter.waitForFrames(1, kStartSeconds)) << program.errorOutput();
    // At least 30 ms apart: 50 frames take more than the second that the
    // first rate needs.
    ASSERT_TRUE(counter.waitForFrames(counter.frames() + 50, kStartSeconds)) << program.errorOutput();

    int width = 0;
    int height = 0;
    const std::string ppm = windowPicture(host.display(), host.child(), width, height);
    const double latest = program.elapsed();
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
    EXPECT_TRUE(program.running()) << program.errorOutput();
}

}  // namespace
