#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "serial/FieldPool.h"

// An immutable wide text four bytes wide. Its units, with a terminating zero, lie either in a copy of its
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
    WideText(WideText&&) noexcept = default;
    WideText& operator=(const WideText& other);
    WideText& operator=(WideText&&) noexcept = default;

    std::size_t size() const { return block_.Count(); }
    bool empty() const { return !block_; }
    const char16_t* data() const {
        return block_ ? reinterpret_cast<const char16_t*>(block_.Get() + sizeof(std::uint32_t)) : u"";
    }
    const char16_t* c_str() const { return data(); }
    std::u16string_view view() const { return {data(), size()}; }
    operator std::u16string_view() const { return view(); }
    std::u16string str() const { return std::u16string(view()); }

    // Found through any WideText side; the other side may be a WideText, a string, a view or a literal.
    friend bool operator==(std::u16string_view a, std::u16string_view b) noexcept {
        return a.compare(b) == 0;
    }

  private:
    // A block is the unit count, the units and a zero unit. The empty text has no block.
    static CountedBlock MakeBlock(const void* units, std::uint32_t n, FieldPool* pool);

    CountedBlock block_;
};
static_assert(sizeof(WideText) == 4, "rows pair a text with a 32-bit number");

// A pooled text's units are the pool's.
template <>
inline constexpr bool kNothingToFreeInPool<WideText> = true;
