#pragma once
// Who shows dialogs and message boxes: a back end that draws them on the desktop, one that records them
// for tests, or none (a program without a display).
#include <cstdint>
#include <string_view>

#include "platform/dialog/Dialog.h"
#include "platform/dialog/DialogTemplate.h"

namespace platform::dialog {

class BackEnd {
  public:
    virtual ~BackEnd();
    // Shows the dialog modally on the calling thread: the procedure gets WM_INITDIALOG, then the user's
    // commands and the posted messages, until it ends the dialog. The result it ended with, or -1 when the
    // dialog could not be shown.
    virtual std::int32_t Run(const DialogTemplate& dialogTemplate, const DialogProcedure& procedure) = 0;
    // A modal box without an owner; its answer.
    virtual std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                                    std::uint32_t type) = 0;
};

// Shows no dialog (Run answers -1) and writes each box as a log line, answered as if confirmed.
BackEnd& HeadlessBackEnd();

// The back end that a program (or a test) chose for the process; null restores the default.
void InstallBackEnd(BackEnd* backEnd);
// The installed one, else the one that the host program offers the libraries it loads (an exported
// function "KqHostDialogBackEnd" answering a BackEnd*), else null.
BackEnd* ChosenBackEnd();

// A box without an owner on the chosen back end, else the platform's box; its answer.
std::int32_t ShowOwnerlessBox(std::u16string_view text, std::u16string_view caption, std::uint32_t type);

}  // namespace platform::dialog

// A host program defines this (exported) to show the dialogs of the libraries it loads itself.
extern "C" platform::dialog::BackEnd* KqHostDialogBackEnd();
