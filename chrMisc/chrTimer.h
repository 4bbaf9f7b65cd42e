#pragma once
#include <cstdint>

namespace devUZI {

// Milliseconds of a steady system timer, wrapping at 2^32; for seeds and time stamps.
std::uint32_t chrTimeGetTime();

}  // namespace devUZI
