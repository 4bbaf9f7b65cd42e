#pragma once

#include <cstddef>
#include <string>

// Conversions between code page 932 (the system's narrow text) and UTF-16 into fixed buffers, as the
// callers' 260- and 1024-unit buffers need. Both always terminate the output when capacity is at least 1
// and never cut a character in half. Characters the other side lacks become U+FFFD or "?", never a
// look-alike.

// Converts a terminated narrow text; answers the units stored, terminator not counted.
std::size_t QnMultiByteToWide(const char* text, char16_t* out, std::size_t capacity);
// The whole of a terminated narrow text (each byte at most one unit, so the text's length bounds it).
std::u16string QnMultiByteToWide(const std::string& text);
// Zeroes out[0, capacity) first; answers the bytes stored, terminator not counted.
std::size_t QnWideToMultiByte(const char16_t* text, char* out, std::size_t capacity);

// First byte of a two-byte character (0x81-0x9F, 0xE0-0xFC), whatever the locale.
bool QnIsLeadByte(unsigned char byte);
