#include "client/core/TextSplit.h"

void SplitText(std::u16string_view text, std::list<std::u16string>& pieces, char16_t separator) {
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find(separator, from);
        if (end == std::u16string_view::npos) end = text.size();
        if (end > from) pieces.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
}
