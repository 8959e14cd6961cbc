// What a program may leave behind on an X window: its properties and the
// cursor shown over it.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// A property's items as Xlib hands them over; empty when there is none.
std::vector<unsigned char> windowProperty(Display* display, Window window, const char* name);

// The size and pixels of the cursor shown with the pointer moved onto the
// window, `x` and `y` into it.
std::vector<unsigned long> cursorOver(Display* display, Window window, int x, int y);
