#include "client/xm/ObjectTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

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
    EXPECT_EQ(f->Tell(), 16u) << "only the counts were read";
    file.DeleteFileObject(f);
}

}  // namespace
