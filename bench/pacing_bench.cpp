// pacing_bench <seconds>: the frames per second and the processor time per
// second of the real program drawing into a 1280 x 720 window of its own
// host, with the default delay, with -delay 0, and with the host unmapped.
// Frames are counted as the X server receives them. Run on Xvfb with
// llvmpipe (tests/support/with_xvfb.sh); prints one "pacing:" line a case.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_figures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kStartSeconds = 60.0;
constexpr long kStartFrames = 3;

struct BenchCase {
    const char* name;
    std::vector<std::string> options;
    bool unmapped;
};

bool measure(Display* display, const BenchCase& bench, double seconds) {
    HostedProgram hosted(display, kWidth, kHeight, bench.options);
    if (!skipStart({&hosted.counter()}, hosted.program(), kStartFrames, kStartSeconds)) {
        std::fprintf(stderr, "pacing_bench: case %s did not start\n", bench.name);
        return false;
    }
    if (bench.unmapped) {
        XUnmapWindow(display, hosted.host());
        XSync(display, False);
        hosted.counter().waitForQuiet(0.5, 10.0);
    }
    std::printf("pacing: case=%s", bench.name);
    printFrameFigures(countFrames(hosted.program(), {&hosted.counter()}, seconds));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || seconds <= 0.0) {
        std::fprintf(stderr, "usage: pacing_bench <seconds>, with an X display\n");
        return 2;
    }
    const BenchCase cases[] = {
        {"default-delay", {}, false},
        {"delay-0", {"-delay", "0"}, false},
        {"host-unmapped", {}, true},
    };
    bool measured = true;
    for (const BenchCase& bench : cases) measured = measure(display, bench, seconds) && measured;
    XCloseDisplay(display);
    return measured ? 0 : 1;
}
