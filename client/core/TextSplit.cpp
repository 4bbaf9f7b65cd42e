/*
 * Both splitters share one template, which needs only emplace_back from the container and never
 * clears it.
 */
#include "client/core/TextSplit.h"

namespace {

template <class Pieces>
void SplitInto(std::u16string_view text, Pieces& pieces, char16_t separator) {
    std::size_t from = 0;
    // Splitting "a//b" at '/' moves from through 0, 2, 3 and 5: the empty piece at 2 is dropped,
    // and 5, past the size of 4, ends the loop.
    while (from <= text.size()) {
        std::size_t end = text.find(separator, from);
        if (end == std::u16string_view::npos) end = text.size();
        if (end > from) pieces.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
}

}  // namespace

void SplitText(std::u16string_view text, std::list<std::u16string>& pieces, char16_t separator) {
    SplitInto(text, pieces, separator);
}

bool StartsWithSlash(std::u16string_view text) { return !text.empty() && text.front() == u'/'; }

void SplitWideText(std::u16string_view text, std::vector<std::u16string>& pieces, char16_t separator) {
    SplitInto(text, pieces, separator);
}
