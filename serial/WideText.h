#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Holds the texts of many WideTexts read from files, side by side in large blocks, until the pool goes.
// The texts of a table loaded once and kept for the program's life cost no allocation each this way.
class WideTextPool {
  public:
    WideTextPool() = default;
    WideTextPool(const WideTextPool&) = delete;
    WideTextPool& operator=(const WideTextPool&) = delete;

    // `bytes` bytes, 4-byte aligned, valid while the pool lives.
    std::byte* Room(std::size_t bytes);

  private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* free_ = nullptr;
    std::size_t left_ = 0;
};

// An immutable wide text one pointer wide. Its units, with a terminating zero, lie either in a copy of its
// own on the heap (a text made from a string) or in a WideTextPool that outlives it (a text the archive
// read for a pool). Copies of a pooled text share the pool's units; copies of an owned text own theirs.
class WideText {
  public:
    WideText() = default;
    WideText(std::u16string_view text);
    WideText(const char16_t* text) : WideText(std::u16string_view(text)) {}
    WideText(const std::u16string& text) : WideText(std::u16string_view(text)) {}
    // n units read from little-endian bytes, placed in the pool (or in an owned copy without one).
    static WideText FromBytes(const std::uint8_t* bytes, std::uint32_t n, WideTextPool* pool);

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
    static std::uintptr_t MakeBlock(const void* units, std::uint32_t n, WideTextPool* pool);
    const std::uint32_t* Header() const { return reinterpret_cast<const std::uint32_t*>(bits_ & ~kOwned); }
    void Release() {
        if (bits_ & kOwned) FreeOwned();
        bits_ = 0;
    }
    void FreeOwned();

    std::uintptr_t bits_ = 0;
};
