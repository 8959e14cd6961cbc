// Keys and mouse buttons as the X server delivers them (XTEST), and the
// window of a full-screen run that takes them.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <initializer_list>

// With the pointer moved into `window`, keys go to the window under it.
void pointAt(Display* display, Window window, int x, int y);
void typeKeys(Display* display, std::initializer_list<KeySym> keys);
// Presses and releases buttons 1 and 3.
void clickButtons(Display* display);
// A mapped top-level window on which another client selected key and button
// presses, or None; the second form takes only one whose attributes
// `chosen` accepts.
Window windowTakingInput(Display* display);
Window windowTakingInput(Display* display, const std::function<bool(const XWindowAttributes&)>& chosen);
