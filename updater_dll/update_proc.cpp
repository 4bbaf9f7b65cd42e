#include "updater_dll/update_proc.h"

#include "updater_dll/global_data.h"
#include "updater_dll/module.h"

namespace updater {

bool PrepareUpdateRun() {
    DiscardMachine();
    if (GlobalData.dialog) ResetUpdateDialog(*GlobalData.dialog);
    return false;
}

void StartInfoUpdateRun() {}
void StartSelfUpdateRun() {}
void StartPatchUpdateRun() {}

}  // namespace updater
