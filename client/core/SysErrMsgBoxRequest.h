#pragma once

#include <cstdint>
#include <string>

struct tagQN_TCB;

// The request for the system error box, which any layer may make; the box itself is a window
// (client/sheetwindows/SysErrMsgBox.h), reached through the windows' port.

// Shows the row of the error-message table in the next frame: the row's text and, when the row has a
// code, the line "\nエラーコード：%d". Null, and nothing shown, for a row the table lacks.
tagQN_TCB* ShowSysErrMsgBox(std::int32_t row);
// Clears the busy cursor and creates the box's TCB on the window-render task; null when that task does
// not exist (no scene to show it in).
tagQN_TCB* CreateSysErrMsgBoxTcb(const std::u16string& text, std::int32_t code);
// The system message window is up.
bool IsSysErrMsgBoxShown();
