#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/model/CompressibleArray.h"
#include "qn/math/QnMath.h"

struct tagQN_LIGHT;
struct tagQN_FOG;

// Time sheets: values over the local day, keyed by the fraction of the day in [0, 1), keys in ascending
// time. Between two keys a value is blended; before the first and after the last key the last and the
// first are blended across midnight.

// A key of the light and fog sheets as the file names it.
struct NamedTimeKey {
    std::u16string name;
    float time = 0.0f;
    bool operator==(const NamedTimeKey&) const = default;
};

// "LightTimeSheet.dat", "FogTimeSheet.dat" (little-endian): u16 key count, then per key a u16 name length
// in UTF-16 units, the units, and an f32 time. A name over 1023 units or a short read ends the sheet there:
// the keys before it are kept.
std::vector<NamedTimeKey> ReadNamedTimeSheet(std::span<const uint8_t> bytes);

struct ColorKey {
    float time = 0.0f;
    tagQN_4DVECTOR value;
};

// The value's form in a colour sheet's file: four f32 ("WindTimeSheet.dat", "CloudTimeSheet.dat"), or one
// u32 ARGB colour, kept as (A, R, G, B) from 0 to 255 (the texture-factor sheets).
enum class ColorSheetForm { Vector, Colour };

// u16 key count, then per key an f32 time and the value. No value for a short file.
std::optional<std::vector<ColorKey>> ReadColorTimeSheet(std::span<const uint8_t> bytes, ColorSheetForm form);

struct LightKey {
    tagQN_LIGHT* light = nullptr;
    float time = 0.0f;
};
struct FogKey {
    tagQN_FOG* fog = nullptr;
    float time = 0.0f;
};
using LightTimeSheet = CompressibleArray<LightKey>;
using FogTimeSheet = CompressibleArray<FogKey>;
using ColorTimeSheet = CompressibleArray<ColorKey>;

// The two keys around the phase, and how far it lies from the first toward the second (0 when both keys
// have one time). For sheets of two keys or more; a phase outside [0, 1) counts as 0.
struct TimeBracket {
    uint32_t previous = 0;
    uint32_t next = 0;
    float weight = 0.0f;
};
TimeBracket BracketTime(std::span<const float> times, float phase);

// The times of a sheet's keys.
template <class Key>
std::vector<float> KeyTimes(std::span<const Key> keys) {
    std::vector<float> times;
    times.reserve(keys.size());
    for (const Key& key : keys) times.push_back(key.time);
    return times;
}

// 0 for an empty sheet (out untouched); otherwise 1 with out the value at the phase, blended or the earlier
// key's.
int SampleColorTimeSheet(const ColorTimeSheet& sheet, float phase, tagQN_4DVECTOR& out, bool interpolate);

// prev at w <= 0, next at w >= 1, between them per component.
tagQN_4DVECTOR LerpVector4(const tagQN_4DVECTOR& previous, const tagQN_4DVECTOR& next, float weight);
// (A, R, G, B) from 0 to 255 into one ARGB word, each truncated toward zero; and back.
uint32_t PackColor(const tagQN_4DVECTOR& colour);
tagQN_4DVECTOR UnpackColor(uint32_t colour);
