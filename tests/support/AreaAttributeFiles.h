#pragma once

#include <cstdint>
#include <vector>

#include "qn/formats/ByteStream.h"

// The writer of the area attribute file "ara0001.ADI": a count, then per record the area id, the pair
// count and the (kind, value) pairs, little-endian.
namespace testsupport {

struct AdiPairSpec {
    std::uint8_t kind = 0;
    std::uint32_t value = 0;
};

struct AdiRecordRows {
    std::uint16_t id = 0;
    std::vector<AdiPairSpec> pairs;
};

inline std::vector<std::uint8_t> WriteAdiFile(const std::vector<AdiRecordRows>& records) {
    QnByteWriter out;
    out.U16(static_cast<std::uint16_t>(records.size()));
    for (const AdiRecordRows& record : records) {
        out.U16(record.id);
        out.U8(static_cast<std::uint8_t>(record.pairs.size()));
        for (const AdiPairSpec& pair : record.pairs) {
            out.U8(pair.kind);
            out.U32(pair.value);
        }
    }
    return out.Take();
}

}  // namespace testsupport
