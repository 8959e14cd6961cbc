// The Windows build's frame pacer in a full-screen run, driven the way the
// frame loop drives it, on a simulated machine: the library's clock and its
// waits are this test's own. A display with vertical sync makes each swap
// return at the first refresh after the frame's work (a few microseconds
// late, by varying amounts); Windows' system timer ends a wait only on one
// of its ticks, 1/64 s apart unless a program asks for finer ones, then a
// millisecond apart.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "display_state.h"
#include "frame_pacer.h"
#include "screensaver_args.h"
#include "system_timer.h"

namespace {

constexpr double kDefaultTimerTick = 1.0 / 64.0;
constexpr double kFineTimerTick = 0.001;
constexpr double kRunSeconds = 10.0;
// A poll for messages, and a wake-up after a wait, take this long.
constexpr double kLoopSeconds = 5e-6;
// A swap comes back up to this long after the refresh.
constexpr double kLatestSwapReturn = 50e-6;
// The least time between two frame starts.
constexpr double kLeastFrameSpacing = 1.0 / 60.0 - 0.002;

struct Machine {
    const char* name;
    // 0: vertical sync has no effect.
    double refreshSeconds;
    double frameWorkSeconds;
    // Unless a finer one is asked for; 0: a wait ends on time.
    double timerTickSeconds;
    // At 60 Hz every refresh gets a frame; on faster displays, and where
    // vertical sync has no effect (Wine on a software renderer, a driver
    // told to ignore it), frames still come at close to 60 a second.
    double leastFramesPerSecond;
    // Windows 11 may keep the default ticks for a program that asks for
    // finer ones.
    bool keepsDefaultTicks = false;
};

std::ostream& operator<<(std::ostream& out, const Machine& machine) { return out << machine.name; }

struct Simulation {
    const Machine* machine = nullptr;
    double now = 0.0;
    std::uint32_t jitterState = 12345;
    bool displayOn = true;
    bool fineTimerHeld = false;

    // Varying amounts from 0 to kLatestSwapReturn (a linear congruential
    // sequence: the same in every run).
    double swapReturnDelay() {
        jitterState = jitterState * 1664525u + 1013904223u;
        return kLatestSwapReturn * static_cast<double>(jitterState >> 8) / static_cast<double>(1u << 24);
    }

    void drawAndSwap() {
        now += machine->frameWorkSeconds;
        if (machine->refreshSeconds > 0.0) {
            now = std::ceil(now / machine->refreshSeconds) * machine->refreshSeconds + swapReturnDelay();
        }
    }

    void wait(double timeout) {
        double end = now + timeout;
        const double tick = fineTimerHeld && !machine->keepsDefaultTicks
                                ? std::min(machine->timerTickSeconds, kFineTimerTick)
                                : machine->timerTickSeconds;
        if (tick > 0.0) end = std::ceil(end / tick) * tick;
        now = end + kLoopSeconds;
    }
};

Simulation simulation;

// The frame starts of a run of kRunSeconds.
std::vector<double> frameStarts(const Machine& machine) {
    simulation = Simulation{};
    simulation.machine = &machine;
    const ScreensaverArgs args("/s");
    FramePacer pacer(args);
    std::vector<double> starts;
    while (simulation.now < kRunSeconds) {
        if (pacer.frameDue()) {
            starts.push_back(simulation.now);
            simulation.drawAndSwap();
        }
        pacer.waitForNextFrame();
    }
    return starts;
}

class WindowsFramePacerTest : public testing::TestWithParam<Machine> {};

TEST_P(WindowsFramePacerTest, AtMostSixtyFramesASecondAndNoFewerThanTheMachineAllows) {
    const Machine& machine = GetParam();
    const std::vector<double> starts = frameStarts(machine);
    ASSERT_GT(starts.size(), 1u);
    EXPECT_LE(static_cast<double>(starts.size()), 60.0 * kRunSeconds + 1.0);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        ASSERT_GE(starts[i] - starts[i - 1], kLeastFrameSpacing) << "frames " << i - 1 << " and " << i;
    }
    EXPECT_GE(static_cast<double>(starts.size()), machine.leastFramesPerSecond * kRunSeconds);
}

// Finer ticks cost power (on older Windows the whole system's): a full-screen
// run holds them while it draws, not while the display is off nor past its
// end, and a preview, paced by the vertical sync, never asks for them.
TEST(WindowsFramePacerTimerTest, OnlyAFullScreenRunHoldsTheFineTimerAndOnlyWhileItDraws) {
    const Machine machine{"SixtyHertz", 1.0 / 60.0, 0.005, kDefaultTimerTick, 0.0};
    struct Case {
        const char* commandLine;
        bool fullScreen;
    };
    for (const Case& run : {Case{"/s", true}, Case{"", true}, Case{"/p 1234", false}}) {
        simulation = Simulation{};
        simulation.machine = &machine;
        {
            const ScreensaverArgs args(run.commandLine);
            FramePacer pacer(args);
            for (const bool displayOn : {true, false, false, true}) {
                simulation.displayOn = displayOn;
                if (pacer.frameDue()) simulation.drawAndSwap();
                pacer.waitForNextFrame();
                EXPECT_EQ(simulation.fineTimerHeld, run.fullScreen && displayOn)
                    << "'" << run.commandLine << "', display " << (displayOn ? "on" : "off");
            }
        }
        EXPECT_FALSE(simulation.fineTimerHeld) << "'" << run.commandLine << "' kept the fine timer past its end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Machines, WindowsFramePacerTest,
    testing::Values(Machine{"SixtyHertz", 1.0 / 60.0, 0.005, kDefaultTimerTick, 59.9},
                    Machine{"SixtyHertzSlowFrames", 1.0 / 60.0, 0.0155, kDefaultTimerTick, 59.9},
                    Machine{"NtscSixtyHertz", 1001.0 / 60000.0, 0.005, kDefaultTimerTick, 59.8},
                    Machine{"SixtyHertzDefaultTicksKept", 1.0 / 60.0, 0.005, kDefaultTimerTick, 59.9, true},
                    Machine{"HundredFortyFourHertzDefaultTicksKept", 1.0 / 144.0, 0.002, kDefaultTimerTick, 0.0, true},
                    Machine{"HundredFortyFourHertz", 1.0 / 144.0, 0.002, kDefaultTimerTick, 55.0},
                    Machine{"TwoHundredFortyHertz", 1.0 / 240.0, 0.001, kDefaultTimerTick, 55.0},
                    Machine{"NoVerticalSyncWaitsOnTime", 0.0, 0.0027, 0.0, 55.0},
                    Machine{"NoVerticalSync", 0.0, 0.0027, kDefaultTimerTick, 55.0},
                    Machine{"NoVerticalSyncSlowFrames", 0.0, 0.016, 0.0, 0.0}),
    [](const testing::TestParamInfo<Machine>& info) { return std::string(info.param.name); });

}  // namespace

// The library's clock and waits, the display's state and the system timer as
// the simulation has them.
extern "C" double glfwGetTime() { return simulation.now; }
extern "C" void glfwWaitEventsTimeout(double timeout) { simulation.wait(timeout); }
extern "C" void glfwPollEvents() { simulation.now += kLoopSeconds; }
bool isDisplayOn() { return simulation.displayOn; }
void holdFineSystemTimer(bool hold) { simulation.fineTimerHeld = hold; }
