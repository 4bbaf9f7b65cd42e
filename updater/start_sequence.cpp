#include "updater/start_sequence.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchMd5.h"
#include "platform/instance/InstanceLock.h"
#include "platform/process/Library.h"
#include "platform/process/ProgramFacts.h"
#include "platform/text/Utf8.h"
#include "updater/err_msg.h"
#include "updater_dll/UpdaterObjects.h"

namespace updater {

namespace {

// What RunUpdater may also answer: call it again, at most six calls in all.
constexpr std::int32_t kCallAgain = 2;
constexpr int kMostCalls = 6;

// The folder and the file joined; empty when the folder is not known or the whole would not fit.
std::string JoinBounded(const std::string& folder, std::u16string_view file) {
    if (folder.empty()) return {};
    std::string path = folder + platform::Utf16ToUtf8(file);
    return path.size() <= kLongestPath ? path : std::string();
}

bool FileIsReadable(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    return std::ifstream(path, std::ios::binary).is_open();
}

class StartSequence {
  public:
    StartSequence(const UpdaterEdition& edition, const StartContext& context, std::string folder,
                  std::string temporary)
        : edition_(edition),
          context_(context),
          folder_(std::move(folder)),
          temporary_(std::move(temporary)),
          installed_(JoinBounded(folder_, Table().updaterLibraryFile)),
          downloaded_(JoinBounded(temporary_, Table().updaterLibraryFile)) {}

    std::int32_t Run() {
        const std::string& line = context_.arguments;
        const bool deleteFiles = line.find("/df") != std::string::npos;
        const bool showVersion = line.find("/version") != std::string::npos;
        std::int32_t mode = 0;
        for (;;) {
            UpdaterObjects objects{};
            if (!LoadUpdater(deleteFiles) || !BindUpdater(objects, deleteFiles)) return -1;
            if (deleteFiles) {
                objects.deleteInstalledFiles();
                Release();
                return 0;
            }
            if (showVersion) {
                objects.showVersionInfo(Table().updaterLibraryFile.data(), Table().mutexName.data());
                Release();
                return 0;
            }
            std::int32_t result = kRunFinished;
            if (!CallRunUpdater(objects, mode, result)) {
                Release();
                return -1;
            }
            if (result == kRunFinished) {
                Release();
                return 0;
            }
            if (result != kRunAgainWithNewLibrary) {
                Show(StartError::kUnexpectedAnswer);
                Release();
                return -1;
            }
            if (!Release()) return 0;
            if (!CopyNewUpdaterDll()) return -1;
        }
    }

  private:
    const EditionTable& Table() const { return edition_.table; }
    void Show(StartError id) const { ShowStartError(id, Table().messageCaption, Table().updaterLibraryFile); }

    bool LoadUpdater(bool quiet) {
        if (!FileIsReadable(installed_)) {
            if (!quiet) {
                std::string folder = folder_;
                if (!folder.empty()) folder.pop_back();
                ShowStartError(StartError::kLibraryNotFound, Table().messageCaption,
                               platform::Utf8ToUtf16(folder), Table().updaterLibraryFile);
            }
            return false;
        }
        library_ = platform::process::LoadLibraryAt(installed_);
        if (!library_ && !quiet) Show(StartError::kLibraryNotLoaded);
        return library_ != nullptr;
    }

    bool BindUpdater(UpdaterObjects& objects, bool quiet) {
        const std::string entryName(Table().entryPointName);
        const auto entry = reinterpret_cast<GetObjectsEntry>(
            platform::process::FindLibraryEntry(library_, entryName.c_str()));
        if (!entry) {
            // Quiet, the library stays loaded until the process ends.
            if (quiet) return false;
            Show(StartError::kLibraryWithoutEntry);
            Release();
            return false;
        }
        entry(&objects);
        return true;
    }

    bool CallRunUpdater(const UpdaterObjects& objects, std::int32_t& mode, std::int32_t& result) {
        for (int call = 0; call < kMostCalls; ++call) {
            result = objects.runUpdater(context_.instance, &mode);
            if (result != kCallAgain) return true;
        }
        Show(StartError::kUpdaterKeepsAskingAgain);
        return false;
    }

    // The downloaded library is held to the self-update's MD5 list in the temporary folder, and its copy
    // takes the installed file's place by a rename, so the file the old library was mapped from is never
    // written into.
    bool CopyNewUpdaterDll() {
        if (!FileIsReadable(downloaded_)) {
            Show(StartError::kDownloadedLibraryMissing);
            return false;
        }
        const std::string list = JoinBounded(temporary_, edition_.selfUpdateListName);
        const std::u16string listPath = platform::Utf8ToUtf16(list);
        const auto matchesList = [&](std::u16string_view file) {
            return !list.empty() && FileMatchesMd5ListFile(file, listPath);
        };
        const std::u16string downloaded = platform::Utf8ToUtf16(downloaded_);
        if (!matchesList(downloaded) ||
            !CopyFileCreatingFolders(downloaded, platform::Utf8ToUtf16(installed_), matchesList)) {
            Show(StartError::kCopyFailed);
            return false;
        }
        return true;
    }

    bool Release() {
        const bool released = platform::process::ReleaseLibrary(library_);
        library_ = nullptr;
        if (!released) Show(StartError::kLibraryNotReleased);
        return released;
    }

    const UpdaterEdition& edition_;
    const StartContext& context_;
    const std::string folder_, temporary_, installed_, downloaded_;
    void* library_ = nullptr;
};

}  // namespace

std::int32_t RunStartProgram(const UpdaterEdition& edition, const StartContext& context) {
    const EditionTable& table = edition.table;
    const std::string folder = platform::process::LongFolderName(context.programFolder);
    std::string temporary = platform::process::LongFolderName(context.temporaryFolder);
    if (temporary.empty()) temporary = folder;
    if (folder == temporary || folder == platform::process::TemporaryFolder()) {
        ShowStartError(StartError::kRunFromTemporaryFolder, table.messageCaption);
        return -1;
    }
    // The library's relative paths (".\patch.lst" and the others) mean the install folder.
    platform::process::SetCurrentFolder(folder);
    const auto lock = context.lockDirectory.empty()
                          ? std::make_unique<platform::InstanceLock>(table.mutexName)
                          : std::make_unique<platform::InstanceLock>(table.mutexName, context.lockDirectory);
    if (lock->AlreadyExists()) {
        ShowStartError(StartError::kAlreadyRunning, table.messageCaption);
        return -1;
    }
    return StartSequence(edition, context, folder, temporary).Run();
}

}  // namespace updater
