#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// The first rows of a terrain height file "au.tr": 6000 signed 16-bit little-endian cells a row, the
// cell (column, row) holding height(column, row). A reader past the end finds nothing there.
inline std::vector<std::uint8_t> WriteTerrainHeightRows(int rows,
                                                        const std::function<std::int16_t(int, int)>& height) {
    constexpr int kColumns = 6000;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(rows) * kColumns * 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const auto value = static_cast<std::uint16_t>(height(column, row));
            bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        }
    }
    return bytes;
}

}  // namespace testsupport
