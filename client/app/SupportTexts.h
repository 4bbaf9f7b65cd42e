#pragma once

#include <cstdint>

#include "qn/string/QnString.h"

// A text of the client's string table (at most 259 characters); false and an empty text for an id
// without one.
bool LoadResourceString(tagQN_STRING& out, int32_t id);
tagQN_STRING StringFromText(const char16_t* text);
// A message box over the main window; answers the button pressed.
int32_t AppMessageBox(const char16_t* text, const char16_t* caption, int32_t type);
