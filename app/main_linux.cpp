/*
 * Starts the Linux build. The stop signals and the ending on a lost server are installed first.
 * The options then decide between printing help or an error, running inside a given or root window
 * as a preview without the single-instance guard, or handing the leftover switch text to the
 * shared entry point. Every path returns exit code 0.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "entry.h"
#include "linux_options.h"
#include "screensaver_app.h"

namespace {

// A preview inside `host` that, unlike "/p", takes no single-instance
// guard: a screensaver starts one hack per screen.
int runHosted(unsigned long host, const FramePacing& pacing) {
    theArgs = new ScreensaverArgs();
    theArgs->mode = ScreensaverMode::Preview;
    // The X window id travels in the native-window handle as an integer cast to a pointer.
    theArgs->hostWindow = reinterpret_cast<platform::NativeWindow>(static_cast<std::uintptr_t>(host));
    theArgs->pacing = pacing;
    theApp = new ScreensaverApp(theArgs);
    theApp->run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    platform::installStopSignals();
    platform::endOnLostServer();
    const LinuxOptions options = readLinuxOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (options.start) {
        case LinuxOptions::Start::Help:
            std::fputs(options.message.c_str(), stdout);
            return 0;
        case LinuxOptions::Start::Refused:
            std::fputs(options.message.c_str(), stderr);
            return 0;
        case LinuxOptions::Start::Window:
            return runHosted(options.window, options.pacing);
        case LinuxOptions::Start::Root:
            return runHosted(rootWindow(), options.pacing);
        case LinuxOptions::Start::Switches:
            break;
    }
    return screensaverMain(nullptr, options.switches.c_str(), 1, options.pacing);
}
