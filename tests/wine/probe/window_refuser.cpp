// A CBT hook that the probe sets for the whole Wine session while it runs a
// program started with REFUSED_WINDOW_CLASS in its environment: in every
// process that has the variable (the program inherits it, the session's
// other programs lack it), creating a window of the class it names fails, as
// it does on Windows when a window cannot be made.
#include <windows.h>

#include <cwchar>

extern "C" __declspec(dllexport) LRESULT CALLBACK refuseWindowClass(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t refused[256];
        wchar_t created[256];
        const DWORD length = GetEnvironmentVariableW(L"REFUSED_WINDOW_CLASS", refused, 256);
        if (length > 0 && length < 256 && GetClassNameW(reinterpret_cast<HWND>(wParam), created, 256) > 0 &&
            std::wcscmp(refused, created) == 0) {
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
