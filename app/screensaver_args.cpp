#include "screensaver_args.h"

#include <cctype>
#include <cstdint>

ScreensaverArgs* theArgs = nullptr;

namespace {

// A window handle read the atoi way (leading white space, an optional sign,
// digits up to the first non-digit, none giving 0), but only within the 32
// bits of a handle: a negative number or one beyond 4294967295 gives 0,
// which names no window, instead of wrapping round to another window.
std::uintptr_t readHandle(const char* text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    std::uint64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + static_cast<std::uint64_t>(*text - '0');
        if (value > UINT32_MAX) return 0;
    }
    if (negative) return 0;
    return static_cast<std::uintptr_t>(value);
}

}  // namespace

ScreensaverArgs::ScreensaverArgs(const char* commandLine) {
    for (const char* at = commandLine; *at != '\0'; ++at) {
        if (*at != '/') continue;
        switch (at[1]) {
            case 'p': mode = ScreensaverMode::Preview; break;
            case 's': mode = ScreensaverMode::Run; break;
            case 'c': mode = ScreensaverMode::Configure; break;
            default: break;
        }
        // The handle starts after the switch letter and one separator.
        if (mode != ScreensaverMode::None && at[1] != '\0' && at[2] != '\0') {
            hostWindow = reinterpret_cast<platform::NativeWindow>(readHandle(at + 3));
        }
    }
}
