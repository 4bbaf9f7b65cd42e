#include "client/masterdata/FileReadAhead.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

struct Case {
    const char* name;
    const char16_t* path;
    FileBytes expected;
};

class FileReadAheadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs_.AddFile("data/a.dat", std::vector<std::uint8_t>{1, 2, 3});
        fs_.AddFile("data/empty.dat", std::vector<std::uint8_t>{});
        fs_.AddFile("data/locked.dat", std::vector<std::uint8_t>{4});
        fs_.FailReads("data/locked.dat");
    }

    const std::vector<Case> cases_ = {
        {"a file", u"Data/A.dat", std::vector<std::uint8_t>{1, 2, 3}},
        {"an empty file", u"data/empty.dat", std::vector<std::uint8_t>{}},
        {"a missing file", u"data/b.dat", std::nullopt},
        {"a file that cannot be read", u"data/locked.dat", std::nullopt},
    };
    QnMemoryFileSystem fs_;
    CQnFile files_{fs_};
};

TEST_F(FileReadAheadTest, ReadsEachFileAsAFileObjectWould) {
    for (const Case& c : cases_) {
        EXPECT_EQ(ReadWholeFile(files_, c.path), c.expected) << c.name;
        FileReadAhead::Get().Start(files_, c.path);
        EXPECT_EQ(FileReadAhead::Get().Wait(), c.expected) << c.name;
    }
}

// Forwards to the files in memory, each read taking a few milliseconds: longer than either side of the
// hand-over waits awake for the other.
class SlowFileSystem final : public QnFileSystem {
  public:
    std::optional<std::vector<uint8_t>> ReadFile(std::string_view path) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return files.ReadFile(path);
    }
    uint32_t Attributes(std::string_view path) override { return files.Attributes(path); }
    bool CanWrite(std::string_view) override { return false; }
    bool ReplaceFile(std::string_view, std::span<const uint8_t>) override { return false; }
    bool WriteAt(std::string_view, uint64_t, std::span<const uint8_t>) override { return false; }

    QnMemoryFileSystem files;
};

// The caller sleeps until a slow read ends, and the reading thread, asked again after a pause, wakes for it.
TEST_F(FileReadAheadTest, ASlowReadAndAReadAskedAfterAPauseEachWakeTheSideAsleep) {
    SlowFileSystem slow;
    slow.files.AddFile("data/a.dat", std::vector<std::uint8_t>{1, 2, 3});
    CQnFile files(slow);
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        FileReadAhead::Get().Start(files, u"data/a.dat");
        EXPECT_EQ(FileReadAhead::Get().Wait(), (std::vector<std::uint8_t>{1, 2, 3})) << "round " << round;
    }
}

// A child forked after the reading thread started has no such thread: its reads neither wait for the thread
// nor take the lock the thread may have held at the fork, and give the same bytes.
TEST_F(FileReadAheadTest, InAForkedChildStartReadsTheFileItself) {
    FileReadAhead::Get().Start(files_, u"data/a.dat");
    ASSERT_TRUE(FileReadAhead::Get().Wait());
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A hang ends the child by its alarm, which the parent sees as a signal.
        ::alarm(60);
        bool same = true;
        for (const Case& c : cases_) {
            FileReadAhead::Get().Start(files_, c.path);
            same = same && FileReadAhead::Get().Wait() == c.expected;
        }
        ::_exit(same ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
