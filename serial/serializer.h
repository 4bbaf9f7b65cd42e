#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "serial/serialbuffer.h"

// A cursor over one serialbuffer: big-endian numbers, 7-bit group counts, narrow
// strings as bytes and wide strings as little-endian UTF-16 units; no type tags.
// Every operation returns false on failure; a failed read leaves the read
// position where it was, so callers simply stop at the first false.
class serializer {
  public:
    enum Mode : std::int32_t { ModeNone = 0, ModeRead = 1, ModeWrite = 2 };

    serializer() = default;
    ~serializer() { End(); }
    serializer(const serializer&) = delete;
    serializer& operator=(const serializer&) = delete;

    bool BeginRead(serialbuffer& buffer);
    bool BeginWrite(serialbuffer& buffer);
    bool End();

    Mode GetMode() const { return mode_; }
    // Bytes left to read in the attached buffer.
    std::size_t Remaining() const;

    bool WriteBytes(const void* bytes, std::size_t n);
    bool ReadBytes(void* destination, std::size_t n);

    bool WriteInt8(std::int8_t v);
    bool ReadInt8(std::int8_t& v);
    bool WriteUInt8(std::uint8_t v);
    bool ReadUInt8(std::uint8_t& v);
    bool WriteBool(bool v);
    bool ReadBool(bool& v);
    bool WriteInt16(std::int16_t v);
    bool ReadInt16(std::int16_t& v);
    bool WriteUInt16(std::uint16_t v);
    bool ReadUInt16(std::uint16_t& v);
    bool WriteInt32(std::int32_t v);
    bool ReadInt32(std::int32_t& v);
    bool WriteUInt32(std::uint32_t v);
    bool ReadUInt32(std::uint32_t& v);
    bool WriteInt64(std::int64_t v);
    bool ReadInt64(std::int64_t& v);
    bool WriteUInt64(std::uint64_t v);
    bool ReadUInt64(std::uint64_t& v);
    bool WriteFloat(float v);
    bool ReadFloat(float& v);
    bool WriteDouble(double v);
    bool ReadDouble(double& v);

    bool WriteCount(std::uint32_t n);
    // The raw count value, whatever it claims.
    bool ReadCount(std::uint32_t& n);
    // A count of elements that follow, each at least minElementBytes long: a
    // count the remaining bytes cannot hold fails before anything is allocated.
    bool ReadSequenceCount(std::uint32_t& n, std::size_t minElementBytes = 1);

    bool WriteString(std::string_view s);
    // Empties s first, so a failed read leaves it empty.
    bool ReadString(std::string& s);
    bool WriteWString(std::u16string_view s);
    bool ReadWString(std::u16string& s);

  private:
    template <class T>
    bool WriteBigEndian(T v);
    template <class T>
    bool ReadBigEndian(T& v);

    Mode mode_ = ModeNone;
    serialbuffer* buffer_ = nullptr;
};
