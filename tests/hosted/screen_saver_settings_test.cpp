// The X server's screen saver settings, as `xset q` shows them: the windowing
// library turns blanking off for a full-screen window, and a full-screen run
// gives the settings back as it found them on every way out (a key, a mouse
// button, each stop signal). SIGKILL leaves them off: it cannot be handled.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>

#include <ostream>

#include "fake_input.h"
#include "program_run.h"

namespace {

constexpr double kStartSeconds = 60.0;
constexpr double kEndSeconds = 20.0;

struct SaverSettings {
    int timeout = 0;
    int interval = 0;
    int preferBlanking = 0;
    int allowExposures = 0;
    bool operator==(const SaverSettings&) const = default;
};

void PrintTo(const SaverSettings& settings, std::ostream* out) {
    *out << "timeout " << settings.timeout << ", interval " << settings.interval << ", prefer blanking "
         << settings.preferBlanking << ", allow exposures " << settings.allowExposures;
}

SaverSettings saverSettings(Display* display) {
    SaverSettings settings;
    XGetScreenSaver(display, &settings.timeout, &settings.interval, &settings.preferBlanking,
                    &settings.allowExposures);
    return settings;
}

// Neither the server's defaults (600 s, 600 s, blanking preferred,
// exposures allowed) nor what the library sets for a full-screen window
// (0, 0, no blanking, the default exposures): a run that puts back either
// instead of what it found shows.
constexpr SaverSettings kFound{437, 53, PreferBlanking, DontAllowExposures};

struct WayOut {
    const char* name;
    void (*end)(Display* display, Window window, ProgramRun& program);
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

const WayOut kWaysOut[] = {
    {"TypedKey",
     [](Display* display, Window window, ProgramRun&) {
         pointAt(display, window, 100, 100);
         typeKeys(display, {XK_Shift_L});
     }},
    {"ClickedButtons",
     [](Display* display, Window window, ProgramRun&) {
         pointAt(display, window, 100, 100);
         clickButtons(display);
     }},
    {"Terminate", [](Display*, Window, ProgramRun& program) { program.signal(SIGTERM); }},
    {"Interrupt", [](Display*, Window, ProgramRun& program) { program.signal(SIGINT); }},
    {"HangUp", [](Display*, Window, ProgramRun& program) { program.signal(SIGHUP); }},
};

class ScreenSaverSettingsTest : public testing::TestWithParam<WayOut> {};

TEST_P(ScreenSaverSettingsTest, AreOffDuringAFullScreenRunAndBackAsFoundAfterIt) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    XSetScreenSaver(display, kFound.timeout, kFound.interval, kFound.preferBlanking, kFound.allowExposures);
    ASSERT_EQ(saverSettings(display), kFound);

    ProgramRun program({"/s"});
    Window window = None;
    ASSERT_TRUE(program.waitFor(
        [&] {
            window = windowTakingInput(display);
            return window != None && saverSettings(display).timeout == 0;
        },
        kStartSeconds))
        << program.errorOutput();
    GetParam().end(display, window, program);
    EXPECT_EQ(program.exitCode(kEndSeconds), std::optional<int>(0)) << program.errorOutput();
    EXPECT_EQ(saverSettings(display), kFound);
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Ways, ScreenSaverSettingsTest, testing::ValuesIn(kWaysOut),
                         [](const testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

}  // namespace
