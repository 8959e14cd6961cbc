// The loader on a context that reports a version below 3: Mesa made to offer
// OpenGL 2.1 (the test runs with MESA_GL_VERSION_OVERRIDE=2.1).
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>

#include "gl_api.h"
#include "gl_loader.h"
#include "hidden_gl_window.h"

namespace {

TEST(GLLoaderOnAnOldContext, ReturnsMinusOneAndStillFillsThePointers) {
    ASSERT_NE(openHiddenGLWindow(64, 64, "gl_loader_old_context_test"), nullptr) << "no display: GL tests need Xvfb";
    const int result = loadOpenGLEntryPoints();
    ASSERT_NE(glGetString, nullptr);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_EQ(version.substr(0, 4), "2.1 ") << "the context must report 2.1, not " << version;

    EXPECT_EQ(result, -1);
    // A 2.1 context does not know the GL_MAJOR_VERSION query.
    EXPECT_EQ(glMajorVersion, 0);
    EXPECT_EQ(glMinorVersion, 0);
    // Every name is looked up whatever the version.
    EXPECT_NE(glCreateShader, nullptr);
    EXPECT_NE(glTexStorage2D, nullptr);
    EXPECT_NE(glTextureBarrier, nullptr);
    glfwTerminate();
}

}  // namespace
