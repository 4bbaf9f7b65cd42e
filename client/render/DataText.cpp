/*
 * Cuts text into lines or words without copying: the results are views into the caller's buffer,
 * which must outlive them.
 */
#include "client/render/DataText.h"

#include <algorithm>

std::vector<std::string_view> DataLines(std::string_view text, size_t maxBytes) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        // The line end counts towards the limit. With maxBytes 4, "abcdef" comes out as "abcd" and
        // "ef"; maxBytes must be above 0 for the loop to advance.
        const size_t take = std::min(newline == std::string_view::npos ? text.size() : newline + 1, maxBytes);
        std::string_view line = text.substr(0, take);
        text.remove_prefix(take);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::string_view NextWord(std::string_view& text, std::string_view separators) {
    const size_t start = text.find_first_not_of(separators);
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const size_t end = std::min(text.find_first_of(separators), text.size());
    const std::string_view word = text.substr(0, end);
    // The separator behind the word stays in text; the next call skips it.
    text.remove_prefix(end);
    return word;
}
