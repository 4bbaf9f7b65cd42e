/*
 * Builds a working string from the view, filters that in place and returns the result.
 */
#include "client/sheetwindows/TypedLine.h"

#include "client/gamewindow/GameWindow.h"

std::u16string StripChatText(std::u16string_view typed) {
    tagQN_STRING text(typed);
    GameWindowRegistry::GetInstance().ChatFilter().Strip(text);
    return text.str();
}
