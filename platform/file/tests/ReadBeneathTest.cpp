#include "platform/file/ReadBeneath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const platform::file::Descriptor& file) {
    char bytes[64];
    const ssize_t got = ::read(file.Get(), bytes, sizeof bytes);
    return got < 0 ? std::string() : std::string(bytes, static_cast<std::size_t>(got));
}

TEST(OpenBeneath, OpensOnlyRegularFilesThatThePathKeepsUnderTheFolder) {
    const testsupport::TempFolder folder;
    const fs::path root = folder.Path() / "root";
    fs::create_directories(root / "data");
    fs::create_directories(folder.Path() / "outside");
    std::ofstream(root / "data" / "inside.txt") << "inside";
    std::ofstream(folder.Path() / "outside" / "secret.txt") << "secret";
    fs::create_directory_symlink("data", root / "relative");
    fs::create_directory_symlink(root / "data", root / "absolute");
    fs::create_directory_symlink("../outside", root / "out");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    const platform::file::Descriptor base = platform::file::OpenFolder(root.c_str());
    ASSERT_TRUE(base);

    struct Case {
        const char* path;
        int error;  // 0: opens
    };
    const Case cases[] = {
        {"data/inside.txt", 0},
        {"relative/inside.txt", 0},      // a link that stays under the folder
        {"absolute/inside.txt", EXDEV},  // an absolute link, even one that points back in
        {"out/secret.txt", EXDEV},       // a link out of the folder
        {"../outside/secret.txt", EXDEV},
        {"data/missing.txt", ENOENT},
        {"data", EISDIR},
        {"pipe", EINVAL},  // no wait for a writer, and no file
    };
    for (const Case& c : cases) {
        errno = 0;
        const platform::file::Descriptor file = platform::file::OpenBeneath(base, c.path);
        if (c.error == 0) {
            ASSERT_TRUE(file) << c.path;
            EXPECT_EQ(Contents(file), "inside") << c.path;
        } else {
            EXPECT_FALSE(file) << c.path;
            EXPECT_EQ(errno, c.error) << c.path;
        }
    }
    EXPECT_TRUE(platform::file::OpenRegularFile((root / "absolute" / "inside.txt").c_str()));
    EXPECT_FALSE(platform::file::OpenRegularFile((root / "pipe").c_str()));
}

}  // namespace
