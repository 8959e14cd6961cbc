// Apart from the rest of the hosted starts, and after their header: Xlib's
// macros (None among them) clash with the program's names.
#include "hosted_start.h"

#include <X11/Xlib.h>

unsigned long rootWindow() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const Window root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}
