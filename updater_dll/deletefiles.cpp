#include "updater_dll/deletefiles.h"

#include <string>
#include <string_view>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"

namespace updater {

namespace {

constexpr std::u16string_view kInstallFolder = u".\\";

// The listed files of the set whose list lies in folder (below the install folder) and then the list; a
// file that cannot be deleted stays and the next one is tried. No deletion takes a link on its way, the
// set's folder included, which would lead it out of the install folder; a file that is a link goes itself.
void DeleteListedSet(std::u16string_view folder, std::u16string_view listName) {
    const std::u16string set(folder);
    patchList list;
    if (!ReadFileList(list, std::u16string(kInstallFolder) + set + std::u16string(listName))) return;
    for (const fileRecord& record : list.records) DeleteFileUnderRoot(kInstallFolder, set + record.path);
    DeleteFileUnderRoot(kInstallFolder, set + std::u16string(listName));
}

}  // namespace

void DeleteInstalledFiles() {
    DeleteListedSet(u"", u"patch.lst");
    DeleteListedSet(u"INFO\\", u"info.lst");
    DeleteTreeRecursive(kInstallFolder);
}

}  // namespace updater
