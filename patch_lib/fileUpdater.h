#pragma once
// The update machine: brings one installed set of files up to date with the update server (the file
// update) or keeps one file current (the self-update). It runs its state machines as work items on a
// worker thread of its own and reports only through its three callbacks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chrThread/chrIocpWorkerThread.h"
#include "patch_lib/fileRecordList.h"
#include "patch_lib/ftpClient.h"
#include "patch_lib/patchList.h"

class UpdateMachine : public devUZI::chrIocpWorkerThread {
  public:
    enum State : std::int32_t {
        kNotInitialised = 0,
        kReady = 1,
        kFetchListMd5 = 2,
        kCheckListMd5 = 3,
        kFetchList = 4,
        kCompareLists = 5,
        kCheckDiskSpace = 6,
        kDownloadFiles = 7,
        kInstallFiles = 8,
        kRemoveTempFiles = 9,
        kSelfFetchMd5List = 10,
        kSelfCheckMd5 = 11,
        kSelfDownload = 12,
        kSelfInstall = 13,
        kSelfRemoveTempFiles = 14,
        kFinished = 15,
        kCancelled = 16,
        kError = 17,
        kWrongState = 18,
    };

    // Results of the FTP transfers.
    static constexpr std::int32_t kFolderFailed = -6;
    static constexpr std::int32_t kVerifyFailed = -7;
    static constexpr std::int32_t kGetFailed = -8;
    static constexpr std::int32_t kConnectFailed = -9;
    static constexpr std::int32_t kCancelledResult = -10;

    static constexpr std::size_t kTransferBuffer = 32768;

    using StateCallback = std::function<void(UpdateMachine& machine)>;
    using ProgressCallback = std::function<void(UpdateMachine& machine, std::int32_t event)>;
    using ErrorCallback = std::function<void(UpdateMachine& machine, std::int32_t code, std::int32_t detail)>;

    explicit UpdateMachine(platform::ftp::Library& library = platform::ftp::CurlLibrary());
    ~UpdateMachine() override;

    bool Init(std::u16string_view host, std::uint16_t port, std::u16string_view user,
              std::u16string_view password);
    bool StartFileUpdate(std::u16string installRoot, std::u16string tempFolder, std::u16string remoteFolder,
                         std::u16string listName, std::u16string md5ListName,
                         std::u16string listInstallFolder, std::u16string listTempFolder,
                         std::u16string remoteListFolder, bool closeAfterDownload, bool installAfterDownload);
    bool StartSelfUpdate(std::u16string installRoot, std::u16string tempFolder, std::u16string remoteFolder,
                         std::u16string selfFileName, std::u16string selfMd5ListName, bool closeAfterDownload,
                         bool installAfterDownload);
    // From the application's thread: the machine stops at its next test of the flag, and a transfer in
    // progress fails at once. The worker closes the connection; the cancel never touches it.
    void Cancel();

    void SetState(std::int32_t newState);
    void SetCurrentFile(std::u16string file) { currentFile = std::move(file); }
    // The bytes the connection has received, for the progress display during the download.
    std::uint64_t TransferredBytes() const;

    // The run loops: work items of the worker, with the machine as their argument.
    static void RunFileUpdate(std::uintptr_t machine, std::uintptr_t context);
    static void RunSelfUpdate(std::uintptr_t machine, std::uintptr_t context);

    // The FTP transfers, on the worker thread; 0 or a negative result above.
    bool FtpSetup(std::u16string_view host, std::uint16_t port, std::u16string_view user,
                  std::u16string_view password);
    std::int32_t FtpConnect();
    std::int32_t FtpFetchFile(std::u16string_view name, std::u16string_view remoteFolder,
                              std::u16string_view localFolder);
    std::int32_t FtpFetchFiles(std::u16string_view name, const std::vector<std::uint8_t>& digest,
                               std::u16string_view remoteFolder, std::u16string_view localFolder);
    bool DeleteLocalFile(std::u16string_view path);
    static void FtpTransferProgress(platform::ftp::ConnectionInfo& info, int message);

    ftpClient ftp;
    std::atomic<bool> connected{false};
    StateCallback stateCallback;
    ProgressCallback progressCallback;
    ErrorCallback errorCallback;
    patchList installedList, serverList;
    fileRecordList changedFiles, addedFiles, deleteFiles;
    std::atomic<std::int32_t> state{kNotInitialised};
    std::atomic<bool> cancelRequested{false};
    std::u16string currentFile;
    std::uint32_t downloadTotal = 0;
    std::uint32_t downloadedBytes = 0;
    std::u16string installRoot, tempFolder, remoteFolder, listName, md5ListName, listInstallFolder,
        listTempFolder, remoteListFolder, selfFileName, selfMd5ListName;
    std::uint32_t connectAttempts = 1;
    std::uint32_t fetchAttempts = 1;
    std::uint32_t verifyAttempts = 1;
    std::int32_t reconnectWait = 10000;
    bool closeAfterDownload = true;
    bool installAfterDownload = true;

  private:
    using Step = void (UpdateMachine::*)(std::int32_t state);

    void RunLoop(std::int32_t first, std::int32_t last, Step step);
    void RunFileStep(std::int32_t step);
    void RunSelfStep(std::int32_t step);
    void Progress(std::int32_t event);
    void Error(std::int32_t code, std::int32_t detail);
    // Closes the connection when it is open; the library's result, 0 when nothing was open.
    int CloseConnection();
};
