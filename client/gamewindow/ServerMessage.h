#pragma once

#include <string>

// Shows a text as a server message: in red above window 246 for 10 seconds (an empty text shows nothing),
// and in the journal as a notice under its heading line.
void ShowServerMessage(const std::u16string& text);
