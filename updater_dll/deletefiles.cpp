#include "updater_dll/deletefiles.h"

#include <string>
#include <string_view>

#include "patch_lib/DiskPath.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/file/FileCopy.h"

namespace updater {

namespace {

// The listed files and then the list; a file that cannot be deleted stays and the next one is tried.
void DeleteListedSet(std::u16string_view folder, std::u16string_view listName) {
    const std::u16string listPath = std::u16string(folder) + std::u16string(listName);
    patchList list;
    if (!ReadFileList(list, listPath)) return;
    for (const fileRecord& record : list.records) {
        std::u16string path;
        if (JoinUnderRoot(folder, record.path, path)) platform::file::RemoveFile(DiskPath(path).c_str());
    }
    platform::file::RemoveFile(DiskPath(listPath).c_str());
}

}  // namespace

void DeleteInstalledFiles() {
    DeleteListedSet(u".\\", u"patch.lst");
    DeleteListedSet(u".\\INFO\\", u"info.lst");
    DeleteTreeRecursive(u".\\");
}

}  // namespace updater
