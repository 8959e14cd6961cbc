// What an X window shows and holds: its pixels, its properties, the cursor
// shown over it and the events other clients selected on it.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

// A property's items as Xlib hands them over; empty when there is none.
std::vector<unsigned char> windowProperty(Display* display, Window window, const char* name);

// The size and pixels of the cursor shown with the pointer moved onto the
// window, `x` and `y` into it.
std::vector<unsigned long> cursorOver(Display* display, Window window, int x, int y);

// The window's pixels as a binary PPM, rows from the top.
std::string windowPicture(Display* display, Window window, int& width, int& height);

// Waits until another client has selected `mask` on the window.
bool waitForAnotherClientsEvents(Display* display, Window window, long mask, double seconds);
