/*
 * Converts between an option's step number and its float value, for rising and falling ranges
 * alike.
 */
#include "client/core/OptionRange.h"

void OptionRange::Reset() {
    value = 0.0f;
    from = 0.0f;
    to = 0.0f;
    steps = 1;
}

void OptionRange::Init(int32_t stepCount, float rangeFrom, float rangeTo) {
    steps = stepCount;
    from = rangeFrom;
    to = rangeTo;
}

bool OptionRange::IsInRange(float v) const {
    return from <= to ? (v >= from && v <= to) : (v >= to && v <= from);
}

float OptionRange::ValueForStep(int32_t step) const {
    if (!IsValidStep(step) || steps < 2) return from;
    // With 17 steps from 100 to 0, step 12 gives 100 - 100 / 16 * 12 = 25.
    float v = from + (to - from) * (1.0f / static_cast<float>(steps - 1)) * static_cast<float>(step);
    return IsInRange(v) ? v : from;
}

int32_t OptionRange::StepForValue(float v) const {
    // Fewer than two steps or equal ends would make the divisor below unusable.
    if (!IsInRange(v) || steps < 2 || from == to) return 0;
    auto s = static_cast<int32_t>((v - from) / ((to - from) / static_cast<float>(steps - 1)));
    return IsValidStep(s) ? s : 0;
}
