/*
 * Reads time sheets from bytes and samples colour sheets at a phase of the day. Sampling finds the
 * two keys around the phase, across midnight if needed, and blends their values by the bracket's
 * weight. The named reader keeps the keys before a fault, while the colour reader rejects the
 * whole sheet.
 */
#include "client/render/TimeSheets.h"

#include <cmath>

#include "qn/formats/ByteStream.h"

namespace {

constexpr size_t kMaxNameUnits = 1023;

}  // namespace

std::vector<NamedTimeKey> ReadNamedTimeSheet(std::span<const uint8_t> bytes) {
    QnByteReader in(bytes);
    const uint16_t count = in.U16();
    std::vector<NamedTimeKey> keys;
    for (uint16_t k = 0; k < count && in.Ok(); ++k) {
        const uint16_t length = in.U16();
        // Checked before the resize, so a bad length neither allocates nor reads past the end.
        if (length > kMaxNameUnits || !in.Fits(length, 2)) break;
        NamedTimeKey key;
        key.name.resize(length);
        for (char16_t& unit : key.name) unit = in.U16();
        key.time = in.F32();
        if (!in.Ok()) break;
        keys.push_back(std::move(key));
    }
    return keys;
}

std::optional<std::vector<ColorKey>> ReadColorTimeSheet(std::span<const uint8_t> bytes, ColorSheetForm form) {
    QnByteReader in(bytes);
    const uint16_t count = in.U16();
    // A key takes 4 bytes of time plus 16 or 4 of value; checking first keeps a false count from
    // allocating.
    if (!in.Fits(count, form == ColorSheetForm::Vector ? 20 : 8)) return std::nullopt;
    std::vector<ColorKey> keys(count);
    for (ColorKey& key : keys) {
        key.time = in.F32();
        if (form == ColorSheetForm::Vector) {
            key.value = {in.F32(), in.F32(), in.F32(), in.F32()};
        } else {
            key.value = UnpackColor(in.U32());
        }
    }
    if (!in.Ok()) return std::nullopt;
    return keys;
}

TimeBracket BracketTime(std::span<const float> times, float phase) {
    // Written as a negation so that NaN also becomes 0.
    if (!(phase >= 0.0f && phase < 1.0f)) phase = 0.0f;
    // The default pair is last and first, for phases outside the keys; times must not be empty.
    TimeBracket bracket{uint32_t(times.size() - 1), 0, 0.0f};
    if (phase >= times.front() && phase < times.back()) {
        for (uint32_t i = 1; i < times.size(); ++i) {
            // With equal times the later key becomes the previous one.
            if (times[i] > phase) {
                bracket = {i - 1, i, 0.0f};
                break;
            }
        }
    }
    float a = times[bracket.previous];
    const float b = times[bracket.next];
    // Across midnight the earlier key moves back a day. With keys 0.25 and 0.75 and phase 0.9, a
    // is -0.25, phase is -0.1 and the weight 0.15 * 2 = 0.3.
    if (a > b) a -= 1.0f;
    if (phase > b) phase -= 1.0f;
    // A zero, denormal or non-finite span has no usable inverse, and a non-finite key no distance to the
    // phase: the earlier key stands alone.
    const float inverse = 1.0f / (b - a);
    const bool usable = std::isfinite(a) && std::isfinite(b) && std::isfinite(inverse) && a != b;
    bracket.weight = usable ? (phase - a) * inverse : 0.0f;
    return bracket;
}

int SampleColorTimeSheet(const ColorTimeSheet& sheet, float phase, tagQN_4DVECTOR& out, bool interpolate) {
    const std::span<const ColorKey> keys = sheet.Elements();
    if (keys.empty()) return 0;
    if (keys.size() == 1) {
        out = keys[0].value;
        return 1;
    }
    const TimeBracket bracket = BracketTime(KeyTimes(keys), phase);
    out = interpolate ? LerpVector4(keys[bracket.previous].value, keys[bracket.next].value, bracket.weight)
                      : keys[bracket.previous].value;
    return 1;
}

tagQN_4DVECTOR LerpVector4(const tagQN_4DVECTOR& previous, const tagQN_4DVECTOR& next, float weight) {
    if (weight <= 0.0f) return previous;
    if (weight >= 1.0f) return next;
    return {previous.x + (next.x - previous.x) * weight, previous.y + (next.y - previous.y) * weight,
            previous.z + (next.z - previous.z) * weight, previous.w + (next.w - previous.w) * weight};
}

uint32_t PackColor(const tagQN_4DVECTOR& colour) {
    const auto part = [](float value) { return static_cast<uint32_t>(static_cast<int32_t>(value)); };
    // The parts are added unmasked, so a w of 256 would carry into z.
    return (part(colour.x) << 24) + (part(colour.y) << 16) + (part(colour.z) << 8) + part(colour.w);
}

tagQN_4DVECTOR UnpackColor(uint32_t colour) {
    return {float(colour >> 24), float((colour >> 16) & 0xFF), float((colour >> 8) & 0xFF),
            float(colour & 0xFF)};
}
