#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Animation elements (".AET"): a length in frames (motion time runs at 60 frames a second) and, per
// frame name, a track of keys in time order.
//
// File layout (numbers little-endian; a string is a uint16 length and that many bytes):
//   "QAET", uint16 version 1, uint16 0, float32 length (frames, at least 0), uint32 track count (at most
//   4096) per track: string frame name (at most 255), uint32 key count (1 to 65536), per key: float32 time
//   (frames, not decreasing), 4 float32 rotation (quaternion x y z w), 3 float32 scale, 3 float32
//   translation
// The file ends right after the last track.
struct QnAnimationKey {
    float time = 0.0f;
    std::array<float, 4> rotation{0, 0, 0, 1};
    std::array<float, 3> scale{1, 1, 1};
    std::array<float, 3> translation{};
    bool operator==(const QnAnimationKey&) const = default;
};

struct QnAnimationTrack {
    std::string frame;
    std::vector<QnAnimationKey> keys;
    bool operator==(const QnAnimationTrack&) const = default;
};

struct QnAnimation {
    float length = 0.0f;
    std::vector<QnAnimationTrack> tracks;
    bool operator==(const QnAnimation&) const = default;
};

std::optional<QnAnimation> ReadAnimationFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteAnimationFile(const QnAnimation& animation);
