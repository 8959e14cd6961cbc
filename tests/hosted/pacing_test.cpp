// How often the real program draws inside a window of this test, counted as
// the X server receives its frames: -delay sets the least time between two
// frames and a host that is not shown gets none.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <thread>
#include <vector>

#include "frame_counter.h"
#include "preview_host.h"
#include "program_run.h"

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
                         testing::Values(DelayCase{"Default", {}, 30000}),
                         [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// Waits until no frame has come for `quiet` seconds; false if frames keep
// coming for `seconds`.
bool waitForNoFrames(FrameCounter& counter, double quiet, double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    long last = counter.frames();
    double lastChange = monotonicSeconds();
    while (monotonicSeconds() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const long now = counter.frames();
        if (now != last) {
            last = now;
            lastChange = monotonicSeconds();
        } else if (monotonicSeconds() - lastChange >= quiet) {
            return true;
        }
    }
    return false;
}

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
    ASSERT_TRUE(waitForNoFrames(counter, 0.5, 10.0)) << counter.frames() << " frames";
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

}  // namespace
