/*
 * Writes the journal to real files and reads them back. The fixture points the engine's block at a
 * disk file system rooted in a temporary folder, sets local time to UTC and starts the clock one
 * minute before midnight, so a step of 60 seconds changes the date in the file name. Opening and
 * closing the journal once adds one "\r\n", which the tests look for in the files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/app/tests/FakeShellDevices.h"
#include "client/core/GameState.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/file/QnFile.h"
#include "qn/time/QnClock.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// 2026-12-21 23:59:00 UTC.
constexpr std::time_t kLateEvening = 1797897540;

std::string Contents(const fs::path& file) {
    // Binary mode keeps "\r\n" as it was written. A file that cannot be opened gives an empty
    // string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The journal on real files in a folder of its own, on local time in UTC.
class JournalLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The text is copied before setenv, which may invalidate the pointer from getenv; hadTz_
        // tells an unset variable from an empty one.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        disk_ = std::make_unique<QnDiskFileSystem>(root_);
        factory_ = std::make_unique<CQnFile>(*disk_);
        shell_.block.pFileSystem = disk_.get();
        shell_.block.pFile = factory_.get();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    ScopedShellBlock shell_;
    QnManualClock clock_{0, kLateEvening};
    QnScopedClock useClock_{clock_};
    testsupport::TempFolder folder_;
    const fs::path root_ = folder_.Path();
    std::unique_ptr<QnDiskFileSystem> disk_;
    // Declared after disk_, which it is built on, so it is destroyed first.
    std::unique_ptr<CQnFile> factory_;
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(JournalLogTest, MidnightStartsTheNextDaysFile) {
    GameState state;
    state.OpenJournalLog();
    ASSERT_TRUE(state.journalLog.IsOpen());
    state.CloseJournalLog();
    state.OpenJournalLog();    // a refresh on the same day appends
    // The journal opened on the 21st is closed on the 22nd, yet its text stays in the file of the
    // 21st, because the date is settled at opening. That makes two line ends in the first file and
    // one in the second.
    clock_.AdvanceMs(60'000);  // 00:00 the next day
    state.CloseJournalLog();
    state.OpenJournalLog();
    state.CloseJournalLog();
    EXPECT_EQ(Contents(root_ / "Log" / "JournalLog_20261221.log"), "\r\n\r\n");
    EXPECT_EQ(Contents(root_ / "Log" / "JournalLog_20261222.log"), "\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "Log"), fs::directory_iterator()), 2);
}

TEST_F(JournalLogTest, ExistingFileIsAppendedToNeverTruncated) {
    fs::create_directories(root_ / "Log");
    std::ofstream(root_ / "Log" / "JournalLog_20261221.log", std::ios::binary) << "earlier";
    GameState state;
    state.OpenJournalLog();
    state.CloseJournalLog();
    EXPECT_EQ(Contents(root_ / "Log" / "JournalLog_20261221.log"), "earlier\r\n");
}

TEST_F(JournalLogTest, FolderThatCannotBeHadKeepsTheLogClosed) {
    struct Case {
        const char* what;
        std::u16string folder;
        bool prepareFile;
    };
    // One missing level is created, as the other tests rely on; two are refused, and the first of
    // them is not left behind either.
    const Case cases[] = {
        {"a file where the folder should be", u"Log", true},
        {"two missing levels", u"Logs/2026", false},
        {"outside the root", u"../Log", false},
    };
    for (const auto& c : cases) {
        if (c.prepareFile) std::ofstream(root_ / "Log") << "x";
        LogFile log;
        log.SetFolder(c.folder);
        log.SetBaseName(u"JournalLog");
        log.Open();
        EXPECT_FALSE(log.IsOpen()) << c.what;
        log.Close();  // nothing to close: nothing happens
        // Removes the plain file of the first case; for a path that does not exist this does
        // nothing.
        fs::remove_all(root_ / "Log");
    }
    EXPECT_FALSE(fs::exists(root_ / "Logs"));
    EXPECT_FALSE(fs::exists(root_.parent_path() / "Log" / "JournalLog_20261221.log"));
}

TEST_F(JournalLogTest, DestroyingTheGameStateReleasesAnOpenJournal) {
    GetGameState()->OpenJournalLog();
    ASSERT_TRUE(GetGameState()->journalLog.IsOpen());
    // The journal is still open here, so destroying the state has to get its text into the file
    // before the next line reads it.
    DestroyGameState();
    EXPECT_EQ(Contents(root_ / "Log" / "JournalLog_20261221.log"), "\r\n");
}

TEST_F(JournalLogTest, NamesFollowFolderBaseAndDate) {
    LogFile log;
    EXPECT_EQ(log.Folder(), u"Log");
    EXPECT_EQ(log.BaseName(), u"Log");
    EXPECT_EQ(log.PathFor(u"20260102"), u"Log/Log_20260102.log");
    // Giving the log its own folder back must leave the name intact.
    log.SetFolder(log.Folder());
    log.SetBaseName(u"JournalLog");
    EXPECT_EQ(log.PathFor(u"20261221"), u"Log/JournalLog_20261221.log");
}

}  // namespace
