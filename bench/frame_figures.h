// What the frame-loop benchmarks measure of the real program: the frames the
// X server receives in each of its windows and the processor time it uses
// over a stretch of time after its start, and the program drawing into a
// window of the benchmark's own.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "frame_counter.h"
#include "program_run.h"

struct FrameFigures {
    double seconds = 0.0;
    // Per window, in the order of the counters.
    std::vector<long> frames;
    double processorSeconds = 0.0;
};

// Until every counter has counted `frames`; false, with the reason on
// standard error, if the server records nothing or the frames do not come
// within `seconds`.
bool skipStart(const std::vector<FrameCounter*>& counters, ProgramRun& program, long frames, double seconds);

// The frames and processor time from now for `seconds`.
FrameFigures countFrames(ProgramRun& program, const std::vector<FrameCounter*>& counters, double seconds);

// Ends the current line of standard output with the figures as name=value
// fields: the first window's frames and the rates per second and per frame
// by them; with several windows also the fewest frames of any.
void printFrameFigures(const FrameFigures& figures);

// The real program drawing (-window-id) into a mapped window of this
// process's own at the top left of the screen, its frames counted.
class HostedProgram {
public:
    HostedProgram(Display* display, int width, int height, const std::vector<std::string>& options);
    HostedProgram(const HostedProgram&) = delete;
    HostedProgram& operator=(const HostedProgram&) = delete;
    ~HostedProgram();

    Window host() const { return host_; }
    FrameCounter& counter() { return *counter_; }
    ProgramRun& program() { return *program_; }

private:
    Display* display_;
    Window host_;
    std::unique_ptr<FrameCounter> counter_;
    std::unique_ptr<ProgramRun> program_;
};
