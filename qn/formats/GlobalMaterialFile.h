#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qn/formats/DeviceValues.h"

// The engine's global materials: named materials under a 16-bit index, the index a mesh attribute names as
// its material index.
//
// File layout (all numbers little-endian):
//   offset 0   4 bytes   "QNGM"
//   offset 4   uint16    version, 1
//   offset 6   uint16    entry count n
//   offset 8   n entries, each:
//     uint16            index; no two entries share one
//     uint16            name length m, 1 to 64 UTF-16 units
//     m x uint16        the name
//     17 x float32      the material: diffuse, ambient, specular and emissive (r, g, b, a each), then the
//                       specular power; every one a finite number
// The file ends right after the last entry.
struct QnGlobalMaterialEntry {
    static constexpr std::size_t kMaxName = 64;

    std::uint16_t index = 0;
    std::u16string name;
    D3DMATERIAL9 material;
    bool operator==(const QnGlobalMaterialEntry&) const = default;
};

// The entries in file order; on failure out is left as it was and false returned.
bool ReadGlobalMaterialFile(std::span<const std::uint8_t> file, std::vector<QnGlobalMaterialEntry>& out);
std::vector<std::uint8_t> WriteGlobalMaterialFile(const std::vector<QnGlobalMaterialEntry>& entries);
