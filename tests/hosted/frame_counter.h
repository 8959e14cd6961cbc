// Counts the frames that clients put into a window, as the X server sees
// them: the image requests (core PutImage and MIT-SHM's ShmPutImage) that
// name the window, recorded with the RECORD extension. A software-rendered
// GL client sends one per buffer swap, also into a window that is unmapped
// or covered, where no picture shows. Each frame keeps the X server's time
// of its arrival, so that rates do not depend on when this process looks.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <optional>
#include <vector>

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
    // The frames per second from frame `first` to frame `last` (counted from
    // 0), by the X server's times of their arrival; both must have come.
    double framesPerSecond(long first, long last) const;
    // Seconds from frame `first`'s arrival to frame `last`'s.
    double secondsBetween(long first, long last) const;
    // The frames per second over `count` frames from the next one to come,
    // after the first two (the first may be slow: it compiles the shaders);
    // nothing if they do not come within `seconds`.
    std::optional<double> rateOfNextFrames(long count, double seconds);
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
    // The X server's time of each frame's arrival, in milliseconds.
    std::vector<Time> arrivals_;
};
