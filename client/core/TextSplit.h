#pragma once

#include <list>
#include <string>
#include <string_view>

// Appends the pieces of the text between the separators to the list, after what it holds; empty pieces
// (around a leading, doubled or trailing separator) are dropped.
void SplitText(std::u16string_view text, std::list<std::u16string>& pieces, char16_t separator);
