// The loader where glGetIntegerv does not resolve: both lookups are replaced
// in this test's link by ones that miss that one name and ask the real
// lookups for every other.
#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>

#include "gl_api.h"
#include "gl_loader.h"
#include "hidden_gl_window.h"

extern "C" {
void* __real__ZN8platform18contextProcAddressEPKc(const char* name);
void* __real__ZN8platform13libraryExportEPvPKc(void* library, const char* name);

void* __wrap__ZN8platform18contextProcAddressEPKc(const char* name) {
    return std::strcmp(name, "glGetIntegerv") == 0 ? nullptr : __real__ZN8platform18contextProcAddressEPKc(name);
}

void* __wrap__ZN8platform13libraryExportEPvPKc(void* library, const char* name) {
    return std::strcmp(name, "glGetIntegerv") == 0 ? nullptr : __real__ZN8platform13libraryExportEPvPKc(library, name);
}
}

namespace {

TEST(GLLoaderWithoutGetIntegerv, ReturnsMinusOneAndLeavesTheVersionAtZero) {
    ASSERT_NE(openHiddenGLWindow(64, 64, "gl_loader_unresolved_test"), nullptr) << "no display: GL tests need Xvfb";
    const int result = loadOpenGLEntryPoints();

    EXPECT_EQ(glGetIntegerv, nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(glMajorVersion, 0);
    EXPECT_EQ(glMinorVersion, 0);
    // The other names resolve, and the context itself is 3.0 or later: the
    // missing entry point alone makes the result -1.
    ASSERT_NE(glGetString, nullptr);
    EXPECT_GE(std::atoi(reinterpret_cast<const char*>(glGetString(GL_VERSION))), 3);
    EXPECT_NE(glCreateShader, nullptr);
    EXPECT_NE(glTexStorage2D, nullptr);
    glfwTerminate();
}

}  // namespace
