#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The words and numbers of the engine's text formats (state blocks, resource definers).

// Equal without regard to ASCII case.
bool QnSameWord(std::string_view a, std::string_view b);
// A whole word as an unsigned 32-bit number: decimal, or hexadecimal after "0x".
std::optional<uint32_t> QnParseNumber(std::string_view word);
// A whole word as a float ("4", "0.5", "1e3"; a trailing "f" is allowed).
std::optional<float> QnParseFloat(std::string_view word);
// The shortest text QnParseFloat reads back to the same float.
std::string QnFloatText(float value);
