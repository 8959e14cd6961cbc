// pacing_bench <seconds>: the frames per second and the processor time per
// second of the real program drawing into a 1280 x 720 window of its own
// host, with the default delay, with -delay 0, and with the host unmapped.
// Frames are counted as the X server receives them. Run on Xvfb with
// llvmpipe (tests/support/with_xvfb.sh); prints one "pacing:" line a case.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "frame_counter.h"
#include "program_run.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kStartSeconds = 60.0;

struct BenchCase {
    const char* name;
    std::vector<std::string> options;
    bool unmapped;
};

bool measure(Display* display, const BenchCase& bench, double seconds) {
    const Window host = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapWindow(display, host);
    XSync(display, False);
    FrameCounter counter(host);
    if (!counter.recording()) {
        std::fprintf(stderr, "pacing_bench: the X server records no requests (RECORD and MIT-SHM needed)\n");
        return false;
    }
    std::vector<std::string> arguments{"-window-id", std::to_string(host)};
    arguments.insert(arguments.end(), bench.options.begin(), bench.options.end());
    ProgramRun program(arguments);
    if (!counter.waitForFrames(3, kStartSeconds)) {
        std::fprintf(stderr, "pacing_bench: no frames from %s\n%s", bench.name, program.errorOutput().c_str());
        return false;
    }
    if (bench.unmapped) {
        XUnmapWindow(display, host);
        XSync(display, False);
        counter.waitForQuiet(0.5, 10.0);
    }

    const long firstFrames = counter.frames();
    const double firstProcessor = program.processorSeconds();
    const double start = monotonicSeconds();
    while (monotonicSeconds() - start < seconds) {
        counter.frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double elapsed = monotonicSeconds() - start;
    const long frames = counter.frames() - firstFrames;
    const double processor = program.processorSeconds() - firstProcessor;
    std::printf("pacing: case=%s seconds=%.1f frames=%ld frames_per_second=%.1f processor_per_second=%.4f "
                "processor_ms_per_frame=%.1f\n",
                bench.name, elapsed, frames, frames / elapsed, processor / elapsed,
                frames > 0 ? 1000.0 * processor / static_cast<double>(frames) : 0.0);
    std::fflush(stdout);
    XDestroyWindow(display, host);
    XSync(display, False);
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
