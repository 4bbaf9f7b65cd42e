#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text fitted to a pixel width and numbers grouped by thousands, measured with the engine's font set in
// its current extra font.

// out = the text when it is narrower than maxWidth (compared unsigned, so a negative width keeps any
// text), else the text cut before the character at (maxWidth - width of "...") followed by "...": a text
// exactly as wide as the maximum is shortened. An empty text gives "". False, out untouched, when the font
// set cannot measure.
bool UiEllipsizeText(std::u16string_view text, std::u16string& out, int32_t maxWidth);

// The digits (an optional leading "-") with the separator before each group of three from the right.
void UiInsertThousandsSeparators(std::u16string_view digits, std::u16string& out,
                                 std::u16string_view separator);

// The value in decimal with "," between the groups: 1234567 gives "1,234,567".
void UiFormatGroupedNumber(std::u16string& out, uint64_t value);
