/*
 * Produces X input through XTEST and finds the top-level window that would take it. Each sending
 * helper ends with XSync, so the server has the events before the caller checks what they did.
 */
#include "fake_input.h"

#include <X11/extensions/XTest.h>

void pointAt(Display* display, Window window, int x, int y) {
    // With focus at PointerRoot, keys go to whichever window is under the pointer.
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    // A source of None moves the pointer to x, y in the window, wherever it was before.
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XSync(display, False);
}

void typeKeys(Display* display, std::initializer_list<KeySym> keys) {
    for (KeySym key : keys) {
        const KeyCode code = XKeysymToKeycode(display, key);
        // Each key is pressed and released in turn, so no key is left held.
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XSync(display, False);
}

void clickButtons(Display* display) {
    for (unsigned button : {1u, 3u}) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XSync(display, False);
}

Window windowTakingInput(Display* display, const std::function<bool(const XWindowAttributes&)>& chosen) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = None;
    // Only direct children of the root are looked at; if the query fails, the result is None.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        constexpr long kPresses = KeyPressMask | ButtonPressMask;
        // all_event_masks joins every client's selections, so key and button presses may come from
        // different clients.
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            (attributes.all_event_masks & kPresses) == kPresses && chosen(attributes)) {
            found = children[i];
        }
    }
    // Xlib owns the child list and it must be freed, also when nothing matched.
    if (children != nullptr) XFree(children);
    return found;
}

Window windowTakingInput(Display* display) {
    return windowTakingInput(display, [](const XWindowAttributes&) { return true; });
}
