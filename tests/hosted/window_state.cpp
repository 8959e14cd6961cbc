#include "window_state.h"

#include <X11/extensions/Xfixes.h>

std::vector<unsigned char> windowProperty(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &data);
    const std::size_t bytes = format == 32 ? count * sizeof(long) : format == 16 ? count * sizeof(short) : count;
    std::vector<unsigned char> value(data, data + bytes);
    if (data != nullptr) XFree(data);
    return value;
}

std::vector<unsigned long> cursorOver(Display* display, Window window, int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window ignored;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &ignored);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, rootX, rootY);
    XSync(display, False);
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) return {};
    std::vector<unsigned long> cursor{image->width, image->height, image->xhot, image->yhot};
    cursor.insert(cursor.end(), image->pixels, image->pixels + image->width * image->height);
    XFree(image);
    return cursor;
}
