#include "serial/FieldCodecs.h"

#include "serial/RecordFields.h"

bool WriteIdNamePair(serializer& out, std::uint32_t id, const std::u16string& name) {
    return out.WriteUInt32(id) && out.WriteWString(name);
}

bool ReadIdNamePair(serializer& in, std::uint32_t& id, std::u16string& name) {
    return in.ReadUInt32(id) && in.ReadWString(name);
}

// The id list is a record sequence of 32-bit values.
bool WriteSendPlayerIDListFields(serializer& out, std::uint32_t messageId,
                                 const std::vector<std::uint32_t>& playerIds) {
    return out.WriteUInt32(messageId) && record::WriteFields(out, playerIds);
}

bool ReadSendPlayerIDListFields(serializer& in, std::uint32_t& messageId,
                                std::vector<std::uint32_t>& playerIds) {
    return in.ReadUInt32(messageId) && record::ReadFields(in, playerIds);
}

bool ReadWStringList(serializer& in, std::vector<std::u16string>& list) {
    std::uint32_t count = 0;
    if (!in.ReadSequenceCount(count, 1)) return false;  // an empty text is still its one count byte
    for (std::uint32_t i = 0; i < count; ++i) {
        std::u16string text;
        if (!in.ReadWString(text)) return false;
        list.push_back(std::move(text));
    }
    return true;
}
