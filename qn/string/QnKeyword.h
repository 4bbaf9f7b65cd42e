#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Engine keywords in material names: upper-case words of a fixed list, written after an opening
// delimiter and closed by a closing one or by the end of the name ("hull_LOF", "body_LOF_2"). A material's
// keyword set has bit n for keyword n of the list.
class CQnKeyword {
  public:
    static std::span<const std::u16string_view> Keywords();

    // The name without its keyword parts (each opening delimiter and its keyword; the closing delimiter
    // stays), at most 259 units.
    static std::u16string ExceptKeyword(std::u16string_view name, std::u16string_view open,
                                        std::u16string_view close);
    // The keyword set the name spells in the same way.
    static uint64_t KeywordsOf(std::u16string_view name, std::u16string_view open, std::u16string_view close);
    // The set's keywords in list order joined by the separator ("LOF_ADD"), at most 259 units.
    static std::u16string ConstructKeywordString(uint64_t keywords, std::u16string_view separator);
};
