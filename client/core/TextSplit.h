#pragma once

#include <list>
#include <string>
#include <string_view>
#include <vector>

// Appends the pieces of the text between the separators to the list, after what it holds; empty pieces
// (around a leading, doubled or trailing separator) are dropped.
void SplitText(std::u16string_view text, std::list<std::u16string>& pieces, char16_t separator);

// True when the text's first character is '/': a command line rather than chat.
bool StartsWithSlash(std::u16string_view text);
// Appends the pieces of the text between separators to the vector; empty pieces are dropped.
void SplitWideText(std::u16string_view text, std::vector<std::u16string>& pieces, char16_t separator);
