/*
 * Feeds ReadCountedString small in-memory files, each string being a 32-bit little-endian count
 * followed by that many 16-bit units. A result of 1 goes with new text; a result of 0 has to leave
 * the caller's text alone, which is why the tests preset it to "kept".
 */
#include "client/xm/ObjectTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

// The file holds three counts: 2 with "hi", then 0, then 9 with a single unit behind it. The three
// reads run on from one another, so a wrong step in one would spoil the next.
TEST(ReadCountedStringTest, ACountOfZeroOrAboveTheMaximumReadsOnlyTheCount) {
    QnMemoryFileSystem files;
    CQnFile file{files};
    files.AddFile("s.bin", std::vector<uint8_t>{2, 0, 0, 0, 'h', 0, 'i', 0, 0, 0, 0, 0, 9, 0, 0, 0, 'x', 0});
    tagQN_FILE* f = file.CreateFileObject(u"s.bin", kQnGenericRead, kQnOpenExisting, 0, 1);
    ASSERT_NE(f, nullptr);
    std::u16string text = u"kept";
    EXPECT_EQ(ReadCountedString(f, 8, text), 1);
    EXPECT_EQ(text, u"hi");
    text = u"kept";
    EXPECT_EQ(ReadCountedString(f, 8, text), 0) << "a count of 0";
    EXPECT_EQ(ReadCountedString(f, 8, text), 0) << "9 is above the maximum";
    EXPECT_EQ(text, u"kept");
    // 4 bytes of count and 4 of "hi", then two more counts of 4 each. The "x" after the refused 9
    // stays unread.
    EXPECT_EQ(f->Tell(), 16u) << "only the counts were read";
    file.DeleteFileObject(f);
}

// A count at the capacity fills the text; one unit more, or a file that ends early, reads nothing.
TEST(ReadCountedStringTest, ACountAtTheCapacityReadsAndAShortReadAnswersZero) {
    struct Case {
        uint32_t count;
        size_t units;
        int result;
        const char* what;
    } const cases[] = {
        {0, 0, 0, "a count of 0"},
        {128, 128, 1, "128 of a capacity of 128"},
        {129, 129, 0, "129 of a capacity of 128"},
        {5, 4, 0, "a unit short"},
    };
    for (const Case& c : cases) {
        // Only the low two bytes of the count are written, so a case has to stay below 65536.
        std::vector<uint8_t> bytes{uint8_t(c.count), uint8_t(c.count >> 8), 0, 0};
        for (size_t i = 0; i < c.units; ++i) bytes.insert(bytes.end(), {uint8_t('a' + i % 26), 0});
        QnMemoryFileSystem files;
        CQnFile file{files};
        files.AddFile("s.bin", bytes);
        tagQN_FILE* f = file.CreateFileObject(u"s.bin", kQnGenericRead, kQnOpenExisting, 0, 1);
        ASSERT_NE(f, nullptr);
        std::u16string text = u"kept";
        EXPECT_EQ(ReadCountedString(f, 128, text), c.result) << c.what;
        if (c.result == 1) {
            ASSERT_EQ(text.size(), c.count) << c.what;
            // The one case that succeeds has 128 units, so index 127 is its last: 127 % 26 is 23,
            // the letter x.
            EXPECT_EQ(text[127], char16_t(u'a' + 127 % 26));
            EXPECT_EQ(text.c_str()[c.count], u'\0') << "the text still ends in a zero unit";
        } else {
            EXPECT_EQ(text, u"kept") << c.what;
        }
        file.DeleteFileObject(f);
    }
}

}  // namespace
