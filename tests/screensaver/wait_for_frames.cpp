// Waits until a program has put frames into a window, as the X server of
// $DISPLAY receives them (FrameCounter):
//   wait_for_frames <window id> <frames> <seconds>
// Only frames that arrive after the counter has started count. Exit code 0
// when they came, 1 when they did not within the seconds, 2 when the
// arguments are wrong or the server cannot record.
#include <cstdio>
#include <cstdlib>

#include "frame_counter.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <window id> <frames> <seconds>\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const long frames = std::strtol(argv[2], nullptr, 10);
    const double seconds = std::strtod(argv[3], nullptr);
    FrameCounter counter(window);
    if (!counter.recording()) {
        std::fprintf(stderr, "the X server does not record (RECORD and MIT-SHM are needed)\n");
        return 2;
    }
    if (!counter.waitForFrames(frames, seconds)) {
        std::fprintf(stderr, "%ld of %ld frames came into window 0x%lx within %g s\n", counter.frames(), frames,
                     window, seconds);
        return 1;
    }
    return 0;
}
