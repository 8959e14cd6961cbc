// A message hook that the probe sets for the whole Wine session while it
// runs a program started with DISPLAY_STATE_MESSAGE in its environment. Wine
// never reports the console display's state; in every process that has the
// variable (the program inherits it), a posted message registered under the
// variable's value makes the hook send its window the report that Windows
// sends when the display turns off, on or dimmed: WM_POWERBROADCAST with
// PBT_POWERSETTINGCHANGE and a POWERBROADCAST_SETTING for
// GUID_CONSOLE_DISPLAY_STATE whose data is the message's wParam (0 off, 1 on,
// 2 dimmed). The report carries a pointer, so it is sent from inside the
// program's own process.
#include <windows.h>

#include <cstring>

namespace {

constexpr GUID kConsoleDisplayState{0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

UINT triggerMessage() {
    wchar_t name[256];
    const DWORD length = GetEnvironmentVariableW(L"DISPLAY_STATE_MESSAGE", name, 256);
    return length > 0 && length < 256 ? RegisterWindowMessageW(name) : 0;
}

void sendReport(HWND window, DWORD state) {
    alignas(POWERBROADCAST_SETTING) unsigned char report[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {};
    auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(report);
    setting->PowerSetting = kConsoleDisplayState;
    setting->DataLength = sizeof state;
    std::memcpy(setting->Data, &state, sizeof state);
    SendMessageW(window, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(setting));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK sendDisplayState(int code, WPARAM removal, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message != 0 &&
        message->message == triggerMessage()) {
        sendReport(message->hwnd, static_cast<DWORD>(message->wParam));
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}
