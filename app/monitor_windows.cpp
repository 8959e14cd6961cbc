#include "monitor_windows.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <vector>

#include "gl_api.h"
#include "scene.h"
#include "screensaver_app.h"

namespace {

// With the window hints of the primary window still set.
GLFWwindow* openFullScreen(GLFWmonitor* monitor, GLFWwindow* share) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (mode == nullptr) return nullptr;
    glfwWindowHint(GLFW_REFRESH_RATE, mode->refreshRate);
    return glfwCreateWindow(mode->width, mode->height, ScreensaverApp::kWindowTitle, monitor, share);
}

}  // namespace

void MonitorWindows::open(GLFWwindow* primary) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    GLFWmonitor* primaryMonitor = glfwGetPrimaryMonitor();
    // A monitor that cannot be drawn on is covered black, or left as it is
    // when no window at all can be had there: no error box for either.
    GLFWerrorfun shownErrors = glfwSetErrorCallback(nullptr);
    // A copy: the library may renew its list while a window opens.
    for (GLFWmonitor* monitor : std::vector<GLFWmonitor*>(monitors, monitors + count)) {
        if (monitor == primaryMonitor) continue;
        Cover cover{openFullScreen(monitor, primary), true};
        if (cover.window == nullptr) cover = Cover{openFullScreen(monitor, nullptr), false};
        if (cover.window == nullptr) continue;
        // A window keeps its monitor's mode: a change of mode ends the run.
        glfwGetFramebufferSize(cover.window, &cover.width, &cover.height);
        glfwMakeContextCurrent(cover.window);
        ScreensaverApp::setFixedRenderState();
        // One wait for vertical sync per frame: the primary window's.
        glfwSwapInterval(0);
        ScreensaverApp::takeInput(cover.window);
        glfwSetWindowFocusCallback(cover.window, onFocus);
        covers_.push_back(cover);
    }
    glfwSetErrorCallback(shownErrors);
    glfwMakeContextCurrent(primary);
    layout_ = currentLayout();
}

void MonitorWindows::draw(GLFWwindow* primary) {
    if (covers_.empty()) return;
    const int primaryWidth = screenWidth;
    const int primaryHeight = screenHeight;
    for (const Cover& cover : covers_) {
        if (!isWindowShown(cover.window)) continue;
        glfwMakeContextCurrent(cover.window);
        if (cover.drawsAurora) {
            setSurfaceSize(cover.width, cover.height);
            renderFrame();
        } else {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glfwSwapBuffers(cover.window);
    }
    setSurfaceSize(primaryWidth, primaryHeight);
    glfwMakeContextCurrent(primary);
}

bool MonitorWindows::layoutChanged() const { return currentLayout() != layout_; }

std::vector<MonitorWindows::Place> MonitorWindows::currentLayout() {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        Place place{};
        glfwGetMonitorPos(monitors[i], &place.x, &place.y);
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) {
            place.width = mode->width;
            place.height = mode->height;
        }
        places.push_back(place);
    }
    return places;
}
