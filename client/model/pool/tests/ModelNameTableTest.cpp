/*
 * Tests loading the model list and looking entries up by template id, with list files built in
 * memory. The fixture points the engine's globals at its own file system and puts the old values
 * back afterwards. As the table is shared by the whole program, the fixture also destroys it, so
 * that each test starts with an empty one.
 */
#include "client/model/pool/ModelNameTable.h"

#include <gtest/gtest.h>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using testsupport::ModelListEntryFixture;

class ModelNameTableTest : public testing::Test {
  protected:
    ModelNameTableTest() {
        // Saved before the pointers change, as the objects they are given live only as long as the
        // test.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
    }
    ~ModelNameTableTest() override {
        ModelNameTable::DestroyInstance();
        *QN::g_pGlobal = saved_;
    }
    bool Load(const std::vector<uint8_t>& bytes) {
        files.AddFile("resource/OBJECT/obj_0012/ItemData.elt", bytes);
        return table.LoadModelList(ModelNameTable::kModelListPath);
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    // Initialized before the constructor's body redirects the globals; that order works because
    // files are touched only by LoadModelList.
    ModelNameTable& table = ModelNameTable::Instance();

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(ModelNameTableTest, LookUpsGiveFullPathsAndTheTableKeepsTheFirstEntryWithItsBareNames) {
    EXPECT_FALSE(table.LoadModelList(ModelNameTable::kModelListPath)) << "no file";
    EXPECT_TRUE(table.Folder().empty());
    ASSERT_TRUE(Load(testsupport::WriteModelList({{240001, u"crate", u"BOX", u"crate.DET", u"crate_s.DET"},
                                                  {240001, u"second", u"X", u"x.DET", u"y.DET"},
                                                  {300002, u"tree", u"TREE", u"tree.DET", u""}})));
    EXPECT_EQ(table.Folder(), u"./resource/OBJECT/obj_0012/");
    ModelListEntry entry;
    // Two passes, because a Lookup that wrote the folder into the stored entry would give it twice
    // the second time.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(table.Lookup(entry, 240001));
        EXPECT_EQ(entry.name, u"crate") << "the first entry of the id";
        EXPECT_EQ(entry.frameName, u"BOX");
        EXPECT_EQ(*entry.GetModelPath(0), u"./resource/OBJECT/obj_0012//crate.DET");
        EXPECT_EQ(*entry.GetModelPath(1), u"./resource/OBJECT/obj_0012//crate_s.DET");
        EXPECT_EQ(entry.GetModelPath(2), nullptr);
    }
    entry.name = u"kept";
    EXPECT_FALSE(table.Lookup(entry, 999));
    EXPECT_EQ(entry.name, u"kept");
    EXPECT_TRUE(Load(testsupport::WriteModelList({})));
    EXPECT_TRUE(table.Lookup(entry, 300002)) << "a load adds; an empty one changes nothing";
}

TEST_F(ModelNameTableTest, ABadEntryIsLeftOutAndACutFileKeepsTheEntriesBeforeTheCut) {
    std::vector<uint8_t> bytes =
        testsupport::WriteModelList({{1, u"a", u"F", u"a.DET", u"a.DET"},
                                     {2, std::u16string(260, u'n'), u"F", u"b", u"b"},
                                     {3, u"c", u"F", u"../../IDLink.bin", u"c"},
                                     {4, u"d", u"F", u"d.DET", u"d.DET"},
                                     {5, u"e", u"F", u"e.DET", u"e.DET"}});
    // Four bytes are two units: the last name announces five, which need 10 bytes, and only 6 are
    // left, so the read of entry 5 fails.
    bytes.resize(bytes.size() - 4);
    ASSERT_TRUE(Load(bytes));
    ModelListEntry entry;
    EXPECT_TRUE(table.Lookup(entry, 1));
    EXPECT_FALSE(table.Lookup(entry, 2)) << "a name over 259 units";
    EXPECT_FALSE(table.Lookup(entry, 3)) << "a model name out of the folder";
    EXPECT_TRUE(table.Lookup(entry, 4)) << "read on after a bad entry";
    EXPECT_FALSE(table.Lookup(entry, 5)) << "cut short";
}

}  // namespace
