/*
 * Reads what an X window holds and shows, for tests: the raw bytes of a property, the cursor image
 * with the pointer warped onto the window, a PPM of its pixels, and whether clients other than the
 * caller have selected given events. Each function works only on the display passed in and makes
 * its own round trips. Requests still queued on other connections are not seen, so callers sync
 * those connections first.
 */
#include "window_state.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <sstream>
#include <thread>

std::vector<unsigned char> windowProperty(Display* display, Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1 << 20 32-bit units from offset 0, without deleting. AnyPropertyType accepts
    // the property whatever its type. When the property is absent, the count comes back 0, so the
    // vector is empty.
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &data);
    // Xlib hands back format-32 items as C longs and format-16 items as shorts, so the byte count
    // follows the host's sizes. On a 64-bit host, three format-32 items give 24 bytes.
    const std::size_t bytes = format == 32 ? count * sizeof(long) : format == 16 ? count * sizeof(short) : count;
    std::vector<unsigned char> value(data, data + bytes);
    if (data != nullptr) XFree(data);
    return value;
}

std::vector<unsigned long> cursorOver(Display* display, Window window, int x, int y) {
    int rootX = 0;
    int rootY = 0;
    Window ignored;
    // The warp below, with the root as destination, takes root coordinates, so the window-relative
    // point is translated first.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &ignored);
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, rootX, rootY);
    // Waits until the warp has reached the server, so the cursor image asked for next is the one
    // over the window.
    XSync(display, False);
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) return {};
    // Layout: width, height, hotspot x, hotspot y, then width × height pixels. A 16 × 16 cursor
    // gives 4 + 256 values.
    std::vector<unsigned long> cursor{image->width, image->height, image->xhot, image->yhot};
    cursor.insert(cursor.end(), image->pixels, image->pixels + image->width * image->height);
    XFree(image);
    return cursor;
}

std::string windowPicture(Display* display, Window window, int& width, int& height) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    std::ostringstream ppm;
    // Binary PPM header: magic, size, then 255 as the largest channel value.
    ppm << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Red, green and blue are taken from bits 16–23, 8–15 and 0–7 of each pixel.
            ppm.put(static_cast<char>((pixel >> 16) & 0xff));
            ppm.put(static_cast<char>((pixel >> 8) & 0xff));
            ppm.put(static_cast<char>(pixel & 0xff));
        }
    }
    XDestroyImage(image);
    return ppm.str();
}

bool waitForAnotherClientsEvents(Display* display, Window window, long mask, double seconds) {
    // Polls every 2 ms for up to seconds × 1000 ms; 0.5 s allows 250 tries.
    for (int waited = 0; waited < seconds * 1000; waited += 2) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        // A bit counts only when some client selects it and this connection does not. A bit that
        // both this connection and another client select is masked out.
        if ((attributes.all_event_masks & ~attributes.your_event_mask & mask) == mask) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}
