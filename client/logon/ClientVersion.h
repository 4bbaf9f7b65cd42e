#pragma once

#include <string>
#include <string_view>

// The client's product version, fixed when the program is built, in the dotted form the panel shows whole
// (a value of four comma-separated numbers would show as three, commas and all).
inline constexpr char16_t kClientProductVersion[] = u"1.0.0";

// What the authorisation panel shows of a version: the text cut before its third comma, so that four
// numbers show as three; a text with fewer commas whole.
std::u16string ShownVersion(std::u16string_view version);
