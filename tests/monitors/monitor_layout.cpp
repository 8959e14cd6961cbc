/*
 * Reads the monitor layout from VELMARIS_MONITORS and inspects a running X server: which top-level
 * window covers a monitor exactly, whether there is one on every monitor, and what the screen
 * shows. ScreenPicture grabs the root window once, in its constructor, and every query reads that
 * one snapshot, so a newer picture needs a new object. DesktopWindow lays one colour over the
 * whole screen as a backdrop and removes it when destroyed.
 */
#include "monitor_layout.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "fake_input.h"
#include "picture_wait.h"

std::vector<MonitorArea> monitorLayout() {
    const char* text = std::getenv("VELMARIS_MONITORS");
    // An unset variable gives the same empty layout as a malformed one.
    if (text == nullptr) return {};
    std::vector<MonitorArea> areas;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        MonitorArea area;
        // Each comma-separated item must read WxH+X+Y, e.g. "1920x1080+0+0"; one bad item discards
        // the whole layout rather than returning the items before it.
        if (std::sscanf(item.c_str(), "%dx%d+%d+%d", &area.width, &area.height, &area.x, &area.y) != 4) return {};
        areas.push_back(area);
    }
    return areas;
}

Window windowCovering(Display* display, const MonitorArea& area) {
    return windowTakingInput(display, [&](const XWindowAttributes& attributes) {
        // Position and size must match exactly: a window one pixel larger or offset does not
        // count.
        return attributes.x == area.x && attributes.y == area.y && attributes.width == area.width &&
               attributes.height == area.height;
    });
}

std::vector<Window> windowsOnEveryMonitor(Display* display, const std::vector<MonitorArea>& monitors,
                                          ProgramRun& program, double seconds) {
    std::vector<Window> windows;
    const bool covered = waitWhileRunning(program, seconds, [&] {
        // Cleared on each poll so that windows found on an earlier, incomplete attempt are not
        // kept.
        windows.clear();
        for (const MonitorArea& area : monitors) {
            const Window window = windowCovering(display, area);
            if (window == None) return false;
            windows.push_back(window);
        }
        return true;
    });
    // All or nothing: a window on only some monitors gives an empty list.
    return covered ? windows : std::vector<Window>{};
}

ScreenPicture::ScreenPicture(Display* display) {
    XWindowAttributes root;
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    image_ = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(root.width),
                       static_cast<unsigned>(root.height), AllPlanes, ZPixmap);
}

ScreenPicture::~ScreenPicture() {
    if (image_ != nullptr) XDestroyImage(image_);
}

// Keeps only the low 24 bits, so any alpha byte above them does not stop a match with an 0xRRGGBB
// value.
unsigned long ScreenPicture::rgbAt(int x, int y) const { return XGetPixel(image_, x, y) & 0xffffff; }

std::string ScreenPicture::ppmOf(const MonitorArea& area) const {
    std::ostringstream ppm;
    ppm << "P6\n" << area.width << " " << area.height << "\n255\n";
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            // Without an image the PPM is still complete, with every pixel black.
            const unsigned long pixel = image_ != nullptr ? rgbAt(x, y) : 0;
            ppm.put(static_cast<char>((pixel >> 16) & 0xff));
            ppm.put(static_cast<char>((pixel >> 8) & 0xff));
            ppm.put(static_cast<char>(pixel & 0xff));
        }
    }
    return ppm.str();
}

double ScreenPicture::shareOf(const MonitorArea& area, unsigned long rgb) const {
    if (image_ == nullptr) return 0.0;
    long matching = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) matching += rgbAt(x, y) == rgb ? 1 : 0;
    }
    // E.g. a 100x50 area with 2500 matching pixels gives 0.5.
    return static_cast<double>(matching) / (static_cast<double>(area.width) * area.height);
}

bool ScreenPicture::sameAs(const ScreenPicture& other) const {
    // A missing image or a different size counts as different, never as the same.
    if (image_ == nullptr || other.image_ == nullptr || image_->width != other.image_->width ||
        image_->height != other.image_->height) {
        return false;
    }
    for (int y = 0; y < image_->height; ++y) {
        for (int x = 0; x < image_->width; ++x) {
            if (rgbAt(x, y) != other.rgbAt(x, y)) return false;
        }
    }
    return true;
}

DesktopWindow::DesktopWindow(Display* display, unsigned long rgb) : display_(display) {
    XWindowAttributes root;
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = rgb;
    // Override-redirect keeps a window manager from moving or decorating it, so it stays at 0,0
    // over the whole root.
    attributes.override_redirect = True;
    window_ = XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(root.width),
                            static_cast<unsigned>(root.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWOverrideRedirect, &attributes);
    // The server paints the background as it maps the window.
    XMapRaised(display, window_);
    // Waits until the server has handled the map, so the window shows before the constructor
    // returns.
    XSync(display, False);
}

DesktopWindow::~DesktopWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

void DesktopWindow::takeFocus() {
    XMapRaised(display_, window_);
    // The window is mapped and raised just before, since the focus can only go to a viewable
    // window.
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}
