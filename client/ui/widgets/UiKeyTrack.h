#pragma once

#include <cstdint>

#include "client/model/CompressibleArray.h"

// Blends two neighbouring keys: first value, second value, the keys' time span and the time elapsed
// since the first, as fractions of a pass.
using UiInterpolator = float (*)(float a, float b, float span, float elapsed);
// Slow at both ends.
float UiEaseCosine(float a, float b, float span, float elapsed);
// Fast start, slow end.
float UiEaseSine(float a, float b, float span, float elapsed);

// One number animated over time for the 2D screens (fades, slides, scalings): keys at fractions of a
// pass, a start time and a duration in milliseconds, played once or looping. The owner evaluates it each
// frame with the millisecond clock; outside a single pass's span it reports the end.
class CUiKeyTrack {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    virtual ~CUiKeyTrack() = default;

    // n keys at (0, 0); the caller sets each.
    void SetKeyCount(uint32_t n);
    // Nothing for an index outside the keys.
    void SetKey(int32_t i, float time, float value);
    void SetStartTime(uint32_t ms) { start_ = ms; }
    void SetDuration(uint32_t ms) { duration_ = ms; }
    void SetLoop(int32_t loop) { loop_ = loop; }
    void SetInterpolator(UiInterpolator interpolator) { interpolator_ = interpolator; }
    uint32_t GetKeyCount() const { return keys_.Count(); }

    // 1 with the value (and the end flag when given) at now; 0 without keys, the outputs untouched.
    int Evaluate(uint32_t now, float& value, int32_t* ended) const;

  private:
    double Phase(uint32_t now) const;

    CompressibleArray<Key> keys_;
    int32_t loop_ = 1;
    uint32_t start_ = 0;
    uint32_t duration_ = 0;
    UiInterpolator interpolator_ = UiEaseCosine;
};
