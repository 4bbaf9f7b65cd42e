#pragma once

#include <string>

// Shows a text as a server message: the journal's notice under its heading line. The chat view's red line
// comes with the chat views.
void ShowServerMessage(const std::u16string& text);
