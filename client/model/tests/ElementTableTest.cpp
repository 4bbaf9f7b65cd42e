#include "client/model/ElementTable.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/ModelFiles.h"

namespace {

using testsupport::PartFileFixture;
using testsupport::PartPairFixture;
using testsupport::PartSetFixture;
using testsupport::PartVariantFixture;

// Six pairs of ids from first on, named after them.
std::vector<PartPairFixture> Pairs(int32_t first, int count = 6) {
    std::vector<PartPairFixture> pairs;
    for (int i = 0; i < count; ++i) {
        const std::string name = "v" + std::to_string(first + i);
        pairs.push_back({first + i, std::u16string(name.begin(), name.end())});
    }
    return pairs;
}

// A set whose one applied group holds two variants (ids from 10 and from 20), behind an unapplied group.
PartSetFixture VariantSet() {
    PartSetFixture set;
    set.pairRecords = 1;
    set.quadRecords = 1;
    set.variantGroups = {{.type = 1, .records = {{.pairs = Pairs(90)}}},
                         {.type = 2, .records = {{.pairs = Pairs(10)}, {.pairs = Pairs(20)}}}};
    return set;
}

class ElementTableTest : public testing::Test {
  protected:
    ElementTableTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
    }
    ~ElementTableTest() override { *QN::g_pGlobal = saved_; }

    int Load(const PartFileFixture& fixture) {
        files.AddFile("parts.bin", testsupport::WritePartFile(fixture));
        return table.Load(u"parts.bin");
    }
    // 144 entries, enough for both variant ranges.
    static PartFileFixture WithEntries() {
        PartFileFixture fixture;
        fixture.entries.resize(144);
        return fixture;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    ElementTable table;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(ElementTableTest, EntriesKeepTheirZeroBasedLinks) {
    PartFileFixture fixture;
    fixture.entries = {{.id = 7, .name = u"walk", .valueA = 4, .valueB = 1.5f, .linked = 1},
                       {.id = 8, .name = u"run", .linked = -1},
                       {.id = 9, .name = u"stop", .linked = 0},
                       {.id = 10, .name = u"odd", .linked = INT32_MIN}};
    ASSERT_EQ(Load(fixture), 1);
    ElementEntry entry;
    ASSERT_EQ(table.GetEntry(0, entry), 1);
    EXPECT_EQ(entry.name, u"walk");
    EXPECT_EQ(entry.valueA, 4.0f);
    EXPECT_EQ(entry.linked, 0) << "1 in the file";
    table.GetEntry(1, entry);
    EXPECT_EQ(entry.linked, -1) << "-1 stays";
    table.GetEntry(2, entry);
    EXPECT_EQ(entry.linked, -1) << "0 becomes -1";
    table.GetEntry(3, entry);
    EXPECT_EQ(entry.linked, -1) << "so does any number below 1";
    EXPECT_EQ(table.GetEntry(4, entry), 0);
    EXPECT_EQ(table.GetEntry(-1, entry), 0);
}

TEST_F(ElementTableTest, VariantsCopyOverTheirKindsEntries) {
    PartFileFixture fixture = WithEntries();
    fixture.groups = {{.partKind = 53, .sets = {VariantSet()}}, {.partKind = 40, .sets = {VariantSet()}}};
    fixture.defaults = {VariantSet()};
    ASSERT_EQ(Load(fixture), 1);
    EXPECT_EQ(table.FindPartSetGroup(40), 1);
    EXPECT_EQ(table.FindPartSetGroup(-1), -1);

    EXPECT_EQ(table.ApplyPartVariant(53, 0, 1), 1);
    EXPECT_EQ(table.Entries()[138].id, 20);
    EXPECT_EQ(table.Entries()[143].name, u"v25");
    EXPECT_EQ(table.Entries()[132].id, 0) << "kinds 50 to 59 write 138 to 143";
    EXPECT_EQ(table.ApplyPartVariant(40, 0, 7), 1) << "a variant past the count applies the last";
    EXPECT_EQ(table.Entries()[132].id, 20);
    EXPECT_EQ(table.Entries()[137].id, 25);
    EXPECT_EQ(table.ApplyPartVariant(60, 0, 0), 1) << "no group: the defaults";
    EXPECT_EQ(table.Entries()[132].id, 10);
    EXPECT_EQ(table.GetPartVariantCount(53, 0), 2u);
    EXPECT_EQ(table.GetPartVariantCount(60, 0), 2u);
}

TEST_F(ElementTableTest, FivePairVariantsAndMissingSets) {
    PartFileFixture fixture = WithEntries();
    PartSetFixture five;
    five.variantGroups = {{.type = 2, .records = {{.lastPair = 4, .pairs = Pairs(30, 5)}}}};
    fixture.groups = {{.partKind = 40, .sets = {five}}, {.partKind = 41, .sets = {PartSetFixture{}}}};
    ASSERT_EQ(Load(fixture), 1);
    table.ApplyPartVariant(40, 0, 0);
    EXPECT_EQ(table.Entries()[136].id, 34);
    EXPECT_EQ(table.Entries()[137].id, -1) << "the sixth id of five pairs";
    EXPECT_EQ(table.GetPartVariantCount(41, 0), 0u) << "a set without variant groups";
    EXPECT_EQ(table.ApplyPartVariant(60, 0, 0), 0) << "no group and no default";
    EXPECT_EQ(table.GetPartVariantCount(60, 0), 0u);

    // An element list too short for the kind's six entries is left alone.
    PartFileFixture shortList;
    shortList.entries.resize(137);
    shortList.defaults = {VariantSet()};
    ASSERT_EQ(Load(shortList), 1);
    EXPECT_EQ(table.ApplyPartVariant(40, 0, 0), 0);
    EXPECT_EQ(table.Entries()[132].id, 0);
}

TEST_F(ElementTableTest, BadFilesFail) {
    PartFileFixture fixture;
    fixture.version = u"VER01.01";
    fixture.entries = {{}};
    EXPECT_EQ(Load(fixture), 0);
    const struct {
        const char* what;
        PartFileFixture file;
    } cases[] = {
        {"an element without a name", {.entries = {{.name = u""}}}},
        {"an element name over 128", {.entries = {{.name = std::u16string(129, u'e')}}}},
        {"a variant name over 128",
         {.defaults = {{.variantGroups = {{.records = {{.pairs = {{1, std::u16string(129, u'n')}}}}}}}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Load(c.file), 0) << c.what;

    fixture = WithEntries();
    std::vector<uint8_t> bytes = testsupport::WritePartFile(fixture);
    bytes[24] = bytes[25] = bytes[26] = 0xFF;  // the element count
    files.AddFile("huge.bin", bytes);
    EXPECT_EQ(table.Load(u"huge.bin"), 0) << "a count beyond the file's bytes";
    bytes = testsupport::WritePartFile(fixture);
    bytes.resize(bytes.size() - 3);
    files.AddFile("short.bin", bytes);
    EXPECT_EQ(table.Load(u"short.bin"), 0) << "a short read";
    EXPECT_EQ(table.Load(u"missing.bin"), 0);
}

}  // namespace
