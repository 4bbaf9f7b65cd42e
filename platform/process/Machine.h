#pragma once
// What the process learns of the machine it runs on, and the calling thread's scheduling.
#include <cstddef>
#include <cstdint>

namespace platform::process {

std::size_t PageSize();
std::uint32_t OnlineProcessors();
// Bit n set when the process may run on processor n (the first 32).
std::uint32_t AllowedProcessorMask();

// Thread priorities are the system's levels (0 normal, positive higher); here a nice value of the calling
// thread. 0 changes nothing.
void SetCurrentThreadPriority(int priority);

}  // namespace platform::process
