// Makes a library window, with a context, out of a native window that the
// library did not create. The native part is the backend's (attach_win32.c,
// attach_linux.c); destroying the window gives the native window back to its
// owner (see glfw-attach.patch).
#include "attach_backend.h"

#include <stdlib.h>

// The context by the context creation API of the hints, each initialised first
static GLFWbool createContext(_GLFWwindow* window,
                              const _GLFWctxconfig* ctxconfig,
                              const _GLFWfbconfig* fbconfig)
{
    switch (ctxconfig->source)
    {
        case GLFW_NATIVE_CONTEXT_API:
            return _glfwCreateNativeContext(window, ctxconfig, fbconfig);
        case GLFW_EGL_CONTEXT_API:
            return _glfwInitEGL() && _glfwCreateContextEGL(window, ctxconfig, fbconfig);
        case GLFW_OSMESA_CONTEXT_API:
            return _glfwInitOSMesa() && _glfwCreateContextOSMesa(window, ctxconfig, fbconfig);
        default:
            return GLFW_FALSE;
    }
}

GLFWAPI GLFWwindow* glfwAttachWindow(GLFWnativewindow handle, GLFWwindow* share)
{
    _GLFWfbconfig fbconfig;
    _GLFWctxconfig ctxconfig;
    _GLFWwndconfig wndconfig;
    _GLFWwindow* window;

    _GLFW_REQUIRE_INIT_OR_RETURN(NULL);

    fbconfig  = _glfw.hints.framebuffer;
    ctxconfig = _glfw.hints.context;
    wndconfig = _glfw.hints.window;
    ctxconfig.share = (_GLFWwindow*) share;

    // Refuses a share window without a context first, then invalid hints
    if (!_glfwIsValidContextConfig(&ctxconfig))
        return NULL;

    window = calloc(1, sizeof(_GLFWwindow));
    window->next = _glfw.windowListHead;
    _glfw.windowListHead = window;

    window->monitor     = NULL;
    window->autoIconify = wndconfig.autoIconify;
    window->cursorMode  = GLFW_CURSOR_NORMAL;
    window->minwidth    = GLFW_DONT_CARE;
    window->minheight   = GLFW_DONT_CARE;
    window->maxwidth    = GLFW_DONT_CARE;
    window->maxheight   = GLFW_DONT_CARE;
    window->numer       = GLFW_DONT_CARE;
    window->denom       = GLFW_DONT_CARE;

    if (!_glfwAttachNativeWindow(window, handle))
    {
        glfwDestroyWindow((GLFWwindow*) window);
        return NULL;
    }

    if (ctxconfig.client != GLFW_NO_API)
    {
        if (!createContext(window, &ctxconfig, &fbconfig) ||
            !_glfwRefreshContextAttribs(window, &ctxconfig))
        {
            glfwDestroyWindow((GLFWwindow*) window);
            return NULL;
        }
    }

    return (GLFWwindow*) window;
}
