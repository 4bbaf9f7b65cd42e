#include "chrCommon/chrInitialize.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "chrCommon/chrEnvironment.h"
#include "chrCommon/chrOutput.h"
#include "chrCommon/chrPath.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TempFolder.h"

namespace devUZI {
namespace {

using testsupport::TempFolder;

// The library log lives beside the program: each test puts the program into its own folder.
class LibraryLog : public ::testing::Test {
  protected:
    void SetUp() override { chrSetProgramPath((folder / "KQClient").c_str()); }
    void TearDown() override {
        chrTerminateLogFile();
        LibraryLogFile.Reset();
        LogFileActive = 1;
        LogOutput = 0;
        chrSetProgramPath(nullptr);
    }
    std::string LogText(const char* number = "0000") const {
        return folder.Read("log/KQClient" + std::string(number) + ".log");
    }

    TempFolder folder;
};

// Addresses print as the system prints a pointer: zero-padded upper-case hex.
std::string SystemInformationLines() {
    const chrSystemInformation& info = chrEnvironment::SystemInformation;
    char text[1024];
    std::snprintf(
        text, sizeof text,
        "[devUZI]----- system information -----\n"
        "[devUZI] OEM ID                    = %d\n"
        "[devUZI] Page Size                 = %d\n"
        "[devUZI] MinimumApplicationAddress = %016llX\n"
        "[devUZI] MaximumApplicationAddress = %016llX\n"
        "[devUZI] ActiveProcessorMask       = %08x\n"
        "[devUZI] NumberOfProcessors        = %d\n"
        "[devUZI] AllocationGranularity     = %d\n"
        "[devUZI] ProcessorLevel            = %d\n"
        "[devUZI] ProcessorRevision         = %d\n",
        int(info.oemId), int(info.pageSize),
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(info.minimumApplicationAddress)),
        static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(info.maximumApplicationAddress)),
        info.activeProcessorMask, int(info.numberOfProcessors), int(info.allocationGranularity),
        int(info.processorLevel), int(info.processorRevision));
    return text;
}

std::string StartLines(bool com) {
    return std::string(
               "[devUZI] chrInitialize()\n"
               "[devUZI] memory manager initialized\n"
               "[devUZI] logfile initialized\n") +
           (com ? "[devUZI] initialized com\n" : "") + "[devUZI] socket initialized\n" +
           SystemInformationLines() +
           "[devUZI] environment initialized\n"
           "[devUZI] initialized devUZIn";
}

const std::string kStopLinesInFile =
    "[devUZI] chrTerminate()\n"
    "[devUZI] cleanup sockets\n"
    "[devUZI] cleanup memory manager\n";

std::string StopLinesAfterFile(bool com) {
    return std::string("[devUZI] cleanup logfile\n") + (com ? "[devUZI] uninitialized com\n" : "") +
           "[devUZI] Terminated devUZI\n";
}

TEST_F(LibraryLog, EachRunWritesTheNextFileBesideTheProgram) {
    ASSERT_FALSE(folder.Exists("log"));
    testsupport::OutputCapture capture;
    chrInitialize(1, 0);
    chrTerminate(0);
    const std::string printed = capture.Take();
    const std::string firstRun = LogText("0000");
    EXPECT_EQ(firstRun, StartLines(false) + kStopLinesInFile);
    EXPECT_EQ(printed, firstRun + StopLinesAfterFile(false));

    chrInitialize(1, 0);
    chrTerminate(0);
    EXPECT_EQ(LogText("0001"), StartLines(false) + kStopLinesInFile);
    EXPECT_EQ(LogText("0000"), firstRun);
}

TEST_F(LibraryLog, TheComSwitchOnlyAddsItsLines) {
    testsupport::OutputCapture capture;
    chrInitialize(1, 1);
    chrTerminate(1);
    const std::string printed = capture.Take();
    EXPECT_EQ(LogText(), StartLines(true) + kStopLinesInFile);
    EXPECT_EQ(printed, LogText() + StopLinesAfterFile(true));
}

TEST_F(LibraryLog, NestedStartsStopOnlyAtTheOutermostStopAndAnExtraStopIsHarmless) {
    testsupport::OutputCapture capture;
    chrInitialize(1, 0);
    chrInitialize(1, 1);
    const std::string started = capture.Take();
    EXPECT_EQ(started, StartLines(false)) << "the inner start only counts";
    chrTerminate(1);
    EXPECT_EQ(capture.Take(), "") << "the inner stop only counts";
    chrDbgLog("still running\n");
    chrTerminate(0);
    EXPECT_EQ(LogText(), StartLines(false) + "still running\n" + kStopLinesInFile);
    capture.Take();
    chrTerminate(0);
    chrTerminate(1);
    EXPECT_EQ(capture.Take(), "") << "stops with no start left do nothing";

    chrInitialize(1, 0);
    chrTerminate(0);
    EXPECT_EQ(LogText("0001"), StartLines(false) + kStopLinesInFile) << "the next start starts again";
}

TEST_F(LibraryLog, SwitchTwoOpensTheFileButWritesNothing) {
    testsupport::OutputCapture capture;
    chrInitialize(2, 0);
    chrDbgLog("a line\n");
    chrLogPrint("another\n");
    chrTerminate(0);
    EXPECT_EQ(capture.Take(), "");
    EXPECT_TRUE(folder.Exists("log/KQClient0000.log"));
    EXPECT_EQ(LogText(), "");
}

TEST_F(LibraryLog, SwitchZeroWritesNothingAnywhere) {
    testsupport::OutputCapture capture;
    chrInitialize(0, 0);
    chrDbgLog("a line\n");
    chrSetLogOutput(1);  // no effect while the log is off
    chrDbgLog("a line\n");
    chrTerminate(0);
    EXPECT_EQ(capture.Take(), "");
    EXPECT_FALSE(folder.Exists("log"));
}

TEST_F(LibraryLog, TheHundredAndFirstWriteFlushes) {
    chrInitLogFile(1);
    for (int line = 1; line <= 100; ++line) chrLogWrite("line\n");
    EXPECT_EQ(LogText(), "") << "the lines wait in the stream's buffer";
    chrLogWrite("line\n");
    std::string expected;
    for (int line = 1; line <= 101; ++line) expected += "line\n";
    EXPECT_EQ(LogText(), expected);
    EXPECT_EQ(LogWritesSinceFlush, 0);
}

TEST_F(LibraryLog, TextsReachTheFileUnchanged) {
    chrInitLogFile(1);
    chrLogWrite("100% %d %s\n");
    chrLogPrint("%s|%d\n", "50%", 3);
    testsupport::OutputCapture capture;
    chrDbgLog("%%s stays\n");
    EXPECT_EQ(capture.Take(), "%s stays\n");
    chrTerminateLogFile();
    EXPECT_EQ(LogText(), "100% %d %s\n50%|3\n%s stays\n");
}

TEST_F(LibraryLog, NothingIsLoggedBeforeTheStart) {
    testsupport::OutputCapture capture;
    chrDbgLog("early\n");
    chrLogPrint("early\n");
    EXPECT_EQ(capture.Take(), "");
    chrSetLogOutput(1);  // the log is still active, but has no file: the line reaches the output only
    chrDbgLog("early\n");
    EXPECT_EQ(capture.Take(), "early\n");
    EXPECT_FALSE(folder.Exists("log"));
}

TEST_F(LibraryLog, AfterTheStartAWriteToAClosedPeerIsAnError) {
    chrInitialize(0, 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
    chrTerminate(0);
}

TEST(chrOutput, LongLinesAreCutToTheBuffer) {
    const std::string longText(600, 'x');
    const std::u16string longWide(600, u'w');
    testsupport::OutputCapture capture;
    chrDbgPrint("%s", longText.c_str());
    EXPECT_EQ(capture.Take(), std::string(511, 'x'));
    chrDbgPrintW(u"%s", longWide.c_str());
    EXPECT_EQ(capture.Take(), std::string(511, 'w'));
    chrErrPrint("%s", longText.c_str());
    EXPECT_EQ(capture.TakeErrors(), std::string(511, 'x'));
}

TEST(chrOutput, WideLinesPrintAsUtf8) {
    testsupport::OutputCapture capture;
    chrDbgPrintW(u"%S=%s %I64u\n", "\x82\xa0", u"\u3044", 12345678901234ull);
    EXPECT_EQ(capture.Take(), "\xe3\x81\x82=\xe3\x81\x84 12345678901234\n");
}

}  // namespace
}  // namespace devUZI
