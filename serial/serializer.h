#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "serial/byteorder.h"
#include "serial/serialbuffer.h"

// The reads of single fields are a few instructions each, called once per field of every record: a
// record's field walk is too large for the compiler to take them in unasked.
#define KQ_SERIAL_INLINE [[gnu::always_inline]] inline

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

    // Reading starts at the buffer's read position. Until the reading ends (End, the next Begin or the
    // serializer's end) the buffer's position stays where it was, and nothing else may read the buffer,
    // change it or move its position; Remaining tells what is left to read.
    bool BeginRead(serialbuffer& buffer);
    bool BeginWrite(serialbuffer& buffer);
    bool End();

    Mode GetMode() const { return mode_; }
    // Bytes left to read in the attached buffer.
    std::size_t Remaining() const;

    bool WriteBytes(const void* bytes, std::size_t n) {
        if (n == 0) return buffer_ != nullptr;
        if (!Reserve(n)) return false;
        std::uint8_t* at = cursor_;
        PutBytes(at, bytes, n);
        Advance(n);
        return true;
    }
    KQ_SERIAL_INLINE bool ReadBytes(void* destination, std::size_t n) {
        if (n == 0) return buffer_ != nullptr;
        if (Unread() < n) return false;
        std::memcpy(destination, readAt_, n);
        Consume(n);
        return true;
    }

    bool WriteInt8(std::int8_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadInt8(std::int8_t& v) { return ReadNumber(v); }
    bool WriteUInt8(std::uint8_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadUInt8(std::uint8_t& v) { return ReadNumber(v); }
    bool WriteBool(bool v) { return WriteUInt8(v ? 1 : 0); }
    KQ_SERIAL_INLINE bool ReadBool(bool& v) {
        std::uint8_t byte = 0;
        if (!ReadUInt8(byte)) return false;
        v = byte == 1;  // only the byte 1 is true, whatever else a peer sends
        return true;
    }
    bool WriteInt16(std::int16_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadInt16(std::int16_t& v) { return ReadNumber(v); }
    bool WriteUInt16(std::uint16_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadUInt16(std::uint16_t& v) { return ReadNumber(v); }
    bool WriteInt32(std::int32_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadInt32(std::int32_t& v) { return ReadNumber(v); }
    bool WriteUInt32(std::uint32_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadUInt32(std::uint32_t& v) { return ReadNumber(v); }
    bool WriteInt64(std::int64_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadInt64(std::int64_t& v) { return ReadNumber(v); }
    bool WriteUInt64(std::uint64_t v) { return WriteNumber(v); }
    KQ_SERIAL_INLINE bool ReadUInt64(std::uint64_t& v) { return ReadNumber(v); }
    // Floating-point values travel as their bit patterns, so every NaN payload survives.
    bool WriteFloat(float v) { return WriteUInt32(std::bit_cast<std::uint32_t>(v)); }
    KQ_SERIAL_INLINE bool ReadFloat(float& v) { return ReadBits<std::uint32_t>(v); }
    bool WriteDouble(double v) { return WriteUInt64(std::bit_cast<std::uint64_t>(v)); }
    KQ_SERIAL_INLINE bool ReadDouble(double& v) { return ReadBits<std::uint64_t>(v); }

    // Seven bits a byte, least significant first; the last byte has its top bit set.
    bool WriteCount(std::uint32_t n) {
        const std::size_t length = CountBytes(n);
        if (!Reserve(length)) return false;
        std::uint8_t* at = cursor_;
        PutCount(at, n);
        Advance(length);
        return true;
    }
    // The raw count value, whatever it claims.
    KQ_SERIAL_INLINE bool ReadCount(std::uint32_t& n) {
        // Most counts are below 128: one byte, its top bit set.
        if (Unread() != 0 && (*readAt_ & kLastGroup)) {
            n = *readAt_ & 0x7Fu;
            Consume(1);
            return true;
        }
        return ReadLongCount(n);
    }
    // A count of elements that follow, each at least minElementBytes long: a
    // count the remaining bytes cannot hold fails before anything is allocated.
    KQ_SERIAL_INLINE bool ReadSequenceCount(std::uint32_t& n, std::size_t minElementBytes = 1) {
        const std::uint8_t* const start = readAt_;
        std::uint32_t value = 0;
        if (!ReadCount(value)) return false;
        if (minElementBytes != 0 && value > Unread() / minElementBytes) {
            readAt_ = start;
            return false;
        }
        n = value;
        return true;
    }

    // A count of elements of elementBytes each and then their bytes, which are passed over and answered
    // where they lie (valid while the buffer is); null when the count fails or the bytes are not all there.
    KQ_SERIAL_INLINE const std::uint8_t* ReadSequenceBytes(std::uint32_t& n, std::size_t elementBytes) {
        if (!ReadSequenceCount(n, elementBytes)) return nullptr;
        const std::uint8_t* bytes = readAt_;
        Consume(n * elementBytes);
        return bytes;
    }

    bool WriteString(std::string_view s) {
        return WriteCount(static_cast<std::uint32_t>(s.size())) && WriteBytes(s.data(), s.size());
    }
    // Empties s first, so a failed read leaves it empty.
    bool ReadString(std::string& s);
    // Units travel little-endian, as they lie in memory, unlike the numbers.
    bool WriteWString(std::u16string_view s) {
        static_assert(std::endian::native == std::endian::little);
        return WriteCount(static_cast<std::uint32_t>(s.size())) &&
               WriteBytes(s.data(), s.size() * sizeof(char16_t));
    }
    bool ReadWString(std::u16string& s);

    // Any integer, big-endian: what the number writes above do.
    template <class T>
    bool WriteNumber(T v) {
        if (!Reserve(sizeof v)) return false;
        std::uint8_t* at = cursor_;
        PutBigEndian(at, v);
        Advance(sizeof v);
        return true;
    }

    // A writer that knows how many bytes it is about to write makes room for all of them at once, fills
    // it through the encoders below and then takes it into the content; null without a buffer.
    std::uint8_t* Room(std::size_t n) { return Reserve(n) ? cursor_ : nullptr; }
    void Took(std::size_t n) { Advance(n); }

    // The encoders of the write operations, into room already made; each moves at past its bytes.
    template <class T>
    static void PutBigEndian(std::uint8_t*& at, T v) {
        v = ToBigEndian(v);
        std::memcpy(at, &v, sizeof v);
        at += sizeof v;
    }
    static std::size_t CountBytes(std::uint32_t n) {
        return n < (1u << 7)    ? 1
               : n < (1u << 14) ? 2
               : n < (1u << 21) ? 3
               : n < (1u << 28) ? 4
                                : kMaxCountBytes;
    }
    static void PutCount(std::uint8_t*& at, std::uint32_t n) {
        const std::size_t length = CountBytes(n);
        for (std::size_t i = 0; i + 1 < length; ++i, n >>= 7) at[i] = static_cast<std::uint8_t>(n & 0x7F);
        at[length - 1] = static_cast<std::uint8_t>(n | kLastGroup);
        at += length;
    }
    static void PutBytes(std::uint8_t*& at, const void* bytes, std::size_t n) {
        if (n != 0) std::memcpy(at, bytes, n);
        at += n;
    }

  private:
    // Room for n more bytes at the write position; false without a buffer. The position is kept here
    // rather than read back from the buffer for every field: stores of bytes may alias the buffer, so its
    // members would be reloaded after each one. Hence, while a serializer writes into a buffer, nothing
    // else writes to it.
    bool Reserve(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - cursor_) >= n) return true;
        if (mode_ != ModeWrite) return false;
        cursor_ = buffer_->ReserveTail(n);
        base_ = buffer_->Begin();
        limit_ = buffer_->CapacityEnd();
        return true;
    }
    // Takes the n bytes written at the position into the buffer's content.
    void Advance(std::size_t n) {
        cursor_ += n;
        buffer_->SetSize(static_cast<std::size_t>(cursor_ - base_));
    }
    // The read position is kept here too, for the same reason, and given to the buffer only when the
    // reading ends: a store a field would cost a record's read a fifth more.
    std::size_t Unread() const { return static_cast<std::size_t>(readEnd_ - readAt_); }
    void Consume(std::size_t n) { readAt_ += n; }
    template <class T>
    KQ_SERIAL_INLINE bool ReadNumber(T& v) {
        T raw;
        if (!ReadBytes(&raw, sizeof raw)) return false;
        v = ToBigEndian(raw);
        return true;
    }
    template <class Bits, class T>
    KQ_SERIAL_INLINE bool ReadBits(T& v) {
        Bits bits = 0;
        if (!ReadNumber(bits)) return false;
        v = std::bit_cast<T>(bits);
        return true;
    }
    // A count of more than one byte, or one cut short.
    bool ReadLongCount(std::uint32_t& n);

    static constexpr std::uint8_t kLastGroup = 0x80;
    static constexpr std::size_t kMaxCountBytes = 5;

    Mode mode_ = ModeNone;
    serialbuffer* buffer_ = nullptr;
    std::uint8_t* base_ = nullptr;
    std::uint8_t* cursor_ = nullptr;
    std::uint8_t* limit_ = nullptr;
    const std::uint8_t* readBegin_ = nullptr;
    const std::uint8_t* readAt_ = nullptr;
    const std::uint8_t* readEnd_ = nullptr;
};

#undef KQ_SERIAL_INLINE
