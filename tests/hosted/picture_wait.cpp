/*
 * Polls a condition every 50 ms while the program runs and until a deadline. The two picture waits
 * supply the condition: one checks the host child's background share, the other checks for a
 * changed window picture.
 */
#include "picture_wait.h"

#include <chrono>
#include <thread>

#include "window_state.h"

bool waitWhileRunning(ProgramRun& program, double seconds, const std::function<bool()>& reached) {
    const double deadline = monotonicSeconds() + seconds;
    // Deadline and liveness are checked before the condition, so a timeout of zero returns false
    // without ever calling it.
    while (monotonicSeconds() < deadline && program.running()) {
        if (reached()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool waitForPicture(PreviewHost& host, ProgramRun& program, double seconds) {
    return waitWhileRunning(program, seconds, [&] { return host.backgroundShare() == 0.0; });
}

bool waitForLaterPicture(Display* display, Window window, const std::string& shown, ProgramRun& program,
                         double seconds) {
    return waitWhileRunning(program, seconds, [&] {
        int width = 0;
        int height = 0;
        return windowPicture(display, window, width, height) != shown;
    });
}
