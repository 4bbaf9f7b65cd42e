#include "updater_dll/update_callbacks.h"

#include "patch_lib/UpdateEvents.h"
#include "updater_dll/update_display.h"

namespace updater {

// A file refused or a get that failed has left the machine's count: the bar goes back before any box.
void file_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t) {
    if (code == updateCode::kWrongDigest || code == updateCode::kGetAttemptFailed)
        ShowFetchedProgress(machine);
    ShowRunError(UpdateRun::PatchSet, machine, code);
}

}  // namespace updater
