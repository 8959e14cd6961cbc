#include "screensaver_app.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "display_state.h"
#include "frame_pacer.h"
#include "frame_rate_overlay.h"
#include "gl_api.h"
#include "gl_loader.h"
#include "glfw_attach.h"
#include "scene.h"
#include "window_icon.h"

ScreensaverApp* theApp = nullptr;
int screenWidth = 0;
int screenHeight = 0;
float screenAspect = 1.0f;

// A surface without height (a minimised or empty host) keeps an aspect of 1
// instead of dividing by zero.
void setSurfaceSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    screenAspect = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

namespace {

// Destroying the attached window gives the host back as it was found.
void leaveHostWindow() { glfwTerminate(); }

// The window of this run that has the keyboard focus, whether one ever had
// it, and when the last one lost it: focus moving between the run's own
// windows changes nothing.
GLFWwindow* focusedWindow = nullptr;
bool focusTaken = false;
double focusLostAt = 0.0;

// How long none of the run's windows may have the focus before the run
// counts it as taken by another program: a window manager may hand it from
// one of them to another in two steps, and the window system's events may
// come in more than one batch.
constexpr double kFocusHandoverSeconds = 0.2;

// How often a full-screen run compares the monitors with those it covers.
constexpr double kLayoutCheckSeconds = 1.0;

}  // namespace

bool isWindowShown(GLFWwindow* window) {
    return glfwGetWindowAttrib(window, GLFW_VISIBLE) == GLFW_TRUE &&
           glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_FALSE;
}

ScreensaverApp::ScreensaverApp(ScreensaverArgs* arguments) : args(arguments) {
    if (args->mode == ScreensaverMode::Preview) {
        platform::watchHostWindow(args->hostWindow, leaveHostWindow);
    } else {
        platform::keepScreenSaverSettings();
    }
    initLibrary();
    computeSurfaceSize();
    openWindow();
    setFixedState();
}

int ScreensaverApp::windowsVersion() { return platform::windowsVersion(); }

int ScreensaverApp::primaryMonitorSize(int which) {
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    // Without an initialised library there is no video mode to read.
    if (mode == nullptr) return 0;
    return which == 0 ? mode->width : mode->height;
}

void ScreensaverApp::setVerticalSync(bool enabled) { glfwSwapInterval(enabled ? 1 : 0); }

void ScreensaverApp::setWindowIcon(GLFWwindow* target) {
    std::vector<unsigned char> rows = iconRowsFromColumns(windowIconColumns, kWindowIconSize);
    GLFWimage icon{kWindowIconSize, kWindowIconSize, rows.data()};
    glfwSetWindowIcon(target, 1, &icon);
}

void ScreensaverApp::setFixedRenderState() {
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
}

void ScreensaverApp::takeInput(GLFWwindow* target) {
    glfwSetKeyCallback(target, onKey);
    glfwSetMouseButtonCallback(target, onMouseButton);
    glfwSetCursorPosCallback(target, onCursorPos);
    glfwSetScrollCallback(target, onScroll);
    glfwSetInputMode(target, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
}

bool ScreensaverApp::fullScreen() const { return args->mode != ScreensaverMode::Preview; }

void ScreensaverApp::initLibrary() {
    glfwSetErrorCallback(onError);
    if (!glfwInit()) {
        platform::messageBox("Failed to initialize GLFW", "Debug", platform::kMessageIconInformation);
    }
}

void ScreensaverApp::computeSurfaceSize() {
    if (args->mode == ScreensaverMode::Preview) {
        int width = 0;
        int height = 0;
        platform::hostClientSize(args->hostWindow, width, height);
        setSurfaceSize(width, height);
    } else if (windowsVersion() >= 60) {
        setSurfaceSize(primaryMonitorSize(0), primaryMonitorSize(1));
    } else {
        setSurfaceSize(800, 600);
    }
}

void ScreensaverApp::openWindow() {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_ROBUSTNESS, GLFW_LOSE_CONTEXT_ON_RESET);
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_STEREO, GLFW_FALSE);
    // A full-screen run that loses the focus ends instead of going on minimised.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);

    if (args->mode == ScreensaverMode::Preview) {
        // A handle that names no window (0, or a closed host) must not get a
        // context: on Win32 a null window would mean the whole screen.
        if (platform::hostWindowExists(args->hostWindow)) window = attachToHostWindow(args->hostWindow);
    } else {
        window = glfwCreateWindow(screenWidth, screenHeight, kWindowTitle, glfwGetPrimaryMonitor(), nullptr);
    }
    if (window == nullptr) {
        platform::messageBox("Failed to open window", "Debug", platform::kMessageIconInformation);
        glfwTerminate();
        std::exit(0);
    }

    glfwSetWindowSizeCallback(window, onWindowSize);
    glfwMakeContextCurrent(window);
    setWindowIcon(window);
    loadOpenGLEntryPoints();
}

void ScreensaverApp::setFixedState() {
    setFixedRenderState();
    setVerticalSync(true);
    takeInput(window);
    if (!fullScreen()) return;
    otherMonitors.open(window);
    watchDisplayState(window);
    glfwSetWindowFocusCallback(window, onFocus);
}

// Once the window shows: before, the X server may refuse it the focus. The
// focus it may have had before its callback was set counts.
void ScreensaverApp::takeFocus() {
    glfwFocusWindow(window);
    if (glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE) onFocus(window, GLFW_TRUE);
}

void ScreensaverApp::run() {
    setupScene();
    FramePacer pacer(*args);
    FrameRateOverlay frameRate;
    bool running = true;
    bool focusAsked = !fullScreen();
    double nextLayoutCheck = glfwGetTime() + kLayoutCheckSeconds;
    do {
        if (pacer.frameDue()) {
            if (!fullScreen() || isWindowShown(window)) {
                updateFrame();
                // The rate counts frames from their starts, as the delay does.
                if (args->pacing.showFrameRate) frameRate.draw(pacer.frameStart(), screenHeight);
                glfwSwapBuffers(theApp->window);
                if (!focusAsked) takeFocus();
                focusAsked = true;
            } else {
                updateTime();
            }
            otherMonitors.draw(window);
        }
        pacer.waitForNextFrame();
        // Focus lost to another program after the events came.
        if (focusTaken && focusedWindow == nullptr && glfwGetTime() - focusLostAt >= kFocusHandoverSeconds) {
            running = false;
        }
        if (fullScreen() && glfwGetTime() >= nextLayoutCheck) {
            nextLayoutCheck = glfwGetTime() + kLayoutCheckSeconds;
            // A monitor added, removed, moved or changed ends the run.
            if (otherMonitors.layoutChanged()) running = false;
        }
        if (glfwGetKey(theApp->window, GLFW_KEY_ESCAPE) != GLFW_RELEASE) running = false;
        if (glfwWindowShouldClose(theApp->window) == GLFW_TRUE) running = false;
        if (platform::stopRequested()) break;
        if (args->mode == ScreensaverMode::Preview && !platform::isHostWindowEnabled(args->hostWindow)) break;
    } while (running);
}

void onError(int, const char* description) {
    platform::messageBox(description, "Error", platform::kMessageIconInformation);
}

void onWindowSize(GLFWwindow*, int width, int height) { setSurfaceSize(width, height); }

void onKey(GLFWwindow*, int, int, int, int) { std::exit(0); }

void onMouseButton(GLFWwindow*, int, int, int) { std::exit(0); }

void onCursorPos(GLFWwindow*, double, double) {}

void onScroll(GLFWwindow*, double, double) {}

void onFocus(GLFWwindow* window, int focused) {
    if (focused == GLFW_TRUE) {
        focusedWindow = window;
        focusTaken = true;
    } else if (focusedWindow == window) {
        focusedWindow = nullptr;
        focusLostAt = glfwGetTime();
    }
}
