#pragma once

#include "platform.h"
#include "screensaver_args.h"

// Dispatches on the command line's switch; returns the exit code, always 0.
// `pacing` is the Linux build's (-delay, -fps).
int screensaverMain(platform::Instance instance, const char* commandLine, int showCommand,
                    const FramePacing& pacing = {});
