#include "serial/WideText.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "units are kept as the files hold them");

CountedBlock WideText::MakeBlock(const void* units, std::uint32_t n, FieldPool* pool) {
    if (n == 0) return {};
    const std::size_t bytes = sizeof n + (std::size_t{n} + 1) * sizeof(char16_t);
    // Aligned for the units alone: the count is read bytewise, and the pool skips no byte before a text.
    CountedBlock block(bytes, alignof(char16_t), pool);
    std::byte* const room = block.Get();
    std::memcpy(room, &n, sizeof n);
    std::memcpy(room + sizeof n, units, std::size_t{n} * sizeof(char16_t));
    std::memset(room + bytes - sizeof(char16_t), 0, sizeof(char16_t));
    return block;
}

WideText::WideText(std::u16string_view text)
    : block_(MakeBlock(text.data(), static_cast<std::uint32_t>(text.size()), nullptr)) {}

WideText WideText::FromBytes(const std::uint8_t* bytes, std::uint32_t n, FieldPool* pool) {
    WideText text;
    text.block_ = MakeBlock(bytes, n, pool);
    return text;
}

WideText::WideText(const WideText& other)
    : block_(other.block_.Owned() ? MakeBlock(other.data(), static_cast<std::uint32_t>(other.size()), nullptr)
                                  : other.block_.Shared()) {}

WideText& WideText::operator=(const WideText& other) {
    if (this != &other) *this = WideText(other);
    return *this;
}
