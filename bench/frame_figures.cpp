/*
 * Turns a program's frame counts and processor time into benchmark figures. skipStart waits until
 * each FrameCounter has seen a given number of frames. countFrames then records every counter's
 * total and the program's processor seconds, waits out the stretch, and keeps the differences.
 * printFrameFigures prints rates from those differences. HostedProgram maps a window of this
 * process and starts the program drawing into it, with a counter attached.
 */
#include "frame_figures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

bool skipStart(const std::vector<FrameCounter*>& counters, ProgramRun& program, long frames, double seconds) {
    // The counters are waited on in order, each call given the full `seconds`; the first one that
    // fails ends the check.
    for (FrameCounter* counter : counters) {
        // Checked before waiting, so a server that records nothing is reported as such rather than
        // as missing frames.
        if (!counter->recording()) {
            std::fprintf(stderr, "the X server records no requests (RECORD and MIT-SHM needed)\n");
            return false;
        }
        if (!counter->waitForFrames(frames, seconds)) {
            std::fprintf(stderr, "fewer than %ld frames in a window of the program\n%s", frames,
                         program.errorOutput().c_str());
            return false;
        }
    }
    return true;
}

FrameFigures countFrames(ProgramRun& program, const std::vector<FrameCounter*>& counters, double seconds) {
    std::vector<long> firstFrames;
    // The totals taken here are subtracted at the end, so earlier frames, such as those skipStart
    // waited for, are left out: 30 before and 1830 after gives 1800.
    for (FrameCounter* counter : counters) firstFrames.push_back(counter->frames());
    const double firstProcessor = program.processorSeconds();
    const double start = monotonicSeconds();
    while (monotonicSeconds() - start < seconds) {
        // Takes in what the server recorded, so that its buffers stay small.
        for (FrameCounter* counter : counters) counter->frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    FrameFigures figures;
    // The rates divide by this measured time, which polling in 50 ms steps can make a little
    // longer than `seconds`.
    figures.seconds = monotonicSeconds() - start;
    figures.processorSeconds = program.processorSeconds() - firstProcessor;
    for (std::size_t i = 0; i < counters.size(); ++i) figures.frames.push_back(counters[i]->frames() - firstFrames[i]);
    return figures;
}

void printFrameFigures(const FrameFigures& figures) {
    const long frames = figures.frames.empty() ? 0 : figures.frames.front();
    std::printf(" seconds=%.1f frames=%ld", figures.seconds, frames);
    if (figures.frames.size() > 1) {
        // With several windows, the lowest count shows the monitor that fell furthest behind.
        std::printf(" fewest_frames=%ld", *std::min_element(figures.frames.begin(), figures.frames.end()));
    }
    std::printf(" frames_per_second=%.1f processor_seconds=%.2f processor_per_second=%.4f "
                "processor_ms_per_frame=%.2f\n",
                frames / figures.seconds, figures.processorSeconds, figures.processorSeconds / figures.seconds,
                frames > 0 ? 1000.0 * figures.processorSeconds / static_cast<double>(frames) : 0.0);
    std::fflush(stdout);
}

HostedProgram::HostedProgram(Display* display, int width, int height, const std::vector<std::string>& options)
    : display_(display),
      host_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, 0, 0)) {
    XMapWindow(display_, host_);
    // The window is mapped and the server has caught up before the counter watches it and the
    // program receives its id.
    XSync(display_, False);
    counter_ = std::make_unique<FrameCounter>(host_);
    std::vector<std::string> arguments{"-window-id", std::to_string(host_)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    program_ = std::make_unique<ProgramRun>(arguments);
}

HostedProgram::~HostedProgram() {
    // The program is ended before its window is destroyed.
    program_.reset();
    XDestroyWindow(display_, host_);
    XSync(display_, False);
}
