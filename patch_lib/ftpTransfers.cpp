// The update machine's FTP transfers: set-up, connect with bounded attempts and randomised waits, get
// one file with repeated attempts, get one file of a known digest, and local deletes.
#include <cstring>

#include "chrCommon/chrClock.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/SeededRandom.h"
#include "patch_lib/UpdateEvents.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/fileUpdater.h"
#include "patch_lib/patchMd5.h"

namespace {

namespace event = updateEvent;
namespace code = updateCode;

// Copies at most 63 bytes of a text field and terminates it.
void CopyField(char (&to)[platform::ftp::kTextField], const char (&from)[platform::ftp::kTextField]) {
    // Stopping at 63 keeps the read inside a field without a terminator and leaves at least one
    // byte to zero: for "abc" length is 3 and the 61 bytes after it are cleared.
    const std::size_t length = ::strnlen(from, platform::ftp::kTextField - 1);
    std::memcpy(to, from, length);
    std::memset(to + length, 0, platform::ftp::kTextField - length);
}

}  // namespace

// A repeated call keeps the connection made first and only refills the record. The record then
// holds this machine's address as owner, so the machine must stay where it is for as long as
// transfers can report progress.
bool UpdateMachine::FtpSetup(std::u16string_view host, std::uint16_t port, std::u16string_view user,
                             std::u16string_view password) {
    if (ftp.library.Init() < 0) return false;
    if (!ftp.connection) ftp.connection = ftp.library.NewConnection(kTransferBuffer);
    if (!ftp.connection) return false;
    ftp.SetConnection(host, port, user, password);
    ftp.info.progress = &UpdateMachine::FtpTransferProgress;
    ftp.info.owner = this;
    return true;
}

// Returns 0 once an open succeeds. A refused certificate ends the attempts at once, while any
// other failure uses up one of connectAttempts. A cancel is looked for at the start of each
// attempt, and a connectAttempts of 0 ends in kEveryOpenFailed without an open.
std::int32_t UpdateMachine::FtpConnect() {
    devUZI::chrClock& clock = devUZI::chrGetClock();
    for (std::uint32_t attempt = 0; attempt < connectAttempts; ++attempt) {
        if (cancelRequested) return kCancelledResult;
        SeededRandom random(clock.NowMs());
        if (attempt > 0) {
            Progress(event::kWaitingToReconnect);
            // The remainder stays below 1000, so a reconnectWait of 3000 gives at most 3999 ms;
            // the first attempt does not wait.
            clock.SleepMs(static_cast<std::uint32_t>(random.Next() % 1000 + reconnectWait));
        }
        Progress(event::kOpening);
        // The password is kept aside and put back whatever the open did to its field.
        char password[platform::ftp::kTextField];
        CopyField(password, ftp.info.password);
        const int result = ftp.connection->Open(ftp.info);
        CopyField(ftp.info.password, password);
        ::explicit_bzero(password, sizeof password);
        if (result >= 0) {
            connected = true;
            Progress(event::kOpen);
            return 0;
        }
        if (platform::ftp::IsCertificateFailure(result)) {
            Error(code::kCertificateRefused, result);
            return kConnectFailed;
        }
        Error(code::kOpenFailed, result);
    }
    Error(code::kEveryOpenFailed, 0);
    return kConnectFailed;
}

// Each of the fetchAttempts gets may first need a whole FtpConnect, whose failure or cancel is
// handed straight back and not tried again here. A result of 0 says only that the library reported
// no error; the contents are checked by FtpFetchFiles.
std::int32_t UpdateMachine::FtpFetchFile(std::u16string_view name, std::u16string_view remoteFolder,
                                         std::u16string_view localFolder) {
    Progress(event::kPreparingFolder);
    // A name of the server's list that would lead out of the local folder has no folder to be made.
    std::u16string localPath;
    const bool inside = JoinUnderRoot(localFolder, name, localPath);
    const std::u16string folder = FolderOfPath(localPath);
    platform::file::Descriptor opened;
    if (inside) {
        const auto [root, below] = WayBelowTempRoot(localFolder, name);
        opened = MakeFolderOfFileUnderRoot(root, below);
    }
    if (!opened) {
        Error(code::kFolderNotMade, 0);
        return kFolderFailed;
    }
    Progress(event::kFolderReady);
    std::u16string remote(remoteFolder);
    // Nothing is put between the two, so a remoteFolder that is not empty has to end in its own
    // separator.
    remote += name;
    for (std::uint32_t attempt = 0; attempt < fetchAttempts; ++attempt) {
        if (cancelRequested) return kCancelledResult;
        if (!connected) {
            const std::int32_t result = FtpConnect();
            if (result != 0) return result;
        }
        Progress(event::kGetStarts);
        const int result = ftp.GetFile(remote, opened, folder);
        if (result >= 0) {
            Progress(event::kGetSucceeded);
            return 0;
        }
        DropTransferCount();
        Error(code::kGetAttemptFailed, result);
        Progress(event::kGetFailed);
        const int closed = CloseConnection();
        if (closed < 0) {
            Error(code::kCloseFailed, closed);
        } else {
            Progress(event::kClosedAfterFailure);
        }
    }
    Error(code::kEveryGetFailed, 0);
    return kGetFailed;
}

// Each pass hashes, fetches if the digest differs, and hashes again, so a file that is already
// right costs no transfer and a fetched one counts only after its own hash. Only a wrong digest
// leads to another pass; a failure of FtpFetchFile is returned as it is.
std::int32_t UpdateMachine::FtpFetchFiles(std::u16string_view name, const std::vector<std::uint8_t>& digest,
                                          std::u16string_view remoteFolder, std::u16string_view localFolder) {
    std::u16string localPath;
    const bool inside = JoinUnderRoot(localFolder, name, localPath);
    const auto hasDigest = [&] {
        std::vector<std::uint8_t> found;
        // For a name that leads out of the folder this is false without a read, and FtpFetchFile
        // then refuses the name with kFolderFailed.
        return inside && HashFileMd5(localPath, found) && found == digest;
    };
    for (std::uint32_t pass = 0; pass < verifyAttempts; ++pass) {
        if (cancelRequested) return kCancelledResult;
        Progress(event::kPassStarts);
        if (hasDigest()) {
            Progress(event::kAlreadyCurrent);
            return 0;
        }
        const std::int32_t result = FtpFetchFile(name, remoteFolder, localFolder);
        if (result != 0) return result;
        if (hasDigest()) return 0;
        DropTransferCount();
        Error(code::kWrongDigest, 0);
    }
    Error(code::kEveryPassFailed, 0);
    return kVerifyFailed;
}

bool UpdateMachine::DeleteLocalFile(std::u16string_view path) {
    // The path's own folder becomes the root, so only the file name is left to be looked for below
    // it.
    return DeleteLocalFile(FolderOfPath(path), FileNameOfPath(path));
}

bool UpdateMachine::DeleteLocalFile(std::u16string_view givenRoot, std::u16string_view givenRelative) {
    Progress(event::kDeleting);
    const auto [root, relative] = WayBelowTempRoot(givenRoot, givenRelative);
    if (!DeleteFileUnderRoot(root, relative)) {
        Progress(event::kTransferBegins);
        return false;
    }
    Progress(event::kDeleted);
    return true;
}

// The callback is not called on a machine, so it finds its way back through the owner that
// FtpSetup stored. A message outside the three cases is ignored.
void UpdateMachine::FtpTransferProgress(platform::ftp::ConnectionInfo& info, int message) {
    auto& machine = *static_cast<UpdateMachine*>(info.owner);
    switch (message) {
        case platform::ftp::kTransferBegins:
            machine.DropTransferCount();
            machine.Progress(event::kTransferBegins);
            break;
        case platform::ftp::kTransferAdvances:
            machine.Progress(event::kTransferAdvances);
            break;
        case platform::ftp::kTransferEnds:
            machine.Progress(event::kTransferEnds);
            break;
        default:
            break;
    }
}
