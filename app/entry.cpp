/*
 * Parses the command line into the shared arguments. It then shows the about window for the
 * configure switch, or builds and runs the screensaver app. A preview or switchless start that
 * cannot claim the single instance ends at once with 0.
 */
#include "entry.h"

#include "about_window.h"
#include "screensaver_app.h"

int screensaverMain(platform::Instance instance, const char* commandLine, int showCommand,
                    const FramePacing& pacing) {
    theArgs = new ScreensaverArgs(commandLine);
    theArgs->pacing = pacing;
    const ScreensaverMode mode = theArgs->mode;
    if ((mode == ScreensaverMode::Preview || mode == ScreensaverMode::None) && !platform::claimSingleInstance()) {
        return 0;
    }
    if (mode == ScreensaverMode::Configure) {
        AboutWindow about(instance, showCommand);
        return 0;
    }
    theApp = new ScreensaverApp(theArgs);
    theApp->run();
    return 0;
}
