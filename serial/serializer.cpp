#include "serial/serializer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "serial/byteorder.h"

bool serializer::BeginRead(serialbuffer& buffer) {
    mode_ = ModeRead;
    buffer_ = &buffer;
    base_ = cursor_ = limit_ = nullptr;
    return true;
}

bool serializer::BeginWrite(serialbuffer& buffer) {
    mode_ = ModeWrite;
    buffer_ = &buffer;
    base_ = cursor_ = limit_ = nullptr;
    return true;
}

bool serializer::End() {
    mode_ = ModeNone;
    buffer_ = nullptr;
    base_ = cursor_ = limit_ = nullptr;
    return true;
}

std::size_t serializer::Remaining() const { return buffer_ ? buffer_->Remaining() : 0; }

bool serializer::ReadBytes(void* destination, std::size_t n) {
    return buffer_ && buffer_->Read(destination, n);
}

template <class T>
bool serializer::ReadBigEndian(T& v) {
    T raw;
    if (!ReadBytes(&raw, sizeof raw)) return false;
    v = ToBigEndian(raw);
    return true;
}

bool serializer::ReadInt8(std::int8_t& v) { return ReadBigEndian(v); }
bool serializer::ReadUInt8(std::uint8_t& v) { return ReadBigEndian(v); }
bool serializer::ReadInt16(std::int16_t& v) { return ReadBigEndian(v); }
bool serializer::ReadUInt16(std::uint16_t& v) { return ReadBigEndian(v); }
bool serializer::ReadInt32(std::int32_t& v) { return ReadBigEndian(v); }
bool serializer::ReadUInt32(std::uint32_t& v) { return ReadBigEndian(v); }
bool serializer::ReadInt64(std::int64_t& v) { return ReadBigEndian(v); }
bool serializer::ReadUInt64(std::uint64_t& v) { return ReadBigEndian(v); }

bool serializer::ReadFloat(float& v) {
    std::uint32_t bits = 0;
    if (!ReadUInt32(bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
}

bool serializer::ReadDouble(double& v) {
    std::uint64_t bits = 0;
    if (!ReadUInt64(bits)) return false;
    v = std::bit_cast<double>(bits);
    return true;
}

bool serializer::ReadBool(bool& v) {
    std::uint8_t byte = 0;
    if (!ReadUInt8(byte)) return false;
    v = byte == 1;  // only the byte 1 is true, whatever else a peer sends
    return true;
}

bool serializer::ReadCount(std::uint32_t& n) {
    if (!buffer_) return false;
    const std::uint8_t* bytes = buffer_->ReadPointer();
    const auto available = static_cast<int>(std::min<std::size_t>(buffer_->Remaining(), kMaxCountBytes));
    std::uint32_t value = 0;
    for (int i = 0; i < available; ++i) {
        value |= static_cast<std::uint32_t>(bytes[i] & 0x7F)
                 << (7 * i);  // a fifth group keeps its low 4 bits
        if (bytes[i] & kLastGroup) {
            buffer_->Skip(static_cast<std::size_t>(i) + 1);
            n = value;
            return true;
        }
    }
    return false;
}

bool serializer::ReadSequenceCount(std::uint32_t& n, std::size_t minElementBytes) {
    if (!buffer_) return false;
    const std::uint32_t start = buffer_->ReadPosition();
    std::uint32_t value = 0;
    if (!ReadCount(value)) return false;
    if (minElementBytes != 0 && value > Remaining() / minElementBytes) {
        buffer_->RestoreReadPosition(start);
        return false;
    }
    n = value;
    return true;
}

bool serializer::ReadString(std::string& s) {
    s.clear();
    std::uint32_t n = 0;
    if (!ReadSequenceCount(n, 1)) return false;
    s.assign(reinterpret_cast<const char*>(buffer_->ReadPointer()), n);
    buffer_->Skip(n);
    return true;
}

bool serializer::ReadWString(std::u16string& s) {
    s.clear();
    std::uint32_t n = 0;
    if (!ReadSequenceCount(n, sizeof(char16_t))) return false;
    s.resize(n);
    return ReadBytes(s.data(), n * sizeof(char16_t));
}
