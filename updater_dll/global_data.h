#pragma once
// The updater library's process-wide record, zero when the library is loaded, and the boxes and dialogs
// that every module of the library shows through it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "patch_lib/fileUpdater.h"
#include "platform/dialog/BackEnd.h"
#include "platform/dialog/Dialog.h"

namespace updater {

struct UpdaterGlobals {
    // The update dialog while it is open; the workers of the runs and of the check read it.
    std::atomic<platform::dialog::Dialog*> dialog{nullptr};
    // The update engine of the current run: made by the run preparation, destroyed by the dialog.
    std::unique_ptr<UpdateMachine> machine;
    // Whether the start button is enabled after a reset of the update dialog; a run's error clears it on
    // the worker.
    std::atomic<bool> startEnabled{false};
    // The start mode of the current RunUpdater call.
    std::int32_t mode = 0;
};

// Destroyed when the library is unloaded, with any machine it still holds.
extern UpdaterGlobals GlobalData;

// Destroys the machine when there is one (its worker stops first) and ends the system-library use that
// the run preparation began.
void DiscardMachine();

// A box with the edition's caption, owned by the dialog when one is given.
std::int32_t ShowUpdaterBox(platform::dialog::Dialog* owner, std::u16string_view text, std::uint32_t type);
// Shows a dialog of the library modally; its result, or -1 when it could not be shown.
std::int32_t ShowUpdaterDialog(const platform::dialog::DialogTemplate& dialogTemplate,
                               const platform::dialog::DialogProcedure& procedure);

}  // namespace updater
