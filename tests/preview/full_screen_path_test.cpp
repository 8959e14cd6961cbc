// The program's own full-screen start, in-process: the entry point gets "/s",
// and a timer, whose callbacks run inside the loop's event polling, checks
// the icon the full-screen window received, then asks the window to close.
#include <windows.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <cstdlib>

#include "checks.h"
#include "entry.h"
#include "icon_checks.h"
#include "screensaver_app.h"

namespace {

constexpr UINT kTickMilliseconds = 50;
bool windowChecked = false;

void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
    // A message box of a failed start also runs timers.
    if (theApp == nullptr || theApp->window == nullptr || windowChecked) return;
    windowChecked = true;
    checks::runCase("the full-screen window has the program's icon",
                    [] { iconchecks::checkProgramIcon(glfwGetWin32Window(theApp->window)); });
    glfwSetWindowShouldClose(theApp->window, GLFW_TRUE);
}

}  // namespace

int main() {
    std::atexit(checks::failIfEndedEarly);
    SetTimer(nullptr, 0, kTickMilliseconds, onTick);
    const int result = screensaverMain(GetModuleHandleW(nullptr), "/s", SW_SHOWNORMAL);
    checks::entryPointReturned = true;
    checks::runCase("the loop ends after the close request", [&] {
        CHECK_EQ(result, 0);
        CHECK(windowChecked);
    });
    return checks::exitCode();
}
