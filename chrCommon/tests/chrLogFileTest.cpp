#include "chrCommon/chrLogFile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace devUZI {
namespace {

using testsupport::TempFolder;

class chrLogFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(log.SetName(Base().c_str(), "log")); }
    std::string Base() const { return folder / "KQClient"; }
    std::string Name(const char* number) const { return "KQClient" + std::string(number) + ".log"; }
    std::string OpenedName() {
        chrMString full;
        log.GetFullPath(full);
        return std::filesystem::path(full.GetText()).filename().string();
    }

    TempFolder folder;
    chrLogFile log;
};

TEST_F(chrLogFileTest, StartNewTakesTheLowestMissingNumber) {
    folder.Write(Name("0000"), "zero");
    folder.Write(Name("0002"), "two");
    ASSERT_TRUE(log.OpenNext(chrLogFile::StartNew));
    EXPECT_EQ(OpenedName(), Name("0001"));
    EXPECT_EQ(log.GetNumber(), 1);
    EXPECT_EQ(folder.Read(Name("0000")), "zero");
    EXPECT_EQ(folder.Read(Name("0002")), "two");
}

TEST_F(chrLogFileTest, AFileHeldByAnotherWriterIsSkippedAndLeftAlone) {
    for (const char* number : {"0000", "0001", "0002"}) folder.Write(Name(number), "old");
    chrStdioFile otherProcess;
    ASSERT_TRUE(otherProcess.Open((folder / Name("0003")).c_str(), 0x1021));
    otherProcess.PutText("still writing\n");
    otherProcess.Flush();

    ASSERT_TRUE(log.OpenNext(chrLogFile::StartNew));
    EXPECT_EQ(OpenedName(), Name("0004"));
    EXPECT_EQ(folder.Read(Name("0003")), "still writing\n");
}

TEST_F(chrLogFileTest, ContinueNewestAppendsToTheLastFile) {
    folder.Write(Name("0000"), "zero\n");
    folder.Write(Name("0001"), "one\n");
    ASSERT_TRUE(log.OpenNext(chrLogFile::ContinueNewest));
    EXPECT_EQ(log.GetNumber(), 1);
    EXPECT_TRUE(log.Print("more\n"));
    log.Close();
    EXPECT_EQ(folder.Read(Name("0001")), "one\nmore\n");
    EXPECT_FALSE(folder.Exists(Name("0002")));
}

TEST_F(chrLogFileTest, ContinueNewestCreatesTheFirstFile) {
    ASSERT_TRUE(log.OpenNext(chrLogFile::ContinueNewest));
    EXPECT_EQ(log.GetNumber(), 0);
    EXPECT_EQ(OpenedName(), Name("0000"));
}

TEST_F(chrLogFileTest, NamesAndDigits) {
    EXPECT_FALSE(log.SetDigits(0));
    EXPECT_FALSE(log.SetDigits(-1));
    EXPECT_EQ(log.GetDigits(), 4);
    EXPECT_EQ(log.GetHighestNumber(), 9999);
    ASSERT_TRUE(log.SetDigits(3));
    EXPECT_EQ(log.GetHighestNumber(), 999);
    ASSERT_TRUE(log.OpenNext(chrLogFile::StartNew));
    EXPECT_EQ(OpenedName(), Name("000"));

    EXPECT_FALSE(log.SetName((folder / "other").c_str(), "txt"));
    EXPECT_FALSE(log.OpenNext(chrLogFile::StartNew));  // one is open already
    log.Close();
    ASSERT_TRUE(log.OpenNext(chrLogFile::StartNew));
    EXPECT_EQ(OpenedName(), Name("001")) << "the name stayed";
}

TEST_F(chrLogFileTest, NoFileWhenTheNumbersAreUsedUpOrTheNameIsMissing) {
    ASSERT_TRUE(log.SetDigits(1));
    for (char digit = '0'; digit <= '9'; ++digit) folder.Write(Name(std::string(1, digit).c_str()), "");
    EXPECT_FALSE(log.OpenNext(chrLogFile::StartNew));
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(log.Print("dropped"));

    chrLogFile unnamed;
    EXPECT_FALSE(unnamed.OpenNext(chrLogFile::StartNew));
    chrLogFile noFolder;
    noFolder.SetName((folder / "missing/KQClient").c_str(), "log");
    EXPECT_FALSE(noFolder.OpenNext(chrLogFile::StartNew));
}

TEST_F(chrLogFileTest, PrintWritesWhatFitsOnlyAndAddsNothing) {
    ASSERT_TRUE(log.OpenNext(chrLogFile::StartNew));
    EXPECT_TRUE(log.Print("%s", "100% sure\n"));
    EXPECT_TRUE(log.Print("%d-%s", 7, "x"));
    EXPECT_FALSE(log.Print("%s", std::string(512, 'y').c_str()));
    EXPECT_TRUE(log.Print("%s", std::string(511, 'z').c_str()));
    log.Close();
    EXPECT_EQ(folder.Read(Name("0000")), "100% sure\n7-x" + std::string(511, 'z'));
}

}  // namespace
}  // namespace devUZI
