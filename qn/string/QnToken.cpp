/*
 * Cuts one token per call from a terminated text and returns where to go on, so a caller loops by
 * passing the result back in until it is null; no state is kept between calls.
 */
#include "qn/string/QnToken.h"

#include <string_view>

namespace {

bool IsIn(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }

}  // namespace

const char16_t* QnExtractToken(const char16_t* position, const char16_t* separators,
                               const char16_t* delimiters, char16_t* token, std::size_t capacity) {
    if (!position || !token || capacity == 0) return nullptr;
    const std::u16string_view seps = separators ? separators : u"";
    const std::u16string_view delims = delimiters ? delimiters : u"";
    // Emptied before the search, so the token is empty, not stale, when none is left.
    token[0] = u'\0';
    while (*position && IsIn(seps, *position)) ++position;
    if (!*position) return nullptr;

    char16_t closing = 0;
    // Delimiters are read in twos; an unpaired last one is ignored.
    for (std::size_t i = 0; i + 1 < delims.size(); i += 2) {
        if (*position == delims[i]) {
            closing = delims[i + 1];
            break;
        }
    }
    if (closing) ++position;

    std::size_t length = 0;
    while (*position) {
        if (closing ? *position == closing : IsIn(seps, *position)) break;
        if (length + 1 < capacity) token[length++] = *position;
        ++position;
    }
    token[length] = u'\0';
    // A token whose closing delimiter is absent runs to the end of the text, and the position
    // stays on the terminator.
    if (closing && *position == closing) ++position;
    return position;
}
