/*
 * Finds, removes and writes the keyword parts of a name. One matcher, KeywordAt, decides what
 * counts as a part, so ExceptKeyword and KeywordsOf apply the same delimiter rules. A keyword's
 * place in the table is also its bit number, which ties KeywordsOf to ConstructKeywordString:
 * reordering the table changes the meaning of existing sets.
 */
#include "qn/string/QnKeyword.h"

#include <array>

namespace {

constexpr size_t kMaxText = 259;

// Lights itself (no lighting, no fog), blends by alpha, adds its colour, shows both sides, reflects its
// surroundings.
constexpr std::array<std::u16string_view, 5> kKeywords = {u"LOF", u"ALPHA", u"ADD", u"NOCULL", u"ENV"};

// The keyword whose part begins at position (its opening delimiter there), or -1; length gets the
// part's length without its closing delimiter.
int KeywordAt(std::u16string_view name, size_t position, std::u16string_view open, std::u16string_view close,
              size_t& length) {
    // An empty opening delimiter matches nothing. Callers must keep position within the name, or
    // substr throws.
    if (open.empty() || name.substr(position, open.size()) != open) return -1;
    const std::u16string_view rest = name.substr(position + open.size());
    for (size_t k = 0; k < kKeywords.size(); ++k) {
        const std::u16string_view word = kKeywords[k];
        if (rest.substr(0, word.size()) != word) continue;
        const std::u16string_view after = rest.substr(word.size());
        // The word must end the name or be followed by the closing delimiter, so "_LOFT" is no LOF
        // part. With an empty closing delimiter only the end of the name will do.
        if (!after.empty() && (close.empty() || after.substr(0, close.size()) != close)) continue;
        // The closing delimiter is left out because it may open the next part: in "a_LOF_ADD" with
        // "_" for both, the first part is 4 units long and the next begins at the second "_".
        // ExceptKeyword gives "a", KeywordsOf gives 5 (bits 0 and 2).
        length = open.size() + word.size();
        return int(k);
    }
    return -1;
}

std::u16string Cut(std::u16string text) {
    if (text.size() > kMaxText) text.resize(kMaxText);
    return text;
}

}  // namespace

std::span<const std::u16string_view> CQnKeyword::Keywords() { return kKeywords; }

std::u16string CQnKeyword::ExceptKeyword(std::u16string_view name, std::u16string_view open,
                                         std::u16string_view close) {
    std::u16string out;
    for (size_t i = 0; i < name.size();) {
        size_t length = 0;
        if (KeywordAt(name, i, open, close, length) >= 0) {
            i += length;
            continue;
        }
        out += name[i++];
    }
    return Cut(std::move(out));
}

uint64_t CQnKeyword::KeywordsOf(std::u16string_view name, std::u16string_view open,
                                std::u16string_view close) {
    uint64_t keywords = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        size_t length = 0;
        const int k = KeywordAt(name, i, open, close, length);
        if (k >= 0) keywords |= uint64_t{1} << k;
    }
    return keywords;
}

std::u16string CQnKeyword::ConstructKeywordString(uint64_t keywords, std::u16string_view separator) {
    std::u16string out;
    for (size_t k = 0; k < kKeywords.size(); ++k) {
        // Bits beyond the table are ignored.
        if (!(keywords >> k & 1)) continue;
        if (!out.empty()) out += separator;
        out += kKeywords[k];
    }
    return Cut(std::move(out));
}
