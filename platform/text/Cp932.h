#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The system's narrow text is Shift-JIS in the Windows code page 932; the engine and the windows
// work in UTF-16. Conversions go through the C library's iconv, never through the process locale.
namespace platform {

// First byte of a two-byte character in code page 932. Decided on the byte alone, so the result does
// not depend on the locale the program runs in.
constexpr bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Second byte of a two-byte character. A lead byte followed by anything else (a line feed, a "/")
// stands alone, as the decoder takes it.
constexpr bool IsCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Strict forms: no value when the input holds a byte sequence (or a character) the other side cannot
// represent.
std::optional<std::u16string> DecodeCp932(std::string_view text);
std::optional<std::string> EncodeCp932(std::u16string_view text);

// Lenient forms for display and logs: an undecodable byte sequence becomes U+FFFD, a character that
// code page 932 lacks (or a lone surrogate) becomes "?". Never fail, never read past the input.
std::u16string Cp932ToUtf16(std::string_view text);
std::string Utf16ToCp932(std::u16string_view text);

// Length in units of a terminated UTF-16 text (0 for null).
std::size_t WideLength(const char16_t* text);

}  // namespace platform
