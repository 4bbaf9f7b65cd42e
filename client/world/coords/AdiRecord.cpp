/*
 * Decodes one area attribute record byte by byte, so neither the host's byte order nor struct
 * padding matters. Read replaces the contents that the other methods look at.
 */
#include "client/world/coords/AdiRecord.h"

#include "qn/file/QnFile.h"

namespace {

template <class Value>
bool ReadLittleEndian(tagQN_FILE& file, Value& out) {
    std::uint8_t bytes[sizeof(Value)];
    if (!file.Read(bytes, sizeof bytes)) return false;
    out = 0;
    // The last byte is the highest: 0x34 0x12 gives 0x12, then 0x1234.
    for (std::size_t i = sizeof bytes; i-- > 0;) out = static_cast<Value>((out << 8) | bytes[i]);
    return true;
}

}  // namespace

int AdiRecord::Read(tagQN_FILE* file) {
    if (!file) return 0;
    std::uint16_t id = 0;
    std::uint8_t count = 0;
    if (!ReadLittleEndian(*file, id) || !ReadLittleEndian(*file, count)) return 0;
    id_ = id;
    pairs_.clear();
    pairs_.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0;
        std::uint32_t value = 0;
        // A failure here leaves the new id and the earlier pairs in place.
        if (!ReadLittleEndian(*file, kind) || !ReadLittleEndian(*file, value)) return 0;
        // The pair's five bytes are consumed before the kind is judged, so a dropped pair keeps
        // the next one aligned.
        if (kind < kKinds) pairs_.push_back({kind, static_cast<std::int32_t>(value)});
    }
    return 1;
}

std::int32_t AdiRecord::CollectKinds(Kinds& out) const {
    std::int32_t written = 0;
    for (std::size_t i = 0; i < pairs_.size() && written < kKinds; ++i) {
        // Only neighbours are compared: 3, 3, 5, 3 gives 3, 5, 3.
        if (i == 0 || pairs_[i].kind != pairs_[i - 1].kind)
            out[static_cast<std::size_t>(written++)] = pairs_[i].kind;
    }
    return written;
}

const AdiPair* AdiRecord::PairAt(std::size_t index) const {
    return index < pairs_.size() ? &pairs_[index] : nullptr;
}
