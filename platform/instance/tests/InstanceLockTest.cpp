/*
 * Plays rival holders with several objects in one process, which works because each opens the lock
 * file itself and flock sets separate opens against each other. Fixture tests pass a temporary
 * folder instead of the user's runtime directory. The last test changes XDG_RUNTIME_DIR for the
 * whole process and puts it back.
 */
#include "platform/instance/InstanceLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using platform::InstanceLock;

namespace {

class InstanceLockTest : public ::testing::Test {
  protected:
    testsupport::TempFolder folder_;
    // Initialised from folder_, which must therefore be declared first.
    const fs::path dir_ = folder_.Path();
};

TEST_F(InstanceLockTest, SecondHolderSeesTheFirstUntilItIsGone) {
    // The optional lets reset() end the first hold in mid-test.
    std::optional<InstanceLock> first(std::in_place, u"KQTA", dir_.string());
    ASSERT_TRUE(first->Valid());
    EXPECT_FALSE(first->AlreadyExists());
    {
        InstanceLock second(u"KQTA", dir_.string());
        EXPECT_TRUE(second.Valid());
        EXPECT_TRUE(second.AlreadyExists());
        InstanceLock other(u"Lodestar", dir_.string());
        EXPECT_FALSE(other.AlreadyExists());
    }
    first.reset();
    InstanceLock third(u"KQTA", dir_.string());
    EXPECT_FALSE(third.AlreadyExists());
}

TEST_F(InstanceLockTest, LockFileIsPrivateToTheUser) {
    InstanceLock lock(u"KQTA", dir_.string());
    struct stat st {};
    ASSERT_EQ(stat(lock.Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(InstanceLockTest, PlantedLinkIsNotFollowed) {
    fs::path target = dir_ / "elsewhere";
    // The link dangles, so an open that followed it with O_CREAT would create the target.
    fs::create_symlink(target, dir_ / InstanceLock::FileNameFor(u"KQTA"));
    InstanceLock lock(u"KQTA", dir_.string());
    EXPECT_FALSE(lock.Valid());
    EXPECT_FALSE(fs::exists(target));
}

TEST(InstanceLockNames, NameBecomesOneSafeFileName) {
    struct Case {
        std::u16string name;
        std::string file;
    };
    // Each UTF-16 unit gives one character: "../" becomes three underscores and the six katakana
    // become six.
    const Case cases[] = {
        {u"KQTA", "KQTA.lock"},
        {u"KQTA_TC", "KQTA_TC.lock"},
        {u"../etc/passwd", "___etc_passwd.lock"},
        {u"\u30af\u30e9\u30a4\u30a2\u30f3\u30c8", "______.lock"},
    };
    for (const auto& c : cases) EXPECT_EQ(InstanceLock::FileNameFor(c.name), c.file);
}

TEST(InstanceLockRuntimeDirectory, SharedRuntimeFolderIsNotUsed) {
    const testsupport::TempFolder folder;
    const fs::path open = folder.Path();
    // Group and other bits are now set, so the folder fails the 077 mask.
    fs::permissions(open, fs::perms::all, fs::perm_options::replace);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv may invalidate the pointer from getenv.
    std::string keep = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    std::string chosen = InstanceLock::RuntimeDirectory();
    if (saved)
        setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(chosen.empty());
    EXPECT_NE(chosen, open.string());
}

}  // namespace
