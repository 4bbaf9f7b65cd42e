#include "platform/file/ReadBeneath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"
#include "tests/support/WalkByNames.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const platform::file::Descriptor& file) {
    char bytes[64];
    const ssize_t got = ::read(file.Get(), bytes, sizeof bytes);
    return got < 0 ? std::string() : std::string(bytes, static_cast<std::size_t>(got));
}

// The same whether the kernel walks the path or, where it lacks the call, the walk goes name by name.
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
    fs::create_directory_symlink("../data/../relative", root / "data" / "back");
    fs::create_symlink("loop", root / "loop");
    fs::create_symlink("../outside/secret.txt", root / "secret.txt");
    fs::create_symlink("data/inside.txt", root / "inside.txt");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    const platform::file::Descriptor base = platform::file::OpenFolder(root.c_str());
    ASSERT_TRUE(base);

    struct Case {
        const char* path;
        int error;  // 0: opens
    };
    const Case cases[] = {
        {"data/inside.txt", 0},
        {"relative/inside.txt", 0},  // a link that stays under the folder
        {"data/back/inside.txt", 0},
        {"data/../data/./inside.txt", 0},
        {"absolute/inside.txt", EXDEV},  // an absolute link, even one that points back in
        {"out/secret.txt", EXDEV},       // a link out of the folder
        {"../outside/secret.txt", EXDEV},
        {"data/missing.txt", ENOENT},
        {"data", EISDIR},
        {"pipe", EINVAL},  // no wait for a writer, and no file
        {"relative/../../outside/secret.txt", EXDEV},
        {"data/inside.txt/x", ENOTDIR},
        {"loop", ELOOP},
        {"secret.txt", EXDEV},  // a file's link out of the folder
        {"inside.txt", 0},
        {"", ENOENT},
    };
    for (const bool byNames : testsupport::kBothWalks) {
        SCOPED_TRACE(byNames ? "walked name by name" : "walked by the kernel");
        const testsupport::WalkByNames walk(byNames);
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
    }
    EXPECT_TRUE(platform::file::OpenRegularFile((root / "absolute" / "inside.txt").c_str()));
    EXPECT_FALSE(platform::file::OpenRegularFile((root / "pipe").c_str()));
}

// A file opened whole is read to its end whatever happened to it between the opening, which found its
// size, and the reading: grown by less or more than the room asked for past the end, or shrunk. A pipe
// (a descriptor of no known size) is read until its writer closes it.
TEST(ReadToEnd, ReadsTheWholeFileWhateverItsSizeWasAtTheOpening) {
    const testsupport::TempFolder folder;
    const fs::path path = folder.Path() / "data.bin";
    const std::string start(5000, 'a');
    struct Case {
        const char* what;
        std::string after;  // the file's bytes once opened
    };
    const Case cases[] = {
        {"unchanged", start},
        {"grown within the room", start + "bbbb"},
        {"grown past the room", start + std::string(9000, 'c')},
        {"shrunk", start.substr(0, 1200)},
        {"emptied", ""},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << start;
        const platform::file::Descriptor file = platform::file::OpenRegularFile(path.c_str());
        ASSERT_TRUE(file) << c.what;
        EXPECT_EQ(file.RegularFileSize(), start.size()) << c.what;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.after;
        const auto bytes = platform::file::ReadToEnd(file, 16);
        ASSERT_TRUE(bytes) << c.what;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.after) << c.what;
    }

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const platform::file::Descriptor reading(ends[0]);
    EXPECT_FALSE(reading.RegularFileSize());
    const std::string sent = "first piece|second piece";
    // The second piece comes later, so the first read answers short.
    std::thread writer([&] {
        EXPECT_EQ(::write(ends[1], sent.data(), 12), 12);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(::write(ends[1], sent.data() + 12, sent.size() - 12),
                  static_cast<ssize_t>(sent.size() - 12));
        ::close(ends[1]);
    });
    const auto piped = platform::file::ReadToEnd(reading, 0);
    writer.join();
    ASSERT_TRUE(piped);
    EXPECT_EQ(std::string(piped->begin(), piped->end()), sent);
}

}  // namespace
