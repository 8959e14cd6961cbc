// The About window's fonts, seen from inside its own message loop (a font
// of another process cannot be read): a thread timer finds the window,
// prints the font of each control, then closes the window.
//   font <class> <id> face=<face> height=<h> width=<w> weight=<w> ...
#include <windows.h>

#include <cstdio>

#include "about_window.h"

namespace {

void printFont(HWND control) {
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    LOGFONTA font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    if (handle == nullptr || GetObjectA(handle, sizeof font, &font) != sizeof font) {
        std::printf("font %s %d none\n", className, GetDlgCtrlID(control));
        return;
    }
    std::printf("font %s %d face=%s height=%ld width=%ld escapement=%ld orientation=%ld weight=%ld italic=%d "
                "underline=%d strikeout=%d charset=%d out=%d clip=%d quality=%d pitch=%d\n",
                className, GetDlgCtrlID(control), font.lfFaceName, font.lfHeight, font.lfWidth, font.lfEscapement,
                font.lfOrientation, font.lfWeight, font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet,
                font.lfOutPrecision, font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily);
}

void CALLBACK inspect(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND window = FindWindowA("QuorvaleWindowClass", "About");
    if (window == nullptr) return;
    KillTimer(nullptr, timer);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        printFont(child);
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace

int main() {
    SetTimer(nullptr, 0, 50, inspect);
    AboutWindow about(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
    std::printf("constructor returned\n");
    std::fflush(stdout);
    return 0;
}
