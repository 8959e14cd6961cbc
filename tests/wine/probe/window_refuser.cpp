// A CBT hook that the probe sets for the whole Wine session while it runs a
// program started with REFUSED_WINDOW_CLASS or REFUSED_FIRST_WINDOW_AT in its
// environment: in every process that has the variable (the program inherits
// it, the session's other programs lack it), creating a window fails, as it
// does on Windows when a window cannot be made:
// - REFUSED_WINDOW_CLASS=<class>: every window of that class;
// - REFUSED_FIRST_WINDOW_AT=<x>,<y>: the first window asked for at that
//   point of the screen (a full-screen window asks for its monitor's
//   top-left corner), as when the first try on a monitor fails and a second
//   one, made differently, succeeds.
#include <windows.h>

#include <cwchar>

namespace {

bool environmentVariable(const wchar_t* name, wchar_t (&value)[256]) {
    const DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256;
}

bool ofRefusedClass(HWND window) {
    wchar_t refused[256];
    wchar_t created[256];
    return environmentVariable(L"REFUSED_WINDOW_CLASS", refused) && GetClassNameW(window, created, 256) > 0 &&
           std::wcscmp(refused, created) == 0;
}

bool firstAtRefusedPoint(const CREATESTRUCTW& asked) {
    static bool refusedOnce = false;
    wchar_t point[256];
    int x = 0;
    int y = 0;
    if (refusedOnce || !environmentVariable(L"REFUSED_FIRST_WINDOW_AT", point) ||
        std::swscanf(point, L"%d,%d", &x, &y) != 2 || asked.x != x || asked.y != y) {
        return false;
    }
    refusedOnce = true;
    return true;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK refuseWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW& asked = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if (ofRefusedClass(reinterpret_cast<HWND>(wParam)) || firstAtRefusedPoint(asked)) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
