#include "client/protocol/InfoServerCodecs.h"

bool WriteUInt32Value(serializer& out, std::uint32_t value) { return out.WriteUInt32(value); }

bool ReadUInt32Pair(serializer& in, std::pair<std::uint32_t, std::uint32_t>& pair) {
    return in.ReadUInt32(pair.first) && in.ReadUInt32(pair.second);
}

bool ReadInfoTextEntry(serializer& in, InfoTextEntry& entry) {
    return in.ReadWString(entry.text) && in.ReadBool(entry.flag) && in.ReadUInt16(entry.number);
}

bool ReadWStringValue(serializer& in, std::u16string& text) { return in.ReadWString(text); }
