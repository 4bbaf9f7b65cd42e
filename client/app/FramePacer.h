#pragma once

#include <chrono>
#include <cstdint>

// The length of a frame on a display refreshing refreshRate times a second; 60 a second when the rate is
// unknown (0), as it is without a display.
std::chrono::nanoseconds FrameInterval(uint32_t refreshRate);

// Holds the frame loop to the display's refresh. A window's present already waits for the refresh where
// the driver honours it; the pacer keeps the same pace where it does not (a virtual display, no display).
class FramePacer {
  public:
    // Sleeps until the next frame of a display refreshing refreshRate times a second is due.
    void WaitForNextFrame(uint32_t refreshRate);

  private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};
