// Counts the frames that clients put into a window, as the X server sees
// them: the image requests (core PutImage and MIT-SHM's ShmPutImage) that
// name the window, recorded with the RECORD extension. A software-rendered
// GL client sends one per buffer swap, also into a window that is unmapped
// or covered, where no picture shows.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

class FrameCounter {
public:
    explicit FrameCounter(Window window);
    FrameCounter(const FrameCounter&) = delete;
    FrameCounter& operator=(const FrameCounter&) = delete;
    ~FrameCounter();

    // Whether the server records: without RECORD or MIT-SHM nothing is counted.
    bool recording() const { return context_ != 0; }
    // The frames put into the window since the counter started.
    long frames();
    // Waits up to `seconds` until frames() reaches `count`.
    bool waitForFrames(long count, double seconds);
    // Waits until no frame has come for `quiet` seconds; false if frames
    // keep coming for `seconds`.
    bool waitForQuiet(double quiet, double seconds);

private:
    static void onRecorded(XPointer self, XRecordInterceptData* data);

    Window window_;
    Display* control_ = nullptr;
    Display* data_ = nullptr;
    XRecordContext context_ = 0;
    int shmOpcode_ = 0;
    long frames_ = 0;
};
