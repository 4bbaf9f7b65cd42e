#include "qn/formats/CollisionMapFile.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'R', 'C', 'M'};
constexpr size_t kHeaderBytes = 12;

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

}  // namespace

std::optional<std::vector<QnCollisionTriangle>> ReadCollisionMapFile(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
    if ((bytes[4] | bytes[5] << 8) != 1 || (bytes[6] | bytes[7] << 8) != 0) return std::nullopt;
    const uint32_t count = ReadU32(bytes, 8);
    if (count > kQnMaxCollisionTriangles || bytes.size() != kHeaderBytes + size_t{count} * 36)
        return std::nullopt;
    std::vector<QnCollisionTriangle> triangles(count);
    for (uint32_t t = 0; t < count; ++t) {
        for (int c = 0; c < 9; ++c) {
            const float value =
                std::bit_cast<float>(ReadU32(bytes, kHeaderBytes + size_t{t} * 36 + size_t(c) * 4));
            if (!std::isfinite(value)) return std::nullopt;
            triangles[t].corners[size_t(c)] = value;
        }
    }
    return triangles;
}

std::vector<uint8_t> WriteCollisionMapFile(std::span<const QnCollisionTriangle> triangles) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.insert(out.end(), {1, 0, 0, 0});
    AppendU32(out, uint32_t(triangles.size()));
    for (const QnCollisionTriangle& triangle : triangles) {
        for (const float value : triangle.corners) AppendU32(out, std::bit_cast<uint32_t>(value));
    }
    return out;
}
