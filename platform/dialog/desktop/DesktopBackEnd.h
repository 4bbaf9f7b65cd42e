#pragma once
// The desktop back end of the dialogs: each dialog and each box it owns is an SDL2 window of its own,
// drawn by DialogPainter on the thread that runs the dialog. A box without an owner is a dialog of its own,
// drawn the same way.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/dialog/BackEnd.h"
#include "platform/dialog/desktop/DialogPainter.h"

namespace platform::dialog {

// The id of the text in a box's window.
constexpr std::uint16_t kBoxTextId = 0xFFFF;

// The process's desktop back end; null when no display can be opened or no font face is there.
BackEnd* DesktopBackEnd();

// A dialog of this back end read back from its window as shown, on the dialog's thread (from its
// procedure): what changed is drawn first. No value for a dialog of another back end.
std::optional<Picture> CaptureDialog(Dialog& dialog);
// For tests: called on the dialog's thread once each dialog or box without an owner is drawn for the
// first time (the watcher may read it back and end it); set while none is open, empty to stop.
void WatchDesktopDialogs(std::function<void(Dialog&)> watcher);
// Where the control lies in the dialog's window, in pixels.
std::optional<PixelRect> ControlPixelRect(Dialog& dialog, std::uint16_t id);

}  // namespace platform::dialog
