#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "serial/byteorder.h"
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

    bool WriteBytes(const void* bytes, std::size_t n) {
        if (!Reserve(n)) return false;
        if (n != 0) std::memcpy(cursor_, bytes, n);
        Advance(n);
        return true;
    }
    bool ReadBytes(void* destination, std::size_t n) {
        if (!Readable(n)) return false;
        if (n != 0) std::memcpy(destination, readCursor_, n);
        Consume(n);
        return true;
    }

    bool WriteInt8(std::int8_t v) { return WriteBigEndian(v); }
    bool ReadInt8(std::int8_t& v) { return ReadBigEndian(v); }
    bool WriteUInt8(std::uint8_t v) { return WriteBigEndian(v); }
    bool ReadUInt8(std::uint8_t& v) { return ReadBigEndian(v); }
    bool WriteBool(bool v) { return WriteUInt8(v ? 1 : 0); }
    bool ReadBool(bool& v) {
        std::uint8_t byte = 0;
        if (!ReadUInt8(byte)) return false;
        v = byte == 1;  // only the byte 1 is true, whatever else a peer sends
        return true;
    }
    bool WriteInt16(std::int16_t v) { return WriteBigEndian(v); }
    bool ReadInt16(std::int16_t& v) { return ReadBigEndian(v); }
    bool WriteUInt16(std::uint16_t v) { return WriteBigEndian(v); }
    bool ReadUInt16(std::uint16_t& v) { return ReadBigEndian(v); }
    bool WriteInt32(std::int32_t v) { return WriteBigEndian(v); }
    bool ReadInt32(std::int32_t& v) { return ReadBigEndian(v); }
    bool WriteUInt32(std::uint32_t v) { return WriteBigEndian(v); }
    bool ReadUInt32(std::uint32_t& v) { return ReadBigEndian(v); }
    bool WriteInt64(std::int64_t v) { return WriteBigEndian(v); }
    bool ReadInt64(std::int64_t& v) { return ReadBigEndian(v); }
    bool WriteUInt64(std::uint64_t v) { return WriteBigEndian(v); }
    bool ReadUInt64(std::uint64_t& v) { return ReadBigEndian(v); }
    // Floating-point values travel as their bit patterns, so every NaN payload survives.
    bool WriteFloat(float v) { return WriteUInt32(std::bit_cast<std::uint32_t>(v)); }
    bool ReadFloat(float& v) {
        std::uint32_t bits = 0;
        if (!ReadUInt32(bits)) return false;
        v = std::bit_cast<float>(bits);
        return true;
    }
    bool WriteDouble(double v) { return WriteUInt64(std::bit_cast<std::uint64_t>(v)); }
    bool ReadDouble(double& v) {
        std::uint64_t bits = 0;
        if (!ReadUInt64(bits)) return false;
        v = std::bit_cast<double>(bits);
        return true;
    }

    // Seven bits a byte, least significant first; the last byte has its top bit set.
    bool WriteCount(std::uint32_t n) {
        const std::size_t length = n < (1u << 7)    ? 1
                                   : n < (1u << 14) ? 2
                                   : n < (1u << 21) ? 3
                                   : n < (1u << 28) ? 4
                                                    : 5;
        if (!Reserve(length)) return false;
        for (std::size_t i = 0; i + 1 < length; ++i, n >>= 7)
            cursor_[i] = static_cast<std::uint8_t>(n & 0x7F);
        cursor_[length - 1] = static_cast<std::uint8_t>(n | 0x80);
        Advance(length);
        return true;
    }
    // The raw count value, whatever it claims.
    bool ReadCount(std::uint32_t& n) {
        // Near the end, what the buffer holds now may be more than the position last saw.
        if (readEnd_ - readCursor_ < kMaxCountBytes && !Refresh()) return false;
        const auto available = std::min<std::ptrdiff_t>(readEnd_ - readCursor_, kMaxCountBytes);
        std::uint32_t value = 0;
        for (std::ptrdiff_t i = 0; i < available; ++i) {
            // A fifth group keeps its low 4 bits.
            value |= static_cast<std::uint32_t>(readCursor_[i] & 0x7F) << (7 * i);
            if (readCursor_[i] & 0x80) {
                Consume(static_cast<std::size_t>(i) + 1);
                n = value;
                return true;
            }
        }
        return false;
    }
    // A count of elements that follow, each at least minElementBytes long: a
    // count the remaining bytes cannot hold fails before anything is allocated.
    bool ReadSequenceCount(std::uint32_t& n, std::size_t minElementBytes = 1) {
        const std::uint8_t* start = readCursor_;
        std::uint32_t value = 0;
        if (!ReadCount(value)) return false;
        if (minElementBytes != 0 &&
            value > static_cast<std::size_t>(readEnd_ - readCursor_) / minElementBytes) {
            readCursor_ = start;
            Consume(0);
            return false;
        }
        n = value;
        return true;
    }

    bool WriteString(std::string_view s) {
        return WriteCount(static_cast<std::uint32_t>(s.size())) && WriteBytes(s.data(), s.size());
    }
    // Empties s first, so a failed read leaves it empty.
    bool ReadString(std::string& s) {
        s.clear();
        std::uint32_t n = 0;
        if (!ReadSequenceCount(n, 1)) return false;
        s.assign(reinterpret_cast<const char*>(readCursor_), n);
        Consume(n);
        return true;
    }
    // Units travel little-endian, as they lie in memory, unlike the numbers.
    bool WriteWString(std::u16string_view s) {
        static_assert(std::endian::native == std::endian::little);
        return WriteCount(static_cast<std::uint32_t>(s.size())) &&
               WriteBytes(s.data(), s.size() * sizeof(char16_t));
    }
    bool ReadWString(std::u16string& s) {
        s.clear();
        std::uint32_t n = 0;
        if (!ReadSequenceCount(n, sizeof(char16_t))) return false;
        s.resize(n);
        return ReadBytes(s.data(), n * sizeof(char16_t));
    }

  private:
    // Room for n more bytes at the write position; false without a buffer. The positions are kept here
    // rather than read back from the buffer for every field: stores of bytes may alias the buffer, so its
    // members would be reloaded after each one. Hence, while a serializer is attached to a buffer, nothing
    // else reads or writes it.
    bool Reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - cursor_) >= n) return true;
        if (!buffer_) return false;
        buffer_->ReserveTail(n);
        return Refresh();
    }
    // Takes the n bytes written at the position into the buffer's content.
    void Advance(std::size_t n) {
        cursor_ += n;
        buffer_->SetSize(static_cast<std::size_t>(cursor_ - base_));
    }
    template <class T>
    [[gnu::always_inline]] bool WriteBigEndian(T v) {
        if (!Reserve(sizeof v)) return false;
        v = ToBigEndian(v);
        std::memcpy(cursor_, &v, sizeof v);
        Advance(sizeof v);
        return true;
    }
    template <class T>
    [[gnu::always_inline]] bool ReadBigEndian(T& v) {
        if (!Readable(sizeof v)) return false;
        T raw;
        std::memcpy(&raw, readCursor_, sizeof raw);
        v = ToBigEndian(raw);
        Consume(sizeof v);
        return true;
    }
    // n more bytes to read at the read position (never true for nothing without a buffer).
    bool Readable(std::size_t n) {
        if (static_cast<std::size_t>(readEnd_ - readCursor_) >= n && readCursor_) return true;
        return Refresh() && static_cast<std::size_t>(readEnd_ - readCursor_) >= n;
    }
    // Takes the n bytes read at the position out of the buffer's unread content.
    void Consume(std::size_t n) {
        readCursor_ += n;
        buffer_->RestoreReadPosition(static_cast<std::uint32_t>(readCursor_ - base_));
    }
    // Both positions taken again from the buffer; false without one.
    bool Refresh() {
        if (!buffer_) return false;
        base_ = buffer_->Begin();
        cursor_ = base_ + buffer_->Size();
        limit_ = buffer_->CapacityEnd();
        readCursor_ = base_ + buffer_->ReadPosition();
        readEnd_ = cursor_;
        return true;
    }

    Mode mode_ = ModeNone;
    serialbuffer* buffer_ = nullptr;
    static constexpr std::ptrdiff_t kMaxCountBytes = 5;

    // The buffer's storage, the write position and the end of the room to write, the read position and
    // the end of what there is to read.
    std::uint8_t* base_ = nullptr;
    std::uint8_t* cursor_ = nullptr;
    std::uint8_t* limit_ = nullptr;
    const std::uint8_t* readCursor_ = nullptr;
    const std::uint8_t* readEnd_ = nullptr;
};
