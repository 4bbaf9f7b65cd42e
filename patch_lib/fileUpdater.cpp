#include "patch_lib/fileUpdater.h"

#include "patch_lib/commonUtilFunc.h"
#include "platform/file/FreeSpace.h"
#include "platform/ftp/PartialFiles.h"

UpdateMachine::UpdateMachine(platform::ftp::Library& library)
    : ftp(library), freeSpace([](const std::string& folder) {
          return platform::file::FreeBytesForCaller(folder.c_str());
      }) {}

UpdateMachine::~UpdateMachine() {
    Stop();
    // Closing is idempotent, so a machine that never connected or already closed is closed safely.
    if (ftp.connection) ftp.connection->Close();
}

bool UpdateMachine::Init(std::u16string_view host, std::uint16_t port, std::u16string_view user,
                         std::u16string_view password) {
    if (!FtpSetup(host, port, user, password)) return false;
    state = kReady;
    cancelRequested = false;
    Stop();
    return CreateWorkerThreads(1, 0);
}

bool UpdateMachine::StartFileUpdate(std::u16string installRoot, std::u16string tempFolder,
                                    std::u16string remoteFolder, std::u16string listName,
                                    std::u16string md5ListName, std::u16string listInstallFolder,
                                    std::u16string listTempFolder, std::u16string remoteListFolder,
                                    bool closeAfterDownload, bool installAfterDownload) {
    this->installRoot = std::move(installRoot);
    this->tempFolder = std::move(tempFolder);
    this->remoteFolder = std::move(remoteFolder);
    this->listName = std::move(listName);
    this->md5ListName = std::move(md5ListName);
    this->listInstallFolder = std::move(listInstallFolder);
    this->listTempFolder = std::move(listTempFolder);
    this->remoteListFolder = std::move(remoteListFolder);
    this->closeAfterDownload = closeAfterDownload;
    this->installAfterDownload = installAfterDownload;
    if (state == kNotInitialised || !IsCreated() || BusyCount() != 0) return false;
    SetState(kFetchListMd5);
    Post(reinterpret_cast<std::uintptr_t>(this), &UpdateMachine::RunFileUpdate);
    return true;
}

bool UpdateMachine::StartSelfUpdate(std::u16string installRoot, std::u16string tempFolder,
                                    std::u16string remoteFolder, std::u16string selfFileName,
                                    std::u16string selfMd5ListName, bool closeAfterDownload,
                                    bool installAfterDownload) {
    this->installRoot = std::move(installRoot);
    this->tempFolder = std::move(tempFolder);
    this->remoteFolder = std::move(remoteFolder);
    this->selfFileName = std::move(selfFileName);
    this->selfMd5ListName = std::move(selfMd5ListName);
    this->closeAfterDownload = closeAfterDownload;
    this->installAfterDownload = installAfterDownload;
    if (state == kNotInitialised || !IsCreated() || BusyCount() != 0) return false;
    SetState(kSelfFetchMd5List);
    Post(reinterpret_cast<std::uintptr_t>(this), &UpdateMachine::RunSelfUpdate);
    return true;
}

void UpdateMachine::Cancel() {
    cancelRequested = true;
    if (ftp.connection) ftp.connection->Interrupt();
}

void UpdateMachine::SetState(std::int32_t newState) {
    state = newState;
    if (stateCallback) stateCallback(*this);
}

std::uint64_t UpdateMachine::TransferredBytes() const {
    return ftp.connection ? ftp.connection->BytesTransferred() - countedFrom_ : 0;
}

void UpdateMachine::DropTransferCount() {
    if (ftp.connection) countedFrom_ = ftp.connection->BytesTransferred();
}

void UpdateMachine::RunFileUpdate(std::uintptr_t machine, std::uintptr_t) {
    auto& self = *reinterpret_cast<UpdateMachine*>(machine);
    self.RemoveStalePartialFiles({self.tempFolder, self.listTempFolder});
    self.RunLoop(kFetchListMd5, kRemoveTempFiles, &UpdateMachine::RunFileStep);
}

void UpdateMachine::RunSelfUpdate(std::uintptr_t machine, std::uintptr_t) {
    auto& self = *reinterpret_cast<UpdateMachine*>(machine);
    self.RemoveStalePartialFiles({self.tempFolder});
    self.RunLoop(kSelfFetchMd5List, kSelfRemoveTempFiles, &UpdateMachine::RunSelfStep);
}

// A run that was killed in mid-transfer left its file under the get's temporary name, which no later
// get reuses: the run's temporary folders lose them before anything is fetched.
void UpdateMachine::RemoveStalePartialFiles(std::initializer_list<std::u16string_view> folders) {
    for (const std::u16string_view folder : folders) {
        if (folder.empty()) continue;
        const auto [root, below] = WayBelowTempRoot(folder, {});
        if (const platform::file::Descriptor opened = OpenFolderUnderRoot(root, below))
            platform::ftp::RemovePartialFiles(opened);
    }
}

std::pair<std::u16string_view, std::u16string> UpdateMachine::WayBelowTempRoot(
    std::u16string_view folder, std::u16string_view relative) const {
    if (tempRoot.empty() || !folder.starts_with(tempRoot)) return {folder, std::u16string(relative)};
    return {tempRoot, std::u16string(folder.substr(tempRoot.size())) + std::u16string(relative)};
}

// The cancel flag is tested before the state, so a cancelled run always ends in 16. Any state the loop
// does not run, 0 and 1 among them, ends it in 18 rather than in a loop that waits for a cancel.
void UpdateMachine::RunLoop(std::int32_t first, std::int32_t last, Step step) {
    for (;;) {
        if (cancelRequested) {
            SetState(kCancelled);
            return;
        }
        const std::int32_t current = state;
        if (current >= first && current <= last) {
            (this->*step)(current);
        } else if (current == kFinished || current == kCancelled || current == kError) {
            return;
        } else {
            SetState(kWrongState);
            return;
        }
    }
}

void UpdateMachine::Progress(std::int32_t event) {
    if (progressCallback) progressCallback(*this, event);
}

void UpdateMachine::Error(std::int32_t code, std::int32_t detail) {
    if (errorCallback) errorCallback(*this, code, detail);
}

void UpdateMachine::Fail(std::int32_t code) {
    Error(code, 0);
    SetState(kError);
}

int UpdateMachine::CloseConnection() {
    if (!connected.exchange(false)) return 0;
    return ftp.connection->Close();
}
