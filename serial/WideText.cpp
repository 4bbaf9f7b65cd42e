#include "serial/WideText.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "units are kept as the files hold them");

std::uintptr_t WideText::MakeBlock(const void* units, std::uint32_t n, FieldPool* pool) {
    if (n == 0) return 0;
    const std::size_t bytes = sizeof n + (std::size_t{n} + 1) * sizeof(char16_t);
    std::byte* block = pool ? pool->Room(bytes, alignof(std::uint32_t)) : new std::byte[bytes];
    std::memcpy(block, &n, sizeof n);
    std::memcpy(block + sizeof n, units, std::size_t{n} * sizeof(char16_t));
    std::memset(block + bytes - sizeof(char16_t), 0, sizeof(char16_t));
    return reinterpret_cast<std::uintptr_t>(block) | (pool ? 0 : kOwned);
}

WideText::WideText(std::u16string_view text)
    : bits_(MakeBlock(text.data(), static_cast<std::uint32_t>(text.size()), nullptr)) {}

WideText WideText::FromBytes(const std::uint8_t* bytes, std::uint32_t n, FieldPool* pool) {
    WideText text;
    text.bits_ = MakeBlock(bytes, n, pool);
    return text;
}

WideText::WideText(const WideText& other)
    : bits_(other.bits_ & kOwned ? MakeBlock(other.data(), static_cast<std::uint32_t>(other.size()), nullptr)
                                 : other.bits_) {}

WideText& WideText::operator=(const WideText& other) {
    if (this != &other) *this = WideText(other);
    return *this;
}

void WideText::FreeOwned() { delete[] reinterpret_cast<std::byte*>(bits_ & ~kOwned); }
