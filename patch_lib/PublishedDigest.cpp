// The digests the update server publishes in MD5 list files, and the install that holds a copy to one.
#include "patch_lib/RelativeName.h"
#include "patch_lib/UpdateEvents.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/fileUpdater.h"
#include "patch_lib/patchMd5.h"

// A signature that cannot be fetched has had its transfer's errors reported; the list then fails its
// check as unreadable, so a missing and a wrong signature end alike.
std::int32_t UpdateMachine::FetchMd5List(std::u16string_view name, std::u16string_view remoteFolder,
                                         std::u16string_view localFolder) {
    const std::int32_t result = FtpFetchFile(name, remoteFolder, localFolder);
    if (result != 0 || !listKey) return result;
    const std::int32_t signature = FtpFetchFile(SignatureFileOf(name), remoteFolder, localFolder);
    return signature == kCancelledResult ? signature : 0;
}

bool UpdateMachine::ReadMd5List(std::u16string_view path, std::vector<std::uint8_t>& digest,
                                std::int32_t unreadable) {
    if (!listKey) {
        if (ReadMd5ListFile(path, digest)) return true;
        Fail(unreadable);
        return false;
    }
    std::optional<std::uint32_t> installedSerial;
    if (const auto installed = ReadReleaseStamp(releaseStampPath); installed && installed->set == listSet)
        installedSerial = installed->serial;
    switch (ReadSignedMd5ListFile(path, *listKey, listSet, installedSerial, digest)) {
        case SignedListRead::kRead:
            return true;
        case SignedListRead::kUnreadable:
            Fail(unreadable);
            return false;
        case SignedListRead::kOtherSet:
            Fail(updateCode::kListOfAnotherSet);
            return false;
        case SignedListRead::kOlderRelease:
            Fail(updateCode::kListOlderRelease);
            return false;
    }
    return false;
}

// The stamp only guards later runs: one that cannot be written leaves this run's result as it is.
void UpdateMachine::KeepReleaseStamp(std::u16string_view md5List) {
    if (listKey && !releaseStampPath.empty())
        CopyFileCreatingFolders(SignatureFileOf(md5List), releaseStampPath);
}

void UpdateMachine::RemoveMd5List(std::u16string_view path) {
    DeleteLocalFile(path);
    if (listKey) DeleteLocalFile(SignatureFileOf(path));
}

bool UpdateMachine::InstallVerified(std::u16string_view fromRoot, std::u16string_view toRoot,
                                    std::u16string_view path, const std::vector<std::uint8_t>& digest) {
    std::u16string from;
    if (!JoinUnderRoot(fromRoot, path, from)) return false;
    return CopyFileUnderRoot(from, toRoot, path, [&](std::u16string_view copy) {
        std::vector<std::uint8_t> found;
        return HashFileMd5(copy, found) && found == digest;
    });
}
