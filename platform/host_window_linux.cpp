// The host window of a preview on X11, queried on a connection of its own so
// that the queries never disturb the windowing library's, and the stop
// signals. A hosted run ends when a stop signal comes or the host is gone; X
// errors that a vanished host causes on the library's connection end it the
// same way instead of ending the process through Xlib's default handler.
// Whether the host is in view is read on the same connection, and a
// full-screen run gives the X server's screen saver settings back on it.
// Losing the X server ends the process at once.
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "platform.h"

namespace platform {
namespace {

Display* queryDisplay = nullptr;
bool queryFailed = false;
XErrorHandler previousErrorHandler = nullptr;
Window watchedHost = None;
volatile std::sig_atomic_t stopSignalled = 0;
bool hostLost = false;

Window windowOf(NativeWindow window) { return static_cast<Window>(reinterpret_cast<std::uintptr_t>(window)); }

bool queryAttributes(Window window, XWindowAttributes& attributes);

int onXError(Display* display, XErrorEvent* error) {
    if (display == queryDisplay) {
        queryFailed = true;
        return 0;
    }
    XWindowAttributes attributes;
    if (watchedHost != None && !queryAttributes(watchedHost, attributes)) {
        hostLost = true;
        return 0;
    }
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

void installErrorHandler() {
    if (previousErrorHandler == nullptr) previousErrorHandler = XSetErrorHandler(onXError);
}

Display* connection() {
    if (queryDisplay == nullptr) {
        installErrorHandler();
        queryDisplay = XOpenDisplay(nullptr);
    }
    return queryDisplay;
}

bool queryAttributes(Window window, XWindowAttributes& attributes) {
    if (connection() == nullptr) return false;
    queryFailed = false;
    const Status found = XGetWindowAttributes(queryDisplay, window, &attributes);
    return found != 0 && !queryFailed;
}

volatile std::sig_atomic_t givingBack = 0;

// Before the run has changed anything, nothing needs giving back: the
// process ends at once. Afterwards the frame loop ends the run, and the way
// out gives back what it changed.
void onStopSignal(int) {
    if (givingBack == 0) _exit(0);
    stopSignalled = 1;
}

void giveBackOnEveryWayOut(void (*giveBack)()) {
    std::atexit(giveBack);
    givingBack = 1;
}

// Xlib's handler must not return; neither the lost connection nor any other
// is touched again.
int onLostServer(Display*) { _exit(0); }

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Whether the last visibility change the X server reported for the host left
// it fully covered; its VisibilityNotify events come to the query connection.
Window visibilityWatched = None;
bool fullyObscured = false;

void followVisibility(Window window) {
    if (visibilityWatched != window) {
        XSelectInput(queryDisplay, window, VisibilityChangeMask);
        visibilityWatched = window;
        fullyObscured = false;
    }
    XEvent event;
    while (XCheckTypedWindowEvent(queryDisplay, window, VisibilityNotify, &event)) {
        fullyObscured = event.xvisibility.state == VisibilityFullyObscured;
    }
}

// The X server's screen saver settings as a full-screen run found them.
struct ScreenSaverSettings {
    int timeout = 0;
    int interval = 0;
    int preferBlanking = 0;
    int allowExposures = 0;
};
ScreenSaverSettings foundSaver;

void restoreScreenSaver() {
    XSetScreenSaver(queryDisplay, foundSaver.timeout, foundSaver.interval, foundSaver.preferBlanking,
                    foundSaver.allowExposures);
    XSync(queryDisplay, False);
}

}  // namespace

bool hostWindowExists(NativeWindow window) {
    XWindowAttributes attributes;
    return queryAttributes(windowOf(window), attributes);
}

bool hostClientSize(NativeWindow window, int& width, int& height) {
    XWindowAttributes attributes{};
    const bool found = queryAttributes(windowOf(window), attributes);
    width = attributes.width;
    height = attributes.height;
    return found;
}

bool isHostWindowEnabled(NativeWindow window) {
    return !hostLost && hostWindowExists(window);
}

bool isHostWindowShown(NativeWindow window) {
    XWindowAttributes attributes;
    if (!queryAttributes(windowOf(window), attributes)) return false;
    followVisibility(windowOf(window));
    return attributes.map_state == IsViewable && !fullyObscured;
}

void installStopSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : kStopSignals) {
        sigaction(signal, &action, nullptr);
        sigaddset(&stopSignals, signal);
    }
    // A parent may have left them blocked: a stop must always arrive.
    sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);
}

void endOnLostServer() { XSetIOErrorHandler(onLostServer); }

bool stopRequested() { return stopSignalled != 0; }

void watchHostWindow(NativeWindow host, void (*leaveHost)()) {
    watchedHost = windowOf(host);
    installErrorHandler();
    giveBackOnEveryWayOut(leaveHost);
}

void keepScreenSaverSettings() {
    if (connection() == nullptr) return;
    XGetScreenSaver(queryDisplay, &foundSaver.timeout, &foundSaver.interval, &foundSaver.preferBlanking,
                    &foundSaver.allowExposures);
    giveBackOnEveryWayOut(restoreScreenSaver);
}

}  // namespace platform
