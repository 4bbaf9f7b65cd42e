#pragma once

#include <list>
#include <string>

#include "qn/string/QnString.h"

// The wide string in which window texts are assembled and passed around.
class CUiString : public tagQN_STRING {
  public:
    using tagQN_STRING::tagQN_STRING;
    CUiString() = default;
};

// Appends the pieces of the zero-terminated text between the separators to the list, after what it holds;
// empty pieces are dropped. Null reads as empty.
void UiSplitString(const char16_t* text, std::list<std::u16string>& pieces, char16_t separator);
