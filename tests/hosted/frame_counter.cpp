/*
 * Implements FrameCounter over two X connections. control_ creates the RECORD context and later
 * disables and frees it, while data_ enables it asynchronously; recorded requests reach onRecorded
 * only when frames() calls XRecordProcessReplies on data_. onRecorded keeps the server time of
 * each image request aimed at window_, and the rate and wait methods read those times. Nothing is
 * counted unless something calls frames(), which the wait methods do every 20 ms.
 */
#include "frame_counter.h"

#include <X11/Xproto.h>

#include <cstdint>
#include <cstring>
#include <thread>

#include "program_run.h"

namespace {

// MIT-SHM's request number of ShmPutImage.
constexpr unsigned char kShmPutImage = 3;

std::uint32_t wordAt(const unsigned char* bytes, std::size_t offset) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes + offset, sizeof(word));
    return word;
}

}  // namespace

FrameCounter::FrameCounter(Window window) : window_(window) {
    control_ = XOpenDisplay(nullptr);
    data_ = XOpenDisplay(nullptr);
    // If either connection fails, context_ stays 0 and recording() reports false.
    if (control_ == nullptr || data_ == nullptr) return;
    int major = 0;
    int minor = 0;
    int firstEvent = 0;
    int firstError = 0;
    // shmOpcode_ gets MIT-SHM's major opcode, against which onRecorded matches ShmPutImage.
    if (!XRecordQueryVersion(control_, &major, &minor) ||
        !XQueryExtension(control_, "MIT-SHM", &shmOpcode_, &firstEvent, &firstError)) {
        return;
    }
    XRecordRange* range = XRecordAllocRange();
    range->core_requests.first = X_PutImage;
    range->core_requests.last = X_PutImage;
    range->ext_requests.ext_major.first = static_cast<unsigned char>(shmOpcode_);
    range->ext_requests.ext_major.last = static_cast<unsigned char>(shmOpcode_);
    range->ext_requests.ext_minor.first = kShmPutImage;
    range->ext_requests.ext_minor.last = kShmPutImage;
    XRecordClientSpec clients = XRecordAllClients;
    // XRecordFromClientTime makes each recorded request carry the server time that arrivals_
    // keeps.
    context_ = XRecordCreateContext(control_, XRecordFromClientTime, &clients, 1, &range, 1);
    XFree(range);
    // The context must exist on the server before the other connection enables it.
    XSync(control_, False);
    // A failed enable also sets context_ to 0, so frames() never processes replies.
    if (context_ == 0 || !XRecordEnableContextAsync(data_, context_, onRecorded, reinterpret_cast<XPointer>(this))) {
        context_ = 0;
    }
}

FrameCounter::~FrameCounter() {
    if (context_ != 0) {
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        XRecordFreeContext(control_, context_);
    }
    if (data_ != nullptr) XCloseDisplay(data_);
    if (control_ != nullptr) XCloseDisplay(control_);
}

void FrameCounter::onRecorded(XPointer self, XRecordInterceptData* data) {
    auto* counter = reinterpret_cast<FrameCounter*>(self);
    // data_len counts 4-byte words; three words reach the drawable, which lies at byte 4, or at
    // byte 8 in a big request.
    if (data->category == XRecordFromClient && data->data_len >= 3) {
        const unsigned char* request = data->data;
        // A request of the BIG-REQUESTS kind has a zero length and its
        // length in the next word, before the drawable.
        const bool bigRequest = request[2] == 0 && request[3] == 0;
        // In ShmPutImage, byte 0 is MIT-SHM's major opcode and byte 1 its minor opcode, 3.
        const bool isImage = request[0] == X_PutImage ||
                             (request[0] == counter->shmOpcode_ && request[1] == kShmPutImage);
        if (isImage && wordAt(request, bigRequest ? 8 : 4) == counter->window_) counter->arrivals_.push_back(data->server_time);
    }
    // Every recorded request is freed, also those that are not counted.
    XRecordFreeData(data);
}

long FrameCounter::frames() {
    if (context_ != 0) XRecordProcessReplies(data_);
    return static_cast<long>(arrivals_.size());
}

double FrameCounter::secondsBetween(long first, long last) const {
    // Unsigned, as the server's 32-bit clock wraps.
    const Time milliseconds = (arrivals_.at(static_cast<std::size_t>(last)) -
                               arrivals_.at(static_cast<std::size_t>(first))) & 0xffffffffUL;
    return static_cast<double>(milliseconds) / 1000.0;
}

double FrameCounter::framesPerSecond(long first, long last) const {
    // For example, frames 10 to 20 arriving 0.5 s apart give 10 / 0.5 = 20 frames per second.
    return static_cast<double>(last - first) / secondsBetween(first, last);
}

bool FrameCounter::waitForFrames(long count, double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    while (frames() < count) {
        if (monotonicSeconds() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::optional<double> FrameCounter::rateOfNextFrames(long count, double seconds) {
    if (!waitForFrames(2, seconds)) return std::nullopt;
    const long first = frames();
    // Frame index first + count exists only once first + count + 1 frames have come: if first is 5
    // and count is 10, it waits for 16.
    if (!waitForFrames(first + count + 1, seconds)) return std::nullopt;
    return framesPerSecond(first, first + count);
}

bool FrameCounter::waitForQuiet(double quiet, double seconds) {
    const double deadline = monotonicSeconds() + seconds;
    long last = frames();
    double lastChange = monotonicSeconds();
    while (monotonicSeconds() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Any new frame restarts the quiet period.
        if (frames() != last) {
            last = frames();
            lastChange = monotonicSeconds();
        } else if (monotonicSeconds() - lastChange >= quiet) {
            return true;
        }
    }
    return false;
}
