// State 5 of the file update: the two lists compared into what to download, install and delete.
#include <numeric>

#include "patch_lib/UpdateEvents.h"
#include "patch_lib/fileUpdater.h"

namespace {

std::uint32_t SizeOf(const fileRecordList& records) {
    return std::accumulate(records.begin(), records.end(), std::uint32_t{0},
                           [](std::uint32_t sum, const fileRecord& record) { return sum + record.size; });
}

}  // namespace

void UpdateMachine::StepCompareLists() {
    // Each read starts from a fresh list, so a list that failed to read in an earlier run leaves no tag or
    // version that a later list would have to carry.
    serverList = patchList();
    if (!ReadFileList(serverList, listTempFolder + listName)) return Fail(updateCode::kFetchedListUnreadable);
    installedList = patchList();
    if (!ReadFileList(installedList, listInstallFolder + listName))
        return Fail(updateCode::kInstalledListUnreadable);
    fileRecordList removed;
    installedList.Compare(serverList, changedFiles, addedFiles, removed);
    downloadTotal = SizeOf(changedFiles) + SizeOf(addedFiles);
    downloadedBytes = 0;
    serverList.patterns.ApplyKeepPatterns(removed, deleteFiles, installRoot);
    SetState(kCheckDiskSpace);
}
