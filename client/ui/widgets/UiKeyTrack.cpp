/*
 * Gives a number for a clock time by finding the two keys around the current phase of the pass and
 * blending them with the chosen interpolator. Keys must be set in ascending time, since Evaluate
 * scans forward and stops at the first later one.
 */
#include "client/ui/widgets/UiKeyTrack.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// Halfway through the span the cosine is 0, giving the exact midpoint of a and b.
float UiEaseCosine(float a, float b, float span, float elapsed) {
    return a + (b - a) * (1.0f - std::cos(elapsed / span * kPi)) * 0.5f;
}

// Halfway through the span this has already covered about 0.71 of the way.
float UiEaseSine(float a, float b, float span, float elapsed) {
    return a + (b - a) * std::sin(elapsed / span * kPi / 2.0f);
}

void CUiKeyTrack::SetKeyCount(uint32_t n) {
    keys_.RemoveAll();
    for (uint32_t i = 0; i < n; ++i) keys_.Append(Key{});
}

void CUiKeyTrack::SetKey(int32_t i, float time, float value) {
    if (i < 0 || static_cast<uint32_t>(i) >= keys_.Count()) return;
    keys_.Elements()[static_cast<uint32_t>(i)] = {time, value};
}

double CUiKeyTrack::Phase(uint32_t now) const {
    if (duration_ == 0) return 1.0;
    if (now > start_) {
        const double x = static_cast<double>((now - start_) % duration_) / duration_;
        return x - std::floor(x);
    }
    // Before the start a loop runs backwards: with start 1000 and duration 400, time 900 gives 1 -
    // 0.25 = 0.75.
    const double x = static_cast<double>((start_ - now) % duration_) / duration_;
    return 1.0 - (x - std::floor(x));
}

int CUiKeyTrack::Evaluate(uint32_t now, float& value, int32_t* ended) const {
    const uint32_t count = keys_.Count();
    if (count == 0) return 0;
    const auto keys = keys_.Elements();
    if (!loop_ && (now < start_ || now >= start_ + duration_)) {
        value = now < start_ ? keys[0].value : keys[count - 1].value;
        if (ended) *ended = 1;
        return 1;
    }
    if (ended) *ended = 0;
    // Has to come before Phase, which would give 1.0 at the start itself and so the last key.
    if (now == start_) {
        value = keys[0].value;
        return 1;
    }
    const auto phase = static_cast<float>(Phase(now));
    if (phase < keys[0].time) {
        value = keys[0].value;
        return 1;
    }
    uint32_t i = 0;
    while (i + 1 < count && keys[i + 1].time <= phase) ++i;
    // Otherwise phase lies at or after key i and before key i + 1, so the span passed on is above
    // zero.
    if (i == count - 1) {
        value = keys[i].value;
        return 1;
    }
    value = interpolator_(keys[i].value, keys[i + 1].value, keys[i + 1].time - keys[i].time,
                          phase - keys[i].time);
    return 1;
}
