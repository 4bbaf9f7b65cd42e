#pragma once
// The update machine: brings one installed set of files up to date with the update server (the file
// update) or keeps one file current (the self-update). It runs its state machines as work items on a
// worker thread of its own and reports only through its three callbacks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chrThread/chrIocpWorkerThread.h"
#include "patch_lib/ListSignature.h"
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
    // The bytes free to the caller on the volume of a folder of the disk; no value when it cannot be asked.
    using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::string& diskFolder)>;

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
    // The bytes the connection has received for the transfer in progress or last finished, for the
    // progress display during the download; none once that transfer's file was refused.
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
    // The same for relative below root, never through a link (DeleteFileUnderRoot); a root in tempRoot
    // is taken from tempRoot on.
    bool DeleteLocalFile(std::u16string_view root, std::u16string_view relative);
    static void FtpTransferProgress(platform::ftp::ConnectionInfo& info, int message);

    // The steps, each run by its run loop in its own state; each ends by setting the next state.
    void StepFetchListMd5();
    void StepCheckListMd5();
    void StepFetchList();
    void StepCompareLists();
    void StepCheckDiskSpace();
    void StepDownloadFiles();
    void StepInstallFiles();
    void StepRemoveTempFiles();
    void StepSelfFetchMd5List();
    void StepSelfCheckMd5();
    void StepSelfDownload();
    void StepSelfInstall();
    void StepSelfRemoveTempFiles();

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
    FreeSpaceQuery freeSpace;
    // The key of an edition that ships one: every MD5 list then needs its signature beside it, made for
    // the run's set and for a release not older than the one whose stamp (the signature file of the list
    // last found current) is kept at releaseStampPath.
    std::optional<ListSignatureKey> listKey;
    ListSet listSet = ListSet::kPatch;
    std::u16string releaseStampPath;
    // The edition's own temporary folder, checked to be the user's alone, in which tempFolder and
    // listTempFolder lie: from it on every folder of a download is made, and every download written,
    // renamed, deleted and swept, name by name and never through a link. Empty: each of those folders is
    // taken from itself on.
    std::u16string tempRoot;

  private:
    using Step = void (UpdateMachine::*)(std::int32_t state);

    // The connection's byte count where the current transfer's bytes begin.
    std::atomic<std::uint64_t> countedFrom_{0};

    void RunLoop(std::int32_t first, std::int32_t last, Step step);
    // The bytes of the last transfer leave the count of TransferredBytes.
    void DropTransferCount();
    void RemoveStalePartialFiles(std::initializer_list<std::u16string_view> folders);
    // A root and the names below it for relative below a folder: tempRoot and the folder's names below it
    // put before relative when the folder lies in tempRoot, else the folder itself.
    std::pair<std::u16string_view, std::u16string> WayBelowTempRoot(std::u16string_view folder,
                                                                    std::u16string_view relative) const;
    void RunFileStep(std::int32_t step);
    void RunSelfStep(std::int32_t step);
    void Progress(std::int32_t event);
    void Error(std::int32_t code, std::int32_t detail);
    // Closes the connection when it is open; the library's result, 0 when nothing was open.
    int CloseConnection();
    // The step's failure: its error code, then state 17.
    void Fail(std::int32_t code);
    // The MD5 list that the server publishes for a file: fetched (a transfer's result), read and removed
    // from the local folder; each with its signature when a key is shipped. A list that cannot be read
    // as a byte sequence, or whose signature is missing or wrong, fails the step with `unreadable`; a
    // signed list of another set or an older release with codes of their own.
    std::int32_t FetchMd5List(std::u16string_view name, std::u16string_view remoteFolder,
                              std::u16string_view localFolder);
    bool ReadMd5List(std::u16string_view path, std::vector<std::uint8_t>& digest, std::int32_t unreadable);
    void RemoveMd5List(std::u16string_view path);
    // Once the set is current with the signed list at path, its stamp is kept for the next runs.
    void KeepReleaseStamp(std::u16string_view md5List);
    // path under fromRoot copied to the same path under toRoot, only when the copy has the digest.
    bool InstallVerified(std::u16string_view fromRoot, std::u16string_view toRoot, std::u16string_view path,
                         const std::vector<std::uint8_t>& digest);
};
