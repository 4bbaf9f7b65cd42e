#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Collision maps (".RCM"): triangles in model space, z up.
//
// File layout (numbers little-endian):
//   offset 0   4 bytes    "QRCM"
//   offset 4   uint16     version, 1
//   offset 6   uint16     0
//   offset 8   uint32     triangle count n, at most 4,194,304
//   offset 12  n x 9 float32: each triangle's three corners (x, y, z), wound counter-clockwise seen from
//              the side it faces
// The file ends right after the triangles. A corner that is not a finite number refuses the file.
struct QnCollisionTriangle {
    std::array<float, 9> corners{};
    bool operator==(const QnCollisionTriangle&) const = default;
};

constexpr uint32_t kQnMaxCollisionTriangles = 4u << 20;

std::optional<std::vector<QnCollisionTriangle>> ReadCollisionMapFile(std::span<const uint8_t> bytes);
std::vector<uint8_t> WriteCollisionMapFile(std::span<const QnCollisionTriangle> triangles);
