// The frames and the processor time of the real program on the monitors of
// VELMARIS_MONITORS (tests/support/with_xorg_monitors.sh):
//   monitors_native_bench <seconds> [program options...]
// its full-screen run (/s and the options), its window on each monitor found
// by place and size;
//   monitors_native_bench --hosted <seconds> [program options...]
// the program drawing into a window of this benchmark's own the size of the
// primary monitor (-window-id), which the frame-rate limit of full-screen
// runs does not pace.
// Frames are counted as the X server receives them in each window, for
// `seconds` from the 30th frame on every window (the start left out). Prints
// one "bench:" line (frame_figures.h).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frame_figures.h"
#include "monitor_layout.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr long kStartFrames = 30;

bool measure(ProgramRun& program, const std::vector<FrameCounter*>& counters, double seconds) {
    if (!skipStart(counters, program, kStartFrames, kStartSeconds)) return false;
    std::printf("bench:");
    printFrameFigures(countFrames(program, counters, seconds));
    return true;
}

bool measureFullScreen(Display* display, const std::vector<MonitorArea>& monitors,
                       const std::vector<std::string>& options, double seconds) {
    std::vector<std::string> arguments{"/s"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ProgramRun program(arguments);
    const std::vector<Window> windows = windowsOnEveryMonitor(display, monitors, program, kStartSeconds);
    if (windows.empty()) {
        std::fprintf(stderr, "monitors_native_bench: no window of the program on every monitor\n%s",
                     program.errorOutput().c_str());
        return false;
    }
    std::vector<std::unique_ptr<FrameCounter>> counters;
    std::vector<FrameCounter*> counted;
    for (Window window : windows) {
        counters.push_back(std::make_unique<FrameCounter>(window));
        counted.push_back(counters.back().get());
    }
    return measure(program, counted, seconds);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool hosted = !arguments.empty() && arguments.front() == "--hosted";
    if (hosted) arguments.erase(arguments.begin());
    const double seconds = arguments.empty() ? 0.0 : std::atof(arguments.front().c_str());
    const std::vector<MonitorArea> monitors = monitorLayout();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || monitors.empty() || seconds <= 0.0) {
        std::fprintf(stderr, "usage: monitors_native_bench [--hosted] <seconds> [program options...], "
                             "with an X display and VELMARIS_MONITORS\n");
        return 2;
    }
    const std::vector<std::string> options(arguments.begin() + 1, arguments.end());
    bool measured = false;
    if (hosted) {
        HostedProgram program(display, monitors.front().width, monitors.front().height, options);
        measured = measure(program.program(), {&program.counter()}, seconds);
    } else {
        measured = measureFullScreen(display, monitors, options, seconds);
    }
    XCloseDisplay(display);
    return measured ? 0 : 1;
}
