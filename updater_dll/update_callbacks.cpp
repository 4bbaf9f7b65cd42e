#include "updater_dll/update_callbacks.h"

#include "patch_lib/UpdateEvents.h"
#include "updater_dll/calc_dl_speed.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/update_display.h"
#include "updater_dll/worker_box.h"

namespace updater {

namespace {

using platform::dialog::Dialog;

// The end states every run posts alike.
bool PostRunEnd(std::int32_t state) {
    switch (state) {
        case UpdateMachine::kCancelled:
            PostUpdateCancelled();
            return true;
        case UpdateMachine::kError:
            PostUpdateFailed();
            return true;
        default:
            return false;
    }
}

void ShowStatus(std::u16string_view status) {
    if (Dialog* dialog = GlobalData.dialog) {
        dialog->SetText(IDC_STATUS, status);
        dialog->Repaint();
    }
}

// The run's coded text for the machine's error; nothing while a cancel is pending.
void ShowRunError(UpdateRun run, UpdateMachine& machine, std::int32_t code) {
    if (machine.cancelRequested) return;
    const UpdaterError* error = RunError(run, code);
    if (!error) return;
    if (error->clearsStartEnabled) GlobalData.startEnabled = false;
    if (Dialog* dialog = GlobalData.dialog) ShowWorkerBox(*dialog, error->text, platform::MB_ICONWARNING);
}

}  // namespace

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

void file_update_event_cb_func(UpdateMachine& machine, std::int32_t event) {
    switch (event) {
        case updateEvent::kOpening:
            ShowStatus(kStatusConnecting);
            break;
        case updateEvent::kWaitingToReconnect:
            ShowStatus(kStatusReconnectWait);
            break;
        case updateEvent::kTransferBegins:
            BeginSpeedSample(machine);
            break;
        case updateEvent::kTransferAdvances:
            ShowFileProgress(machine);
            break;
        case updateEvent::kTransferEnds:
            EndSpeedSample(machine);
            break;
        case updateEvent::kGetStarts:
        case updateEvent::kPassStarts:
            ShowFetchingFile(machine);
            break;
        case updateEvent::kAlreadyCurrent:
            ShowFetchedProgress(machine);
            break;
        case updateEvent::kCopying:
        case updateEvent::kDeleting:
            ShowInstallProgress(machine);
            break;
        default:
            break;
    }
}

void file_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t) {
    ShowRunError(UpdateRun::PatchSet, machine, code);
}

void info_update_state_cb_func(UpdateMachine& machine) {
    if (machine.state == UpdateMachine::kFinished)
        PostStartSelfUpdate();
    else
        PostRunEnd(machine.state);
}

void info_update_event_cb_func(UpdateMachine& machine, std::int32_t event) {
    switch (event) {
        case updateEvent::kGetStarts:
            ShowFetchingFile(machine);
            break;
        case updateEvent::kCopying:
        case updateEvent::kDeleting:
            ShowCurrentFileName(machine);
            break;
        default:
            break;
    }
}

void info_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t) {
    ShowRunError(UpdateRun::InfoSet, machine, code);
}

void updater_update_state_cb_func(UpdateMachine& machine) {
    switch (machine.state) {
        case UpdateMachine::kSelfDownload:
            NoteNewUpdaterFetched();
            break;
        case UpdateMachine::kFinished:
            PostSelfUpdateOutcome();
            break;
        default:
            PostRunEnd(machine.state);
            break;
    }
}

void updater_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t) {
    ShowRunError(UpdateRun::SelfUpdate, machine, code);
}

}  // namespace updater
