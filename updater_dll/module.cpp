#include "updater_dll/module.h"

#include <thread>

#include "platform/process/ProcessStart.h"
#include "platform/text/Utf8.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/local_list_creator.h"
#include "updater_dll/patch_ini.h"
#include "updater_dll/svr_status_check.h"
#include "updater_dll/update_proc.h"
#include "updater_dll/worker_box.h"

namespace updater {

namespace {

using platform::dialog::Dialog;

void ShowError(Dialog& dialog, std::u16string_view code) {
    ShowUpdaterBox(&dialog, FindUpdaterError(code)->text, platform::MB_ICONWARNING);
}

// Steps 2 to 4 of the start: the server check's answer decides whether the runs begin.
void CheckServersAndStart(Dialog& dialog, bool resetAfterFailedPreparation) {
    switch (CheckServerStatus(&dialog)) {
        case 0:
            if (PrepareUpdateRun())
                StartInfoUpdateRun();
            else if (resetAfterFailedPreparation)
                ResetUpdateDialog(dialog);
            return;
        case 2:
            ShowError(dialog, u"U07");
            break;
        case 1:
            ShowError(dialog, u"U08");
            break;
        case -1:
            ShowError(dialog, u"U09");
            break;
        default:
            break;
    }
    ResetUpdateDialog(dialog);
}

void OnUpdateDialogInit(Dialog& dialog) {
    GlobalData.dialog = &dialog;
    AcceptWorkerBoxes(std::this_thread::get_id());
    ResetUpdateDialog(dialog);
    switch (GlobalData.mode) {
        case 0:
        case 2:
            dialog.SetText(IDC_STATUS, kStatusPressStart);
            break;
        case 1:
            if (PrepareUpdateRun()) StartPatchUpdateRun();
            break;
        default:
            break;
    }
}

void OnStartCommand(Dialog& dialog) {
    dialog.Enable(IDC_START, false);
    dialog.Enable(IDC_REPAIR, false);
    dialog.SetText(IDC_STATUS, kStatusCheckingServer);
    ShowStepMarks(dialog, 1);
    CheckServersAndStart(dialog, false);
}

void OnRepairCommand(Dialog& dialog) {
    dialog.Enable(IDC_START, false);
    dialog.Enable(IDC_REPAIR, false);
    if (ShowUpdaterBox(&dialog, kRepairQuestion, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2) !=
        platform::IDOK) {
        ResetUpdateDialog(dialog);
        dialog.SetText(IDC_STATUS, kStatusCancelled);
        return;
    }
    ShowStepMarks(dialog, 0);
    dialog.SetText(IDC_STATUS, kStatusCheckingFolder);
    dialog.Repaint();
    StartFolderCheck();
}

void OnCancelCommand(Dialog& dialog) {
    if (!GlobalData.machine && !IsFolderCheckRunning()) {
        dialog.End(kUserCancelled);
        return;
    }
    if (ShowUpdaterBox(&dialog, kAbortQuestion, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2) !=
        platform::IDOK)
        return;
    // Asked again: the run may have ended while the question was open.
    if (GlobalData.machine) {
        dialog.Enable(IDC_CANCEL, false);
        dialog.SetText(IDC_STATUS, kStatusCancelling);
        // The worker stops at its next test of the request and closes its own connection.
        GlobalData.machine->Cancel();
    } else if (IsFolderCheckRunning()) {
        dialog.Enable(IDC_CANCEL, false);
        dialog.SetText(IDC_STATUS, kStatusCancelling);
        StopFolderCheck();
    }
}

void OnSupportCommand(Dialog& dialog) {
    if (!platform::process::OpenAddress(platform::Utf16ToUtf8(kSupportPageAddress)))
        ShowError(dialog, u"U06");
}

// A box open over the dialog is closed first, as its close box would.
void EndOverOpenBox(Dialog& dialog, std::int32_t result) {
    if (dialog.HasOwnedBox()) dialog.CloseOwnedBox(platform::IDCANCEL);
    dialog.End(result);
}

void OnNewUpdaterReady(Dialog& dialog) {
    EndOverOpenBox(dialog, kNewUpdaterReady);
    DiscardMachine();
}

void StartLauncher(Dialog& dialog) {
    EndOverOpenBox(dialog, kLauncherStarted);
    DiscardMachine();
    // Beside the library itself, whatever the current folder is.
    const std::string folder =
        platform::process::ModuleFolderOf(reinterpret_cast<const void*>(&StartLauncher));
    if (!folder.empty()) platform::process::StartProgram(folder + platform::Utf16ToUtf8(kLauncherFile));
}

void OnUpdateCancelled(Dialog& dialog) {
    DiscardMachine();
    ResetUpdateDialog(dialog);
    dialog.SetText(IDC_STATUS, kStatusCancelled);
}

void OnFolderCheckDone(Dialog& dialog) {
    EndFolderCheck();
    GlobalData.startEnabled = true;
    dialog.SetText(IDC_STATUS, kStatusCheckingServer);
    ShowStepMarks(dialog, 1);
    CheckServersAndStart(dialog, true);
}

void OnFolderCheckCancelled(Dialog& dialog) {
    EndFolderCheck();
    ResetUpdateDialog(dialog);
    dialog.SetText(IDC_STATUS, kStatusCancelled);
}

void OnFolderCheckFailed(Dialog& dialog) {
    EndFolderCheck();
    GlobalData.startEnabled = false;
    ResetUpdateDialog(dialog);
}

bool OnCommand(Dialog& dialog, std::uintptr_t id) {
    switch (id) {
        case IDC_START:
            OnStartCommand(dialog);
            return true;
        case IDC_REPAIR:
            OnRepairCommand(dialog);
            return true;
        case IDC_CANCEL:
            OnCancelCommand(dialog);
            return true;
        case IDC_SUPPORT:
            OnSupportCommand(dialog);
            return true;
        default:
            return false;
    }
}

// The dialog has ended: the workers of a run or a check still going stop while it is there, and a worker
// waiting for a box over it goes on without one.
void StopWorkersOfEndedDialog() {
    GlobalData.dialog = nullptr;
    // They stop at their next test of the request rather than working on for a dialog that is gone.
    if (GlobalData.machine) GlobalData.machine->Cancel();
    StopFolderCheck();
    AbandonWorkerBoxes();
    DiscardMachine();
    EndFolderCheck();
}

bool HandleUpdateDialogMessage(Dialog& dialog, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            OnUpdateDialogInit(dialog);
            return true;
        case platform::WM_COMMAND:
            return OnCommand(dialog, wParam);
        case platform::WM_CLOSE:
            OnCancelCommand(dialog);
            return true;
        case UM_NEW_UPDATER_READY:
            OnNewUpdaterReady(dialog);
            return true;
        case UM_START_PATCH_UPDATE:
            StartPatchUpdateRun();
            return true;
        case UM_START_SELF_UPDATE:
            StartSelfUpdateRun();
            return true;
        case UM_UPDATE_COMPLETE:
            StartLauncher(dialog);
            return true;
        case UM_UPDATE_CANCELLED:
            OnUpdateCancelled(dialog);
            return true;
        case UM_UPDATE_FAILED:
            DiscardMachine();
            ResetUpdateDialog(dialog);
            return true;
        case UM_FOLDER_CHECK_DONE:
            OnFolderCheckDone(dialog);
            return true;
        case UM_FOLDER_CHECK_CANCELLED:
            OnFolderCheckCancelled(dialog);
            return true;
        case UM_FOLDER_CHECK_FAILED:
            OnFolderCheckFailed(dialog);
            return true;
        case UM_SHOW_WORKER_BOX:
            HandleWorkerBox(dialog, lParam);
            return true;
        default:
            return false;
    }
}

}  // namespace

bool UpdateDialogProc(Dialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    const bool handled = HandleUpdateDialogMessage(dialog, message, wParam, lParam);
    if (dialog.Ended() && GlobalData.dialog == &dialog) StopWorkersOfEndedDialog();
    return handled;
}

void ResetUpdateDialog(Dialog& dialog) {
    dialog.SetCaption(GetUpdaterSettings().mainWindowCaption);
    dialog.Enable(IDC_START, GlobalData.startEnabled);
    dialog.Enable(IDC_REPAIR, true);
    dialog.Enable(IDC_CANCEL, true);
    for (int step = 0; step < kStepCount; ++step)
        dialog.Show(std::uint16_t(IDC_FIRST_STEP_MARK + step), false);
    dialog.SetProgress(IDC_PROGRESS, 0);
    for (const std::uint16_t text : {IDC_REMAINING_TIME, IDC_PERCENT, IDC_CURRENT_FILE, IDC_STATUS})
        dialog.SetText(text, u"");
    dialog.Repaint();
    dialog.Focus(IDC_START);
}

void ShowStepMarks(Dialog& dialog, int n) {
    const platform::dialog::Icon& finished = StepIcon(IDI_FINISHED_STEP);
    const platform::dialog::Icon& current = StepIcon(IDI_CURRENT_STEP);
    for (int step = 0; step < kStepCount; ++step) {
        const std::uint16_t mark = std::uint16_t(IDC_FIRST_STEP_MARK + step);
        if (step <= n) dialog.SetIcon(mark, step < n ? &finished : &current);
        dialog.Show(mark, step <= n);
    }
    dialog.Repaint();
}

}  // namespace updater
