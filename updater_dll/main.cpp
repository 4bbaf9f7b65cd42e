#include "updater_dll/main.h"

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/window/WindowMessages.h"
#include "updater_dll/UpdaterObjects.h"
#include "updater_dll/const_str.h"
#include "updater_dll/deletefiles.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/patch_ini.h"
#include "updater_dll/show_info.h"

namespace updater {

bool CreateLocalPatchList() {
    patchList list;
    list.BuildFromFolder(u".\\", true);
    if (!WriteWholeFile(list, u".\\patch.lst")) {
        ShowUpdaterBox(nullptr, FindUpdaterError(u"U04")->text, platform::MB_ICONWARNING);
        return false;
    }
    return true;
}

std::int32_t RunUpdater(void*, std::int32_t* mode) {
    GlobalData.mode = *mode;
    GetUpdaterSettings().ReadUpdaterSettings(kSettingsFileName.data());
    patchList installed;
    switch (*mode) {
        case 0:
            GlobalData.startEnabled = ReadFileList(installed, u".\\patch.lst");
            if (!GlobalData.startEnabled)
                ShowUpdaterBox(nullptr, FindUpdaterError(u"U01")->text, platform::MB_OK);
            break;
        case 1:
            break;
        case 2:
            GlobalData.startEnabled = CreateLocalPatchList();
            break;
        default:
            ShowUpdaterBox(nullptr, u"unknown flag", platform::MB_ICONWARNING);
            return kRunFinished;
    }
    const std::int32_t result = ShowUpdaterDialog(UpdateDialogTemplate(), UpdateDialogProc);
    GlobalData.dialog = nullptr;
    if (result != kNewUpdaterReady) return kRunFinished;
    *mode = 1;
    return kRunAgainWithNewLibrary;
}

}  // namespace updater

extern "C" updater::UpdaterObjects* GetObjects(updater::UpdaterObjects* table) {
    table->runUpdater = updater::RunUpdater;
    table->deleteInstalledFiles = updater::DeleteInstalledFiles;
    table->showVersionInfo = updater::ShowVersionInfo;
    return table;
}
