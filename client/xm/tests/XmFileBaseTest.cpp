/*
 * Checks how a record file gets from its path to its body: the extension check, the opening, the
 * version check, then ReadBody. CountingRecord keeps the version of each load that reaches its
 * body, which shows where a failing load stopped. The fixture points the engine's global file
 * system and file service at in-memory members, so the loads touch no disk. Failures are judged by
 * the return value and by the codes handed to the error log's handler.
 */
#include "client/xm/XmFileBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

// The path's extension is upper-cased before the comparison but the tag is not, so ".xohd" matches
// "XOHD" while ".XOHD" fails against "xohd". A null tag skips the extension check, which is why
// the same path gives 10103 with a tag and 0 without.
TEST(XmCheckFilePathTest, TheExtensionMustBeTheUpperCaseTag) {
    struct Case {
        const char16_t* path;
        const char16_t* tag;
        int32_t result;
    };
    for (const Case& c :
         {Case{u"DATA/HumanData.xohd", u"XOHD", 0}, Case{u"DATA/HumanData.XOHD", u"xohd", 10102},
          Case{u"DATA/HumanData", u"XOHD", 10103}, Case{u"", u"XOHD", 10101},
          Case{u"DATA/HumanData", nullptr, 0}, Case{u"a.rsb", u"RSB", 0}}) {
        EXPECT_EQ(CXmCheckFilePath(c.path, c.tag), c.result) << std::string(c.path, c.path + 0);
    }
}

// A record counting its loads, over files in memory.
class CountingRecord : public CXmFileBase {
  public:
    // The version is stored before the read, so a body that fails halfway is still counted.
    bool ReadBody(tagQN_FILE* file, uint16_t version) override {
        versions.push_back(version);
        return ReadString(file, text);
    }
    void Clear() override { text.clear(); }
    std::vector<uint16_t> versions;
    std::u16string text;
};

class XmFileBaseTest : public testing::Test {
  protected:
    // The whole global is copied first and put back in the destructor, before the members it
    // points to are destroyed.
    XmFileBaseTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
    }
    ~XmFileBaseTest() override { *QN::g_pGlobal = saved_; }

    // Writes the low byte first: 260 becomes 04 01.
    static std::vector<uint8_t> Bytes(std::initializer_list<uint16_t> words) {
        std::vector<uint8_t> bytes;
        for (const uint16_t w : words) {
            bytes.push_back(uint8_t(w));
            bytes.push_back(uint8_t(w >> 8));
        }
        return bytes;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(XmFileBaseTest, VersionsAndStringsReadAsTheFileGivesThem) {
    files.AddFile("v1.xohd", Bytes({1, 2, u'h', u'i'}));
    files.AddFile("v0.xohd", Bytes({0, 0}));
    files.AddFile("vFFFF.xohd", Bytes({0xFFFF, 0}));
    files.AddFile("long.xohd", Bytes({1, 260}));
    files.AddFile("short.xohd", Bytes({1, 3, u'a'}));
    CountingRecord record;
    EXPECT_TRUE(record.LoadData(u"v1.xohd", 1));
    EXPECT_EQ(record.text, u"hi");
    EXPECT_TRUE(record.LoadData(u"v0.xohd", 1)) << "version 0: no check";
    EXPECT_EQ(record.text, u"") << "a count of 0 is an empty string";
    EXPECT_FALSE(record.LoadData(u"vFFFF.xohd", 1));
    EXPECT_EQ(record.versions, (std::vector<uint16_t>{1, 0})) << "0xFFFF never reaches the body";
    EXPECT_FALSE(record.LoadData(u"long.xohd", 1)) << "a count above 259";
    EXPECT_FALSE(record.LoadData(u"short.xohd", 1));
    EXPECT_EQ(record.text, u"a") << "a short read keeps what it read";
    EXPECT_FALSE(record.LoadData(u"missing.xohd", 1));
    EXPECT_FALSE(record.LoadData(static_cast<tagQN_FILE*>(nullptr), 0));

    files.AddFile("empty.xohd", std::vector<uint8_t>{});
    tagQN_FILE* empty = file.CreateFileObject(u"empty.xohd", kQnGenericRead, kQnOpenExisting, 0, 1);
    std::u16string kept = u"kept";
    EXPECT_FALSE(CXmFileBase::ReadString(empty, kept)) << "at the end of the file";
    EXPECT_EQ(kept, u"kept");
    file.DeleteFileObject(empty);
}

TEST_F(XmFileBaseTest, FailuresReportTheirCodes) {
    std::vector<int32_t> codes;
    CXmErrorLog& log = CXmRootManager::GetInstance().GetErrorLog();
    // The comma expression stores the code and returns 0. The handler holds a reference to the
    // local vector, so it must be removed before the test ends.
    log.SetHandler([&](int32_t code, const char16_t*, const char16_t*) { return codes.push_back(code), 0; });
    CountingRecord record;
    record.LoadData(u"", 1);
    record.LoadData(u"missing.xohd", 1);
    record.LoadData(static_cast<tagQN_FILE*>(nullptr), 0);
    log.SetHandler(nullptr);
    EXPECT_EQ(codes, (std::vector<int32_t>{10101, 10106, 10202}));
}

}  // namespace
