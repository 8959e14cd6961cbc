/*
 * Checks the OpenGL loader against the context of one hidden window that the whole suite shares.
 * The suite's setup opens the window, runs the loader once and keeps its return value, and
 * glfwTerminate at the end closes it. Each test then compares what the loader reports, the
 * pointers it filled and a real draw with what the context gives.
 */
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gl_api.h"
#include "gl_loader.h"
#include "hidden_gl_window.h"

namespace {

// A hidden window with a current context, as the program makes it (a 2.0
// request, which Mesa answers with its newest compatibility context).
class GLLoaderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        window = openHiddenGLWindow(64, 64, "gl_loader_test");
        ASSERT_NE(window, nullptr) << "no display: GL tests need Xvfb";
        // Kept so that ReportsTheContextsVersion can check it against the version the context
        // reports.
        result = loadOpenGLEntryPoints();
    }
    static void TearDownTestSuite() { glfwTerminate(); }

    static inline GLFWwindow* window = nullptr;
    static inline int result = 0;
};

TEST_F(GLLoaderTest, ReportsTheContextsVersion) {
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const int major = std::atoi(version.c_str());
    // atoi reads only the leading digits: "4.5 (Compatibility Profile)" gives 4, and after the
    // first '.' gives 5.
    const int minor = std::atoi(version.c_str() + version.find('.') + 1);
    EXPECT_EQ(glMajorVersion, major) << version;
    EXPECT_EQ(glMinorVersion, minor) << version;
    EXPECT_EQ(result, major >= 3 ? 0 : -1);
}

TEST_F(GLLoaderTest, ResolvesEveryCoreNameTheContextOffers) {
    // The program needs 4.2 (glTexStorage2D) from whatever the 2.0 request gives.
    ASSERT_GE(glMajorVersion * 10 + glMinorVersion, 42);
    int checked = 0;
    for (int i = 0; i < glEntryPointCount; ++i) {
        int major = 0;
        int minor = 0;
        // Groups not shaped like "V4_2" match fewer than two fields and are skipped.
        if (std::sscanf(glEntryPointNames[i].group, "V%d_%d", &major, &minor) != 2) continue;
        // Versions compare as one number, 4.2 as 42, so names newer than the context are left out.
        if (major * 10 + minor > glMajorVersion * 10 + glMinorVersion) continue;
        EXPECT_NE(glEntryPointNames[i].address(), nullptr) << glEntryPointNames[i].name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_NE(glTexStorage2D, nullptr);
    EXPECT_NE(glCreateShader, nullptr);
}

TEST_F(GLLoaderTest, PointersCallIntoTheCurrentContext) {
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // 0.25, 0.5 and 0.75 of 255 round to 64, 128 and 191; a tolerance of 1 allows for rounding.
    EXPECT_NEAR(pixel[0], 64, 1);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_NEAR(pixel[2], 191, 1);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);
}

}  // namespace
