/*
 * Passes the self-update's error code to ShowRunError, leaving the third argument unused.
 */
#include "updater_dll/update_callbacks.h"

#include "updater_dll/update_display.h"

namespace updater {

void updater_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t) {
    ShowRunError(UpdateRun::SelfUpdate, machine, code);
}

}  // namespace updater
