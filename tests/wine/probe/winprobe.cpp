// A console tool that the Wine tests run inside the test prefix to look at
// the windows of other processes, the way a user would see them.
//   winprobe windows          one line per visible top-level window
//   winprobe boxes            caption, text and icon place of every open message box
//   winprobe dismiss          presses OK on every open message box
//   winprobe close <hwnd>     sends WM_CLOSE to a window
//   winprobe client <hwnd>    the client area's top-left corner on the screen and its size
//   winprobe children <hwnd>  id, class, text and place of every child window
//   winprobe hittest <hwnd> <x> <y>  the WM_NCHITTEST answer for a screen point
//   winprobe focus <hwnd>     the id, class and handle of the window with the focus in the window's thread
//   winprobe showbox <style>  shows a message box of this style (hexadecimal), captioned "Reference"
//   winprobe event <name>     makes a named event, says "holding" and waits until killed
//   winprobe mutex <name>     the same with a named mutex
//   winprobe named <name>     "exists" when a named event or mutex of that name exists
//   winprobe quiet <name>     "quiet" when no window or message box shows and no event or mutex of that
//                             name exists; otherwise what is left
//   winprobe replace <exe> <type> <id> <file>  replaces that resource of the executable, in every
//                             language it has, with the file's bytes
//   winprobe idle             prints "idle", then waits until killed, keeping the
//                             prefix's desktop up
//   winprobe run <file> <program> [arguments]  runs the program with this one's standard
//                             handles, waits for it and writes its Windows exit code to the file;
//                             with REFUSED_WINDOW_CLASS set, the program can make no window of
//                             that class, with REFUSED_FIRST_WINDOW_AT=<x>,<y> not the first one
//                             asked for at that point (window_refuser.dll, beside the probe); with
//                             DISPLAY_STATE_MESSAGE set, the message of that name posted to a
//                             window of the program makes it get the display state report
//                             (display_state_sender.dll, beside the probe)
//   winprobe runline <file> <command file>  the same for the command line written in the command
//                             file (UTF-8), run as it is written, as Windows runs a registered command
//   winprobe shortpath <path>  the short (8.3) form of an existing file's path
//   winprobe activate <hwnd>  brings the window to the foreground, as a click on it would
//   winprobe post <hwnd> <name> <wparam>  posts the message registered under the name to the
//                             window, with that wParam (decimal)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK collectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> found;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string className(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string windowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

bool isMessageBox(HWND window) { return IsWindowVisible(window) && className(window) == "#32770"; }

// Tabs and line breaks would break the line format.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t') c = ' ';
    }
    std::string escaped;
    for (char c : text) {
        if (c == '\r') escaped += "\\r";
        else if (c == '\n') escaped += "\\n";
        else escaped += c;
    }
    return escaped;
}

int listWindows() {
    for (HWND window : topLevelWindows()) {
        if (!IsWindowVisible(window)) continue;
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        std::printf("hwnd=%lu\tpid=%lu\tclass=%s\ttitle=%s\trect=%ld,%ld,%ld,%ld\tclient=%ld,%ld\tstyle=%lx\texstyle=%lx\n",
                    static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)), process,
                    oneLine(className(window)).c_str(), oneLine(windowText(window)).c_str(), outer.left, outer.top,
                    outer.right, outer.bottom, client.right, client.bottom,
                    static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)),
                    static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)));
    }
    return 0;
}

// The box's visible icon control: a static control showing an icon.
HWND iconControl(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (IsWindowVisible(child) && className(child) == "Static" && (style & SS_TYPEMASK) == SS_ICON) return child;
    }
    return nullptr;
}

int listBoxes() {
    for (HWND window : topLevelWindows()) {
        if (!isMessageBox(window)) continue;
        char text[4096] = {};
        GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
        std::printf("caption=%s\ttext=%s", oneLine(windowText(window)).c_str(), oneLine(text).c_str());
        if (HWND icon = iconControl(window)) {
            RECT place{};
            GetWindowRect(icon, &place);
            std::printf("\ticon=%ld,%ld,%ld,%ld", place.left, place.top, place.right, place.bottom);
        }
        std::printf("\n");
    }
    return 0;
}

int showBox(const char* style) {
    MessageBoxA(nullptr, "reference", "Reference", static_cast<UINT>(std::strtoul(style, nullptr, 16)));
    return 0;
}

// Keeps a named object of the given kind until killed.
int holdNamed(const std::string& kind, const char* name) {
    HANDLE object = kind == "event" ? CreateEventA(nullptr, TRUE, FALSE, name) : CreateMutexA(nullptr, FALSE, name);
    if (object == nullptr) return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

bool namedObjectExists(const char* name) {
    HANDLE object = OpenEventA(SYNCHRONIZE, FALSE, name);
    if (object == nullptr) object = OpenMutexA(SYNCHRONIZE, FALSE, name);
    if (object == nullptr) return false;
    CloseHandle(object);
    return true;
}

int reportNamed(const char* name) {
    if (namedObjectExists(name)) std::printf("exists\n");
    return 0;
}

int reportQuiet(const char* name) {
    int left = 0;
    for (HWND window : topLevelWindows()) {
        if (!IsWindowVisible(window)) continue;
        std::printf("window %s %s\n", oneLine(className(window)).c_str(), oneLine(windowText(window)).c_str());
        ++left;
    }
    if (namedObjectExists(name)) {
        std::printf("named %s\n", name);
        ++left;
    }
    if (left == 0) std::printf("quiet\n");
    return 0;
}

BOOL CALLBACK collectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR list) {
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
    return TRUE;
}

int replaceResource(const char* executable, const char* type, const char* id, const char* file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) return 1;
    std::vector<char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    const LPCSTR name = MAKEINTRESOURCEA(std::atoi(id));
    std::vector<WORD> languages;
    HMODULE module = LoadLibraryExA(executable, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return 1;
    EnumResourceLanguagesA(module, type, name, collectLanguage, reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(module);
    if (languages.empty()) return 1;
    HANDLE update = BeginUpdateResourceA(executable, FALSE);
    if (update == nullptr) return 1;
    for (WORD language : languages) {
        if (!UpdateResourceA(update, type, name, language, bytes.data(), static_cast<DWORD>(bytes.size()))) {
            EndUpdateResourceA(update, TRUE);
            return 1;
        }
    }
    return EndUpdateResourceA(update, FALSE) ? 0 : 1;
}

int dismissBoxes() {
    for (HWND window : topLevelWindows()) {
        if (isMessageBox(window)) PostMessageA(window, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

HWND handleArgument(const char* text) {
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoul(text, nullptr, 10)));
}

int closeWindow(const char* handle) {
    return PostMessageA(handleArgument(handle), WM_CLOSE, 0, 0) ? 0 : 1;
}

int clientArea(HWND window) {
    POINT origin{0, 0};
    RECT client{};
    if (!ClientToScreen(window, &origin) || !GetClientRect(window, &client)) return 1;
    std::printf("origin=%ld,%ld\tsize=%ld,%ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}

int listChildren(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        std::printf("id=%d\tclass=%s\ttext=%s\trect=%ld,%ld,%ld,%ld\tstyle=%lx\n", GetDlgCtrlID(child),
                    oneLine(className(child)).c_str(), oneLine(windowText(child)).c_str(), place.left, place.top,
                    place.right, place.bottom, static_cast<unsigned long>(GetWindowLongA(child, GWL_STYLE)));
    }
    return 0;
}

int hitTest(HWND window, int x, int y) {
    std::printf("hit=%ld\n", static_cast<long>(SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y))));
    return 0;
}

int focusedControl(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
    std::printf("id=%d\tclass=%s\thwnd=%lu\n", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0,
                info.hwndFocus ? oneLine(className(info.hwndFocus)).c_str() : "",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(info.hwndFocus)));
    return 0;
}

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// This program's command line from its argument `first` on, exactly as it was given.
const wchar_t* commandLineFrom(int first) {
    const wchar_t* at = GetCommandLineW();
    for (int skipped = 0; skipped < first; ++skipped) {
        while (isBlank(*at)) ++at;
        if (*at == L'"') {
            do ++at;
            while (*at != L'\0' && *at != L'"');
            if (*at == L'"') ++at;
        } else {
            while (*at != L'\0' && !isBlank(*at)) ++at;
        }
    }
    while (isBlank(*at)) ++at;
    return at;
}

// A hook of a DLL beside the probe, set for the whole session while the probe
// runs a program whose environment has the variable.
struct AskedHook {
    const wchar_t* variable;
    const wchar_t* library;
    const char* procedure;
    int type;
};

constexpr AskedHook kAskedHooks[] = {
    {L"REFUSED_WINDOW_CLASS", L"window_refuser.dll", "refuseWindows", WH_CBT},
    {L"REFUSED_FIRST_WINDOW_AT", L"window_refuser.dll", "refuseWindows", WH_CBT},
    {L"DISPLAY_STATE_MESSAGE", L"display_state_sender.dll", "sendDisplayState", WH_GETMESSAGE},
};

struct Hooks {
    std::vector<HHOOK> set;
    ~Hooks() {
        for (HHOOK hook : set) UnhookWindowsHookEx(hook);
    }
};

// Sets the hooks whose variables are set; false when one of them cannot be.
bool setHooksWhereAsked(Hooks& hooks) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return false;
    for (const AskedHook& asked : kAskedHooks) {
        if (GetEnvironmentVariableW(asked.variable, nullptr, 0) == 0) continue;
        std::wstring library(path);
        library.replace(library.find_last_of(L'\\') + 1, std::wstring::npos, asked.library);
        HMODULE module = LoadLibraryW(library.c_str());
        FARPROC procedure = module ? GetProcAddress(module, asked.procedure) : nullptr;
        HHOOK hook = procedure ? SetWindowsHookExW(asked.type, reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(procedure)),
                                                   module, 0)
                               : nullptr;
        if (!hook) {
            std::fprintf(stderr, "winprobe: cannot set the hook of %ls: error %lu\n", library.c_str(), GetLastError());
            return false;
        }
        hooks.set.push_back(hook);
    }
    return true;
}

// The exit code that the program's Windows caller sees; the status of its
// wine process on the Unix side can differ (Wine's server may kill a process
// whose Unix side is slow to go once it has exited).
int runProgram(const char* exitCodeFile, std::wstring commandLine) {
    Hooks hooks;
    if (!setHooksWhereAsked(hooks)) return 3;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started)) {
        std::fprintf(stderr, "winprobe: cannot start %ls: error %lu\n", commandLine.c_str(), GetLastError());
        return 3;
    }
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD exitCode = 0;
    const bool known = GetExitCodeProcess(started.hProcess, &exitCode);
    CloseHandle(started.hProcess);
    if (!known) return 3;
    std::ofstream(exitCodeFile) << exitCode << '\n';
    return 0;
}

std::wstring commandLineInFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    return wide;
}

int activate(HWND window) { return SetForegroundWindow(window) ? 0 : 1; }

int postRegistered(HWND window, const char* name, const char* wParam) {
    const UINT message = RegisterWindowMessageA(name);
    return message != 0 && PostMessageA(window, message, std::strtoul(wParam, nullptr, 10), 0) ? 0 : 1;
}

int shortPath(const char* path) {
    char shortForm[MAX_PATH];
    const DWORD length = GetShortPathNameA(path, shortForm, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    std::puts(shortForm);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    int result = 2;
    if (command == "windows") result = listWindows();
    else if (command == "boxes") result = listBoxes();
    else if (command == "dismiss") result = dismissBoxes();
    else if (command == "close" && argc > 2) result = closeWindow(argv[2]);
    else if (command == "client" && argc > 2) result = clientArea(handleArgument(argv[2]));
    else if (command == "children" && argc > 2) result = listChildren(handleArgument(argv[2]));
    else if (command == "hittest" && argc > 4)
        result = hitTest(handleArgument(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    else if (command == "focus" && argc > 2) result = focusedControl(handleArgument(argv[2]));
    else if (command == "showbox" && argc > 2) result = showBox(argv[2]);
    else if ((command == "event" || command == "mutex") && argc > 2) result = holdNamed(command, argv[2]);
    else if (command == "named" && argc > 2) result = reportNamed(argv[2]);
    else if (command == "quiet" && argc > 2) result = reportQuiet(argv[2]);
    else if (command == "replace" && argc > 5) result = replaceResource(argv[2], argv[3], argv[4], argv[5]);
    else if (command == "run" && argc > 3) result = runProgram(argv[2], commandLineFrom(3));
    else if (command == "runline" && argc > 3) result = runProgram(argv[2], commandLineInFile(argv[3]));
    else if (command == "shortpath" && argc > 2) result = shortPath(argv[2]);
    else if (command == "activate" && argc > 2) result = activate(handleArgument(argv[2]));
    else if (command == "post" && argc > 4) result = postRegistered(handleArgument(argv[2]), argv[3], argv[4]);
    else if (command == "idle") {
        std::puts("idle");
        std::fflush(stdout);
        Sleep(INFINITE);
    }
    else std::fprintf(stderr, "usage: winprobe windows|boxes|dismiss|close <hwnd>|client <hwnd>|children <hwnd>|\n"
                              "       hittest <hwnd> <x> <y>|focus <hwnd>|showbox <style>|event <name>|\n"
                              "       mutex <name>|named <name>|quiet <name>|replace <exe> <type> <id> <file>|idle|\n"
                              "       run <exit-code file> <program> [arguments]|\n"
                              "       runline <exit-code file> <command file>|shortpath <path>|\n"
                              "       activate <hwnd>|post <hwnd> <name> <wparam>\n");
    std::fflush(stdout);
    return result;
}
