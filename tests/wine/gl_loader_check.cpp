// Loads the OpenGL entry points on a real WGL context under Wine and prints
// what it finds; exits non-zero when something is wrong.
#include <windows.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gl_api.h"
#include "gl_loader.h"

namespace {

// Counts failed checks; main exits with 1 when any failed, after every check has printed its line.
int failures = 0;

void check(bool condition, const char* what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition) ++failures;
}

// Both lookups need the window's context current, which main sets before any check runs; each
// gives null where nothing is found.
void* wglAnswer(const char* name) { return reinterpret_cast<void*>(wglGetProcAddress(name)); }

void* exported(const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("opengl32.dll"), name));
}

// Where each name must come from: the context's answer first, else the
// library's own export.
int pointersFromElsewhere() {
    int wrong = 0;
    for (int i = 0; i < glEntryPointCount; ++i) {
        const char* name = glEntryPointNames[i].name;
        // A name that wglGetProcAddress answers for must hold that pointer, and any other name
        // must hold the opengl32.dll export or null.
        void* expected = wglAnswer(name) != nullptr ? wglAnswer(name) : exported(name);
        if (glEntryPointNames[i].address() != expected) {
            std::printf("from elsewhere: %s\n", name);
            ++wrong;
        }
    }
    return wrong;
}

}  // namespace

int main() {
    // Exit codes 2 and 3 mark a setup failure, kept apart from 1 for a failed check.
    if (!glfwInit()) return 2;
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(64, 64, "gl_loader_check", nullptr, nullptr);
    if (window == nullptr) return 3;
    glfwMakeContextCurrent(window);

    const int result = loadOpenGLEntryPoints();
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::printf("GL_VERSION %s, read back %d.%d, result %d\n", version.c_str(), glMajorVersion, glMinorVersion,
                result);
    // The version digits are read from the front of GL_VERSION: '4.6.0 Build' gives 4 and, after
    // the first '.', 6.
    const int major = std::atoi(version.c_str());
    const int minor = std::atoi(version.c_str() + version.find('.') + 1);
    check(glMajorVersion == major && glMinorVersion == minor, "the version read back is the context's");
    check(result == (major >= 3 ? 0 : -1), "the result follows the major version");

    // Versions compare as major * 10 + minor: 4.6 gives 46, which is at least 42; 3.3 gives 33 and
    // fails.
    check(major * 10 + minor >= 42, "the context offers the 4.2 the program needs");
    int missingCore = 0;
    for (int i = 0; i < glEntryPointCount; ++i) {
        int groupMajor = 0;
        int groupMinor = 0;
        // Only groups named like 'V3_3' count as core versions here. Other groups, such as
        // extensions, are skipped, as are versions above the context's.
        if (std::sscanf(glEntryPointNames[i].group, "V%d_%d", &groupMajor, &groupMinor) != 2) continue;
        if (groupMajor * 10 + groupMinor > major * 10 + minor) continue;
        if (glEntryPointNames[i].address() == nullptr) {
            std::printf("unresolved: %s\n", glEntryPointNames[i].name);
            ++missingCore;
        }
    }
    check(missingCore == 0, "every core name up to the context's version resolves");
    check(pointersFromElsewhere() == 0, "every pointer is wglGetProcAddress's answer, else opengl32.dll's export");
    check(wglAnswer("glCullFace") == nullptr && glCullFace != nullptr && glCullFace == exported("glCullFace"),
          "a 1.0 function that the context does not answer for comes from opengl32.dll's exports");
    check(glTexStorage2D != nullptr && glTexStorage2D == wglAnswer("glTexStorage2D") && glCreateShader != nullptr &&
              glCreateShader == wglAnswer("glCreateShader"),
          "newer functions come from wglGetProcAddress");
    check(glCreateSyncFromCLeventARB == nullptr, "an extension the driver lacks stays null");
    check(lookupEntryPoint("velmarisNoSuchEntryPoint") == nullptr, "an unknown name stays null");
    // Destroys the window and its context before the exit code is returned.
    glfwTerminate();
    return failures == 0 ? 0 : 1;
}
