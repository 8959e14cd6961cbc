/*
 * Reads the library's internal state for a window through its own headers, so that tests built on
 * the public API can compare it with what they expect. readAttachedRecord copies the fields of one
 * window's record, and the two lookups answer questions about the library's globals.
 */
#include "internal.h"

#include "attached_record.h"

void readAttachedRecord(GLFWwindow* handle, AttachedRecord* record)
{
    const _GLFWwindow* window = (const _GLFWwindow*) handle;
    record->isListHead = _glfw.windowListHead == window;
    record->attached = window->x11.attached;
    record->handle = window->x11.handle;
    record->parent = window->x11.parent;
    record->visual = window->x11.attachedVisual;
    record->hasMonitor = window->monitor != NULL;
    record->autoIconify = window->autoIconify;
    record->cursorMode = window->cursorMode;
    record->minWidth = window->minwidth;
    record->minHeight = window->minheight;
    record->maxWidth = window->maxwidth;
    record->maxHeight = window->maxheight;
    record->aspectNumerator = window->numer;
    record->aspectDenominator = window->denom;
    record->cachedWidth = window->x11.width;
    record->cachedHeight = window->x11.height;
    record->cachedX = window->x11.xpos;
    record->cachedY = window->x11.ypos;
}

int libraryFindsWindow(unsigned long handle)
{
    XPointer found = NULL;
    /* XFindContext returns 0 only when the library's context table holds an entry for this X
       window. */
    return XFindContext(_glfw.x11.display, handle, _glfw.x11.context, &found) == 0;
}

GLFWwindow* libraryWindowListHead(void)
{
    return (GLFWwindow*) _glfw.windowListHead;
}
