#pragma once

#include <charconv>
#include <string_view>
#include <vector>

// The lines and words of the client's data texts (tables in code page 932).

// The lines as a reader of lines of at most maxBytes takes them (a longer line comes in pieces), without
// their line ends.
std::vector<std::string_view> DataLines(std::string_view text, size_t maxBytes);

// The next word between separators, taken off the front of text; empty at the end.
std::string_view NextWord(std::string_view& text, std::string_view separators);

// A whole word as a number, a leading "+" allowed; false for anything else.
template <class Number>
bool ParseWhole(std::string_view word, Number& out) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}
