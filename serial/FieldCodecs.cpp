#include "serial/FieldCodecs.h"

#include "serial/RecordFields.h"

bool WriteI32Triple(serializer& out, std::int32_t first, std::int32_t second, std::int32_t third) {
    return out.WriteInt32(first) && out.WriteInt32(second) && out.WriteInt32(third);
}

bool ReadI32Triple(serializer& in, std::int32_t& first, std::int32_t& second, std::int32_t& third) {
    return in.ReadInt32(first) && in.ReadInt32(second) && in.ReadInt32(third);
}

bool WriteU32Triple(serializer& out, std::uint32_t first, std::uint32_t second, std::uint32_t third) {
    return out.WriteUInt32(first) && out.WriteUInt32(second) && out.WriteUInt32(third);
}

bool ReadU32Triple(serializer& in, std::uint32_t& first, std::uint32_t& second, std::uint32_t& third) {
    return in.ReadUInt32(first) && in.ReadUInt32(second) && in.ReadUInt32(third);
}

bool WriteU32Pair(serializer& out, std::uint32_t first, std::uint32_t second) {
    return out.WriteUInt32(first) && out.WriteUInt32(second);
}

bool ReadU32Pair(serializer& in, std::uint32_t& first, std::uint32_t& second) {
    return in.ReadUInt32(first) && in.ReadUInt32(second);
}

bool WriteFourUInt32Fields(serializer& out, std::uint32_t first, std::uint32_t second, std::uint32_t third,
                           std::uint32_t fourth) {
    return out.WriteUInt32(first) && out.WriteUInt32(second) && out.WriteUInt32(third) &&
           out.WriteUInt32(fourth);
}

bool ReadFourUInt32Fields(serializer& in, std::uint32_t& first, std::uint32_t& second, std::uint32_t& third,
                          std::uint32_t& fourth) {
    return in.ReadUInt32(first) && in.ReadUInt32(second) && in.ReadUInt32(third) && in.ReadUInt32(fourth);
}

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

bool WriteI16Triple(serializer& out, std::int16_t x, std::int16_t y, std::int16_t z) {
    return out.WriteInt16(x) && out.WriteInt16(y) && out.WriteInt16(z);
}

bool ReadI16Triple(serializer& in, std::int16_t& x, std::int16_t& y, std::int16_t& z) {
    return in.ReadInt16(x) && in.ReadInt16(y) && in.ReadInt16(z);
}

bool WriteI16Pair(serializer& out, std::int16_t x, std::int16_t y) {
    return out.WriteInt16(x) && out.WriteInt16(y);
}

bool ReadI16Pair(serializer& in, std::int16_t& x, std::int16_t& y) {
    return in.ReadInt16(x) && in.ReadInt16(y);
}

bool WriteF64Triple(serializer& out, double x, double y, double z) {
    return out.WriteDouble(x) && out.WriteDouble(y) && out.WriteDouble(z);
}

bool ReadF64Triple(serializer& in, double& x, double& y, double& z) {
    return in.ReadDouble(x) && in.ReadDouble(y) && in.ReadDouble(z);
}
