// glfwAttachWindow on native windows of this process: what the library
// window takes from the native one, where the native window's messages go,
// and what destruction and refused requests leave behind.
#include <windows.h>

#include "glfw_attach.h"
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "checks.h"
#include "test_windows.h"

namespace {

using testwindows::procedureOf;

// What the handlers and the error callback report, each vector in arrival order. attach and the
// refusal cases reset it, so a case sees only what followed.
struct Events {
    std::vector<std::string> sizes;
    std::vector<int> iconify;
    std::vector<int> maximize;
    std::vector<int> focus;
    std::vector<int> keys;
    std::vector<int> buttons;
    std::vector<int> errors;
};
// This is global because the callbacks are captureless lambdas passed as function pointers and
// cannot carry state of their own.
Events events;

// Records the code so the refusal cases can look for it, and prints it. std::dec follows the code
// so that later output is decimal again.
void onError(int code, const char* description) {
    events.errors.push_back(code);
    std::cout << "  library error 0x" << std::hex << code << std::dec << ": " << description << std::endl;
}

// These are set on the library window, so they can only be installed after a successful attach.
// Each handler keeps just the one argument the cases compare.
void installHandlers(GLFWwindow* window) {
    glfwSetWindowSizeCallback(window, [](GLFWwindow*, int width, int height) {
        events.sizes.push_back(std::to_string(width) + "x" + std::to_string(height));
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow*, int iconified) { events.iconify.push_back(iconified); });
    glfwSetWindowMaximizeCallback(window, [](GLFWwindow*, int maximized) { events.maximize.push_back(maximized); });
    glfwSetWindowFocusCallback(window, [](GLFWwindow*, int focused) { events.focus.push_back(focused); });
    glfwSetKeyCallback(window, [](GLFWwindow*, int key, int, int, int) { events.keys.push_back(key); });
    glfwSetMouseButtonCallback(window, [](GLFWwindow*, int button, int, int) { events.buttons.push_back(button); });
}

// Renders values as {a,b}, e.g. {1,0}, or {} when empty, so that CHECK_EQ compares and prints a
// whole sequence at once.
std::string joined(const std::vector<int>& values) {
    std::ostringstream text;
    text << "{";
    for (std::size_t i = 0; i < values.size(); ++i) text << (i == 0 ? "" : ",") << values[i];
    text << "}";
    return text.str();
}

std::string clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return std::to_string(client.right) + "x" + std::to_string(client.bottom);
}

// Everything about a native window that attaching may touch and that a
// detached window must have as before.
std::string nativeState(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    std::ostringstream state;
    // Pointers and styles print in hex, and std::dec comes back before the rectangle. Two states
    // compare equal only if every listed value matches.
    state << "exists=" << (IsWindow(window) != 0) << " procedure=" << std::hex << procedureOf(window)
          << " property=" << GetPropW(window, L"GLFW") << " style=" << GetWindowLongW(window, GWL_STYLE)
          << " exstyle=" << GetWindowLongW(window, GWL_EXSTYLE) << std::dec << " rect=" << outer.left << ","
          << outer.top << "," << outer.right << "," << outer.bottom << " client=" << clientSize(window)
          << " visible=" << (IsWindowVisible(window) != 0) << " enabled=" << (IsWindowEnabled(window) != 0)
          << " iconic=" << (IsIconic(window) != 0) << " zoomed=" << (IsZoomed(window) != 0)
          << " parent=" << GetParent(window);
    return state.str();
}

// A fresh native window per case, gone when the case ends.
class NativeWindow {
public:
    // For a child, an overlapped 400x300 frame is created first to be its parent, and handle_ gets
    // the preview's size inside it. Otherwise handle_ is a 320x240 top-level window with the given
    // styles.
    NativeWindow(DWORD style, DWORD exStyle, bool child) {
        if (child) frame_ = testwindows::create(WS_OVERLAPPEDWINDOW, 0, 400, 300);
        handle_ =
            child ? testwindows::create(style, exStyle, testwindows::kPreviewWidth, testwindows::kPreviewHeight, frame_)
                  : testwindows::create(style, exStyle, 320, 240);
    }
    // Copying is deleted so that only one object destroys the windows. The factories below still
    // return by value through C++17's guaranteed copy elision.
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    static NativeWindow previewChild() { return NativeWindow(WS_CHILD, 0, true); }
    static NativeWindow overlapped() { return NativeWindow(WS_OVERLAPPEDWINDOW, 0, false); }
    // Destroying the frame also destroys the child inside it, so one DestroyWindow suffices.
    // Pumping then handles what the destruction left queued before the next case starts.
    ~NativeWindow() {
        DestroyWindow(frame_ != nullptr ? frame_ : handle_);
        testwindows::pumpMessages();
    }
    HWND handle() const { return handle_; }

private:
    HWND frame_ = nullptr;
    HWND handle_ = nullptr;
};

// Clears the recorded events first, so a case sees only what follows its own attach.
GLFWwindow* attach(HWND handle, GLFWwindow* share = nullptr) {
    events = Events{};
    return glfwAttachWindow(handle, share);
}

// Learns the procedure the library puts on windows it creates itself, using a hidden window
// without a context. Attached windows are compared against it. Hints are reset afterwards so they
// cannot change the next attach.
LONG libraryProcedure() {
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* own = glfwCreateWindow(64, 64, "library window", nullptr, nullptr);
    const LONG procedure = procedureOf(glfwGetWin32Window(own));
    glfwDestroyWindow(own);
    glfwDefaultWindowHints();
    return procedure;
}

// One native style, and the GLFW_RESIZABLE, GLFW_DECORATED and GLFW_FLOATING values the attached
// window must report for it.
struct StyleCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    bool child;
    int resizable;
    int decorated;
    int floating;
};

void attributesFollowTheNativeStyle() {
    // For example, WS_POPUP | WS_CAPTION has a border but no sizing frame, so it is decorated but
    // not resizable. Only the WS_EX_TOPMOST case expects floating.
    const StyleCase cases[] = {
        {"an overlapped window", WS_OVERLAPPEDWINDOW, 0, false, GLFW_TRUE, GLFW_TRUE, GLFW_FALSE},
        {"a borderless child", WS_CHILD, 0, true, GLFW_FALSE, GLFW_FALSE, GLFW_FALSE},
        {"a child with a thin border", WS_CHILD | WS_BORDER, 0, true, GLFW_FALSE, GLFW_TRUE, GLFW_FALSE},
        {"a popup with a sizing frame", WS_POPUP | WS_THICKFRAME, 0, false, GLFW_TRUE, GLFW_TRUE, GLFW_FALSE},
        {"a popup with a caption", WS_POPUP | WS_CAPTION, 0, false, GLFW_FALSE, GLFW_TRUE, GLFW_FALSE},
        {"a topmost popup", WS_POPUP, WS_EX_TOPMOST, false, GLFW_FALSE, GLFW_FALSE, GLFW_TRUE},
    };
    for (const StyleCase& styleCase : cases) {
        checks::runCase(std::string("attributes of ") + styleCase.name, [&] {
            NativeWindow native(styleCase.style, styleCase.exStyle, styleCase.child);
            GLFWwindow* window = attach(native.handle());
            REQUIRE(window != nullptr);
            CHECK_EQ(glfwGetWindowAttrib(window, GLFW_RESIZABLE), styleCase.resizable);
            CHECK_EQ(glfwGetWindowAttrib(window, GLFW_DECORATED), styleCase.decorated);
            CHECK_EQ(glfwGetWindowAttrib(window, GLFW_FLOATING), styleCase.floating);
            // The attached window must report no monitor, that is, it is not full screen.
            CHECK(glfwGetWindowMonitor(window) == nullptr);
            glfwDestroyWindow(window);
        });
    }
}

void attachingInstallsThePropertyProcedureAndContext() {
    checks::runCase("attaching sets the property, the library's procedure and a context", [] {
        // This is taken before the native window exists, because it creates and destroys a window
        // of its own.
        const LONG expectedProcedure = libraryProcedure();
        NativeWindow native = NativeWindow::previewChild();
        const HWND handle = native.handle();
        // Before attaching, the window runs its class's procedure. This makes the later check show
        // that attaching replaced it.
        CHECK_EQ(procedureOf(handle), reinterpret_cast<LONG>(testwindows::classProcedure()));
        GLFWwindow* window = attach(handle);
        REQUIRE(window != nullptr);
        // The property leads from the native handle back to the library window. Its value is the
        // GLFWwindow pointer itself.
        CHECK_EQ(GetPropW(handle, L"GLFW"), static_cast<HANDLE>(window));
        CHECK_EQ(procedureOf(handle), expectedProcedure);
        CHECK_EQ(glfwGetWin32Window(window), handle);
        // No hints are set, so the default OpenGL context is expected. Making it current and
        // loading glClear shows that the context works.
        CHECK_EQ(glfwGetWindowAttrib(window, GLFW_CLIENT_API), GLFW_OPENGL_API);
        CHECK(glfwGetWindowAttrib(window, GLFW_CONTEXT_VERSION_MAJOR) >= 2);
        glfwMakeContextCurrent(window);
        CHECK(glfwGetCurrentContext() == window);
        CHECK(glfwGetProcAddress("glClear") != nullptr);
        // The context is released before destruction, so the case leaves no context current.
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window);
    });
}

// One message sent straight to the native window, the Events vector that must report it, and the
// single value expected there.
struct MessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // A pointer to member, so each case names the vector it reads through events.*reported.
    std::vector<int> Events::*reported;
    int expected;
};

void messagesGoToTheLibraryNotTheSavedProcedure() {
    // Scan code 0x1E, repeat count 1: the A key going down.
    const LPARAM keyA = (0x1E << 16) | 1;
    const MessageCase cases[] = {
        {"a key", WM_KEYDOWN, 'A', keyA, &Events::keys, GLFW_KEY_A},
        {"a mouse button", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10), &Events::buttons, GLFW_MOUSE_BUTTON_RIGHT},
        {"a focus change", WM_SETFOCUS, 0, 0, &Events::focus, GLFW_TRUE},
    };
    for (const MessageCase& messageCase : cases) {
        checks::runCase(std::string(messageCase.name) + " reaches its handler", [&] {
            NativeWindow native = NativeWindow::previewChild();
            GLFWwindow* window = attach(native.handle());
            REQUIRE(window != nullptr);
            installHandlers(window);
            // This count is taken after attaching and must not change. That shows the library
            // handled the message without passing it to the procedure it replaced.
            const int savedProcedureMessages = testwindows::messagesReceived(native.handle());
            SendMessageW(native.handle(), messageCase.message, messageCase.wParam, messageCase.lParam);
            // Exactly one value must come out, e.g. {1} for a focus gain. A duplicate report would
            // show as {1,1}.
            CHECK_EQ(joined(events.*messageCase.reported), joined({messageCase.expected}));
            CHECK_EQ(testwindows::messagesReceived(native.handle()), savedProcedureMessages);
            glfwDestroyWindow(window);
        });
    }
    checks::runCase("a close request sets the close flag and leaves the window", [] {
        NativeWindow native = NativeWindow::previewChild();
        GLFWwindow* window = attach(native.handle());
        REQUIRE(window != nullptr);
        // SendMessageW runs the procedure before it returns, so the flag is already set when the
        // check below runs.
        SendMessageW(native.handle(), WM_CLOSE, 0, 0);
        CHECK_EQ(glfwWindowShouldClose(window), GLFW_TRUE);
        // The library only sets the flag: the native window survives WM_CLOSE.
        CHECK(IsWindow(native.handle()));
        glfwDestroyWindow(window);
    });
}

// The client size of a window of this one's style resized to width x height.
std::string clientSizeOfOuter(HWND window, int width, int height) {
    // AdjustWindowRectEx grows an empty rectangle by this style's frame, so its width and height
    // are the frame's thickness. A borderless child has no frame, so 230x170 stays 230x170.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    return std::to_string(width - (frame.right - frame.left)) + "x" +
           std::to_string(height - (frame.bottom - frame.top));
}

void resizingReachesTheSizeHandler() {
    const struct {
        const char* name;
        bool child;
    } cases[] = {{"the preview child", true}, {"an overlapped window", false}};
    for (const auto& resizeCase : cases) {
        checks::runCase(std::string("resizing ") + resizeCase.name + " reports its new client size", [&] {
            NativeWindow native = resizeCase.child ? NativeWindow::previewChild() : NativeWindow::overlapped();
            const HWND handle = native.handle();
            GLFWwindow* window = attach(handle);
            REQUIRE(window != nullptr);
            installHandlers(window);
            // This is computed before resizing, from the styles the window has after attaching.
            const std::string expected = clientSizeOfOuter(handle, 230, 170);
            if (resizeCase.child) CHECK_EQ(expected, "230x170");
            // Sets the outer size to 230x170. The client size then follows from the style.
            SetWindowPos(handle, nullptr, 0, 0, 230, 170, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Handles any messages the resize left queued before the results are read.
            testwindows::pumpMessages();
            CHECK_EQ(clientSize(handle), expected);
            CHECK(!events.sizes.empty());
            // This is guarded because back() on an empty vector is undefined. The last report must
            // be the final size.
            if (!events.sizes.empty()) CHECK_EQ(events.sizes.back(), expected);
            int width = 0;
            int height = 0;
            // The library's window size is the client size, so it must match the native one.
            glfwGetWindowSize(window, &width, &height);
            CHECK_EQ(std::to_string(width) + "x" + std::to_string(height), expected);
            glfwDestroyWindow(window);
        });
    }
}

// Formats points as x,y pairs separated by spaces, e.g. "11,12 3001,3002", so that two points
// compare in one CHECK_EQ.
std::string points(std::initializer_list<POINT> list) {
    std::ostringstream text;
    const char* separator = "";
    for (const POINT& point : list) {
        text << separator << point.x << "," << point.y;
        separator = " ";
    }
    return text.str();
}

// What the library fills in itself for a window of its own: auto-iconify
// from the hint, the normal cursor, and no size limits or aspect ratio,
// which show in the answers to WM_GETMINMAXINFO and WM_SIZING.
void theRecordHasTheLibraryDefaults() {
    for (const int autoIconify : {GLFW_TRUE, GLFW_FALSE}) {
        checks::runCase("a window attached with auto-iconify " + std::to_string(autoIconify) +
                            " has it, the normal cursor and no size limits or aspect ratio",
                        [&] {
                            NativeWindow native = NativeWindow::overlapped();
                            // The hint is set just before attach and reset right after, before
                            // REQUIRE can end the case, so it never reaches later cases.
                            glfwWindowHint(GLFW_AUTO_ICONIFY, autoIconify);
                            GLFWwindow* window = attach(native.handle());
                            glfwDefaultWindowHints();
                            REQUIRE(window != nullptr);
                            CHECK_EQ(glfwGetWindowAttrib(window, GLFW_AUTO_ICONIFY), autoIconify);
                            CHECK_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);

                            MINMAXINFO limits{};
                            // Sentinel limits: a window with size limits would overwrite them when
                            // answering WM_GETMINMAXINFO, so finding them unchanged shows it has
                            // none.
                            limits.ptMinTrackSize = {11, 12};
                            limits.ptMaxTrackSize = {3001, 3002};
                            SendMessageW(native.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
                            CHECK_EQ(points({limits.ptMinTrackSize, limits.ptMaxTrackSize}), "11,12 3001,3002");

                            // A 307x111 rectangle dragged by its bottom-right corner. An aspect
                            // ratio or a size limit would move right or bottom, so getting the
                            // same four numbers back shows neither applies.
                            RECT sizing{10, 20, 317, 131};
                            SendMessageW(native.handle(), WM_SIZING, WMSZ_BOTTOMRIGHT,
                                         reinterpret_cast<LPARAM>(&sizing));
                            CHECK_EQ(points({{sizing.left, sizing.top}, {sizing.right, sizing.bottom}}),
                                     "10,20 317,131");
                            glfwDestroyWindow(window);
                        });
    }
}

// Show commands are never negative, so -1 can mark the case that only resizes.
constexpr int kPlainResize = -1;

// The show state before attaching, the change made afterwards, and the exact iconify and maximize
// reports expected.
struct ShowStateCase {
    const char* name;
    int showBeforeAttaching;
    int change;  // a show command, or kPlainResize
    std::vector<int> iconify;
    std::vector<int> maximize;
};

void showStateChangesCountFromTheStateWhenAttached() {
    // A window minimised before attaching and then restored must report one de-iconify and no
    // maximize change. A plain resize of a normal window reports neither. Both show that the
    // library starts from the native state at attach.
    const ShowStateCase cases[] = {
        {"a normal window resized", SW_SHOWNORMAL, kPlainResize, {}, {}},
        {"a minimised window restored", SW_MINIMIZE, SW_RESTORE, {GLFW_FALSE}, {}},
        {"a maximised window restored", SW_MAXIMIZE, SW_RESTORE, {}, {GLFW_FALSE}},
        {"a normal window minimised", SW_SHOWNORMAL, SW_MINIMIZE, {GLFW_TRUE}, {}},
    };
    for (const ShowStateCase& stateCase : cases) {
        checks::runCase(std::string(stateCase.name) + " reports the change from the attached state", [&] {
            NativeWindow native = NativeWindow::overlapped();
            const HWND handle = native.handle();
            ShowWindow(handle, stateCase.showBeforeAttaching);
            testwindows::pumpMessages();
            // Confirms the native state took hold before attaching; without it the expected
            // reports below would test nothing.
            CHECK_EQ(IsIconic(handle) != 0, stateCase.showBeforeAttaching == SW_MINIMIZE);
            CHECK_EQ(IsZoomed(handle) != 0, stateCase.showBeforeAttaching == SW_MAXIMIZE);
            GLFWwindow* window = attach(handle);
            REQUIRE(window != nullptr);
            installHandlers(window);
            if (stateCase.change == kPlainResize) {
                SetWindowPos(handle, nullptr, 0, 0, 360, 280, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                // SetWindowPos sends WM_SIZE before it returns, so a size report is already there.
                // This shows the resize reached the library even though no state changed.
                CHECK(!events.sizes.empty());
            } else {
                ShowWindow(handle, stateCase.change);
            }
            testwindows::pumpMessages();
            CHECK_EQ(joined(events.iconify), joined(stateCase.iconify));
            CHECK_EQ(joined(events.maximize), joined(stateCase.maximize));
            glfwDestroyWindow(window);
        });
    }
}

void destructionGivesTheNativeWindowBack() {
    const struct {
        const char* name;
        // A captureless lambda converts to this plain function pointer.
        void (*destroy)(GLFWwindow*);
    } cases[] = {
        {"glfwDestroyWindow", [](GLFWwindow* window) { glfwDestroyWindow(window); }},
        {"glfwTerminate",
         [](GLFWwindow*) {
             // Terminating destroys every library window, this one included. glfwInit afterwards
             // leaves an initialised library for the cases that follow.
             glfwTerminate();
             glfwInit();
         }},
    };
    for (const auto& destroyCase : cases) {
        checks::runCase(std::string(destroyCase.name) + " detaches the native window and leaves it alive", [&] {
            NativeWindow native = NativeWindow::previewChild();
            const HWND handle = native.handle();
            // This is taken before attaching. After destruction, every field of nativeState must
            // match it again.
            const std::string before = nativeState(handle);
            GLFWwindow* window = attach(handle);
            REQUIRE(window != nullptr);
            // A blank 16x16 icon and a current context give the destruction more to undo than a
            // bare attach would.
            unsigned char pixels[16 * 16 * 4] = {};
            const GLFWimage icon{16, 16, pixels};
            glfwSetWindowIcon(window, 1, &icon);
            glfwMakeContextCurrent(window);
            destroyCase.destroy(window);
            // Destroying the window whose context is current must leave no context current.
            CHECK(glfwGetCurrentContext() == nullptr);
            CHECK_EQ(nativeState(handle), before);
            const int messages = testwindows::messagesReceived(handle);
            // WM_NULL must reach the native window's own procedure again, raising its count by
            // exactly one.
            SendMessageW(handle, WM_NULL, 0, 0);
            CHECK_EQ(testwindows::messagesReceived(handle), messages + 1);
        });
    }
}

// A request the library must refuse: how to bring it about, and the error code it must report.
struct RefusalCase {
    const char* name;
    // Sets the hints; returns the share window to ask for, if any.
    GLFWwindow* (*prepare)();
    int error;
};

// Sets one hint and returns no share window, to fit prepare's signature.
GLFWwindow* hinted(int hint, int value) {
    glfwWindowHint(hint, value);
    return nullptr;
}

// Terminates the library so that the attach is asked of an uninitialised one. The case body
// initialises it again afterwards.
GLFWwindow* uninitialised() {
    glfwTerminate();
    return nullptr;
}

// A real library window without a context, offered as the share. Hints are reset so that only the
// share is out of the ordinary.
GLFWwindow* windowWithoutContext() {
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    GLFWwindow* window = glfwCreateWindow(64, 64, "no context", nullptr, nullptr);
    glfwDefaultWindowHints();
    return window;
}

void refusedRequestsLeaveTheWindowAsItWas() {
    const RefusalCase cases[] = {
        {"an unknown client API", []() -> GLFWwindow* { return hinted(GLFW_CLIENT_API, 0x7ABC); }, GLFW_INVALID_ENUM},
        {"an unknown context creation API", []() -> GLFWwindow* { return hinted(GLFW_CONTEXT_CREATION_API, 0x7ABC); },
         GLFW_INVALID_ENUM},
        {"OpenGL 99.0", []() -> GLFWwindow* { return hinted(GLFW_CONTEXT_VERSION_MAJOR, 99); },
         GLFW_VERSION_UNAVAILABLE},
        {"a share window without a context", windowWithoutContext, GLFW_NO_WINDOW_CONTEXT},
        {"an uninitialised library", uninitialised, GLFW_NOT_INITIALIZED},
    };
    for (const RefusalCase& refusal : cases) {
        checks::runCase(std::string(refusal.name) + " gives no window and changes nothing", [&] {
            NativeWindow native = NativeWindow::previewChild();
            const HWND handle = native.handle();
            const std::string before = nativeState(handle);
            // Reset here rather than through attach, and before prepare, so that errors raised
            // while preparing are kept too.
            events = Events{};
            GLFWwindow* share = refusal.prepare();
            GLFWwindow* window = glfwAttachWindow(handle, share);
            CHECK(window == nullptr);
            // The list is searched rather than compared, because other errors may be reported
            // besides the expected one.
            CHECK(std::find(events.errors.begin(), events.errors.end(), refusal.error) != events.errors.end());
            CHECK_EQ(nativeState(handle), before);
            const int messages = testwindows::messagesReceived(handle);
            SendMessageW(handle, WM_NULL, 0, 0);
            CHECK_EQ(testwindows::messagesReceived(handle), messages + 1);
            // The share is destroyed while the library is still initialised. glfwInit then
            // restores the library after the uninitialised case, and default hints undo what
            // prepare set.
            if (share != nullptr) glfwDestroyWindow(share);
            glfwInit();
            glfwDefaultWindowHints();
        });
    }
}

}  // namespace

int main() {
    // Set before glfwInit, so that errors during initialisation are printed and recorded too.
    glfwSetErrorCallback(onError);
    if (!glfwInit()) {
        std::cout << "glfwInit failed" << std::endl;
        return 1;
    }
    // The cases run in turn on one library. Those that terminate it initialise it again before
    // they end.
    attributesFollowTheNativeStyle();
    attachingInstallsThePropertyProcedureAndContext();
    messagesGoToTheLibraryNotTheSavedProcedure();
    resizingReachesTheSizeHandler();
    theRecordHasTheLibraryDefaults();
    showStateChangesCountFromTheStateWhenAttached();
    destructionGivesTheNativeWindowBack();
    refusedRequestsLeaveTheWindowAsItWas();
    glfwTerminate();
    // The exit code is 0 only when no check failed.
    return checks::exitCode();
}
