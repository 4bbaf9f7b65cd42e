/*
 * Reads and writes a list of collision triangles as a 12-byte header followed by nine floats per
 * triangle. The reader checks the size first, then each corner, and returns either the full list
 * or nothing.
 */
#include "qn/formats/CollisionMapFile.h"

#include "qn/formats/ByteStream.h"

namespace {

constexpr uint32_t kMagic = 0x4D435251;  // "QRCM"

}  // namespace

std::optional<std::vector<QnCollisionTriangle>> ReadCollisionMapFile(std::span<const uint8_t> bytes) {
    QnByteReader in(bytes);
    if (in.U32() != kMagic || in.U16() != 1 || in.U16() != 0) return std::nullopt;
    const uint32_t count = in.U32();
    // Nine floats take 36 bytes. The exact match rules out missing or trailing bytes before the
    // vector is allocated.
    if (count > kQnMaxCollisionTriangles || !in.Ok() || in.Remaining() != size_t{count} * 36)
        return std::nullopt;
    std::vector<QnCollisionTriangle> triangles(count);
    for (QnCollisionTriangle& triangle : triangles) {
        if (!in.FiniteFloats(triangle.corners)) return std::nullopt;
    }
    if (!in.Ok()) return std::nullopt;
    return triangles;
}

std::vector<uint8_t> WriteCollisionMapFile(std::span<const QnCollisionTriangle> triangles) {
    QnByteWriter out;
    out.U32(kMagic);
    out.U16(1);
    out.U16(0);
    out.U32(uint32_t(triangles.size()));
    for (const QnCollisionTriangle& triangle : triangles) {
        for (const float value : triangle.corners) out.F32(value);
    }
    return out.Take();
}
