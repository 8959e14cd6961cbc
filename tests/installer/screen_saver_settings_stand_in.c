// Stands in for the Screen Saver Settings (desk.cpl), which Wine lacks:
// records the file that "rundll32 desk.cpl,InstallScreenSaver <file>" asks
// to select, in C:\screen_saver_settings.txt.
#include <windows.h>

__declspec(dllexport) void CALLBACK InstallScreenSaver(HWND window, HINSTANCE instance, LPSTR file, int show) {
    (void)window;
    (void)instance;
    (void)show;
    HANDLE record = CreateFileA("C:\\screen_saver_settings.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    WriteFile(record, file, lstrlenA(file), &written, NULL);
    CloseHandle(record);
}
