// Apart from the option reading, and after its header: Xlib's macros (None
// among them) clash with the program's names.
#include "linux_options.h"

#include <X11/Xlib.h>

unsigned long rootWindow() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const Window root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}
