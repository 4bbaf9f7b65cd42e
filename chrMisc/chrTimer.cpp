/*
 * Reads the monotonic clock in milliseconds, computed in 64 bits and cut to the low 32.
 */
#include "chrMisc/chrTimer.h"

#include <time.h>

namespace devUZI {

std::uint32_t chrTimeGetTime() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000);
}

}  // namespace devUZI
