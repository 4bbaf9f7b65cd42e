#include "updater_dll/update_callbacks.h"

#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/update_display.h"

namespace updater {

using platform::dialog::Dialog;

void file_update_state_cb_func(UpdateMachine& machine) {
    const std::int32_t state = machine.state;
    switch (state) {
        case UpdateMachine::kFetchListMd5:
            if (Dialog* dialog = GlobalData.dialog) ShowStepMarks(*dialog, 4);
            break;
        case UpdateMachine::kCompareLists:
            ShowFileUpdateStart(machine);
            break;
        case UpdateMachine::kDownloadFiles:
            BeginDownloadDisplay(machine);
            break;
        case UpdateMachine::kInstallFiles:
            BeginInstallDisplay(machine);
            break;
        case UpdateMachine::kFinished:
            PostUpdateComplete();
            break;
        default:
            PostRunEnd(state);
            break;
    }
}

}  // namespace updater
