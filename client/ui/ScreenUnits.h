#pragma once

#include <cstdint>

// A float screen position as the 2D drawer's 16-bit coordinates take it: cut toward zero to 32 bits, then
// to 16.
inline std::int16_t Truncate16(float value) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}
