// The self-update's steps: one file kept current against the digest the server publishes for it.
#include "patch_lib/UpdateEvents.h"
#include "patch_lib/fileUpdater.h"
#include "patch_lib/patchMd5.h"

void UpdateMachine::RunSelfStep(std::int32_t step) {
    switch (step) {
        case kSelfFetchMd5List:
            return StepSelfFetchMd5List();
        case kSelfCheckMd5:
            return StepSelfCheckMd5();
        case kSelfDownload:
            return StepSelfDownload();
        case kSelfInstall:
            return StepSelfInstall();
        case kSelfRemoveTempFiles:
            return StepSelfRemoveTempFiles();
    }
}

void UpdateMachine::StepSelfFetchMd5List() {
    SetCurrentFile(selfMd5ListName);
    if (FetchMd5List(selfMd5ListName, remoteFolder, tempFolder) != 0) return SetState(kError);
    SetCurrentFile({});
    SetState(kSelfCheckMd5);
}

// A file that is not installed is fetched like one that is out of date.
void UpdateMachine::StepSelfCheckMd5() {
    std::vector<std::uint8_t> published, installed;
    if (!ReadMd5List(tempFolder + selfMd5ListName, published, updateCode::kSelfMd5ListUnreadable)) return;
    const bool current = HashFileMd5(installRoot + selfFileName, installed) && installed == published;
    if (!current) return SetState(kSelfDownload);
    KeepReleaseStamp(tempFolder + selfMd5ListName);
    SetState(kSelfRemoveTempFiles);
}

void UpdateMachine::StepSelfDownload() {
    SetCurrentFile(selfFileName);
    std::vector<std::uint8_t> published;
    if (!ReadMd5List(tempFolder + selfMd5ListName, published, updateCode::kSelfMd5ListUnreadable)) return;
    if (FtpFetchFiles(selfFileName, published, remoteFolder, tempFolder) != 0) return SetState(kError);
    // The new library is installed by the start program once this run ends.
    if (!installAfterDownload) KeepReleaseStamp(tempFolder + selfMd5ListName);
    SetCurrentFile({});
    if (closeAfterDownload) CloseConnection();
    SetState(installAfterDownload ? kSelfInstall : kFinished);
}

// The copy is held to the published digest once more, so a temporary file changed since its download
// is not installed.
void UpdateMachine::StepSelfInstall() {
    SetCurrentFile(selfFileName);
    Progress(updateEvent::kCopying);
    std::vector<std::uint8_t> published;
    if (!ReadMd5List(tempFolder + selfMd5ListName, published, updateCode::kCopyFailed)) return;
    if (!InstallVerified(tempFolder, installRoot, selfFileName, published))
        return Fail(updateCode::kCopyFailed);
    KeepReleaseStamp(tempFolder + selfMd5ListName);
    Progress(updateEvent::kCopied);
    SetCurrentFile({});
    SetState(kSelfRemoveTempFiles);
}

void UpdateMachine::StepSelfRemoveTempFiles() {
    SetCurrentFile(selfFileName);
    DeleteLocalFile(tempFolder + selfFileName);
    SetCurrentFile(selfMd5ListName);
    RemoveMd5List(tempFolder + selfMd5ListName);
    SetState(kFinished);
    SetCurrentFile({});
}
