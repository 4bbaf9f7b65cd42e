/*
 * Forwards each error-box request to the port WindowsPort::Get() returns at that moment and keeps
 * no state of its own.
 */
#include "client/core/SysErrMsgBoxRequest.h"

#include "client/core/WindowsPort.h"

tagQN_TCB* ShowSysErrMsgBox(std::int32_t row) { return WindowsPort::Get().ShowSysErrMsgBox(row); }

tagQN_TCB* CreateSysErrMsgBoxTcb(const std::u16string& text, std::int32_t code) {
    return WindowsPort::Get().CreateSysErrMsgBoxTcb(text, code);
}

bool IsSysErrMsgBoxShown() { return WindowsPort::Get().IsSysErrMsgBoxShown(); }
