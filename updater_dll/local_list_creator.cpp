#include "updater_dll/local_list_creator.h"

#include "updater_dll/global_data.h"
#include "updater_dll/module.h"

namespace updater {

void StartFolderCheck() {
    if (GlobalData.dialog) GlobalData.dialog->Post(UM_FOLDER_CHECK_FAILED);
}

bool IsFolderCheckRunning() { return false; }
void StopFolderCheck() {}
void EndFolderCheck() {}

}  // namespace updater
