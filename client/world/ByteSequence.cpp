/*
 * Reads a counted run of bytes in place of the vector's old contents; a failure partway returns
 * false and leaves the bytes read so far.
 */
#include "client/world/ByteSequence.h"

bool ReadByteSequence(serializer& in, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint32_t count = 0;
    if (!in.ReadSequenceCount(count, 1)) return false;
    bytes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t value = 0;
        if (!in.ReadUInt8(value)) return false;
        bytes.push_back(value);
    }
    return true;
}
