// Whether the display is on. On Windows the system reports the console
// display's state to a window registered for it (off, on, or dimmed, which
// counts as on), and a full-screen run draws nothing while it is off. Linux
// has no such report here: the display counts as on (a screensaver daemon
// ends its hacks when it powers the monitor down).
#pragma once

struct GLFWwindow;

// Registers the window for the reports, which come with its messages.
void watchDisplayState(GLFWwindow* window);
bool isDisplayOn();
