#include "updater_dll/deletefiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "tests/support/TempFolder.h"

namespace updater {
namespace {

namespace fs = std::filesystem;

class InstalledTree : public ::testing::Test {
  protected:
    InstalledTree() : inFolder(folder.Path()) {}

    void Files(std::initializer_list<const char*> paths) const {
        for (const char* path : paths) {
            fs::create_directories((folder.Path() / path).parent_path());
            folder.Write(path, "bytes");
        }
    }
    static void List(std::u16string_view path, std::initializer_list<const char16_t*> records) {
        patchList list;
        for (const char16_t* record : records) list.records.push_back(fileRecord(record));
        ASSERT_TRUE(WriteWholeFile(list, path));
    }
    bool Exists(const char* path) const { return fs::exists(folder.Path() / path); }

    testsupport::TempFolder folder;
    testsupport::InFolder inFolder;
};

TEST_F(InstalledTree, ListedFilesAndBothListsGoUnlistedFilesStayAndEmptyFoldersAreRemoved) {
    Files({"KQClient", "data/a.dat", "data/sub/b.dat", "shared/c.dat", "shared/mine.txt", "INFO/news.txt",
           "INFO/img/top.png", "save/user.cfg"});
    fs::create_directories(folder.Path() / "empty/deeper");
    // A missing file in the middle of the list does not stop the ones after it.
    List(u".\\patch.lst",
         {u"KQClient", u"missing.dat", u"data\\a.dat", u"data\\sub\\b.dat", u"shared\\c.dat"});
    List(u".\\INFO\\info.lst", {u"news.txt", u"img\\top.png"});

    DeleteInstalledFiles();

    for (const char* gone : {"KQClient", "data", "shared/c.dat", "patch.lst", "INFO", "empty"})
        EXPECT_FALSE(Exists(gone)) << gone;
    for (const char* kept : {"shared/mine.txt", "save/user.cfg"}) EXPECT_TRUE(Exists(kept)) << kept;
}

TEST_F(InstalledTree, WithoutListsOnlyTheEmptyFoldersGo) {
    Files({"KQClient", "data/a.dat"});
    fs::create_directories(folder.Path() / "empty/deeper");
    fs::create_directories(folder.Path() / "INFO");
    folder.Write("patch.lst", "not a file list");

    DeleteInstalledFiles();

    for (const char* kept : {"KQClient", "data/a.dat", "patch.lst"}) EXPECT_TRUE(Exists(kept)) << kept;
    EXPECT_FALSE(Exists("empty"));
    EXPECT_FALSE(Exists("INFO"));
}

}  // namespace
}  // namespace updater
