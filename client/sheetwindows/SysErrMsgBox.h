#pragma once

#include <cstdint>
#include <string>

struct tagQN_TCB;

// The system error box behind the request of client/core/SysErrMsgBoxRequest.h, which the windows' port
// hands to these.

// The work area of a "SysErrMsgBox" TCB.
struct SysErrMsgBoxWork {
    std::u16string text;
    // The row's error code; 0 shows no code line.
    std::int32_t code = 0;
};

namespace sys_err_msg_box {
// The row of the error-message table; null, and nothing shown, for a row the table lacks.
tagQN_TCB* ShowRow(std::int32_t row);
// Clears the busy cursor and creates the box's TCB on the window-render task; null without that task.
tagQN_TCB* CreateTcb(const std::u16string& text, std::int32_t code);
// The system message window is up.
bool IsShown();
}  // namespace sys_err_msg_box

// One frame: unless a box is up already, shows the system message window with the text, freezes the
// logon scene and stops the Com receiver; the window's accept, once the box is answered, ends the session.
void SysErrMsgBoxTcb();
