// Opens windows one after another, each with framebuffer hints of its own,
// and reads back the framebuffer each one's context got: the library keeps
// its last choice of pixel format (GLX: GLXFBConfig) for the next window
// with the same hints, so a window whose hints differ from the one before
// must still get its own, and so must the first window after the library
// was terminated and initialised again. Prints a line per window; exits
// non-zero when a window's framebuffer is not the one its hints ask for.
// Built natively (run on a private X server) and for Windows (under Wine).
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>

#include "gl_api.h"
#include "gl_loader.h"

namespace {

struct Framebuffer {
    int depthBits;
    int stencilBits;
    bool doubleBuffered;
};

struct Step {
    const char* what;
    Framebuffer asked;
    bool restartLibrary;
};

constexpr Step kSteps[] = {
    {"depth and stencil", {24, 8, true}, false},
    {"the same hints again", {24, 8, true}, false},
    {"neither depth nor stencil", {0, 0, true}, false},
    {"depth without stencil", {24, 0, true}, false},
    {"single-buffered", {24, 0, false}, false},
    {"depth and stencil again", {24, 8, true}, false},
    // The hints of the window before: a choice kept from before the restart
    // would name a framebuffer configuration of the closed display.
    {"after the library restarted, the same hints", {24, 8, true}, true},
    {"then neither depth nor stencil", {0, 0, true}, false},
};

// The framebuffer of a hidden window opened with the hints, or false when
// no window opened.
bool openedFramebuffer(const Framebuffer& asked, Framebuffer& got) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, asked.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, asked.stencilBits);
    glfwWindowHint(GLFW_DOUBLEBUFFER, asked.doubleBuffered ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "framebuffer_choice_check", nullptr, nullptr);
    if (window == nullptr) return false;
    glfwMakeContextCurrent(window);
    loadOpenGLEntryPoints();
    GLint doubleBuffered = 0;
    glGetIntegerv(GL_DEPTH_BITS, &got.depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &got.stencilBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    got.doubleBuffered = doubleBuffered != 0;
    glfwMakeContextCurrent(nullptr);
    glfwDestroyWindow(window);
    return true;
}

}  // namespace

int main() {
    int failures = 0;
    if (!glfwInit()) return 2;
    for (const Step& step : kSteps) {
        if (step.restartLibrary) {
            glfwTerminate();
            if (!glfwInit()) return 2;
        }
        Framebuffer got{-1, -1, false};
        const bool opened = openedFramebuffer(step.asked, got);
        const bool right = opened && got.depthBits == step.asked.depthBits &&
                           got.stencilBits == step.asked.stencilBits && got.doubleBuffered == step.asked.doubleBuffered;
        std::printf("%s: %s: asked depth %d stencil %d %s, got %s depth %d stencil %d %s\n", right ? "ok" : "FAILED",
                    step.what, step.asked.depthBits, step.asked.stencilBits,
                    step.asked.doubleBuffered ? "double" : "single", opened ? "a window with" : "no window,",
                    got.depthBits, got.stencilBits, got.doubleBuffered ? "double" : "single");
        if (!right) ++failures;
    }
    glfwTerminate();
    return failures == 0 ? 0 : 1;
}
