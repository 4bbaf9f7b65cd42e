#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "serial/FieldPool.h"

// An immutable wide text one pointer wide. Its units, with a terminating zero, lie either in a copy of its
// own on the heap (a text made from a string) or in a FieldPool that outlives it (a text the archive
// read for a pool). Copies of a pooled text share the pool's units; copies of an owned text own theirs.
class WideText {
  public:
    WideText() = default;
    WideText(std::u16string_view text);
    WideText(const char16_t* text) : WideText(std::u16string_view(text)) {}
    WideText(const std::u16string& text) : WideText(std::u16string_view(text)) {}
    // n units read from little-endian bytes, placed in the pool (or in an owned copy without one).
    static WideText FromBytes(const std::uint8_t* bytes, std::uint32_t n, FieldPool* pool);

    WideText(const WideText& other);
    WideText(WideText&& other) noexcept : bits_(other.bits_) { other.bits_ = 0; }
    WideText& operator=(const WideText& other);
    WideText& operator=(WideText&& other) noexcept {
        if (this != &other) {
            Release();
            bits_ = other.bits_;
            other.bits_ = 0;
        }
        return *this;
    }
    ~WideText() { Release(); }

    std::size_t size() const { return bits_ ? *Header() : 0; }
    bool empty() const { return bits_ == 0; }
    const char16_t* data() const { return bits_ ? reinterpret_cast<const char16_t*>(Header() + 1) : u""; }
    const char16_t* c_str() const { return data(); }
    std::u16string_view view() const { return {data(), size()}; }
    operator std::u16string_view() const { return view(); }
    std::u16string str() const { return std::u16string(view()); }

    // Found through any WideText side; the other side may be a WideText, a string, a view or a literal.
    friend bool operator==(std::u16string_view a, std::u16string_view b) noexcept {
        return a.compare(b) == 0;
    }

  private:
    // A block is the unit count (32 bits), the units and a zero unit; an owned block is marked by the
    // pointer's low bit, which the 4-byte alignment of blocks leaves free. The empty text has no block.
    static constexpr std::uintptr_t kOwned = 1;

    // The block of n units in the pool, or an owned one without a pool.
    static std::uintptr_t MakeBlock(const void* units, std::uint32_t n, FieldPool* pool);
    const std::uint32_t* Header() const { return reinterpret_cast<const std::uint32_t*>(bits_ & ~kOwned); }
    void Release() {
        if (bits_ & kOwned) FreeOwned();
        bits_ = 0;
    }
    void FreeOwned();

    std::uintptr_t bits_ = 0;
};

// A pooled text's units are the pool's.
template <>
inline constexpr bool kNothingToFreeInPool<WideText> = true;
