#include "updater_dll/update_callbacks.h"

#include "updater_dll/update_display.h"

namespace updater {

void info_update_state_cb_func(UpdateMachine& machine) {
    if (machine.state == UpdateMachine::kFinished)
        PostStartSelfUpdate();
    else
        PostRunEnd(machine.state);
}

}  // namespace updater
