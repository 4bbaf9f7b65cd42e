/*
 * Reads global material tables from files in memory and checks which indexes the table then
 * answers. The table is a singleton that finds its files through the global block, so the fixture
 * swaps in its own file manager and afterwards empties the table and puts the old manager back.
 */
#include "qn/graphics/QnGlobalMaterial.h"

#include <gtest/gtest.h>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

// The table read from files in memory through the block's file manager.
class GlobalMaterialTest : public testing::Test {
  protected:
    GlobalMaterialTest() {
        saved_ = QN::g_pGlobal->pFile;
        QN::g_pGlobal->pFile = &engine;
    }
    ~GlobalMaterialTest() override {
        CQnGlobalMaterial::GetInstance().Clear();
        QN::g_pGlobal->pFile = saved_;
    }

    QnMemoryFileSystem files;
    // Built on files, so it has to be declared after it.
    CQnFile engine{files};

  private:
    CQnFile* saved_ = nullptr;
};

TEST_F(GlobalMaterialTest, TheTableFindsEachIndexOfTheFileAndKeepsItWhenAnotherFileFails) {
    files.AddFile("DATA/GLOBALMATERIAL.rgm",
                  WriteGlobalMaterialFile({{0, u"White", {}}, {0xFFFF, u"Last", {}}}));
    files.AddFile("DATA/broken.rgm", "QNGM");
    CQnGlobalMaterial& table = CQnGlobalMaterial::GetInstance();
    ASSERT_TRUE(table.ReadGlobalMaterial(u"DATA/GLOBALMATERIAL.rgm"));
    // 0x10000 and -1 would turn into 0 and 0xFFFF if an index were cut to 16 bits, and so hit real
    // entries.
    const struct Case {
        std::int32_t index;
        const char16_t* name;  // null: none
    } cases[] = {{0, u"White"}, {0xFFFF, u"Last"}, {1, nullptr}, {-1, nullptr}, {0x10000, nullptr}};
    const auto check = [&](const char* when) {
        for (const Case& c : cases) {
            const QnGlobalMaterialEntry* found = table.Find(c.index);
            ASSERT_EQ(found != nullptr, c.name != nullptr) << when << " " << c.index;
            if (found) {
                EXPECT_EQ(found->name, c.name) << when;
            }
        }
    };
    check("read");
    // A failed read must leave the earlier entries in place, whether the file is malformed or
    // absent.
    EXPECT_FALSE(table.ReadGlobalMaterial(u"DATA/broken.rgm"));
    EXPECT_FALSE(table.ReadGlobalMaterial(u"DATA/missing.rgm"));
    check("after two failed reads");
    files.AddFile("DATA/other.rgm", WriteGlobalMaterialFile({{1, u"One", {}}}));
    ASSERT_TRUE(table.ReadGlobalMaterial(u"DATA/other.rgm"));
    EXPECT_EQ(table.Find(0), nullptr) << "a new file replaces the table";
    EXPECT_EQ(table.Find(1)->name, u"One");
}

}  // namespace
