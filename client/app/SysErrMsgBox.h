#pragma once

#include <cstdint>
#include <string>

struct tagQN_TCB;

// The work area of a "SysErrMsgBox" TCB.
struct SysErrMsgBoxWork {
    std::u16string text;
    // The row's error code; 0 shows no code line.
    std::int32_t code = 0;
};

// Shows the row of the error-message table in the next frame: the row's text and, when the row has a
// code, the line "\nエラーコード：%d". Null, and nothing shown, for a row the table lacks.
tagQN_TCB* ShowSysErrMsgBox(std::int32_t row);
// Clears the busy cursor and creates the box's TCB on the window-render task; null when that task does
// not exist (no scene to show it in).
tagQN_TCB* CreateSysErrMsgBoxTcb(const std::u16string& text, std::int32_t code);
// One frame: unless a box is up already, shows the system message window with the text, freezes the
// logon scene and stops the Com receiver; the window's accept, once the box is answered, ends the session.
void SysErrMsgBoxTcb();
// The system message window is up.
bool IsSysErrMsgBoxShown();
