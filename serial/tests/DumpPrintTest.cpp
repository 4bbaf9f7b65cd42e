/*
 * Prints through DumpPrint and DumpPrintW and compares the text an OutputCapture collected.
 * DumpMode is shared by the tests, so the fixture turns it back on after each one, a failed one
 * too.
 */
#include <gtest/gtest.h>

#include <string>

#include "serial/DumpPrint.h"
#include "tests/support/OutputCapture.h"

namespace {

class DumpPrintTest : public ::testing::Test {
  protected:
    void TearDown() override { DumpMode = DumpModeOn; }
};

TEST_F(DumpPrintTest, PrintsWhileOnAndNothingWhileOff) {
    testsupport::OutputCapture capture;
    DumpMode = DumpModeOn;
    DumpPrint("<- recv msg:0x%x size:%d\n", 0x8021, 28);
    // 0x100000000 is 2^32, the first value that needs more than 32 bits: an argument cut to 32
    // bits would print 0.
    DumpPrintW(u"name:%s id:%I64u\n", u"abc", 0x100000000ull);
    DumpMode = DumpModeOff;
    DumpPrint("hidden %d\n", 1);
    DumpPrintW(u"hidden %s\n", u"x");
    EXPECT_EQ(capture.Take(), "<- recv msg:0x8021 size:28\nname:abc id:4294967296\n");
}

TEST_F(DumpPrintTest, LongLinesAreCutNotOverrun) {
    const std::string longText(5000, 'x');
    const std::u16string longWide(5000, u'y');
    testsupport::OutputCapture capture;
    DumpPrint("%s", longText.c_str());
    // Taken before the wide print, so that each text is measured alone and must consist of its own
    // letter.
    const std::string narrow = capture.Take();
    DumpPrintW(u"%s", longWide.c_str());
    const std::string wide = capture.Take();
    // The library's own debug print has the shorter limit; both stay bounded and unbroken.
    EXPECT_GT(narrow.size(), 0u);
    EXPECT_LE(narrow.size(), 1027u);
    EXPECT_EQ(narrow, std::string(narrow.size(), 'x'));
    EXPECT_GT(wide.size(), 0u);
    EXPECT_LE(wide.size(), 1027u);
    EXPECT_EQ(wide, std::string(wide.size(), 'y'));
}

}  // namespace
