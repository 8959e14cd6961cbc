// The window, context and render state that ScreensaverApp makes for a full-
// screen run, read back from GLFW and OpenGL. The window hints and the swap
// interval are recorded on their way to the library (the link wraps
// glfwWindowHint and glfwSwapInterval): Xvfb's GLX offers neither swap
// control nor context robustness, so neither can be read back here.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <utility>
#include <vector>

#include "early_end_guard.h"
#include "gl_api.h"
#include "screensaver_app.h"

namespace {

constexpr GLenum GL_STEREO = 0x0C33;
constexpr GLenum GL_SAMPLE_BUFFERS = 0x80A8;
constexpr GLenum GL_SAMPLES = 0x80A9;

std::vector<std::pair<int, int>> hints;
// Each swap interval asked for, with the window whose context was current.
std::vector<std::pair<int, GLFWwindow*>> swapIntervals;

class FixedRenderStateTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        failEarlyEnds();
        args.mode = ScreensaverMode::Run;
        theApp = new ScreensaverApp(&args);
        window = theApp->window;
        ASSERT_NE(window, nullptr);
    }
    static void TearDownTestSuite() {
        glfwTerminate();
        testsFinished();
    }

    static inline ScreensaverArgs args;
    static inline GLFWwindow* window = nullptr;
};

TEST_F(FixedRenderStateTest, WindowHintsAreSetInOrderAndNoOthers) {
    const std::vector<std::pair<int, int>> expected = {{GLFW_CONTEXT_VERSION_MAJOR, 2},
                                                       {GLFW_CONTEXT_VERSION_MINOR, 0},
                                                       {GLFW_CONTEXT_ROBUSTNESS, GLFW_LOSE_CONTEXT_ON_RESET},
                                                       {GLFW_SAMPLES, 0},
                                                       {GLFW_STEREO, GLFW_FALSE},
                                                       {GLFW_AUTO_ICONIFY, GLFW_FALSE}};
    EXPECT_EQ(hints, expected);
}

TEST_F(FixedRenderStateTest, FramebufferHasNoSamplesAndNoStereo) {
    GLint samples = -1;
    GLint sampleBuffers = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(sampleBuffers, 0);
    GLboolean stereo = GL_TRUE;
    glGetBooleanv(GL_STEREO, &stereo);
    EXPECT_EQ(stereo, GL_FALSE);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

TEST_F(FixedRenderStateTest, BackFacesAreClockwiseAndCullingStaysOff) {
    GLint cullFace = 0;
    GLint frontFace = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(cullFace, static_cast<GLint>(GL_BACK));
    EXPECT_EQ(frontFace, static_cast<GLint>(GL_CW));
    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_FALSE);
}

TEST_F(FixedRenderStateTest, MultisamplingAndSmoothingAreOff) {
    EXPECT_EQ(glIsEnabled(GL_MULTISAMPLE), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_POLYGON_SMOOTH), GL_FALSE);
}

TEST_F(FixedRenderStateTest, SwapIntervalIsOneForTheWindowsContext) {
    const std::vector<std::pair<int, GLFWwindow*>> expected = {{1, window}};
    EXPECT_EQ(swapIntervals, expected);
}

TEST_F(FixedRenderStateTest, CursorIsHidden) {
    EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
}

}  // namespace

extern "C" void __real_glfwWindowHint(int hint, int value);

extern "C" void __wrap_glfwWindowHint(int hint, int value) {
    hints.emplace_back(hint, value);
    __real_glfwWindowHint(hint, value);
}

extern "C" void __real_glfwSwapInterval(int interval);

extern "C" void __wrap_glfwSwapInterval(int interval) {
    swapIntervals.emplace_back(interval, glfwGetCurrentContext());
    __real_glfwSwapInterval(interval);
}
