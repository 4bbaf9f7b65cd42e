/*
 * Compares words and converts numbers without depending on the locale. The parsers take a whole
 * word or nothing, and leave trimming to the caller.
 */
#include "qn/formats/TextValues.h"

#include <algorithm>
#include <charconv>

bool QnSameWord(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::optional<uint32_t> QnParseNumber(std::string_view word) {
    int base = 10;
    // A bare "0x" is too short for this branch and fails as decimal at the x.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        word.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // from_chars stops at the first foreign character, so without the end check "12abc" would pass
    // as 12.
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<float> QnParseFloat(std::string_view word) {
    // The suffix has to go first, or it would fail the whole-word check below.
    if (!word.empty() && (word.back() == 'f' || word.back() == 'F')) word.remove_suffix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string QnFloatText(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}
