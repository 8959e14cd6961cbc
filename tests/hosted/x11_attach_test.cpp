// glfwAttachWindow on X windows of this process: windows of the library's
// own connection (the window's owner is then the client that attaches) and
// of a second connection (another client). The process keeps Xlib's default
// error handler, so any X error the operation causes ends the test.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#define GLFW_EXPOSE_NATIVE_GLX
#define GLFW_EXPOSE_NATIVE_X11
#include "glfw_attach.h"
#include <GLFW/glfw3native.h>
#include <GL/gl.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "attached_record.h"
#include "window_state.h"

namespace {

// No keys and no buttons: they belong to the window's owner.
constexpr long kLibraryEvents = StructureNotifyMask | PointerMotionMask | ExposureMask | FocusChangeMask |
                                VisibilityChangeMask | EnterWindowMask | LeaveWindowMask | PropertyChangeMask;

// Each GLFW error code, in the order reported. The callback is a captureless lambda turned into a
// function pointer, so it can only write to a global.
std::vector<int> reportedErrors;
// Each (width, height) the size callback reports. It is kept global for the same reason, and
// cleared in SetUp and per resize case.
std::vector<std::pair<int, int>> reportedSizes;

// What attaching may change on a window, compared whole through the defaulted ==. A failed or
// undone attach must therefore leave every field equal.
struct Snapshot {
    bool exists = false;
    // The library connection's own selection (your_event_mask), not the union over all clients.
    long eventMask = 0;
    int width = 0;
    int height = 0;
    int mapState = 0;
    // Raw bytes of _NET_WM_ICON and WM_NAME from windowProperty; empty when the property is
    // absent.
    std::vector<unsigned char> icon;
    std::vector<unsigned char> name;
    bool operator==(const Snapshot&) const = default;
};

class AttachTest : public testing::Test {
protected:
    // The error callback is set before glfwInit, which GLFW allows, so failures during
    // initialisation are recorded too.
    void SetUp() override {
        reportedErrors.clear();
        reportedSizes.clear();
        glfwSetErrorCallback([](int code, const char*) { reportedErrors.push_back(code); });
        ASSERT_EQ(glfwInit(), GLFW_TRUE) << "no X display";
        // The library's connection exists only between glfwInit and glfwTerminate, so it is
        // fetched anew for each test.
        library = glfwGetX11Display();
        owner = XOpenDisplay(nullptr);
        ASSERT_NE(owner, nullptr);
    }
    // Closing owner destroys every window that connection created (X's default close-down mode),
    // so tests need not destroy the windows they make there.
    void TearDown() override {
        glfwTerminate();
        if (owner != nullptr) XCloseDisplay(owner);
    }

    // A window of `display` with a TrueColor visual of `depth`.
    Window makeWindow(Display* display, Window parent, int width, int height, bool map = true, int depth = 24) {
        XVisualInfo info{};
        // Gives None when the screen has no TrueColor visual of that depth; callers assert against
        // None.
        if (!XMatchVisualInfo(display, DefaultScreen(display), depth, TrueColor, &info)) return None;
        return makeWindow(display, parent, width, height, map, info);
    }

    Window makeWindow(Display* display, Window parent, int width, int height, bool map, const XVisualInfo& info) {
        const int depth = info.depth;
        XSetWindowAttributes attributes{};
        // A visual that differs from the parent's, such as a depth-32 one, needs a colormap of
        // that visual and an explicit border pixel. Without both, XCreateWindow fails with
        // BadMatch.
        attributes.colormap = XCreateColormap(display, DefaultRootWindow(display), info.visual, AllocNone);
        attributes.background_pixel = 0;
        attributes.border_pixel = 0;
        // Placed at (17, 23) within the parent, so a child's root coordinates differ from its
        // frame's.
        const Window window = XCreateWindow(display, parent == None ? DefaultRootWindow(display) : parent, 17, 23,
                                            width, height, 0, depth, InputOutput, info.visual,
                                            CWColormap | CWBackPixel | CWBorderPixel, &attributes);
        if (map) XMapWindow(display, window);
        // Makes the window exist on the server before another connection, such as the library's,
        // refers to it.
        XSync(display, False);
        return window;
    }

    Snapshot snapshot(Window window) {
        Snapshot state;
        XWindowAttributes attributes;
        // Waits until owner's earlier requests, such as XStoreName or a resize, are done before
        // the library's connection reads.
        XSync(owner, False);
        // Asked on the library's connection, whose event selection is the one attaching changes.
        state.exists = XGetWindowAttributes(library, window, &attributes) != 0;
        // Only when the attributes came back are the other fields filled; otherwise they keep
        // their defaults.
        if (!state.exists) return state;
        state.eventMask = attributes.your_event_mask;
        state.width = attributes.width;
        state.height = attributes.height;
        state.mapState = attributes.map_state;
        // Properties are server state, so reading them on owner sees the same bytes the library
        // set.
        state.icon = windowProperty(owner, window, "_NET_WM_ICON");
        state.name = windowProperty(owner, window, "WM_NAME");
        return state;
    }

    // Polls the library's events until `done` or two seconds have passed.
    bool pollUntil(const std::function<bool()>& done) {
        // Measured on the monotonic clock, so changes to the wall clock cannot shorten or stretch
        // the two seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline) {
            // Owner's requests (resize, move, destroy) must be processed before the library reads
            // the events they cause.
            XSync(owner, False);
            glfwPollEvents();
            if (done()) return true;
            // When done is always false, the loop runs the full two seconds; tests use that as a
            // settling wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Belongs to GLFW and is closed by glfwTerminate, not by the fixture.
    Display* library = nullptr;
    Display* owner = nullptr;
};

TEST_F(AttachTest, RecordTakesTheCurrentHintsAndIsHeadOfTheWindowList) {
    // Runs once per GLFW_AUTO_ICONIFY value, showing that the record copies the current hint
    // rather than a fixed value.
    for (int autoIconify : {GLFW_FALSE, GLFW_TRUE}) {
        glfwDefaultWindowHints();
        const Window native = makeWindow(owner, None, 173, 91);
        // A window of the library's own, so that the head of the list is a choice.
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
        // Created before the attach. If attaching did not put its window at the head of the list,
        // this one would still be there.
        GLFWwindow* earlier = glfwCreateWindow(32, 32, "library's own", nullptr, nullptr);
        ASSERT_NE(earlier, nullptr);
        // Resets the hints so only AUTO_ICONIFY and MAXIMIZED differ from the defaults during the
        // attach.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_AUTO_ICONIFY, autoIconify);
        // Ignored: the window keeps its own size and state.
        glfwWindowHint(GLFW_MAXIMIZED, GLFW_TRUE);
        GLFWwindow* window = glfwAttachWindow(native, nullptr);
        ASSERT_NE(window, nullptr);
        AttachedRecord record{};
        readAttachedRecord(window, &record);
        EXPECT_TRUE(record.isListHead);
        EXPECT_TRUE(record.attached);
        EXPECT_EQ(record.handle, native);
        EXPECT_EQ(record.autoIconify, autoIconify);
        EXPECT_EQ(record.cursorMode, GLFW_CURSOR_NORMAL);
        // Attaching sets no size limits and no aspect ratio: each of these six values stays
        // GLFW_DONT_CARE.
        for (int value : {record.minWidth, record.minHeight, record.maxWidth, record.maxHeight,
                          record.aspectNumerator, record.aspectDenominator}) {
            EXPECT_EQ(value, GLFW_DONT_CARE);
        }
        EXPECT_FALSE(record.hasMonitor);
        EXPECT_EQ(glfwGetWindowMonitor(window), nullptr);
        EXPECT_EQ(glfwGetX11Window(window), native);
        EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_MAXIMIZED), GLFW_FALSE);
        // Destroying the attached window takes it off the list, which must leave earlier at the
        // head again.
        glfwDestroyWindow(window);
        EXPECT_EQ(libraryWindowListHead(), earlier);
        glfwDestroyWindow(earlier);
    }
}

// One way to set up the native window, with the DECORATED and RESIZABLE values the library must
// report for it.
struct AttributeCase {
    const char* name;
    bool child;
    bool mapped;
    bool fixedSize;
    int decorated;
    int resizable;
};

TEST_F(AttachTest, AttributesComeFromTheNativeWindow) {
    // Child windows report neither attribute. A top-level window of one fixed size is decorated
    // but not resizable.
    const AttributeCase cases[] = {
        {"a top-level window", false, true, false, GLFW_TRUE, GLFW_TRUE},
        {"a top-level window of one size", false, true, true, GLFW_TRUE, GLFW_FALSE},
        {"a child window", true, true, false, GLFW_FALSE, GLFW_FALSE},
        {"an unmapped child window", true, false, false, GLFW_FALSE, GLFW_FALSE},
    };
    for (const AttributeCase& attributeCase : cases) {
        SCOPED_TRACE(attributeCase.name);
        // A fresh frame per case; it becomes the parent only in the child cases.
        const Window frame = makeWindow(owner, None, 400, 300);
        const Window native = makeWindow(owner, attributeCase.child ? frame : None, 173, 91, attributeCase.mapped);
        if (attributeCase.fixedSize) {
            XSizeHints hints{};
            // Equal minimum and maximum sizes in WM_NORMAL_HINTS fix the size. 173 × 91 equals the
            // window's own size, so nothing is resized.
            hints.flags = PMinSize | PMaxSize;
            hints.min_width = hints.max_width = 173;
            hints.min_height = hints.max_height = 91;
            XSetWMNormalHints(owner, native, &hints);
            XSync(owner, False);
        }
        GLFWwindow* window = glfwAttachWindow(native, nullptr);
        ASSERT_NE(window, nullptr);
        int width = 0;
        int height = 0;
        glfwGetWindowSize(window, &width, &height);
        EXPECT_EQ(width, 173);
        EXPECT_EQ(height, 91);
        EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_VISIBLE), attributeCase.mapped ? GLFW_TRUE : GLFW_FALSE);
        EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_DECORATED), attributeCase.decorated);
        EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_RESIZABLE), attributeCase.resizable);
        // Not iconified in any of the four cases, including the unmapped child.
        EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_ICONIFIED), GLFW_FALSE);

        AttachedRecord record{};
        readAttachedRecord(window, &record);
        int rootX = 0;
        int rootY = 0;
        Window ignored;
        // The server's root coordinates of the window's origin. The record must cache these, not
        // the position within the parent, which is (17, 23) for a child.
        XTranslateCoordinates(owner, native, DefaultRootWindow(owner), 0, 0, &rootX, &rootY, &ignored);
        EXPECT_EQ(record.parent, attributeCase.child ? frame : DefaultRootWindow(owner));
        EXPECT_EQ(record.cachedWidth, 173);
        EXPECT_EQ(record.cachedHeight, 91);
        EXPECT_EQ(record.cachedX, rootX);
        EXPECT_EQ(record.cachedY, rootY);
        glfwDestroyWindow(window);
    }
}

// The GLXFBConfig's visual, read back from the context.
VisualID contextVisual(Display* display, GLFWwindow* window) {
    // The context's GLX_FBCONFIG_ID names its config. Choosing configs by that ID alone yields
    // that config, whose GLX_VISUAL_ID is read. A count of 0 leaves 0, which names no visual.
    int configId = 0;
    glXQueryContext(display, glfwGetGLXContext(window), GLX_FBCONFIG_ID, &configId);
    const int attributes[] = {GLX_FBCONFIG_ID, configId, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    int visual = 0;
    if (count > 0) glXGetFBConfigAttrib(display, configs[0], GLX_VISUAL_ID, &visual);
    if (configs != nullptr) XFree(configs);
    return static_cast<VisualID>(visual);
}

TEST_F(AttachTest, ContextUsesTheWindowsOwnVisualAndDrawsIntoIt) {
    // The depth-32 visual is not the one the library would choose by itself.
    for (int depth : {24, 32}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        const Window native = makeWindow(owner, None, 64, 48, true, depth);
        ASSERT_NE(native, None) << "the server has no TrueColor visual of this depth";
        XWindowAttributes attributes;
        // The visual as seen by owner, the client that made the window.
        XGetWindowAttributes(owner, native, &attributes);
        GLFWwindow* window = glfwAttachWindow(native, nullptr);
        ASSERT_NE(window, nullptr);
        AttachedRecord record{};
        readAttachedRecord(window, &record);
        EXPECT_EQ(record.visual, XVisualIDFromVisual(attributes.visual));
        // The record and the context's config must both use the window's own visual.
        EXPECT_EQ(contextVisual(library, window), XVisualIDFromVisual(attributes.visual));

        glfwMakeContextCurrent(window);
        // With eight-bit channels, 0.2, 0.4 and 0.6 become 0x33, 0x66 and 0x99 (0.2 × 255 = 51).
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        // Drawing and swap must be complete before another connection reads the pixel.
        glFinish();
        XSync(library, False);
        // One pixel at the centre of the 64 × 48 window.
        XImage* image = XGetImage(owner, native, 32, 24, 1, 1, AllPlanes, ZPixmap);
        // Bits above the low 24, which a depth-32 pixel also has, are masked off.
        EXPECT_EQ(XGetPixel(image, 0, 0) & 0xffffff, 0x336699ul);
        XDestroyImage(image);
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window);
    }
}

// A visual of the screen that no double-buffered window GLXFBConfig has.
std::optional<XVisualInfo> visualWithoutGLConfig(Display* display) {
    // A visual counts as covered only by a config that carries its ID, is double-buffered and can
    // draw windows. The first visual with no such config is returned; nothing is returned when
    // every visual is covered.
    XVisualInfo pattern{};
    pattern.screen = DefaultScreen(display);
    int visualCount = 0;
    XVisualInfo* visuals = XGetVisualInfo(display, VisualScreenMask, &pattern, &visualCount);
    int configCount = 0;
    GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &configCount);
    std::optional<XVisualInfo> found;
    for (int v = 0; v < visualCount && !found; ++v) {
        bool hasConfig = false;
        for (int c = 0; c < configCount && !hasConfig; ++c) {
            int visual = 0;
            int doubleBuffer = 0;
            int drawables = 0;
            glXGetFBConfigAttrib(display, configs[c], GLX_VISUAL_ID, &visual);
            glXGetFBConfigAttrib(display, configs[c], GLX_DOUBLEBUFFER, &doubleBuffer);
            glXGetFBConfigAttrib(display, configs[c], GLX_DRAWABLE_TYPE, &drawables);
            hasConfig = static_cast<VisualID>(visual) == visuals[v].visualid && doubleBuffer && (drawables & GLX_WINDOW_BIT);
        }
        if (!hasConfig) found = visuals[v];
    }
    if (configs != nullptr) XFree(configs);
    if (visuals != nullptr) XFree(visuals);
    return found;
}

TEST_F(AttachTest, FailureGivesTheLibrarysErrorNoWindowAndLeavesTheWindowAsItWas) {
    const struct {
        const char* name;
        std::function<Window()> make;
        int error;
    } cases[] = {
        {"a window that is gone",
         [&] {
             // Made, destroyed and synced, so its ID names no window by the time of the attach.
             const Window gone = makeWindow(owner, None, 10, 10);
             XDestroyWindow(owner, gone);
             XSync(owner, False);
             return gone;
         },
         GLFW_PLATFORM_ERROR},
        {"a window whose visual has no GL configuration, with the owner's selection",
         [&] {
             // Looked up and made on library, so the library's connection owns the window. Its
             // ExposureMask selection is what a failed attach must leave as it was.
             const std::optional<XVisualInfo> visual = visualWithoutGLConfig(library);
             // When no such visual exists, None makes the assertion below stop the test.
             if (!visual) return Window{None};
             const Window native = makeWindow(library, None, 120, 80, true, *visual);
             XSelectInput(library, native, ExposureMask);
             return native;
         },
         GLFW_FORMAT_UNAVAILABLE},
    };
    for (const auto& failureCase : cases) {
        SCOPED_TRACE(failureCase.name);
        const Window native = failureCase.make();
        ASSERT_NE(native, None) << "no such window could be made on this server";
        // Asking about a gone window would be an X error that ends the test.
        const bool gone = failureCase.error == GLFW_PLATFORM_ERROR;
        // A gone window has nothing to read, so an empty Snapshot is used and never compared.
        const Snapshot before = gone ? Snapshot{} : snapshot(native);
        // A failed attach must not put a window in front of this one.
        GLFWwindow* earlier = libraryWindowListHead();
        // Cleared so that only errors of this call count; the first one must be the case's code.
        reportedErrors.clear();
        EXPECT_EQ(glfwAttachWindow(native, nullptr), nullptr);
        ASSERT_FALSE(reportedErrors.empty());
        EXPECT_EQ(reportedErrors.front(), failureCase.error);
        EXPECT_EQ(libraryWindowListHead(), earlier);
        EXPECT_FALSE(libraryFindsWindow(native));
        if (!gone) {
            EXPECT_EQ(snapshot(native), before);
        }
    }
}

TEST_F(AttachTest, EventsAreAddedToTheOwnersSelectionWithoutKeysOrButtonsAndGivenBack) {
    const struct {
        const char* name;
        long ownerMask;
    } cases[] = {{"nothing selected", 0},
                 {"exposures and button presses selected", ExposureMask | ButtonPressMask | ButtonReleaseMask}};
    for (const auto& maskCase : cases) {
        SCOPED_TRACE(maskCase.name);
        // Made on library, so the selection under test is the one snapshot reads as eventMask.
        const Window native = makeWindow(library, None, 120, 80);
        XSelectInput(library, native, maskCase.ownerMask);
        const Snapshot before = snapshot(native);
        GLFWwindow* window = glfwAttachWindow(native, nullptr);
        ASSERT_NE(window, nullptr);
        // The library's events are ORed into the existing selection. Any button bits present are
        // the ones the owner selected; the library adds no key or button bits.
        EXPECT_EQ(snapshot(native).eventMask, maskCase.ownerMask | kLibraryEvents);
        EXPECT_TRUE(libraryFindsWindow(native));
        glfwDestroyWindow(window);
        // After destroying, every field, the mask included, must equal the state before the
        // attach.
        EXPECT_EQ(snapshot(native), before);
        EXPECT_FALSE(libraryFindsWindow(native));
    }
}

TEST_F(AttachTest, ButtonPressesHeldByAnotherClientDoNotStopTheAttach) {
    // X lets only one client select ButtonPress on a window, and owner holds it. An attach that
    // asked for button presses would fail with BadAccess, which ends the process.
    const Window native = makeWindow(owner, None, 120, 80);
    XSelectInput(owner, native, ButtonPressMask);
    XSync(owner, False);
    GLFWwindow* window = glfwAttachWindow(native, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(reportedErrors.empty());
    glfwDestroyWindow(window);
}

// Each case is the first change after attaching, so that a size or position
// the record did not take from the window would be reported as a change.
TEST_F(AttachTest, ResizesReachTheSizeCallbackWithTheNewSizeAndNothingElseDoes) {
    const struct {
        const char* name;
        bool resize;
        std::vector<std::pair<int, int>> sizes;
        bool moved;
    } cases[] = {{"a resize", true, {{231, 167}}, false}, {"a move", false, {}, true}};
    for (const auto& changeCase : cases) {
        SCOPED_TRACE(changeCase.name);
        reportedSizes.clear();
        const Window frame = makeWindow(owner, None, 400, 300);
        // A child of frame, so XMoveWindow puts it at (5, 9) inside frame.
        const Window native = makeWindow(owner, frame, 150, 110);
        GLFWwindow* window = glfwAttachWindow(native, nullptr);
        ASSERT_NE(window, nullptr);
        glfwSetWindowSizeCallback(window, [](GLFWwindow*, int width, int height) {
            reportedSizes.emplace_back(width, height);
        });
        bool moved = false;
        // The user pointer carries moved to the captureless position callback.
        glfwSetWindowUserPointer(window, &moved);
        glfwSetWindowPosCallback(window,
                                 [](GLFWwindow* w, int, int) { *static_cast<bool*>(glfwGetWindowUserPointer(w)) = true; });

        if (changeCase.resize) {
            XResizeWindow(owner, native, 231, 167);
        } else {
            XMoveWindow(owner, native, 5, 9);
        }
        // Long enough for every event of the change to arrive.
        pollUntil([] { return false; });
        EXPECT_EQ(reportedSizes, changeCase.sizes);
        EXPECT_EQ(moved, changeCase.moved);
        int width = 0;
        int height = 0;
        // Follows the native window: 231 × 167 after the resize, the original 150 × 110 after the
        // move.
        glfwGetFramebufferSize(window, &width, &height);
        EXPECT_EQ(width, changeCase.resize ? 231 : 150);
        EXPECT_EQ(height, changeCase.resize ? 167 : 110);
        glfwDestroyWindow(window);
    }
}

TEST_F(AttachTest, DestroyingGivesTheWindowBackAliveWithItsSelectionPropertiesAndCursor) {
    // Made on library so that its ExposureMask is part of the snapshot the library must give back.
    const Window native = makeWindow(library, None, 120, 80);
    XSelectInput(library, native, ExposureMask);
    // Set by owner. WM_NAME is in the snapshot, so the library's title must be undone back to
    // this.
    XStoreName(owner, native, "owner's name");
    XSync(owner, False);
    const Snapshot before = snapshot(native);
    // Cursor at (5, 5) inside the window before the attach, compared whole: size, hotspot and
    // pixels.
    const std::vector<unsigned long> cursorBefore = cursorOver(owner, native, 5, 5);

    GLFWwindow* window = glfwAttachWindow(native, nullptr);
    ASSERT_NE(window, nullptr);
    // A 2 × 2 RGBA icon: red, green, blue and white.
    unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const GLFWimage icon{2, 2, pixels};
    glfwSetWindowIcon(window, 1, &icon);
    glfwSetWindowTitle(window, "library's title");
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    // With this context current, destroying the window must also leave no context current, as
    // checked below.
    glfwMakeContextCurrent(window);
    XSync(library, False);
    // Otherwise the checks below could not tell whether anything was given back.
    ASSERT_NE(snapshot(native), before);
    ASSERT_NE(cursorOver(owner, native, 5, 5), cursorBefore);

    glfwDestroyWindow(window);
    EXPECT_EQ(glfwGetCurrentContext(), nullptr);
    EXPECT_EQ(snapshot(native), before);
    EXPECT_EQ(cursorOver(owner, native, 5, 5), cursorBefore);
    EXPECT_FALSE(libraryFindsWindow(native));
    EXPECT_TRUE(reportedErrors.empty());
}

TEST_F(AttachTest, OwnerDestroyingTheWindowRequestsCloseAndForgetsIt) {
    const Window native = makeWindow(owner, None, 120, 80);
    GLFWwindow* window = glfwAttachWindow(native, nullptr);
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
    // Settling wait, after which nothing must have asked to close yet.
    pollUntil([] { return false; });
    EXPECT_EQ(glfwWindowShouldClose(window), GLFW_FALSE);

    // Destroyed by owner. The library learns of it only through events on its own connection, read
    // by pollUntil.
    XDestroyWindow(owner, native);
    EXPECT_TRUE(pollUntil([&] { return glfwWindowShouldClose(window) == GLFW_TRUE; }));
    EXPECT_FALSE(libraryFindsWindow(native));
    // Destroying the library window now touches nothing of the gone window:
    // an X error here would end the process.
    glfwDestroyWindow(window);
    // Makes any X error from the destroy arrive now, while the test still runs.
    XSync(library, False);
}

}  // namespace
