/*
 * Prepares one shared UpdateMachine and starts the update runs on it. PrepareUpdateRun puts the
 * machine in GlobalData, finds the server through a DNS service record, loads the list key and
 * sets the attempt counts. Each start function then waits until that same machine is idle,
 * replaces its temp folder, callbacks and signed list set, and starts it. A start that gets no
 * temp folder, or that the machine refuses, posts UM_UPDATE_FAILED; a start that finds no machine
 * returns quietly.
 */
#include "updater_dll/update_proc.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "chrCommon/chrInitialize.h"
#include "chrCommon/chrPath.h"
#include "chrComms/chrDNSResolver.h"
#include "patch_lib/DiskPath.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/file/PrivateTempFolder.h"
#include "platform/file/WritableByOthers.h"
#include "platform/text/Utf8.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/patch_ini.h"
#include "updater_dll/update_callbacks.h"
#include "updater_dll/update_display.h"

namespace updater {

namespace {

using platform::dialog::Dialog;

constexpr std::uint8_t kWithCom = 1;

constexpr std::u16string_view kPatchInstallFolder = u".\\";
constexpr std::u16string_view kInfoInstallFolder = u".\\INFO\\";
constexpr std::u16string_view kPatchTempFolder = u"kqta\\";
constexpr std::u16string_view kInfoTempFolder = u"kqtainfo\\";
constexpr std::u16string_view kPatchServerFolder = u"bin\\";
constexpr std::u16string_view kInfoServerFolder = u"info\\";
constexpr std::u16string_view kListServerFolder = u"list\\";
constexpr std::u16string_view kPatchList = u"patch.lst";
constexpr std::u16string_view kPatchMd5List = u"patch_list.md5";
constexpr std::u16string_view kInfoList = u"info.lst";
constexpr std::u16string_view kInfoMd5List = u"info_list.md5";
constexpr std::u16string_view kFtpUser = u"anonymous";

std::u16string Concat(std::u16string_view a, std::u16string_view b) {
    return std::u16string(a) + std::u16string(b);
}

void Reset() {
    // Does nothing without a dialog, so failure paths can call it unconditionally.
    if (Dialog* dialog = GlobalData.dialog) ResetUpdateDialog(*dialog);
}

void ShowWarning(std::u16string_view text) {
    ShowUpdaterBox(GlobalData.dialog, text, platform::MB_ICONWARNING);
}

// The callbacks of the run that was started post its end; a run that cannot start ends here.
void StartedOrFailed(bool started) {
    if (Dialog* dialog = GlobalData.dialog; !started && dialog) dialog->Post(UM_UPDATE_FAILED);
}

// The worker posts the next start from within its last work item: let it return first.
UpdateMachine* IdleMachine() {
    // Must not be called from a work item of the machine: the loop would wait for the very item it
    // runs in.
    UpdateMachine* machine = GlobalData.machine.get();
    // Null once the machine was discarded, so a start message that arrives late does nothing.
    if (!machine) return nullptr;
    while (machine->BusyCount() != 0) std::this_thread::yield();
    return machine;
}

void ShowStep(int step) {
    if (Dialog* dialog = GlobalData.dialog) ShowStepMarks(*dialog, step);
}

// The edition's key, when it ships one; false when the file is there but holds no key, so that a
// damaged key never turns the signature checks off, or when others may write it (and so swap the key).
bool LoadListKey(UpdateMachine& machine) {
    const std::u16string path = ListKeyPath();
    const std::string diskPath = DiskPath(path);
    // A missing key file is not a failure: listKey stays unset and the run may go on. Only a file
    // that exists has to pass the tests below.
    if (!std::filesystem::exists(diskPath)) return true;
    // Tested before loading, so a key that others could have replaced never reaches listKey.
    if (platform::file::IsWritableByOthers(diskPath.c_str())) return false;
    machine.listKey = ListSignatureKey::Load(path);
    return machine.listKey.has_value();
}

// The run's signed lists are held to its set, and to the release last found current, whose stamp is kept
// in the install folder under the MD5 list's signature name (also the information set's, whose own folder
// is listed afresh before each run).
void SignedListsOf(UpdateMachine& machine, ListSet set, std::u16string_view md5List) {
    // Both fields must be set before the start call, since the machine is reused and would
    // otherwise keep the previous run's set and stamp. For the patch run the path is ".\" followed
    // by SignatureFileOf(u"patch_list.md5").
    machine.listSet = set;
    machine.releaseStampPath = Concat(kPatchInstallFolder, SignatureFileOf(md5List));
}

// The information set's local list, built afresh from the folder; false when it cannot be written.
bool WriteInfoList() {
    // The folder comes first because the list is written into it.
    CreateFolderChain(kInfoInstallFolder);
    patchList list;
    list.BuildFromFolder(kInfoInstallFolder, true);
    return WriteWholeFile(list, Concat(kInfoInstallFolder, kInfoList));
}

}  // namespace

std::optional<std::string> EditionTempFolder(const EditionTable& edition) {
    return platform::file::PrivateTempFolder(edition.selfUpdateFolderName);
}

std::optional<std::u16string> RunTempFolder(const EditionTable& edition) {
    const std::optional<std::string> folder = EditionTempFolder(edition);
    if (!folder) return std::nullopt;
    // Sub-folder names are appended to the result directly, so it must end in a backslash:
    // "C:/T/ed/" becomes "C:\T\ed\", and adding kInfoTempFolder gives "C:\T\ed\kqtainfo\". The
    // empty test keeps back() from being called on an empty string.
    std::u16string wide = platform::Utf8ToUtf16(*folder);
    std::replace(wide.begin(), wide.end(), u'/', u'\\');
    if (wide.empty() || wide.back() != u'\\') wide += u'\\';
    return wide;
}

std::u16string ListKeyPath() {
    const devUZI::chrPathParts parts = devUZI::chrSplitPath(devUZI::chrGetProgramPath().GetText());
    std::u16string path =
        platform::Utf8ToUtf16(std::string(parts.folder.GetText()) + "data/update_list_key.pem");
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
}

bool PrepareUpdateRun() {
    // A call while a machine exists ends that run instead of preparing another. It returns false,
    // as a failure does, so the caller starts nothing.
    if (GlobalData.machine) {
        DiscardMachine();
        Reset();
        return false;
    }
    devUZI::chrInitialize(0, kWithCom);
    GlobalData.machine = std::make_unique<UpdateMachine>();
    UpdateMachine& machine = *GlobalData.machine;
    if (Dialog* dialog = GlobalData.dialog) {
        dialog->Enable(IDC_START, false);
        dialog->Enable(IDC_REPAIR, false);
    }

    devUZI::chrInitialize(0, kWithCom);
    const UpdaterSettings& settings = GetUpdaterSettings();
    devUZI::chrDNSResolver resolver;
    devUZI::DnsServiceRecord service;
    // The key is loaded only after the query has succeeded; either failure shows the same warning
    // and drops the machine.
    if (!resolver.QueryService(settings.dnsServerName.c_str(), settings.patchServerQueryName.c_str(),
                               service) ||
        !LoadListKey(machine)) {
        ShowWarning(kServerInfoUnavailable);
        devUZI::chrTerminate(kWithCom);
        DiscardMachine();
        Reset();
        return false;
    }
    devUZI::chrTerminate(kWithCom);

    std::u16string host;
    WideFromAnsi(service.target.GetText(), host);
    machine.connectAttempts = 20;
    machine.fetchAttempts = 5;
    machine.verifyAttempts = 1;
    // Unlike the failure above, this one shows no box and leaves the machine in GlobalData; the
    // posted message tells the dialog of the end.
    if (!machine.Init(host, service.port, kFtpUser, settings.ftpPassword)) {
        StartedOrFailed(false);
        return false;
    }
    return true;
}

void StartInfoUpdateRun() {
    UpdateMachine* machine = IdleMachine();
    if (!machine) return;
    ShowStep(2);
    // The local list must be on disk before the machine starts on it. A failure here is shown and
    // cleaned up at once, so no UM_UPDATE_FAILED follows.
    if (!WriteInfoList()) {
        ShowWarning(FindUpdaterError(u"U05")->text);
        DiscardMachine();
        Reset();
        return;
    }
    const std::optional<std::u16string> temp = RunTempFolder();
    if (!temp) return StartedOrFailed(false);
    machine->tempRoot = *temp;
    machine->stateCallback = info_update_state_cb_func;
    machine->progressCallback = info_update_event_cb_func;
    machine->errorCallback = info_update_error_cb_func;
    SignedListsOf(*machine, ListSet::kInformation, kInfoMd5List);
    const std::u16string server(kEdition.editionServerFolder);
    StartedOrFailed(machine->StartFileUpdate(
        std::u16string(kInfoInstallFolder), *temp + std::u16string(kInfoTempFolder),
        Concat(server, kInfoServerFolder), std::u16string(kInfoList), std::u16string(kInfoMd5List),
        std::u16string(kInfoInstallFolder), *temp + std::u16string(kInfoTempFolder),
        Concat(server, kListServerFolder), false, true));
}

void StartSelfUpdateRun() {
    UpdateMachine* machine = IdleMachine();
    if (!machine) return;
    ShowStep(3);
    const std::optional<std::u16string> temp = RunTempFolder();
    if (!temp) return StartedOrFailed(false);
    machine->tempRoot = *temp;
    // Cleared before the start, because the state callback sets the mark during the run: clearing
    // later could wipe a fresh mark, and not clearing would let an earlier run's mark count for
    // this one.
    ClearNewUpdaterFetched();
    machine->stateCallback = updater_update_state_cb_func;
    machine->progressCallback = info_update_event_cb_func;
    machine->errorCallback = updater_update_error_cb_func;
    SignedListsOf(*machine, ListSet::kUpdaterLibrary, kEdition.selfUpdateListName);
    // The temp folder is passed without a sub-folder, since the start program looks for the new
    // library directly in it.
    StartedOrFailed(machine->StartSelfUpdate(
        std::u16string(kPatchInstallFolder), *temp, std::u16string(kEdition.editionServerFolder),
        std::u16string(kUpdaterLibraryFile), std::u16string(kEdition.selfUpdateListName), false, false));
}

void StartPatchUpdateRun() {
    UpdateMachine* machine = IdleMachine();
    if (!machine) return;
    const std::optional<std::u16string> temp = RunTempFolder();
    if (!temp) return StartedOrFailed(false);
    machine->tempRoot = *temp;
    machine->stateCallback = file_update_state_cb_func;
    machine->progressCallback = file_update_event_cb_func;
    machine->errorCallback = file_update_error_cb_func;
    SignedListsOf(*machine, ListSet::kPatch, kPatchMd5List);
    const std::u16string server(kEdition.editionServerFolder);
    StartedOrFailed(machine->StartFileUpdate(
        std::u16string(kPatchInstallFolder), *temp + std::u16string(kPatchTempFolder),
        Concat(server, kPatchServerFolder), std::u16string(kPatchList), std::u16string(kPatchMd5List),
        std::u16string(kPatchInstallFolder), *temp, Concat(server, kListServerFolder), true, true));
}

}  // namespace updater
