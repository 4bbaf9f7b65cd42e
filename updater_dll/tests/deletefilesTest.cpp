#include "updater_dll/deletefiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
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

// The install folder inside a folder of the test's, whose other files the lists must never reach.
class InstalledTreeInAFolder : public ::testing::Test {
  protected:
    InstalledTreeInAFolder() {
        fs::create_directories(Install());
        inFolder.emplace(Install());
    }
    fs::path Install() const { return around.Path() / "install"; }
    void File(const fs::path& path) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "bytes";
    }

    testsupport::TempFolder around;
    std::optional<testsupport::InFolder> inFolder;
};

// A record's path that leads out of the folder ("..\outside.txt", made by editing the writer's bytes of
// "xx\outside.txt") makes its list unreadable: nothing of that set is deleted, outside or in.
TEST_F(InstalledTreeInAFolder, AListNamingAPathOutsideTheFolderDeletesNothing) {
    File(around.Path() / "outside.txt");
    File(Install() / "KQClient");
    patchList list;
    for (const char16_t* record : {u"KQClient", u"xx\\outside.txt"})
        list.records.push_back(fileRecord(record));
    ASSERT_TRUE(WriteWholeFile(list, u".\\patch.lst"));
    std::string bytes;
    {
        std::ifstream in(Install() / "patch.lst", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string xx("x\0x\0\\\0o", 7);
    const std::size_t at = bytes.find(xx);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 3, std::string(".\0.", 3));
    std::ofstream(Install() / "patch.lst", std::ios::binary) << bytes;

    DeleteInstalledFiles();

    EXPECT_TRUE(fs::exists(around.Path() / "outside.txt"));
    EXPECT_TRUE(fs::exists(Install() / "KQClient"));
}

// A folder of the install that is a link to a folder outside it is never gone through; a listed file that
// is a link goes itself, never what it names.
TEST_F(InstalledTreeInAFolder, ALinkInTheFolderLeadsNoDeletionOutOfIt) {
    for (const char* outside : {"outside.txt", "elsewhere/a.dat", "elsewhere/sub/b.dat"})
        File(around.Path() / outside);
    File(Install() / "KQClient");
    fs::create_directory_symlink(around.Path() / "elsewhere", Install() / "data");
    fs::create_symlink(around.Path() / "outside.txt", Install() / "linked.txt");
    patchList list;
    for (const char16_t* record : {u"data\\a.dat", u"data\\sub\\b.dat", u"KQClient", u"linked.txt"})
        list.records.push_back(fileRecord(record));
    ASSERT_TRUE(WriteWholeFile(list, u".\\patch.lst"));

    DeleteInstalledFiles();

    for (const char* kept : {"outside.txt", "elsewhere/a.dat", "elsewhere/sub/b.dat"})
        EXPECT_TRUE(fs::exists(around.Path() / kept)) << kept;
    EXPECT_FALSE(fs::exists(Install() / "KQClient"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Install() / "linked.txt")));
    EXPECT_FALSE(fs::exists(Install() / "patch.lst"));
}

// The lists were made where case does not count: a record spelt in another case deletes its file, and of
// two records that differ only in case the second finds nothing left.
TEST_F(InstalledTree, RecordsInAnotherCaseDeleteTheirFiles) {
    Files({"Data/Map.dat", "readme.TXT"});
    List(u".\\patch.lst", {u"DATA\\map.DAT", u"data\\MAP.dat", u"README.txt"});

    DeleteInstalledFiles();

    EXPECT_FALSE(Exists("Data"));
    EXPECT_FALSE(Exists("readme.TXT"));
}

}  // namespace
}  // namespace updater
