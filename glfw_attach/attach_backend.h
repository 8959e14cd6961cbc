// What each windowing backend contributes to glfwAttachWindow
// (attach_window.c), compiled with the library's internal headers.
#pragma once

#include "internal.h"

#include "glfw_attach.h"

// Makes `window` the library's record of the native window: found through
// it by the library's event handling, with the attributes it has. False,
// after reporting why, when there is no such window.
GLFWbool _glfwAttachNativeWindow(_GLFWwindow* window, GLFWnativewindow handle);

// Creates a context of the platform's native API (WGL, GLX) on the attached
// window, the way the library's own window creation does.
GLFWbool _glfwCreateNativeContext(_GLFWwindow* window,
                                  const _GLFWctxconfig* ctxconfig,
                                  const _GLFWfbconfig* fbconfig);
