/*
 * Reads the Linux build's command line in one pass. Options set fields of LinuxOptions, help or
 * the first error ends the reading at once, and every other argument is collected as switch text
 * for the Windows-style reading. After the pass, a -window-id wins over -root, and -root takes its
 * window from XSCREENSAVER_WINDOW when that is set. Errors become Refused results whose message
 * names the problem and then repeats the option list.
 */
#include "linux_options.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// Ten seconds in microseconds: the largest -delay accepted.
constexpr long kLongestDelay = 10'000'000;

constexpr const char* kOptionList =
    "Options (each also with two dashes, as --root):\n"
    "  -window-id <id>        draw inside that window (decimal, or hexadecimal after 0x)\n"
    "  -root                  draw inside the window named by XSCREENSAVER_WINDOW, else on the root window\n"
    "  -delay <microseconds>  least time from one frame's start to the next, 0 to 10000000\n"
    "                         (default 30000; 0: as fast as the display allows)\n"
    "  -fps                   show the frame rate\n"
    "  -h, -help              print these options\n"
    "Switches: /s full screen, /p <id> preview inside that window, /c about.\n";

// Digits of `base` only, within `limit`.
std::optional<std::uint64_t> parseNumber(std::string_view text, int base, std::uint64_t limit) {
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
        // The limit is checked after each digit. With limits of 32 bits or 10000000, the 64-bit
        // value cannot overflow before it is caught.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitValue);
        if (value > limit) return std::nullopt;
    }
    return value;
}

// A window id: decimal, or hexadecimal after "0x" or "0X", within the 32
// bits of an X resource id.
std::optional<unsigned long> parseWindowId(std::string_view text) {
    // "0x" alone has size 2, so it falls to the decimal reading, which rejects its 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return parseNumber(text.substr(2), 16, UINT32_MAX);
    }
    return parseNumber(text, 10, UINT32_MAX);
}

// The name of an option without its one or two dashes; empty for an
// argument that is no option (a switch, a number, dashes alone). Behind
// three dashes or more the name keeps a dash, which no option has.
std::string_view optionName(std::string_view argument) {
    // For example, "-fps" and "--fps" give "fps" and "---fps" gives "-fps". "/s", "-5", "-" and
    // "--" all give an empty name.
    if (argument.size() < 2 || argument[0] != '-') return {};
    const std::size_t letter = argument.find_first_not_of('-');
    if (letter == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(argument[letter]))) return {};
    argument.remove_prefix(argument[1] == '-' ? 2 : 1);
    return argument;
}

// What the value of an option that takes one is; null for the others.
const char* valueOf(std::string_view name) {
    if (name == "window-id") return "a window id";
    if (name == "delay") return "a number of microseconds";
    return nullptr;
}

LinuxOptions refused(std::string problem) {
    LinuxOptions options;
    options.start = LinuxOptions::Start::Refused;
    options.message = "velmaris-sky: " + problem + "\n" + kOptionList;
    return options;
}

std::string quoted(std::string_view text) {
    std::string result = "\"";
    result.append(text);
    result += '"';
    return result;
}

}  // namespace

LinuxOptions readLinuxOptions(int argc, const char* const* argv, const char* screensaverWindow) {
    LinuxOptions options;
    bool windowGiven = false;
    bool root = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::string_view name = optionName(argument);
        const char* const value = valueOf(name);
        // An option that takes a value is refused when it comes last, before argv[++i] could read
        // past the end.
        if (value != nullptr && i + 1 >= argc) return refused(std::string(argument) + " needs " + value);
        if (name == "window-id") {
            const std::optional<unsigned long> window = parseWindowId(argv[++i]);
            if (!window) {
                return refused(std::string(argument) + " " + quoted(argv[i]) +
                               " is not a window id (decimal, or hexadecimal after 0x)");
            }
            options.window = *window;
            windowGiven = true;
        } else if (name == "delay") {
            const std::optional<std::uint64_t> delay = parseNumber(argv[++i], 10, kLongestDelay);
            if (!delay) {
                return refused(std::string(argument) + " " + quoted(argv[i]) +
                               " is not a number of microseconds from 0 to " + std::to_string(kLongestDelay));
            }
            options.pacing.delayMicroseconds = static_cast<long>(*delay);
        } else if (name == "fps") {
            options.pacing.showFrameRate = true;
        } else if (name == "root") {
            root = true;
        } else if (name == "h" || name == "help") {
            options.start = LinuxOptions::Start::Help;
            options.message = std::string("Usage: velmaris-sky [options] [switch]\n") + kOptionList;
            return options;
        } else if (name.size() >= 2) {
            return refused("unknown option " + quoted(argument));
        } else {
            if (!options.switches.empty()) options.switches += ' ';
            // For example, "/p 1234" arrives as two arguments and is joined back into "/p 1234".
            options.switches += argument;
        }
    }

    // A -window-id anywhere on the line wins over -root, whichever came first.
    if (windowGiven) {
        options.start = LinuxOptions::Start::Window;
    } else if (root && screensaverWindow == nullptr) {
        options.start = LinuxOptions::Start::Root;
    } else if (root) {
        // XSCREENSAVER_WINDOW is only read when -root was given, so a bad value without -root is
        // ignored.
        const std::optional<unsigned long> window = parseWindowId(screensaverWindow);
        if (!window) {
            return refused("XSCREENSAVER_WINDOW " + quoted(screensaverWindow) +
                           " is not a window id (decimal, or hexadecimal after 0x)");
        }
        options.start = LinuxOptions::Start::Window;
        options.window = *window;
    }
    return options;
}
