#pragma once
// Boxes that the workers of the runs and of the folder check show over the update dialog. A box belongs
// to the dialog's thread, so a worker hands its box to that thread by a posted message and waits for the
// answer; the worker's step stays where it is until the user has closed the box.
#include <cstdint>
#include <string_view>
#include <thread>

#include "platform/dialog/Dialog.h"
#include "platform/window/WindowMessages.h"

namespace updater {

// Posted to the dialog with the request as lParam; handled by HandleWorkerBox.
inline constexpr std::uint32_t UM_SHOW_WORKER_BOX = platform::WM_USER + 10;

// Shows the box owned by the dialog and answers what the user chose. On the dialog's own thread it is
// shown at once; IDCANCEL when the dialog is gone or has ended before the box could be shown.
std::int32_t ShowWorkerBox(platform::dialog::Dialog& dialog, std::u16string_view text, std::uint32_t type);
// The dialog's side: shows the box of the request and wakes its worker.
void HandleWorkerBox(platform::dialog::Dialog& dialog, std::intptr_t request);
// The dialog has ended: every worker waiting for a box gets IDCANCEL, and later requests too.
void AbandonWorkerBoxes();
// A dialog is open again: requests are shown.
void AcceptWorkerBoxes(std::thread::id dialogThread);

}  // namespace updater
