/*
 * Loads part files into an ElementTable from an in-memory file system and checks what the table
 * keeps and how variants change it. Most tests describe a file with fixtures, which Load() turns
 * into bytes and reads back; two others start from bytes laid out by hand, so that the reader is
 * also checked without the fixture writer. Applying a variant picks a set by part kind and copies
 * its six pairs over a fixed range of entries, so the entry list has to be long enough first. The
 * fixture swaps fields of the global QN state for the length of a test.
 */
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
        // The name holds only ASCII characters, so copying them one by one into UTF-16 units keeps
        // the text.
        const std::string name = "v" + std::to_string(first + i);
        pairs.push_back({first + i, std::u16string(name.begin(), name.end())});
    }
    return pairs;
}

// A set whose one applied group holds two variants (ids from 10 and from 20), behind an unapplied group.
PartSetFixture VariantSet() {
    PartSetFixture set;
    // One record in each of these tables makes the reader step over filled tables to reach the
    // variant groups and whatever follows the set.
    set.pairRecords = 1;
    set.quadRecords = 1;
    // Only the group of type 2 is applied. If the group of type 1 were taken by mistake, ids from
    // 90 would turn up in the entries.
    set.variantGroups = {{.type = 1, .records = {{.pairs = Pairs(90)}}},
                         {.type = 2, .records = {{.pairs = Pairs(10)}, {.pairs = Pairs(20)}}}};
    return set;
}

// Points the global file system and file object at this test's own and puts the whole saved
// structure back afterwards. The destructor body runs before the members are destroyed, so the
// global state does not keep pointers to them. The member files has to be declared before file,
// which is constructed from it.
class ElementTableTest : public testing::Test {
  protected:
    ElementTableTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
    }
    ~ElementTableTest() override { *QN::g_pGlobal = saved_; }

    // Answers what the table's Load() answers: 1 when the whole file was read, 0 on a fault.
    // Calling it again in one test replaces parts.bin and loads over the same table.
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
    // Links count from 1 in the file and from 0 in the table, so 1 becomes 0. INT32_MIN is the
    // edge case: taking 1 from it would overflow a signed 32-bit integer, yet it has to come out
    // as -1 like the other numbers below 1.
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
    // The answer is the group's position in the file, not its kind: kind 40 is the second group,
    // hence 1.
    EXPECT_EQ(table.FindPartSetGroup(40), 1);
    EXPECT_EQ(table.FindPartSetGroup(-1), -1);

    // Variant 1 holds ids 20 to 25, and kind 53 writes them to entries 138 to 143, so the last
    // one, v25, lands in 143. Entry 132 belongs to the range of kind 40 and keeps its id of 0.
    EXPECT_EQ(table.ApplyPartVariant(53, 0, 1), 1);
    EXPECT_EQ(table.Entries()[138].id, 20);
    EXPECT_EQ(table.Entries()[143].name, u"v25");
    EXPECT_EQ(table.Entries()[132].id, 0) << "kinds 50 to 59 write 138 to 143";
    // The set has two variants, so 7 is brought down to index 1 and entries 132 to 137 get ids 20
    // to 25. The next call uses variant 0 of the defaults, whose id 10 shows that the entries were
    // written again.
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
    // lastPair is the index of the last pair, not a count, so 4 means five pairs, with ids 30 to
    // 34.
    five.variantGroups = {{.type = 2, .records = {{.lastPair = 4, .pairs = Pairs(30, 5)}}}};
    fixture.groups = {{.partKind = 40, .sets = {five}}, {.partKind = 41, .sets = {PartSetFixture{}}}};
    ASSERT_EQ(Load(fixture), 1);
    table.ApplyPartVariant(40, 0, 0);
    EXPECT_EQ(table.Entries()[136].id, 34);
    // All six entries of the range are written even when the variant has five pairs. Entry 137 had
    // id 0 after loading, so the -1 shows that it was overwritten and not skipped.
    EXPECT_EQ(table.Entries()[137].id, -1) << "the sixth id of five pairs";
    EXPECT_EQ(table.GetPartVariantCount(41, 0), 0u) << "a set without variant groups";
    EXPECT_EQ(table.ApplyPartVariant(60, 0, 0), 0) << "no group and no default";
    EXPECT_EQ(table.GetPartVariantCount(60, 0), 0u);

    // An element list too short for the kind's six entries is left alone.
    PartFileFixture shortList;
    // With 137 entries the last index is 136, one short of the 137 that kind 40 needs. The call
    // then answers 0, and entry 132 is unchanged although it exists.
    shortList.entries.resize(137);
    shortList.defaults = {VariantSet()};
    ASSERT_EQ(Load(shortList), 1);
    EXPECT_EQ(table.ApplyPartVariant(40, 0, 0), 0);
    EXPECT_EQ(table.Entries()[132].id, 0);
}

// A part file written by hand from its layout: the version tag in UTF-16LE, two reserved words, the
// counted elements (u32 ID, a u32-counted UTF-16LE name, two floats, the 1-based link), then the counted
// default part sets and groups.
std::vector<uint8_t> HandWrittenPartFile() {
    // Numbers are little-endian and the fields follow each other without padding, so a longer or
    // shorter name moves everything behind it. The offsets in the fault test below are counted in
    // these bytes and have to be changed along with them.
    return {
        'V',  0,    'E',  0,    'R',  0,    '0',  0,    '1', 0,    '.', 0, '0', 0, '2', 0,  // "VER01.02"
        0xAA, 0xAA, 0xAA, 0xAA, 0xBB, 0xBB, 0xBB, 0xBB,                                     // reserved
        0x02, 0x00, 0x00, 0x00,                                                             // two elements
        0x07, 0x00, 0x00, 0x00,                                                             //   ID 7
        0x01, 0x00, 0x00, 0x00, 'w',  0x00,                                                 //   "w"
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,                                     //   1.0, 2.0
        0x02, 0x00, 0x00, 0x00,                                     //   linked to the 2nd
        0x08, 0x00, 0x00, 0x00,                                     //   ID 8
        0x02, 0x00, 0x00, 0x00, 'a',  0x00, 'b',  0x00,             //   "ab"
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             //   0.0, 0.0
        0xFF, 0xFF, 0xFF, 0xFF,                                     //   no link
        0x01, 0x00, 0x00, 0x00,                                     // one default part set
        0x03, 0x00, 0x00, 0x00,                                     //   ID 3
        0x00, 0x00, 0x00, 0x00,                                     //   no name pairs
        0x01, 0x00, 0x00, 0x00,                                     //   one variant group
        0x02, 0x00, 0x00, 0x00,                                     //     type 2
        0x01, 0x00, 0x00, 0x00,                                     //     one record
        0x04, 0x00,                                                 //       five pairs
        0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'p', 0x00,  //       10 "p"
        0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             //       11 ""
        0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             //       12 ""
        0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,             //       13 ""
        0x0E, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 'q', 0x00,  //       14 "q"
        0x00, 0x00, 0x00, 0x00,                                     //   no name quads
        0x00, 0x00, 0x00, 0x00,                                     // no groups
    };
}

TEST_F(ElementTableTest, AFileWrittenByHandFromItsLayoutReads) {
    files.AddFile("hand.bin", HandWrittenPartFile());
    ASSERT_EQ(table.Load(u"hand.bin"), 1);
    ASSERT_EQ(table.Entries().size(), 2u);
    EXPECT_EQ(table.Entries()[0].id, 7);
    EXPECT_EQ(table.Entries()[0].name, u"w");
    EXPECT_EQ(table.Entries()[0].valueA, 1.0f);
    EXPECT_EQ(table.Entries()[0].valueB, 2.0f);
    // The file says 2, counted from 1, which is index 1 in the table. The 0xFFFFFFFF of the second
    // element reads as -1 and stays so.
    EXPECT_EQ(table.Entries()[0].linked, 1);
    EXPECT_EQ(table.Entries()[1].name, u"ab");
    EXPECT_EQ(table.Entries()[1].linked, -1);
    ASSERT_EQ(table.DefaultSets().size(), 1u);
    EXPECT_EQ(table.DefaultSets()[0].id, 3);
    ASSERT_EQ(table.DefaultSets()[0].variantGroups.size(), 1u);
    const VariantGroup& group = table.DefaultSets()[0].variantGroups[0];
    EXPECT_EQ(group.type, 2);
    ASSERT_EQ(group.records.size(), 1u);
    EXPECT_EQ(group.records[0].pairs[0].name, u"p");
    EXPECT_EQ(group.records[0].pairs[4].id, 14);
    EXPECT_EQ(group.records[0].pairs[4].name, u"q");
    // The record stores five pairs, and the sixth place, which has no bytes in the file, reads as
    // id -1.
    EXPECT_EQ(group.records[0].pairs[5].id, -1);
    EXPECT_EQ(table.GetPartVariantCount(40, 0), 1u);
}

TEST_F(ElementTableTest, AFaultKeepsTheRecordsReadWholeBeforeIt) {
    const std::vector<uint8_t> whole = HandWrittenPartFile();
    // Byte offsets of count and length fields in the hand-written file. The tag takes 16 bytes and
    // the reserved words 8, so the element count is at 24. The first element takes 22 bytes after
    // that count, from 28 to 49, and the second starts at 50 with its ID, which puts its name
    // length at 54.
    constexpr size_t kElementCount = 24, kSecondName = 54, kDefaults = 74, kVariantRecords = 94,
                     kLastVariantName = 138, kGroups = 148;
    // Answers the first size bytes of the good file with the given bytes written over it from at
    // on. The result is not extended, so at plus the number of new bytes must not exceed size.
    auto edited = [&](size_t at, std::vector<uint8_t> bytes, size_t size) {
        std::vector<uint8_t> file(whole.begin(), whole.begin() + ptrdiff_t(size));
        std::copy(bytes.begin(), bytes.end(), file.begin() + ptrdiff_t(at));
        return file;
    };
    const size_t all = whole.size();
    // What is kept is counted in whole elements and whole default sets. A fault deep inside the
    // only default set, even in its last variant name, therefore leaves no default, while a fault
    // in the group count comes after the set and leaves it in place. The first case also cuts the
    // file at the default sets, because their bytes would otherwise be read as a third element.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t entries, defaults;
    } cases[] = {
        {"an element count beyond the file", edited(kElementCount, {0xFF, 0xFF, 0xFF, 0x7F}, kDefaults), 2,
         0},
        {"an empty second element name", edited(kSecondName, {0x00, 0x00, 0x00, 0x00}, all), 1, 0},
        {"a variant count beyond the file", edited(kVariantRecords, {0xFF, 0xFF, 0xFF, 0x7F}, all), 2, 0},
        {"a variant name over 128 units", edited(kLastVariantName, {0x81, 0x00, 0x00, 0x00}, all), 2, 0},
        {"cut in the last variant", edited(0, {}, kLastVariantName + 2), 2, 0},
        {"a group count beyond the file", edited(kGroups, {0x01, 0x00, 0x00, 0x00}, all), 2, 1},
    };
    // The same table is loaded each time. The second case expects one entry after the first left
    // two, so a load must drop what the previous one kept.
    for (const auto& c : cases) {
        files.AddFile("broken.bin", c.bytes);
        EXPECT_EQ(table.Load(u"broken.bin"), 0) << c.what;
        ASSERT_EQ(table.Entries().size(), c.entries) << c.what;
        EXPECT_EQ(table.Entries()[0].name, u"w") << c.what;
        ASSERT_EQ(table.DefaultSets().size(), c.defaults) << c.what;
        EXPECT_TRUE(table.Groups().empty()) << c.what;
    }
    // The unedited bytes must load, or the cases above could fail for a reason other than their
    // edit.
    files.AddFile("whole.bin", whole);
    ASSERT_EQ(table.Load(u"whole.bin"), 1) << "the offsets above point into this file";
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
    // Setting the three low bytes turns the count of 144 into 0x00FFFFFF, about 16.7 million
    // elements, far more than the file can hold.
    bytes[24] = bytes[25] = bytes[26] = 0xFF;  // the element count
    files.AddFile("huge.bin", bytes);
    EXPECT_EQ(table.Load(u"huge.bin"), 0) << "a count beyond the file's bytes";
    bytes = testsupport::WritePartFile(fixture);
    // Without groups the file ends in the four-byte group count, so dropping three bytes leaves
    // one byte of it.
    bytes.resize(bytes.size() - 3);
    files.AddFile("short.bin", bytes);
    EXPECT_EQ(table.Load(u"short.bin"), 0) << "a short read";
    EXPECT_EQ(table.Load(u"missing.bin"), 0);
}

}  // namespace
