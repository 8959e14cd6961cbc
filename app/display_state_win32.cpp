/*
 * Tracks whether the console display is on by putting its own window procedure in front of the
 * library's on the full-screen window, and by registering that window for display-state power
 * reports. The procedure keeps the last reported state in a flag that isDisplayOn reads. It hands
 * every other message on to the library's procedure. Until watchDisplayState has run and a report
 * has come, the flag keeps its starting value of on.
 */
#include "display_state.h"

#include <windows.h>

#include <cstring>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

namespace {

// GUID_CONSOLE_DISPLAY_STATE; its data is a DWORD: 0 off, 1 on, 2 dimmed.
constexpr GUID kConsoleDisplayState{0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

bool displayOn = true;
WNDPROC libraryProcedure = nullptr;

// The library's window procedure leaves power broadcasts to the default one,
// so the state is read before it.
LRESULT CALLBACK readDisplayState(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE && lParam != 0) {
        const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
        if (IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) && setting->DataLength >= sizeof(DWORD)) {
            DWORD state = 0;
            std::memcpy(&state, setting->Data, sizeof state);
            // A dimmed display, state 2, counts as on; only state 0 turns the flag off.
            displayOn = state != 0;
            return TRUE;
        }
    }
    return CallWindowProcW(libraryProcedure, window, message, wParam, lParam);
}

}  // namespace

void watchDisplayState(GLFWwindow* window) {
    const HWND handle = glfwGetWin32Window(window);
    libraryProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(readDisplayState)));
    RegisterPowerSettingNotification(handle, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

bool isDisplayOn() { return displayOn; }
