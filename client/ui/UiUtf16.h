#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Whole characters in UTF-16 text: limits count units, but a cut, a deletion or a caret never falls
// between the two units of a surrogate pair, so text taken from the edit boxes (chat lines, names) stays
// well formed.

constexpr bool UiIsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool UiIsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// True when index stands between the high and the low unit of a pair.
constexpr bool UiIsInsidePair(std::u16string_view text, size_t index) {
    return index > 0 && index < text.size() && UiIsHighSurrogate(text[index - 1]) &&
           UiIsLowSurrogate(text[index]);
}

// The index (at most the text's length) moved back to the start of the pair it stands in.
constexpr size_t UiCharacterBoundary(std::u16string_view text, size_t index) {
    index = std::min(index, text.size());
    return UiIsInsidePair(text, index) ? index - 1 : index;
}

// The boundary after the character at index (a pair is one character); the length at the end.
constexpr size_t UiNextCharacter(std::u16string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    return UiIsInsidePair(text, index + 1) ? index + 2 : index + 1;
}

// The boundary before the character that ends at index; 0 at the start.
constexpr size_t UiPreviousCharacter(std::u16string_view text, size_t index) {
    index = std::min(index, text.size());
    if (index == 0) return 0;
    return UiIsInsidePair(text, index - 1) ? index - 2 : index - 1;
}

// How many leading units of the text fit in room units without cutting a pair.
constexpr size_t UiFitUnits(std::u16string_view text, size_t room) { return UiCharacterBoundary(text, room); }
