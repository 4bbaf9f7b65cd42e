#pragma once
// Durabilities, counts and status values come from server records and are not trusted to stay in range:
// their sums end at the 32-bit limits instead of overflowing.
#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t SaturatingSum(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
