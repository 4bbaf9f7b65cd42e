#include "chrCommon/chrPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace devUZI {
namespace {

TEST(chrPath, SplitsOnEitherSeparator) {
    struct Case {
        const char* path;
        const char* folder;
        const char* baseName;
        const char* nameAndExtension;
    };
    const Case kCases[] = {
        {"/opt/game/KQClient.exe", "/opt/game/", "KQClient", "KQClient.exe"},
        {"C:\\Game\\KQClient.exe", "C:\\Game\\", "KQClient", "KQClient.exe"},
        {"log/KQClient0000.log", "log/", "KQClient0000", "KQClient0000.log"},
        {"mixed\\path/file.tar.gz", "mixed\\path/", "file.tar", "file.tar.gz"},
        {"dir.d/file", "dir.d/", "file", "file"},
        {"KQClient", "", "KQClient", "KQClient"},
        {".hidden", "", "", ".hidden"},
        {"folder/", "folder/", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : kCases) {
        const chrPathParts parts = chrSplitPath(c.path);
        EXPECT_STREQ(parts.folder.GetText(), c.folder) << c.path;
        EXPECT_STREQ(parts.baseName.GetText(), c.baseName) << c.path;
        chrMString base("old"), name("old");
        chrSplitBaseName(c.path, base);
        chrSplitNameAndExtension(c.path, name);
        EXPECT_STREQ(base.GetText(), c.baseName) << c.path;
        EXPECT_STREQ(name.GetText(), c.nameAndExtension) << c.path;
    }
}

TEST(chrPath, PartsAreCutTo255Bytes) {
    const std::string longName(300, 'n');
    chrMString base;
    chrSplitBaseName(("/tmp/" + longName + ".txt").c_str(), base);
    EXPECT_EQ(base.GetLength(), 255);
}

TEST(chrPath, FullPathNames) {
    const std::string cwd = std::filesystem::current_path().string();
    chrMString full;
    EXPECT_TRUE(chrGetFullPathName(full, "a/./b/../c.txt"));
    EXPECT_EQ(std::string(full.GetText()), cwd + "/a/c.txt");
    EXPECT_TRUE(chrGetFullPathName(full, "/x/y/../z"));
    EXPECT_STREQ(full.GetText(), "/x/z");
    EXPECT_FALSE(chrGetFullPathName(full, ""));
    EXPECT_STREQ(full.GetText(), "");
}

TEST(chrPath, ProgramPathCanBeSet) {
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_STREQ(chrGetProgramPath().GetText(), self);
    chrSetProgramPath("/some/where/KQClient");
    EXPECT_STREQ(chrGetProgramPath().GetText(), "/some/where/KQClient");
    chrSetProgramPath(nullptr);
    EXPECT_STREQ(chrGetProgramPath().GetText(), self);
}

}  // namespace
}  // namespace devUZI
