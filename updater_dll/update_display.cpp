#include "updater_dll/update_display.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "patch_lib/commonUtilFunc.h"
#include "updater_dll/calc_dl_speed.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/worker_box.h"

namespace updater {

namespace {

using platform::dialog::Dialog;

std::atomic<bool> newUpdaterFetched{false};

void PostToDialog(std::uint32_t message) {
    if (Dialog* dialog = GlobalData.dialog) dialog->Post(message);
}

// The bar takes signed positions.
std::int32_t BarValue(std::uint32_t value) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// The bytes of the download so far, never beyond its total: a server file longer than its record would
// otherwise show more than 100 percent and wrap the remaining bytes.
std::uint32_t DownloadPosition(UpdateMachine& machine) {
    const std::uint64_t position = machine.TransferredBytes() + machine.downloadedBytes;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(position, machine.downloadTotal));
}

std::uint32_t ShowDownloadPosition(Dialog& dialog, UpdateMachine& machine) {
    const std::uint32_t position = DownloadPosition(machine);
    dialog.SetProgress(IDC_PROGRESS, BarValue(position));
    dialog.SetText(IDC_PERCENT, PercentText(position, machine.downloadTotal));
    return position;
}

}  // namespace

void PostSelfUpdateOutcome() {
    PostToDialog(NewUpdaterFetched() ? UM_NEW_UPDATER_READY : UM_START_PATCH_UPDATE);
}
void PostStartSelfUpdate() { PostToDialog(UM_START_SELF_UPDATE); }
void PostUpdateComplete() { PostToDialog(UM_UPDATE_COMPLETE); }
void PostUpdateCancelled() { PostToDialog(UM_UPDATE_CANCELLED); }
void PostUpdateFailed() { PostToDialog(UM_UPDATE_FAILED); }

void PostRunEnd(std::int32_t state) {
    if (state == UpdateMachine::kCancelled) PostUpdateCancelled();
    if (state == UpdateMachine::kError) PostUpdateFailed();
}

void ShowStatusLine(std::u16string_view status) {
    if (Dialog* dialog = GlobalData.dialog) {
        dialog->SetText(IDC_STATUS, status);
        dialog->Repaint();
    }
}

void ShowRunError(UpdateRun run, UpdateMachine& machine, std::int32_t code) {
    if (machine.cancelRequested) return;
    const UpdaterError* error = RunError(run, code);
    if (!error) return;
    if (error->clearsStartEnabled) GlobalData.startEnabled = false;
    if (Dialog* dialog = GlobalData.dialog) ShowWorkerBox(*dialog, error->text, platform::MB_ICONWARNING);
}

void NoteNewUpdaterFetched() { newUpdaterFetched = true; }
void ClearNewUpdaterFetched() { newUpdaterFetched = false; }
bool NewUpdaterFetched() { return newUpdaterFetched; }

void ShowFileUpdateStart(UpdateMachine&) {
    if (Dialog* dialog = GlobalData.dialog) dialog->SetText(IDC_STATUS, kStatusCheckingFiles);
}

void BeginDownloadDisplay(UpdateMachine& machine) {
    Dialog* dialog = GlobalData.dialog;
    if (!dialog) return;
    ShowStepMarks(*dialog, 5);
    dialog->SetProgressRange(IDC_PROGRESS, 0, BarValue(machine.downloadTotal));
    GetDownloadSpeed() = DownloadSpeed();
}

void BeginInstallDisplay(UpdateMachine& machine) {
    Dialog* dialog = GlobalData.dialog;
    if (!dialog) return;
    ShowStepMarks(*dialog, 6);
    dialog->SetText(IDC_STATUS, kStatusUpdatingFiles);
    dialog->SetText(IDC_REMAINING_TIME, u"");
    dialog->SetText(IDC_CURRENT_FILE, u"");
    const std::size_t files =
        machine.changedFiles.size() + machine.addedFiles.size() + machine.deleteFiles.size();
    dialog->SetProgressRange(IDC_PROGRESS, 0, BarValue(static_cast<std::uint32_t>(files)));
    dialog->SetProgress(IDC_PROGRESS, 0);
    dialog->SetText(IDC_PERCENT, u"0%");
    dialog->Repaint();
}

void ShowFetchingFile(UpdateMachine& machine) {
    Dialog* dialog = GlobalData.dialog;
    if (!dialog) return;
    dialog->SetText(IDC_STATUS, kStatusDownloading);
    dialog->SetText(IDC_CURRENT_FILE, FileNameOfPath(machine.currentFile));
    dialog->Repaint();
}

void ShowCurrentFileName(UpdateMachine& machine) {
    if (Dialog* dialog = GlobalData.dialog)
        dialog->SetText(IDC_CURRENT_FILE, FileNameOfPath(machine.currentFile));
}

void ShowFileProgress(UpdateMachine& machine) {
    Dialog* dialog = GlobalData.dialog;
    if (!dialog || machine.state != UpdateMachine::kDownloadFiles) return;
    const std::uint32_t position = ShowDownloadPosition(*dialog, machine);
    const std::uint32_t rate = SampledRate();
    if (rate > 0 && GetDownloadSpeed().transferTime >= 5000)
        ShowRemainingTime(*dialog, (machine.downloadTotal - position) / rate + 1);
    dialog->Repaint();
}

void ShowFetchedProgress(UpdateMachine& machine) {
    Dialog* dialog = GlobalData.dialog;
    if (!dialog || machine.state != UpdateMachine::kDownloadFiles) return;
    ShowDownloadPosition(*dialog, machine);
    dialog->Repaint();
}

void ShowInstallProgress(UpdateMachine& machine) {
    Dialog* dialog = GlobalData.dialog;
    if (!dialog) return;
    dialog->SetText(IDC_CURRENT_FILE, FileNameOfPath(machine.currentFile));
    if (machine.state != UpdateMachine::kInstallFiles) return;
    const std::optional<platform::dialog::ControlState> bar = dialog->Control(IDC_PROGRESS);
    if (!bar) return;
    dialog->SetProgress(IDC_PROGRESS, bar->position + 1);
    dialog->SetText(IDC_PERCENT, PercentText(static_cast<std::uint32_t>(bar->position),
                                             static_cast<std::uint32_t>(bar->upper)));
}

}  // namespace updater
