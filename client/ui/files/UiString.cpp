/*
 * Splits text through SplitText, turning null into an empty view first, because a view cannot be
 * built from a null pointer.
 */
#include "client/ui/files/UiString.h"

#include "client/core/TextSplit.h"

void UiSplitString(const char16_t* text, std::list<std::u16string>& pieces, char16_t separator) {
    SplitText(text ? std::u16string_view(text) : std::u16string_view(), pieces, separator);
}
