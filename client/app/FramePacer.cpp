/*
 * Sleeps to a running deadline, so the time a frame's work takes shortens the wait instead of
 * adding to it.
 */
#include "client/app/FramePacer.h"

#include <thread>

std::chrono::nanoseconds FrameInterval(uint32_t refreshRate) {
    constexpr uint32_t kUnknownRate = 60;
    return std::chrono::nanoseconds{1'000'000'000 / (refreshRate ? refreshRate : kUnknownRate)};
}

void FramePacer::WaitForNextFrame(uint32_t refreshRate) {
    const std::chrono::nanoseconds frame = FrameInterval(refreshRate);
    next_ += frame;
    const auto now = std::chrono::steady_clock::now();
    // Without this, missed frames would follow in a burst.
    if (next_ < now - frame) next_ = now;  // fell behind: start counting again
    std::this_thread::sleep_until(next_);
}
