#pragma once

#include <string>
#include <string_view>

// A line the player typed, with the characters the chat filter of the window registry does not allow
// taken out.
std::u16string StripChatText(std::u16string_view typed);
