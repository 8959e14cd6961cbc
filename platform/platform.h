// The platform services the program uses, implemented once per backend:
// platform_win32.cpp calls Win32, platform_linux.cpp stands in for it on X11.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// HWND on Win32; an X11 window id on Linux.
using NativeWindow = void*;
// HINSTANCE on Win32; unused on Linux.
using Instance = void*;

constexpr unsigned kMessageOk = 0x00;
constexpr unsigned kMessageIconWarning = 0x30;
constexpr unsigned kMessageIconInformation = 0x40;

// Modal message box without an owner window (Linux: caption and text on stderr).
void messageBox(const char* text, const char* caption, unsigned style);

// Bytes of the executable's "TEXTFILE" resource with this id; empty, with a
// null data pointer, when there is no such resource.
std::string_view textResource(int id);

// The pixels of a BITMAP resource: colours as 0x00BBGGRR (red in the lowest
// byte, as GetPixel returns them), rows from the top, columns from the left.
struct BitmapPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colours;
};
// False, with `out` empty, when the resource does not exist or is no bitmap.
bool loadBitmapResource(int id, BitmapPixels& out);

// The single-instance guard: true for the first holder of the name
// "K_OPENGL_SCREENSAVER", false while another process holds it. The name
// stays taken until this process ends.
bool claimSingleInstance();

// Windows version as major * 10 + minor (Linux counts as a modern Windows).
int windowsVersion();

// The host window of a preview. On Linux a host is "enabled" while it
// exists (see watchHostWindow).
bool hostWindowExists(NativeWindow window);
bool hostClientSize(NativeWindow window, int& width, int& height);
bool isHostWindowEnabled(NativeWindow window);
// Linux only (the Windows frame loop keeps drawing): whether the host is
// viewable and, as far as the X server reports it, not fully covered.
bool isHostWindowShown(NativeWindow window);

// Linux only, the first thing its entry point does, where a screensaver stops
// its hack by a signal at any moment: SIGPIPE is ignored (output to a closed
// pipe is dropped), SIGTERM, SIGINT and SIGHUP are unblocked and end the
// process with exit code 0 (see watchHostWindow and keepScreenSaverSettings).
void installStopSignals();

// Linux only, right after installStopSignals: losing the X server ends the
// process at once with exit code 0, where Xlib's own handler ends it with 1.
void endOnLostServer();

// Whether a stop signal came that the run itself must end on (Linux, after
// watchHostWindow or keepScreenSaverSettings); false on Win32.
bool stopRequested();

// Called once before a preview in `host` starts. On Linux, where a host may
// vanish at any moment: from now on the stop signals make stopRequested
// true, and an X error from a host that went away makes isHostWindowEnabled
// false, so that the run ends with exit code 0; `leaveHost` runs on every
// way out of the process. Win32 does nothing.
void watchHostWindow(NativeWindow host, void (*leaveHost)());

// Called once before a full-screen run opens its window. On Linux the
// windowing library turns the X server's screen saver off for a full-screen
// window: the settings found now are given back on every way out of the
// process, and from now on the stop signals make stopRequested true. Win32
// does nothing.
void keepScreenSaverSettings();

// The OpenGL library and its two lookups (wglGetProcAddress / GetProcAddress
// on Win32, glXGetProcAddressARB / dlsym on Linux).
void* openGLLibrary();
void closeGLLibrary(void* library);
void* contextProcAddress(const char* name);
void* libraryExport(void* library, const char* name);

}  // namespace platform
