// The file update's steps but the plan: the MD5 list of the set's list, the list, the space check, the
// download, the install and the removal of the temporary copies.
#include <filesystem>

#include "patch_lib/DiskPath.h"
#include "patch_lib/UpdateEvents.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/fileUpdater.h"
#include "patch_lib/patchMd5.h"

namespace {

// The folder itself or, while it is not made yet, the nearest folder above it that exists: the volume
// it will lie on.
std::string ExistingFolderOf(std::u16string_view folder) {
    namespace fs = std::filesystem;
    fs::path disk = DiskPath(folder);
    std::error_code ignored;
    while (!disk.empty() && !fs::is_directory(disk, ignored) && disk.parent_path() != disk)
        disk = disk.parent_path();
    return disk.empty() ? std::string(".") : disk.string();
}

}  // namespace

void UpdateMachine::RunFileStep(std::int32_t step) {
    switch (step) {
        case kFetchListMd5:
            return StepFetchListMd5();
        case kCheckListMd5:
            return StepCheckListMd5();
        case kFetchList:
            return StepFetchList();
        case kCompareLists:
            return StepCompareLists();
        case kCheckDiskSpace:
            return StepCheckDiskSpace();
        case kDownloadFiles:
            return StepDownloadFiles();
        case kInstallFiles:
            return StepInstallFiles();
        case kRemoveTempFiles:
            return StepRemoveTempFiles();
    }
}

void UpdateMachine::StepFetchListMd5() {
    SetCurrentFile(md5ListName);
    if (FetchMd5List(md5ListName, remoteListFolder, listTempFolder) != 0) return SetState(kError);
    SetCurrentFile({});
    SetState(kCheckListMd5);
}

void UpdateMachine::StepCheckListMd5() {
    std::vector<std::uint8_t> published, installed;
    if (!ReadMd5List(listTempFolder + md5ListName, published, updateCode::kMd5ListUnreadable)) return;
    if (!HashFileMd5(listInstallFolder + listName, installed))
        return Fail(updateCode::kInstalledListNotHashed);
    if (published != installed) return SetState(kFetchList);
    KeepReleaseStamp(listTempFolder + md5ListName);
    SetState(kRemoveTempFiles);
}

void UpdateMachine::StepFetchList() {
    SetCurrentFile(listName);
    std::vector<std::uint8_t> published;
    if (!ReadMd5List(listTempFolder + md5ListName, published, updateCode::kMd5ListUnreadable)) return;
    if (FtpFetchFiles(listName, published, remoteListFolder, listTempFolder) != 0) return SetState(kError);
    SetCurrentFile({});
    SetState(kCompareLists);
}

// Twice the download must fit on each volume by itself; a volume that cannot be asked has no room.
void UpdateMachine::StepCheckDiskSpace() {
    const std::uint64_t needed = 2 * std::uint64_t{downloadTotal};
    const auto roomOn = [&](std::u16string_view folder) {
        const std::optional<std::uint64_t> free = freeSpace(ExistingFolderOf(folder));
        return free && *free > needed;
    };
    if (!roomOn(installRoot)) return Fail(updateCode::kInstallDriveFull);
    if (!roomOn(tempFolder)) return Fail(updateCode::kTempDriveFull);
    SetState(kDownloadFiles);
}

void UpdateMachine::StepDownloadFiles() {
    for (const fileRecordList* records : {&changedFiles, &addedFiles}) {
        for (const fileRecord& record : *records) {
            SetCurrentFile(record.path);
            if (FtpFetchFiles(record.path, record.digest, remoteFolder, tempFolder) != 0)
                return SetState(kError);
            downloadedBytes += record.size;
        }
    }
    if (closeAfterDownload) CloseConnection();
    SetState(installAfterDownload ? kInstallFiles : kFinished);
    SetCurrentFile({});
}

// Every file is copied before any obsolete one is deleted, and the list last, so a run that stops here
// leaves the old list and the next run plans again from it.
void UpdateMachine::StepInstallFiles() {
    for (const fileRecordList* records : {&changedFiles, &addedFiles}) {
        for (const fileRecord& record : *records) {
            if (cancelRequested) return;
            SetCurrentFile(record.path);
            Progress(updateEvent::kCopying);
            if (!InstallVerified(tempFolder, installRoot, record.path, record.digest))
                return Fail(updateCode::kCopyFailed);
            Progress(updateEvent::kCopied);
        }
    }
    for (const fileRecord& record : deleteFiles) {
        if (cancelRequested) return;
        SetCurrentFile(record.path);
        DeleteLocalFile(installRoot, record.path);
    }
    SetCurrentFile(listName);
    Progress(updateEvent::kCopying);
    if (!CopyFileUnderRoot(listTempFolder + listName, listInstallFolder, listName))
        return Fail(updateCode::kCopyFailed);
    KeepReleaseStamp(listTempFolder + md5ListName);
    Progress(updateEvent::kCopied);
    SetCurrentFile({});
    Progress(updateEvent::kRemovingEmptyFolders);
    DeleteTreeRecursive(installRoot);
    Progress(updateEvent::kEmptyFoldersRemoved);
    SetState(kRemoveTempFiles);
}

void UpdateMachine::StepRemoveTempFiles() {
    for (const fileRecordList* records : {&changedFiles, &addedFiles}) {
        for (const fileRecord& record : *records) {
            SetCurrentFile(record.path);
            DeleteLocalFile(tempFolder, record.path);
        }
    }
    SetCurrentFile(listName);
    DeleteLocalFile(listTempFolder + listName);
    SetCurrentFile(md5ListName);
    RemoveMd5List(listTempFolder + md5ListName);
    SetState(kFinished);
    SetCurrentFile({});
}
