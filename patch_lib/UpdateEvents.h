#pragma once
// The progress events and error codes that the update machine's transfers and steps report.
#include <cstdint>

namespace updateEvent {
enum : std::int32_t {
    kOpening = 0,
    kOpen = 1,
    kWaitingToReconnect = 2,
    kGetFailed = 3,
    kClosedAfterFailure = 4,
    // Also stands for a file that cannot be deleted.
    kTransferBegins = 5,
    kTransferAdvances = 6,
    kTransferEnds = 7,
    kGetStarts = 8,
    kGetSucceeded = 9,
    kPassStarts = 10,
    kAlreadyCurrent = 11,
    kCopying = 12,
    kCopied = 13,
    kDeleting = 14,
    kDeleted = 15,
    kPreparingFolder = 16,
    kFolderReady = 17,
    kRemovingEmptyFolders = 18,
    kEmptyFoldersRemoved = 19,
};
}  // namespace updateEvent

namespace updateCode {
enum : std::int32_t {
    kOpenFailed = 0,
    kCloseFailed = 1,
    kGetAttemptFailed = 2,
    kWrongDigest = 3,
    kCopyFailed = 4,
    kFolderNotMade = 6,
    kEveryOpenFailed = 7,
    kEveryGetFailed = 8,
    kEveryPassFailed = 9,
    kMd5ListUnreadable = 10,
    kInstalledListNotHashed = 11,
    kFetchedListUnreadable = 12,
    kInstalledListUnreadable = 13,
    kInstallDriveFull = 14,
    kTempDriveFull = 15,
    kSelfMd5ListUnreadable = 16,
    // A signed MD5 list of another set, or of a release older than the one installed.
    kListOfAnotherSet = 17,
    kListOlderRelease = 18,
    // The server offered TLS and its certificate failed verification; the run ends without retrying.
    kCertificateRefused = 19,
};
}  // namespace updateCode
