// The X11 part of glfwAttachWindow. The library's event handling finds the
// record through its context entry for the window; the events it needs are
// added to this client's selection on the window. What the library may write
// on the window (icon, names, cursor) is found out first, and what it wrote
// is noted after each write, so that detaching gives the window back as it
// was where it still holds what the library wrote: a change the window's
// owner made meanwhile stands.
#include "attach_backend.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>

// The events the library selects on its own windows, without keys and
// buttons: those belong to the window's owner (a settings dialog whose
// preview lies under the pointer), and only one client may select button
// presses on a window.
#define ATTACHED_EVENT_MASK (StructureNotifyMask | PointerMotionMask | ExposureMask | \
                             FocusChangeMask | VisibilityChangeMask | \
                             EnterWindowMask | LeaveWindowMask | PropertyChangeMask)

// The properties that window icons and titles set
#define SAVED_PROPERTY_COUNT 6

typedef struct _GLFWsavedPropertyX11
{
    Atom            name;
    // None when the window did not have the property
    Atom            type;
    int             format;
    unsigned long   count;
    unsigned char*  data;
} _GLFWsavedPropertyX11;

typedef struct _GLFWsavedHostX11
{
    long                    eventMask;
    GLFWbool                destroyed;
    // The input-only child that shows the library's cursor, or None
    Window                  cursorWindow;
    // As the window had them when it was attached
    _GLFWsavedPropertyX11   properties[SAVED_PROPERTY_COUNT];
    // As the library last left them
    _GLFWsavedPropertyX11   written[SAVED_PROPERTY_COUNT];
} _GLFWsavedHostX11;

static void readProperty(Window handle, Atom name, _GLFWsavedPropertyX11* property)
{
    unsigned long remaining;

    property->name = name;
    property->data = NULL;
    if (XGetWindowProperty(_glfw.x11.display, handle, name, 0, LONG_MAX, False,
                           AnyPropertyType, &property->type, &property->format,
                           &property->count, &remaining, &property->data) != Success)
    {
        property->type = None;
    }
}

static size_t propertyBytes(const _GLFWsavedPropertyX11* property)
{
    // Xlib hands 32-bit items over as longs and 16-bit ones as shorts
    switch (property->format)
    {
        case 32: return property->count * sizeof(long);
        case 16: return property->count * sizeof(short);
        default: return property->count;
    }
}

static GLFWbool sameProperty(const _GLFWsavedPropertyX11* a, const _GLFWsavedPropertyX11* b)
{
    if (a->type != b->type)
        return GLFW_FALSE;
    if (a->type == None)
        return GLFW_TRUE;
    return a->format == b->format && a->count == b->count &&
           memcmp(a->data, b->data, propertyBytes(a)) == 0;
}

static void restoreProperty(Window handle, const _GLFWsavedPropertyX11* saved,
                            const _GLFWsavedPropertyX11* written)
{
    _GLFWsavedPropertyX11 current;
    readProperty(handle, saved->name, &current);

    if (sameProperty(&current, written) && !sameProperty(&current, saved))
    {
        if (saved->type == None)
            XDeleteProperty(_glfw.x11.display, handle, saved->name);
        else
        {
            XChangeProperty(_glfw.x11.display, handle, saved->name, saved->type,
                            saved->format, PropModeReplace, saved->data,
                            (int) saved->count);
        }
    }

    XFree(current.data);
}

static void readProperties(Window handle, _GLFWsavedPropertyX11* properties)
{
    const Atom names[SAVED_PROPERTY_COUNT] =
    {
        _glfw.x11.NET_WM_ICON,
        _glfw.x11.NET_WM_NAME,
        _glfw.x11.NET_WM_ICON_NAME,
        XA_WM_NAME,
        XA_WM_ICON_NAME,
        XInternAtom(_glfw.x11.display, "WM_LOCALE_NAME", False)
    };
    int i;

    for (i = 0;  i < SAVED_PROPERTY_COUNT;  i++)
        readProperty(handle, names[i], properties + i);
}

static void freeProperties(_GLFWsavedPropertyX11* properties)
{
    int i;
    for (i = 0;  i < SAVED_PROPERTY_COUNT;  i++)
        XFree(properties[i].data);
}

static void saveHost(_GLFWwindow* window, const XWindowAttributes* attributes)
{
    _GLFWsavedHostX11* saved = calloc(1, sizeof(_GLFWsavedHostX11));
    saved->eventMask = attributes->your_event_mask;
    readProperties(window->x11.handle, saved->properties);
    readProperties(window->x11.handle, saved->written);

    window->x11.savedHost = saved;
}

static void freeSavedHost(_GLFWsavedHostX11* saved)
{
    freeProperties(saved->properties);
    freeProperties(saved->written);
    free(saved);
}

// Whether the window manager is told that the window keeps one size
static GLFWbool hasFixedSize(Window handle)
{
    long supplied;
    XSizeHints* hints = XAllocSizeHints();
    GLFWbool fixed = GLFW_FALSE;

    if (XGetWMNormalHints(_glfw.x11.display, handle, hints, &supplied))
    {
        fixed = (hints->flags & PMinSize) && (hints->flags & PMaxSize) &&
                hints->min_width == hints->max_width &&
                hints->min_height == hints->max_height;
    }

    XFree(hints);
    return fixed;
}

// The library reports size, position, iconify and maximize changes from the
// values cached here, and positions relative to the parent recorded here.
static void readNativeAttributes(_GLFWwindow* window, const XWindowAttributes* attributes)
{
    Window root, parent, *children;
    unsigned int childCount;

    window->x11.parent = _glfw.x11.root;
    if (XQueryTree(_glfw.x11.display, window->x11.handle,
                   &root, &parent, &children, &childCount))
    {
        window->x11.parent = parent;
        XFree(children);
    }

    window->x11.attachedVisual = XVisualIDFromVisual(attributes->visual);
    window->x11.transparent = _glfwIsVisualTransparentX11(attributes->visual);
    window->x11.overrideRedirect = attributes->override_redirect;
    window->x11.width = attributes->width;
    window->x11.height = attributes->height;
    _glfwPlatformGetWindowPos(window, &window->x11.xpos, &window->x11.ypos);
    window->x11.iconified = _glfwPlatformWindowIconified(window);
    window->x11.maximized = _glfwPlatformWindowMaximized(window);

    // Only a top-level window gets a frame from the window manager
    window->decorated = window->x11.parent == _glfw.x11.root &&
                        !attributes->override_redirect;
    window->resizable = window->decorated && !hasFixedSize(window->x11.handle);
}

GLFWbool _glfwAttachNativeWindow(_GLFWwindow* window, GLFWnativewindow handle)
{
    XWindowAttributes attributes;

    // The window belongs to another client, which may destroy it any time
    _glfwGrabErrorHandlerX11();

    if (XGetWindowAttributes(_glfw.x11.display, handle, &attributes))
    {
        window->x11.handle = handle;
        XSaveContext(_glfw.x11.display, handle, _glfw.x11.context, (XPointer) window);

        window->x11.attached = GLFW_TRUE;
        saveHost(window, &attributes);
        XSelectInput(_glfw.x11.display, handle,
                     attributes.your_event_mask | ATTACHED_EVENT_MASK);

        readNativeAttributes(window, &attributes);
    }

    _glfwReleaseErrorHandlerX11();

    if (!window->x11.attached || _glfw.x11.errorCode != Success)
    {
        _glfwInputErrorX11(GLFW_PLATFORM_ERROR, "X11: Failed to attach to the window");
        return GLFW_FALSE;
    }

    return GLFW_TRUE;
}

GLFWbool _glfwCreateNativeContext(_GLFWwindow* window,
                                  const _GLFWctxconfig* ctxconfig,
                                  const _GLFWfbconfig* fbconfig)
{
    return _glfwInitGLX() && _glfwCreateContextGLX(window, ctxconfig, fbconfig);
}

// A window's cursor cannot be read back, so the library's cursor is not
// defined on the attached window but on an input-only child covering it,
// which passes every event on to the window. The server destroys the child
// with this client's connection, however the process ends. The root window,
// whose cursor is the server's own, gets it directly: a child there would
// lie over every other program's windows.
void _glfwUpdateAttachedCursorX11(_GLFWwindow* window)
{
    _GLFWsavedHostX11* saved = window->x11.savedHost;
    Cursor cursor = None;

    if (window->cursorMode != GLFW_CURSOR_NORMAL)
        cursor = _glfw.x11.hiddenCursorHandle;
    else if (window->cursor)
        cursor = window->cursor->x11.handle;

    _glfwGrabErrorHandlerX11();
    if (window->x11.handle == _glfw.x11.root)
        XDefineCursor(_glfw.x11.display, window->x11.handle, cursor);
    else if (cursor == None && saved->cursorWindow)
    {
        XDestroyWindow(_glfw.x11.display, saved->cursorWindow);
        saved->cursorWindow = None;
    }
    else if (cursor != None && saved->cursorWindow)
        XDefineCursor(_glfw.x11.display, saved->cursorWindow, cursor);
    else if (cursor != None)
    {
        XSetWindowAttributes attributes;
        attributes.cursor = cursor;
        // The largest size a window can have: the parent clips it to its own
        saved->cursorWindow = XCreateWindow(_glfw.x11.display, window->x11.handle,
                                            0, 0, 32767, 32767, 0, 0, InputOnly,
                                            CopyFromParent, CWCursor, &attributes);
        XMapWindow(_glfw.x11.display, saved->cursorWindow);
    }
    _glfwReleaseErrorHandlerX11();
}

// The library has just written the window's icon or names
void _glfwNoteHostPropertiesX11(_GLFWwindow* window)
{
    _GLFWsavedHostX11* saved = window->x11.savedHost;

    _glfwGrabErrorHandlerX11();
    freeProperties(saved->written);
    readProperties(window->x11.handle, saved->written);
    _glfwReleaseErrorHandlerX11();
}

// Its owner destroyed the attached window: there is nothing left to give
// back, and its id may be given to a window made later.
void _glfwInputHostDestroyedX11(_GLFWwindow* window)
{
    window->x11.savedHost->destroyed = GLFW_TRUE;
    XDeleteContext(_glfw.x11.display, window->x11.handle, _glfw.x11.context);
    _glfwInputWindowCloseRequest(window);
}

void _glfwDetachWindowX11(_GLFWwindow* window)
{
    _GLFWsavedHostX11* saved = window->x11.savedHost;
    const Window handle = window->x11.handle;
    int i;

    // The window may be gone before its destruction has been seen
    _glfwGrabErrorHandlerX11();

    if (window->context.destroy)
        window->context.destroy(window);

    if (!saved->destroyed)
    {
        XDeleteContext(_glfw.x11.display, handle, _glfw.x11.context);

        if (saved->cursorWindow)
            XDestroyWindow(_glfw.x11.display, saved->cursorWindow);
        if (handle == _glfw.x11.root)
            XUndefineCursor(_glfw.x11.display, handle);

        for (i = 0;  i < SAVED_PROPERTY_COUNT;  i++)
            restoreProperty(handle, saved->properties + i, saved->written + i);

        XSelectInput(_glfw.x11.display, handle, saved->eventMask);
    }

    _glfwReleaseErrorHandlerX11();

    freeSavedHost(saved);
    window->x11.savedHost = NULL;
    window->x11.handle = None;
}
