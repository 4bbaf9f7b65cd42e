/*
 * Computes the durability percentage left in 64 bits, so value x 100 cannot overflow.
 */
#include "client/session/RemainPercent.h"

std::int32_t ComputeRemainPercent(std::int32_t value, std::int32_t max) {
    if (max == 0) return 100;
    const std::int64_t percent = 100 - std::int64_t{value} * 100 / max;
    if (percent == 100 && value != 0) return 99;
    return static_cast<std::int32_t>(percent);
}
