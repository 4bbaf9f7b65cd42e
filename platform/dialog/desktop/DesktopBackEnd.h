#pragma once
// The desktop back end of the dialogs: each dialog and each box it owns is an SDL2 window of its own,
// drawn by DialogPainter on the thread that runs the dialog. Boxes without an owner are the desktop's
// message boxes.
#include <cstdint>
#include <optional>

#include "platform/dialog/BackEnd.h"
#include "platform/dialog/desktop/DialogPainter.h"

namespace platform::dialog {

// The process's desktop back end; null when no display can be opened or no font face is there.
BackEnd* DesktopBackEnd();

// A dialog of this back end read back from its window as shown, on the dialog's thread (from its
// procedure): what changed is drawn first. No value for a dialog of another back end.
std::optional<Picture> CaptureDialog(Dialog& dialog);
// Where the control lies in the dialog's window, in pixels.
std::optional<PixelRect> ControlPixelRect(Dialog& dialog, std::uint16_t id);

}  // namespace platform::dialog
