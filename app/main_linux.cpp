#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "entry.h"
#include "hosted_start.h"
#include "screensaver_app.h"

namespace {

// A preview inside `host` that, unlike "/p", takes no single-instance
// guard: a screensaver starts one hack per screen.
int runHosted(platform::NativeWindow host) {
    theArgs = new ScreensaverArgs();
    theArgs->mode = ScreensaverMode::Preview;
    theArgs->hostWindow = host;
    theApp = new ScreensaverApp(theArgs);
    theApp->run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const HostedStart hosted = readHostedStart(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    switch (hosted.kind) {
        case HostedStart::Kind::Malformed:
            std::fprintf(stderr, "velmaris-sky: %s\n", hosted.problem.c_str());
            return 0;
        case HostedStart::Kind::Window:
            return runHosted(reinterpret_cast<platform::NativeWindow>(static_cast<std::uintptr_t>(hosted.window)));
        case HostedStart::Kind::Root:
            return runHosted(reinterpret_cast<platform::NativeWindow>(static_cast<std::uintptr_t>(rootWindow())));
        case HostedStart::Kind::None:
            break;
    }

    // The switches arrive as separate arguments; joined with blanks they are
    // the command-line text that the Windows entry point receives.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return screensaverMain(nullptr, commandLine.c_str(), 1);
}
