// What the library's internal record of an attached window holds, read by a
// probe compiled with the library's own headers.
#pragma once

struct GLFWwindow;

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AttachedRecord {
    int isListHead;
    int attached;
    unsigned long handle;
    unsigned long parent;
    unsigned long visual;
    int hasMonitor;
    int autoIconify;
    int cursorMode;
    int minWidth, minHeight, maxWidth, maxHeight;
    int aspectNumerator, aspectDenominator;
    // The size and root position from which the library reports changes.
    int cachedWidth, cachedHeight, cachedX, cachedY;
} AttachedRecord;

void readAttachedRecord(struct GLFWwindow* window, AttachedRecord* record);

// Whether the library's event handling finds a record for this X window.
int libraryFindsWindow(unsigned long handle);

struct GLFWwindow* libraryWindowListHead(void);

#ifdef __cplusplus
}
#endif
