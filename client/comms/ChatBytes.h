#pragma once
// The chat payloads' byte order: little-endian 32-bit words and names of UTF-16 units, read and written
// a byte at a time, so that nothing depends on the host's struct layout or the width of its wchar_t.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A display name on the wire and in the chat data: 32 UTF-16 units, the last always a terminator.
constexpr std::size_t kChatNameUnits = 32;
using ChatName = std::array<char16_t, kChatNameUnits>;

namespace chatbytes {

inline std::uint32_t Load32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
inline void Store32(std::uint8_t* p, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline char16_t Load16(const std::uint8_t* p) { return static_cast<char16_t>(p[0] | p[1] << 8); }
inline void Store16(std::uint8_t* p, char16_t unit) {
    p[0] = static_cast<std::uint8_t>(unit);
    p[1] = static_cast<std::uint8_t>(unit >> 8);
}

// The 64 bytes of a name; whatever the source holds, the last unit is a terminator.
inline ChatName LoadName(const std::uint8_t* p) {
    ChatName name{};
    for (std::size_t i = 0; i + 1 < kChatNameUnits; ++i) name[i] = Load16(p + 2 * i);
    return name;
}
inline void StoreName(std::uint8_t* p, const ChatName& name) {
    for (std::size_t i = 0; i + 1 < kChatNameUnits; ++i) Store16(p + 2 * i, name[i]);
    Store16(p + 2 * (kChatNameUnits - 1), 0);
}

// The text of UTF-16 units from p up to its terminator, no further than the bytes and the units given.
inline std::u16string LoadText(const std::uint8_t* p, std::size_t bytes, std::size_t maxUnits) {
    std::u16string text;
    for (std::size_t at = 0; at + 2 <= bytes && text.size() < maxUnits; at += 2) {
        const char16_t unit = Load16(p + at);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

// The text up to its terminator (or the whole array).
template <std::size_t N>
std::u16string_view TextOf(const std::array<char16_t, N>& units) {
    std::size_t length = 0;
    while (length < N && units[length] != 0) ++length;
    return {units.data(), length};
}

// At most N - 1 units of the text, the rest zero.
template <std::size_t N>
std::array<char16_t, N> Terminated(std::u16string_view text) {
    std::array<char16_t, N> units{};
    for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i) units[i] = text[i];
    return units;
}

}  // namespace chatbytes
