#include "updater_dll/deletefiles.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "patch_lib/DiskPath.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/file/FileCopy.h"

namespace updater {

namespace {

// Deletes the file at a path under the install folder unless a folder on its way there is a link, which
// would lead the deletion out of the install folder; a file that is a link goes itself.
void DeleteInsideInstall(std::u16string_view path) {
    namespace fs = std::filesystem;
    const fs::path disk = fs::path(DiskPath(path)).lexically_normal();
    fs::path walked;
    std::error_code error;
    for (const fs::path& part : disk.parent_path()) {
        walked /= part;
        if (part == "." || part.empty()) continue;
        if (fs::is_symlink(fs::symlink_status(walked, error))) return;
    }
    platform::file::RemoveFile(disk.c_str());
}

// The listed files and then the list; a file that cannot be deleted stays and the next one is tried.
void DeleteListedSet(std::u16string_view folder, std::u16string_view listName) {
    const std::u16string listPath = std::u16string(folder) + std::u16string(listName);
    patchList list;
    if (!ReadFileList(list, listPath)) return;
    for (const fileRecord& record : list.records) {
        std::u16string path;
        if (JoinUnderRoot(folder, record.path, path)) DeleteInsideInstall(path);
    }
    DeleteInsideInstall(listPath);
}

}  // namespace

void DeleteInstalledFiles() {
    DeleteListedSet(u".\\", u"patch.lst");
    DeleteListedSet(u".\\INFO\\", u"info.lst");
    DeleteTreeRecursive(u".\\");
}

}  // namespace updater
