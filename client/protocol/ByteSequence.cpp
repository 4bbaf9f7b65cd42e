#include "client/protocol/ByteSequence.h"

#include "serial/RecordFields.h"

bool ReadByteSequence(serializer& in, std::vector<std::uint8_t>& bytes) {
    return record::ReadFields(in, bytes);
}

bool ReadByteRow(serializer& in, std::vector<std::uint8_t>& bytes) { return ReadByteSequence(in, bytes); }

bool ReadByteMatrix(serializer& in, std::vector<std::vector<std::uint8_t>>& rows) {
    rows.clear();
    std::uint32_t count = 0;
    // Every row takes at least its count byte.
    if (!in.ReadSequenceCount(count, 1)) return false;
    rows.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ReadByteRow(in, rows.emplace_back())) return false;
    }
    return true;
}
