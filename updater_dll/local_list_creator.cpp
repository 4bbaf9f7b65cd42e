#include "updater_dll/local_list_creator.h"

#include <memory>

#include "chrCommon/chrInitialize.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "updater_dll/calc_dl_speed.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"

namespace updater {

namespace {

using platform::dialog::Dialog;

constexpr std::uint8_t kWithCom = 1;
constexpr int kNormalPriority = 0;
constexpr std::u16string_view kInstallFolder = u".\\";

// The one check, reached from the dialog's thread only.
std::unique_ptr<FolderCheck> currentCheck;

void PostToDialog(std::uint32_t message) {
    if (Dialog* dialog = GlobalData.dialog) dialog->Post(message);
}

// The check's outcome as the message the dialog waits for.
std::uint32_t CheckFolder(FolderCheck& check) {
    Dialog* dialog = GlobalData.dialog;
    patchList list;
    list.BuildFromFolder(kInstallFolder, false);
    const std::size_t count = list.records.size();
    if (dialog) dialog->SetProgressRange(IDC_PROGRESS, 0, static_cast<std::int32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        if (check.stopRequested) return UM_FOLDER_CHECK_CANCELLED;
        if (dialog) {
            dialog->SetText(IDC_CURRENT_FILE, FileNameOfPath(list.records[i].path));
            dialog->Repaint();
        }
        if (!list.RefreshRecord(i, kInstallFolder)) return UM_FOLDER_CHECK_FAILED;
        if (dialog) {
            dialog->SetProgress(IDC_PROGRESS, static_cast<std::int32_t>(i + 1));
            dialog->SetText(IDC_PERCENT, PercentText(static_cast<std::uint32_t>(i + 1),
                                                     static_cast<std::uint32_t>(count)));
        }
    }
    return WriteWholeFile(list, u".\\patch.lst") ? UM_FOLDER_CHECK_DONE : UM_FOLDER_CHECK_FAILED;
}

}  // namespace

bool StartFolderCheck() {
    if (currentCheck) return false;
    devUZI::chrInitialize(0, kWithCom);
    currentCheck = std::make_unique<FolderCheck>();
    currentCheck->stopRequested = false;
    currentCheck->Stop();
    if (!currentCheck->CreateWorkerThreads(1, kNormalPriority)) {
        // The check stays registered until the dialog ends it on this message.
        PostToDialog(UM_FOLDER_CHECK_FAILED);
        return false;
    }
    currentCheck->Post(reinterpret_cast<std::uintptr_t>(currentCheck.get()), RunFolderCheck);
    return true;
}

void RunFolderCheck(std::uintptr_t check, std::uintptr_t) {
    PostToDialog(CheckFolder(*reinterpret_cast<FolderCheck*>(check)));
}

bool StopFolderCheck() {
    if (!currentCheck) return false;
    currentCheck->stopRequested = true;
    return true;
}

bool IsFolderCheckRunning() { return currentCheck != nullptr; }

bool EndFolderCheck() {
    if (!currentCheck) return false;
    currentCheck.reset();
    devUZI::chrTerminate(kWithCom);
    return true;
}

}  // namespace updater
