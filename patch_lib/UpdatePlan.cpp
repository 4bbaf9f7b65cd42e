// State 5 of the file update: the two lists compared into what to download, install and delete.
#include <algorithm>
#include <numeric>

#include "patch_lib/UpdateEvents.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/fileUpdater.h"

namespace {

std::uint32_t SizeOf(const fileRecordList& records) {
    return std::accumulate(records.begin(), records.end(), std::uint32_t{0},
                           [](std::uint32_t sum, const fileRecord& record) { return sum + record.size; });
}

bool WaysPassNoLink(std::u16string_view root, const fileRecordList& records) {
    return std::all_of(records.begin(), records.end(),
                       [&](const fileRecord& record) { return WayUnderRootPassesNoLink(root, record.path); });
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
    // A record to install or delete whose way passes a link inside the install folder would reach
    // wherever the link leads: its list is refused, as one with a record that steps out of the folder.
    if (!WaysPassNoLink(installRoot, changedFiles) || !WaysPassNoLink(installRoot, addedFiles))
        return Fail(updateCode::kFetchedListUnreadable);
    if (!WaysPassNoLink(installRoot, deleteFiles)) return Fail(updateCode::kInstalledListUnreadable);
    SetState(kCheckDiskSpace);
}
