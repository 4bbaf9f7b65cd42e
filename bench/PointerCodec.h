/*
 * Turns single fields into bytes and back through a cursor that moves past each field. The writer
 * does not test for room, so its caller supplies a large enough buffer; the reader compares each
 * field with the bytes left and answers false when they run out. Fields carry no tags, so they
 * must be read in the order and with the types they were written.
 */
#pragma once
// A hand-written codec of the archive's fields through raw pointers, the benchmarks' limit for one field
// at a time; its reader checks bounds as any reader of outside bytes must.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "serial/byteorder.h"

// The archive's fields through raw pointers: numbers big-endian, counts in 7-bit groups (last group
// marked), narrow texts as bytes, wide texts as little-endian units.
class PointerWriter {
  public:
    explicit PointerWriter(std::uint8_t* at) : at_(at) {}
    template <class T>
    void Number(T v) {
        // One-byte types match none of the three sizes and go out as they are.
        if constexpr (sizeof(T) == 2) v = static_cast<T>(SwapBytes16(static_cast<std::uint16_t>(v)));
        if constexpr (sizeof(T) == 4) v = static_cast<T>(SwapBytes32(static_cast<std::uint32_t>(v)));
        if constexpr (sizeof(T) == 8) v = static_cast<T>(SwapBytes64(static_cast<std::uint64_t>(v)));
        std::memcpy(at_, &v, sizeof v);
        at_ += sizeof v;
    }
    void Count(std::uint32_t n) {
        // The body runs before the test, so 0 still writes one byte, 0x80. 300 writes 0x2C and
        // then 0x82, low group first.
        do {
            std::uint8_t group = n & 0x7F;
            n >>= 7;
            *at_++ = n == 0 ? group | 0x80 : group;
        } while (n != 0);
    }
    void Bytes(const void* bytes, std::size_t n) {
        std::memcpy(at_, bytes, n);
        at_ += n;
    }
    std::uint8_t* At() const { return at_; }

  private:
    std::uint8_t* at_;
};

class PointerReader {
  public:
    PointerReader(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}
    template <class T>
    bool Number(T& v) {
        // A failure here leaves both v and the cursor untouched.
        if (end_ - at_ < static_cast<std::ptrdiff_t>(sizeof v)) return false;
        std::memcpy(&v, at_, sizeof v);
        at_ += sizeof v;
        if constexpr (sizeof(T) == 2) v = static_cast<T>(SwapBytes16(static_cast<std::uint16_t>(v)));
        if constexpr (sizeof(T) == 4) v = static_cast<T>(SwapBytes32(static_cast<std::uint32_t>(v)));
        if constexpr (sizeof(T) == 8) v = static_cast<T>(SwapBytes64(static_cast<std::uint64_t>(v)));
        return true;
    }
    bool Count(std::uint32_t& n) {
        std::uint32_t value = 0;
        // Five groups of 7 bits are enough for 32 bits, so a count without a mark by then is
        // refused. The cursor moves only once the marked group is found: 0x2C, 0x82 gives 44 + (2
        // << 7) = 300.
        for (int i = 0; i < 5 && at_ + i < end_; ++i) {
            value |= static_cast<std::uint32_t>(at_[i] & 0x7F) << (7 * i);
            if (at_[i] & 0x80) {
                at_ += i + 1;
                n = value;
                return true;
            }
        }
        return false;
    }
    bool Bytes(void* destination, std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) < n) return false;
        std::memcpy(destination, at_, n);
        at_ += n;
        return true;
    }
    bool Text(std::string& s) {
        std::uint32_t n;
        if (!Count(n) || static_cast<std::size_t>(end_ - at_) < n) return false;
        s.assign(reinterpret_cast<const char*>(at_), n);
        at_ += n;
        return true;
    }
    bool WideText(std::u16string& s) {
        std::uint32_t n;
        // Halving the bytes left avoids n * 2 in the test, which would wrap to 0 for n =
        // 0x80000000. An odd last byte is not a unit: 5 bytes hold 2.
        if (!Count(n) || static_cast<std::size_t>(end_ - at_) / 2 < n) return false;
        s.resize(n);
        std::memcpy(s.data(), at_, n * 2);
        at_ += n * 2;
        return true;
    }

  private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};
