/*
 * Runs the private folder lookup with TMPDIR pointed at a fresh root, so that each case decides
 * what already lies at the expected path. The fixture swaps the variable in its constructor and
 * puts it back in its destructor. The cases cover a folder made and found again, things in its
 * place that have to be refused, and named folders inside it.
 */
#include "platform/file/PrivateTempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace platform::file {
namespace {

namespace fs = std::filesystem;

// TMPDIR pointed at a fresh folder while the case runs.
class PrivateTempFolderTest : public ::testing::Test {
  protected:
    PrivateTempFolderTest() {
        // Copied into a string before setenv runs, since the pointer from getenv may not outlive a
        // change of the variable.
        if (const char* previous = std::getenv("TMPDIR")) previous_ = previous;
        ::setenv("TMPDIR", root.Path().c_str(), 1);
    }
    ~PrivateTempFolderTest() override {
        if (previous_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previous_.c_str(), 1);
    }
    fs::path Expected() const { return root.Path() / ("kq-" + std::to_string(::getuid())); }

    testsupport::TempFolder root;
    std::string previous_;
};

TEST_F(PrivateTempFolderTest, IsMadeForTheUserAloneAndFoundAgain) {
    const auto folder = PrivateTempFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, Expected().string() + "/");
    struct stat status {};
    ASSERT_EQ(::stat(Expected().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    // The second call meets the folder the first one made and has to accept it.
    EXPECT_EQ(PrivateTempFolder(), folder);
}

TEST_F(PrivateTempFolderTest, AFolderOpenToOthersALinkOrAFileIsRefused) {
    fs::create_directory(Expected());
    fs::permissions(Expected(), fs::perms::all);
    EXPECT_FALSE(PrivateTempFolder()) << "open to others";
    fs::remove(Expected());

    fs::create_directory(root.Path() / "elsewhere");
    // The target is the owner's alone, so the refusal below can come only from the link.
    fs::permissions(root.Path() / "elsewhere", fs::perms::owner_all);
    fs::create_directory_symlink(root.Path() / "elsewhere", Expected());
    EXPECT_FALSE(PrivateTempFolder()) << "a link";
    // Removes the link itself, not the folder it points to, and frees the path for the next case.
    fs::remove(Expected());

    root.Write(Expected().filename().string(), "x");
    EXPECT_FALSE(PrivateTempFolder()) << "a file";
}

// Each edition of the updater keeps a folder of its own inside the user's, made and checked alike.
TEST_F(PrivateTempFolderTest, AnOwnFolderInsideIsMadeAndCheckedTheSameWay) {
    const auto normal = PrivateTempFolder("KQTA_Updater");
    const auto testCentre = PrivateTempFolder("KQTA_Updater_TC");
    ASSERT_TRUE(normal && testCentre);
    EXPECT_EQ(*normal, (Expected() / "KQTA_Updater").string() + "/");
    EXPECT_EQ(*testCentre, (Expected() / "KQTA_Updater_TC").string() + "/");
    struct stat status {};
    ASSERT_EQ(::stat((Expected() / "KQTA_Updater").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    fs::permissions(Expected() / "KQTA_Updater", fs::perms::all);
    EXPECT_FALSE(PrivateTempFolder("KQTA_Updater")) << "open to others";
    // These names would lead to the parent, to the folder itself or two levels down.
    for (const char* name : {"..", ".", "a/b"}) EXPECT_FALSE(PrivateTempFolder(name)) << name;
}

}  // namespace
}  // namespace platform::file
