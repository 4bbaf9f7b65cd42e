/*
 * Shortens text to a pixel width and groups digits by thousands. Both jobs build on a copy of the
 * input and write the result at the end. UiFormatGroupedNumber prints the value first and leaves
 * the grouping to UiInsertThousandsSeparators.
 */
#include "client/ui/UiText.h"

#include <algorithm>

#include "platform/text/WideFormat.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

constexpr std::u16string_view kEllipsis = u"...";

}  // namespace

bool UiEllipsizeText(std::u16string_view text, std::u16string& out, int32_t maxWidth) {
    if (text.empty()) {
        out.clear();
        return true;
    }
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return false;
    // The font set takes a terminated string, which a view need not be.
    const std::u16string whole(text);
    tagQN_FX2DVECTOR size;
    if (!fonts->GetStringRectSize(whole.c_str(), size)) return false;
    if (uint32_t(int32_t(size.x)) < uint32_t(maxWidth)) {
        out = whole;
        return true;
    }
    tagQN_FX2DVECTOR dots;
    if (!fonts->GetStringRectSize(kEllipsis.data(), dots)) return false;
    int32_t index = 0;
    // The dots' width comes off first: a maximum of 100 with dots 9 wide leaves 91 for text.
    if (!fonts->GetCursorIndex(whole.c_str(), maxWidth - dots.x, 0, index)) return false;
    // The font set answers an index within the text; kept there whatever it answers.
    out = whole.substr(0, size_t(std::clamp<int32_t>(index, 0, int32_t(whole.size()))));
    out += kEllipsis;
    return true;
}

void UiInsertThousandsSeparators(std::u16string_view digits, std::u16string& out,
                                 std::u16string_view separator) {
    std::u16string grouped(digits);
    const bool negative = !digits.empty() && digits.front() == u'-';
    const size_t groups = (negative ? digits.size() - 1 : digits.size()) / 3;
    size_t p = digits.size();
    for (size_t i = 1; i <= groups; ++i) {
        // Stops before a separator would lead the number: "123456" gets one at 3 and ends there,
        // "-123" gets none. Working from the right keeps the positions still to come valid.
        if (p == 3 || (p == 4 && negative)) break;
        p -= 3;
        grouped.insert(p, separator);
    }
    out = std::move(grouped);
}

void UiFormatGroupedNumber(std::u16string& out, uint64_t value) {
    const std::u16string digits =
        platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(value));
    UiInsertThousandsSeparators(digits, out, u",");
}
