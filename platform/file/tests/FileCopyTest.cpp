#include "platform/file/FileCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

TEST(CreateExclusive, MakesOnlyNamesThatNothingHolds) {
    const TempFolder folder;
    const std::string path = folder / "new.tmp";
    {
        const platform::file::Descriptor file = platform::file::CreateExclusive(path.c_str());
        ASSERT_TRUE(file);
        EXPECT_EQ(::write(file.Get(), "abc", 3), 3);
    }
    EXPECT_EQ(folder.Read("new.tmp"), "abc");
    errno = 0;
    EXPECT_FALSE(platform::file::CreateExclusive(path.c_str()));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(folder.Read("new.tmp"), "abc");

    // A link of the name, even one to nothing, is not followed to make its target.
    fs::create_symlink(folder / "target", folder / "link");
    EXPECT_FALSE(platform::file::CreateExclusive((folder / "link").c_str()));
    EXPECT_FALSE(folder.Exists("target"));
}

TEST(CopyBytes, CopiesFromThePositionAndTakesThePermissions) {
    const TempFolder folder;
    folder.Write("source", "skip:the rest");
    ASSERT_EQ(::chmod((folder / "source").c_str(), 0750), 0);
    const platform::file::Descriptor from = platform::file::OpenRegularFile((folder / "source").c_str());
    ASSERT_EQ(::lseek(from.Get(), 5, SEEK_SET), 5);
    {
        const platform::file::Descriptor to = platform::file::CreateExclusive((folder / "copy").c_str());
        ASSERT_TRUE(platform::file::CopyBytes(from, to));
    }
    EXPECT_EQ(folder.Read("copy"), "the rest");
    struct stat info;
    ASSERT_EQ(::stat((folder / "copy").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0750u);

    const std::string large(300 * 1024, 'x');  // more than one round of the copy buffer
    folder.Write("large", large);
    const platform::file::Descriptor big = platform::file::OpenRegularFile((folder / "large").c_str());
    const platform::file::Descriptor to = platform::file::CreateExclusive((folder / "large.copy").c_str());
    ASSERT_TRUE(platform::file::CopyBytes(big, to));
    EXPECT_EQ(folder.Read("large.copy"), large);
}

TEST(Rename, ReplacesInOneStepAndRemoveFileTakesOnlyFiles) {
    const TempFolder folder;
    folder.Write("new", "new");
    folder.Write("old", "old");
    EXPECT_TRUE(platform::file::Rename((folder / "new").c_str(), (folder / "old").c_str()));
    EXPECT_EQ(folder.Read("old"), "new");
    EXPECT_FALSE(folder.Exists("new"));
    EXPECT_FALSE(platform::file::Rename((folder / "missing").c_str(), (folder / "old").c_str()));
    fs::create_directory(folder / "dir");
    EXPECT_FALSE(platform::file::Rename((folder / "old").c_str(), (folder / "dir").c_str()));

    EXPECT_TRUE(platform::file::RemoveFile((folder / "old").c_str()));
    EXPECT_FALSE(folder.Exists("old"));
    EXPECT_FALSE(platform::file::RemoveFile((folder / "dir").c_str()));
    EXPECT_TRUE(folder.Exists("dir"));
}

}  // namespace
