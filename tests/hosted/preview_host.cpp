/*
 * Opens this test's own X connection and builds a top-level frame with a fixed-size child painted
 * in kBackground. It then gives the test the child's ids, ways to change the child (resize,
 * destroy, key press, properties) and ways to read it (background share, cursor, properties). Each
 * change ends with XSync, so the server has applied it before anyone looks. If XOpenDisplay fails,
 * display_ stays null and the constructor builds nothing; callers check display() first.
 */
#include "preview_host.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <sstream>

#include "window_state.h"

PreviewHost::PreviewHost(int x, int y) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    frame_ = XCreateSimpleWindow(display_, root, x, y, 400, 300, 0, 0, 0x404040);
    XStoreName(display_, frame_, "Preview host");
    child_ = XCreateSimpleWindow(display_, frame_, 30, 40, kChildWidth, kChildHeight, 0, 0, kBackground);
    XMapWindow(display_, child_);
    XMapWindow(display_, frame_);
    // The sync makes the child exist on the server before its id is handed to a started program.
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

std::vector<std::string> PreviewHost::withChildIds(const std::vector<std::string>& texts) const {
    std::vector<std::string> result;
    for (std::string text : texts) {
        // Only the first "%d" and the first "%x" in each text are replaced:
        // "XSCREENSAVER_WINDOW=%x" becomes that name followed by "0x" and the child's id in hex.
        if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, childDecimal());
        if (const std::size_t at = text.find("%x"); at != std::string::npos) text.replace(at, 2, childHexadecimal());
        result.push_back(text);
    }
    return result;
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
    // With propagate True and KeyPressMask, the server delivers the event to clients that selected
    // key presses on the child, or on its nearest ancestor if none did.
    XSendEvent(display_, child_, True, KeyPressMask, &event);
    XSync(display_, False);
}

double PreviewHost::backgroundShare() {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, child_, &attributes);
    XImage* image = XGetImage(display_, child_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    long background = 0;
    for (int y = 0; y < attributes.height; ++y) {
        // Only each pixel's low 24 bits are compared; a 150 by 110 child still fully in its
        // background counts 16500 and gives 1.0.
        for (int x = 0; x < attributes.width; ++x) background += (XGetPixel(image, x, y) & 0xffffff) == kBackground;
    }
    XDestroyImage(image);
    return static_cast<double>(background) / (static_cast<double>(attributes.width) * attributes.height);
}

std::vector<unsigned long> PreviewHost::cursorOverChild() {
    return cursorOver(display_, child_, kChildWidth / 2, kChildHeight / 2);
}

std::vector<unsigned char> PreviewHost::property(const char* name) { return windowProperty(display_, child_, name); }

void PreviewHost::setProperty(const char* name, const char* type, const std::vector<unsigned long>& items) {
    // STRING items go as 8-bit data, each narrowed to one byte; other types go as 32-bit items,
    // which Xlib reads from an array of longs.
    const bool text = std::string(type) == "STRING";
    std::vector<unsigned char> bytes(items.begin(), items.end());
    XChangeProperty(display_, child_, XInternAtom(display_, name, False), XInternAtom(display_, type, False),
                    text ? 8 : 32, PropModeReplace,
                    text ? bytes.data() : reinterpret_cast<const unsigned char*>(items.data()),
                    static_cast<int>(items.size()));
    XSync(display_, False);
}

// The window is created, destroyed and synced, so the returned id was real and no longer names a
// window.
Window goneWindow(Display* display) {
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}
