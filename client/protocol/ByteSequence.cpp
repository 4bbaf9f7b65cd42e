#include "client/protocol/ByteSequence.h"

#include "serial/RecordFields.h"

bool ReadByteSequence(serializer& in, std::vector<std::uint8_t>& bytes) {
    return record::ReadFields(in, bytes);
}
