// Waits for what the program shows in a window, each with a deadline.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "preview_host.h"
#include "program_run.h"

// Until `reached` returns true; false if the deadline passes or the program
// ends first.
bool waitWhileRunning(ProgramRun& program, double seconds, const std::function<bool()>& reached);

// Until the program's picture covers the whole child, as it does after a
// frame drawn at the child's size; false if the deadline passes or the
// program ends first.
bool waitForPicture(PreviewHost& host, ProgramRun& program, double seconds);

// Until the window shows something other than `shown` (a picture taken with
// windowPicture), that is a later frame; false if the deadline passes or the
// program ends first.
bool waitForLaterPicture(Display* display, Window window, const std::string& shown, ProgramRun& program,
                         double seconds);
