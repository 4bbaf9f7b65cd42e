/*
 * Sets modes and owners on a real file and checks which of them count as writable by others. The
 * mode cases run for any user, while the ownership case needs the right to give files away and is
 * skipped without it.
 */
#include "platform/file/WritableByOthers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(IsWritableByOthers, FollowsTheGroupAndOtherWriteBits) {
    testsupport::TempFolder folder;
    folder.Write("settings.ini", "KEY=value\n");
    const std::string path = folder / "settings.ini";
    struct Case {
        fs::perms perms;
        bool others;
    };
    for (const Case& c :
         {Case{fs::perms::owner_read | fs::perms::owner_write, false},
          Case{fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, false},
          Case{fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write, true},
          Case{fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write, true}}) {
        fs::permissions(path, c.perms);
        // A failure prints the mode in decimal: 0620 shows as 400.
        EXPECT_EQ(platform::file::IsWritableByOthers(path.c_str()), c.others) << static_cast<int>(c.perms);
    }
    // A missing file counts as not writable by others.
    EXPECT_FALSE(platform::file::IsWritableByOthers((folder / "missing.ini").c_str()));
}

TEST(IsWritableByOthers, AnotherUsersFileIsButTheAdministratorsIsNot) {
    testsupport::TempFolder folder;
    folder.Write("settings.ini", "KEY=value\n");
    const std::string path = folder / "settings.ini";
    // With mode 0600 no group or other bit is set, so the answers below depend on the owner alone.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    if (::chown(path.c_str(), 0, 0) != 0) GTEST_SKIP() << "files can be given away only by the administrator";
    EXPECT_FALSE(platform::file::IsWritableByOthers(path.c_str()));
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_TRUE(platform::file::IsWritableByOthers(path.c_str()));
}

}  // namespace
