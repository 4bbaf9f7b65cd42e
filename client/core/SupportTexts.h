#pragma once

#include <cstdint>
#include <string>

#include "qn/string/QnString.h"

// A text of the client's string table (at most 259 characters); false and an empty text for an id
// without one.
bool LoadResourceString(tagQN_STRING& out, int32_t id);
// The same text as a plain string (empty without one).
std::u16string ResourceText(int32_t id);
// A calendar time as the standard 24-character local text ("Sun Dec 27 02:10:31 2026"); "unknown" when
// the time has no calendar date.
std::u16string FormatCalendarTime(int64_t seconds);
tagQN_STRING StringFromText(const char16_t* text);
// A message box over the main window; answers the button pressed.
int32_t AppMessageBox(const char16_t* text, const char16_t* caption, int32_t type);
