/*
 * Reads how the Linux build was started inside a host's window. The first -window-id, -root or
 * --root argument decides, and the arguments after it are not looked at. Window ids are parsed
 * digit by digit, and anything but digits of the base, or a value above 32 bits, is rejected. A
 * bad id becomes a Malformed result whose message names where the id came from.
 */
#include "hosted_start.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// A window id: decimal, or hexadecimal after "0x" or "0X", nothing else,
// within the 32 bits of an X resource id.
std::optional<unsigned long> parseWindowId(std::string_view text) {
    int base = 10;
    // "0x" alone keeps base 10 and then fails on its 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const unsigned char digit = static_cast<unsigned char>(c);
        int digitValue = 0;
        if (std::isdigit(digit)) {
            digitValue = digit - '0';
        } else if (base == 16 && std::isxdigit(digit)) {
            digitValue = std::tolower(digit) - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * base + digitValue;
        // The limit is checked after each digit, so the 64-bit value cannot overflow before it is
        // rejected.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<unsigned long>(value);
}

HostedStart windowStart(const char* text, std::string_view source) {
    HostedStart start;
    const std::optional<unsigned long> window = parseWindowId(text);
    if (!window) {
        start.kind = HostedStart::Kind::Malformed;
        start.problem = std::string(source) + " \"" + text + "\" is not a window id (decimal, or hexadecimal after 0x)";
        return start;
    }
    start.kind = HostedStart::Kind::Window;
    start.window = *window;
    return start;
}

}  // namespace

HostedStart readHostedStart(int argc, const char* const* argv, const char* screensaverWindow) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-window-id") {
            if (i + 1 >= argc) {
                HostedStart start;
                start.kind = HostedStart::Kind::Malformed;
                start.problem = "-window-id needs a window id (decimal, or hexadecimal after 0x)";
                return start;
            }
            return windowStart(argv[i + 1], "-window-id");
        }
        if (argument == "-root" || argument == "--root") {
            // Without XSCREENSAVER_WINDOW the root window is used, and its id is left 0 here.
            if (screensaverWindow == nullptr) return HostedStart{HostedStart::Kind::Root, 0, {}};
            return windowStart(screensaverWindow, "XSCREENSAVER_WINDOW");
        }
    }
    return {};
}
