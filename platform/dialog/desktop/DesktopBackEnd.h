#pragma once
// The desktop back end of the dialogs: each dialog and each box it owns is an SDL2 window of its own,
// drawn by DialogPainter on the thread that runs the dialog. A box without an owner is a dialog of its own,
// drawn the same way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/dialog/BackEnd.h"
#include "platform/dialog/desktop/DialogPainter.h"

struct SDL_Window;

namespace platform::dialog {

// The id of the text in a box's window.
constexpr std::uint16_t kBoxTextId = 0xFFFF;

// The process's desktop back end; null when no display can be opened or no font face is there.
BackEnd* DesktopBackEnd();
// A modal box of the desktop back end that belongs to the owner, a window of the program's own (null:
// none): the desktop marks it transient for that window and keeps it above it. Its answer, or -1 when
// the back end cannot show one. (A box of a dialog, Dialog::MessageBox, belongs to that dialog alike.)
std::int32_t ShowDesktopBoxOver(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                std::uint32_t type);

// A dialog of this back end read back from its window as shown, on the dialog's thread (from its
// procedure): what changed is drawn first. No value for a dialog of another back end.
std::optional<Picture> CaptureDialog(Dialog& dialog);
// For tests: called on the dialog's thread once each dialog, or box of its own (not a box of a dialog,
// Dialog::MessageBox), is drawn for the first time (the watcher may read it back and end it); set while
// none is open, empty to stop.
void WatchDesktopDialogs(std::function<void(Dialog&)> watcher);
// For tests: the window of a dialog of this back end, and that of its innermost open box (null when none
// is open, or for a dialog of another back end).
SDL_Window* DialogWindow(Dialog& dialog);
SDL_Window* OpenBoxWindow(Dialog& dialog);
// Where the control lies in the dialog's window, in pixels.
std::optional<PixelRect> ControlPixelRect(Dialog& dialog, std::uint16_t id);

}  // namespace platform::dialog
