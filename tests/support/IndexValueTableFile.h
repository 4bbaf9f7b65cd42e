#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "qn/formats/ByteStream.h"

namespace testsupport {

// An index-value table file: a uint16 count (the entries' number unless given), then each entry's uint32
// index and uint32 value, little-endian.
inline std::vector<uint8_t> WriteIndexValueTableFile(
    const std::vector<std::pair<uint32_t, uint32_t>>& entries) {
    QnByteWriter out;
    out.U16(uint16_t(entries.size()));
    for (const auto& [index, value] : entries) {
        out.U32(index);
        out.U32(value);
    }
    return out.Take();
}

}  // namespace testsupport
