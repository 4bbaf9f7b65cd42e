#pragma once

#include <cstdint>

// The part of a durability left, in percent, as the sheets show it: 100 - value x 100 / max (integer),
// 99 where that would show 100 although value is not 0, and 100 for a max of 0.
std::int32_t ComputeRemainPercent(std::int32_t value, std::int32_t max);
