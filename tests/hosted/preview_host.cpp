#include "preview_host.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <sstream>

PreviewHost::PreviewHost() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    frame_ = XCreateSimpleWindow(display_, root, 20, 20, 400, 300, 0, 0, 0x404040);
    XStoreName(display_, frame_, "Preview host");
    child_ = XCreateSimpleWindow(display_, frame_, 30, 40, kChildWidth, kChildHeight, 0, 0, kBackground);
    XMapWindow(display_, child_);
    XMapWindow(display_, frame_);
    XSync(display_, False);
}

PreviewHost::~PreviewHost() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

std::string PreviewHost::childDecimal() const { return std::to_string(child_); }

std::string PreviewHost::childHexadecimal() const {
    char text[32];
    std::snprintf(text, sizeof(text), "0x%lx", child_);
    return text;
}

void PreviewHost::resizeChild(int width, int height) {
    XResizeWindow(display_, child_, width, height);
    XSync(display_, False);
}

void PreviewHost::destroyChild() {
    XDestroyWindow(display_, child_);
    XSync(display_, False);
}

bool PreviewHost::childExists() {
    XWindowAttributes attributes;
    // The test's connection has Xlib's default handler: only ask while it lives.
    return XGetWindowAttributes(display_, child_, &attributes) != 0;
}

void PreviewHost::pressKeyOnChild() {
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.display = display_;
    event.xkey.window = child_;
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display_, XK_space);
    XSendEvent(display_, child_, True, KeyPressMask, &event);
    XSync(display_, False);
}

std::string PreviewHost::childPicture(int& width, int& height) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, child_, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display_, child_, 0, 0, width, height, AllPlanes, ZPixmap);
    std::ostringstream ppm;
    ppm << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            ppm.put(static_cast<char>((pixel >> 16) & 0xff));
            ppm.put(static_cast<char>((pixel >> 8) & 0xff));
            ppm.put(static_cast<char>(pixel & 0xff));
        }
    }
    XDestroyImage(image);
    return ppm.str();
}

double PreviewHost::backgroundShare() {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, child_, &attributes);
    XImage* image = XGetImage(display_, child_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    long background = 0;
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) background += (XGetPixel(image, x, y) & 0xffffff) == kBackground;
    }
    XDestroyImage(image);
    return static_cast<double>(background) / (static_cast<double>(attributes.width) * attributes.height);
}

CursorImage PreviewHost::cursorOverChild() {
    int x = 0;
    int y = 0;
    Window ignored;
    XTranslateCoordinates(display_, child_, DefaultRootWindow(display_), kChildWidth / 2, kChildHeight / 2, &x, &y,
                          &ignored);
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
    XSync(display_, False);
    CursorImage cursor;
    XFixesCursorImage* image = XFixesGetCursorImage(display_);
    if (image == nullptr) return cursor;
    cursor = {image->width, image->height, image->xhot, image->yhot,
              std::vector<unsigned long>(image->pixels, image->pixels + image->width * image->height)};
    XFree(image);
    return cursor;
}

std::vector<unsigned long> PreviewHost::property(const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, child_, XInternAtom(display_, name, False), 0, 1 << 20, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &data);
    std::vector<unsigned long> items;
    for (unsigned long i = 0; i < count; ++i) {
        if (format == 32) items.push_back(reinterpret_cast<unsigned long*>(data)[i]);
        else if (format == 8) items.push_back(data[i]);
    }
    if (data != nullptr) XFree(data);
    return items;
}

void PreviewHost::setProperty(const char* name, const char* type, const std::vector<unsigned long>& items) {
    const bool text = std::string(type) == "STRING";
    std::vector<unsigned char> bytes(items.begin(), items.end());
    XChangeProperty(display_, child_, XInternAtom(display_, name, False), XInternAtom(display_, type, False),
                    text ? 8 : 32, PropModeReplace,
                    text ? bytes.data() : reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
    XSync(display_, False);
}

Window goneWindow(Display* display) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}
