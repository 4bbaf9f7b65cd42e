/*
 * Turns the bytes of an animation file into a QnAnimation and back, one little-endian field at a
 * time through QnByteReader and QnByteWriter. The two functions walk the same field order, so a
 * change to one needs the same change in the other. Reading refuses the whole file at a bad value
 * and hands back no partial animation.
 */
#include "qn/formats/AnimationFile.h"

#include <cmath>

#include "qn/formats/ByteStream.h"

namespace {

constexpr uint32_t kMagic = 0x54454151;  // "QAET"
constexpr uint32_t kMaxTracks = 4096, kMaxKeys = 65536;

}  // namespace

std::optional<QnAnimation> ReadAnimationFile(std::span<const uint8_t> bytes) {
    QnByteReader in(bytes);
    if (in.U32() != kMagic || in.U16() != 1 || in.U16() != 0) return std::nullopt;
    QnAnimation animation;
    const bool finiteLength = in.FiniteFloat(animation.length);
    const uint32_t tracks = in.U32();
    if (!finiteLength || animation.length < 0.0f || tracks > kMaxTracks) return std::nullopt;
    animation.tracks.resize(tracks);
    for (QnAnimationTrack& track : animation.tracks) {
        track.frame = in.String(255);
        const uint32_t keys = in.U32();
        // A key takes 44 bytes: 4 for time, 16 for rotation, 12 each for scale and translation.
        // Checking the bytes left before the resize keeps a false count from allocating memory.
        if (keys == 0 || keys > kMaxKeys || !in.Fits(keys, 44)) return std::nullopt;
        track.keys.resize(keys);
        // Starting below any finite time lets the first key be negative; equal times pass too.
        float last = -INFINITY;
        for (QnAnimationKey& key : track.keys) {
            if (!in.FiniteFloat(key.time) || key.time < last) return std::nullopt;
            last = key.time;
            if (!in.FiniteFloats(key.rotation) || !in.FiniteFloats(key.scale) ||
                !in.FiniteFloats(key.translation))
                return std::nullopt;
        }
    }
    if (!in.Ok() || !in.AtEnd()) return std::nullopt;
    return animation;
}

std::vector<uint8_t> WriteAnimationFile(const QnAnimation& animation) {
    QnByteWriter out;
    out.U32(kMagic);
    out.U16(1);
    out.U16(0);
    out.F32(animation.length);
    out.U32(uint32_t(animation.tracks.size()));
    for (const QnAnimationTrack& track : animation.tracks) {
        out.String(track.frame);
        out.U32(uint32_t(track.keys.size()));
        for (const QnAnimationKey& key : track.keys) {
            out.F32(key.time);
            for (const float v : key.rotation) out.F32(v);
            for (const float v : key.scale) out.F32(v);
            for (const float v : key.translation) out.F32(v);
        }
    }
    return out.Take();
}
