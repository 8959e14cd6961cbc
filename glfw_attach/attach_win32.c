// The Win32 part of glfwAttachWindow: the window property through which the
// library's window procedure finds its record, the procedure itself, and
// the attributes from the window's style.
#include "attach_backend.h"

// The procedure the library registered for its window class, through which
// every message of its own windows goes.
static WNDPROC libraryWindowProc(void)
{
    WNDCLASSEXW windowClass;
    ZeroMemory(&windowClass, sizeof(windowClass));
    windowClass.cbSize = sizeof(windowClass);
    GetClassInfoExW(_glfw.win32.instance, _GLFW_WNDCLASSNAME, &windowClass);
    return windowClass.lpfnWndProc;
}

// The library's window procedure reports maximize and iconify changes from
// the states recorded here.
static void readNativeAttributes(_GLFWwindow* window)
{
    const HWND handle = window->win32.handle;
    const LONG style = GetWindowLongW(handle, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(handle, GWL_EXSTYLE);

    window->resizable = (style & WS_THICKFRAME) != 0;
    window->decorated = (style & (WS_BORDER | WS_THICKFRAME)) != 0;
    window->floating = (exStyle & WS_EX_TOPMOST) != 0;
    window->win32.maximized = IsZoomed(handle) != 0;
    window->win32.iconified = IsIconic(handle) != 0;
}

GLFWbool _glfwAttachNativeWindow(_GLFWwindow* window, GLFWnativewindow handle)
{
    window->win32.handle = handle;
    SetPropW(handle, L"GLFW", window);

    window->win32.attached = GLFW_TRUE;
    window->win32.savedWindowProc = (WNDPROC) (LONG_PTR) GetWindowLongW(handle, GWL_WNDPROC);
    SetWindowLongW(handle, GWL_WNDPROC, (LONG) (LONG_PTR) libraryWindowProc());

    readNativeAttributes(window);
    return GLFW_TRUE;
}

GLFWbool _glfwCreateNativeContext(_GLFWwindow* window,
                                  const _GLFWctxconfig* ctxconfig,
                                  const _GLFWfbconfig* fbconfig)
{
    return _glfwInitWGL() && _glfwCreateContextWGL(window, ctxconfig, fbconfig);
}
