#pragma once

#include <cstdint>

// A stepped option value: step s of steps stands for from + (to - from) * s / (steps - 1). The option
// file stores the step; from may lie above to (descending ranges).
struct OptionRange {
    float value = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    int32_t steps = 1;

    void Reset();
    void Init(int32_t stepCount, float rangeFrom, float rangeTo);
    // The value of a step; from for a step that is not valid or whose value falls outside the range.
    float ValueForStep(int32_t step) const;
    // The step of a value, truncated toward zero; 0 outside the range or for a step that is not valid.
    int32_t StepForValue(float v) const;
    bool IsValidStep(int32_t step) const {
        return static_cast<uint32_t>(step) < static_cast<uint32_t>(steps);
    }
    bool IsInRange(float v) const;
};
