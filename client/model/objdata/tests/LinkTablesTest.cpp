/*
 * Checks the hash table keyed by hexadecimal ids, then the id, weapon and equip link tables that
 * ObjectDataManager reads from files. The hash table tests work on the table alone. The link tests
 * build a file's bytes, from row fixtures or by hand, pass them through an in-memory file system
 * to one of the manager's read methods, and then ask its find and select methods what was kept.
 * The fixture's manager serves a whole test, so rows stored by an earlier read can still be there
 * when a later read fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/pool/HexIdHashTable.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using testsupport::IdLinkRowFixture;
using testsupport::LinkRowFixture;

class LinkTablesTest : public testing::Test {
  protected:
    // The reader comes in as a member pointer, so one helper serves the id, weapon and equip link
    // files. Each call stores its bytes under the same name, which the next call replaces, and the
    // file object is deleted before the result is returned, whether or not the read succeeded.
    bool Read(const std::vector<uint8_t>& bytes, bool (ObjectDataManager::*read)(tagQN_FILE*)) {
        files.AddFile("link.bin", bytes);
        tagQN_FILE* link = file.CreateFileObject(u"link.bin", kQnGenericRead, kQnOpenExisting, 0, 1);
        const bool ok = (objects.*read)(link);
        file.DeleteFileObject(link);
        return ok;
    }

    // CQnFile is built from this file system, so files must be declared before file.
    QnMemoryFileSystem files;
    CQnFile file{files};
    ObjectDataManager objects;
};

TEST(HexIdKeyTest, IdsAreLowerCaseHexadecimalWithoutLeadingZeros) {
    EXPECT_EQ(HexIdKey(0), u"0");
    EXPECT_EQ(HexIdKey(255), u"ff");
    EXPECT_EQ(HexIdKey(0x1000), u"1000");
    HexIdHashTable<const int> table;
    const int one = 1, ten = 10;
    table.Insert(u"1", &one);
    EXPECT_EQ(table.SlotCount(), 16u) << "the first insert makes 16 slots";
    table.Insert(u"10", &ten);
    EXPECT_EQ(table.Lookup(u"1"), &one);
    EXPECT_EQ(table.Lookup(u"10"), &ten);
    EXPECT_NE(table.Find(u"1"), table.Find(u"10"));
    EXPECT_EQ(table.Lookup(u"100"), nullptr);
}

TEST(HexIdHashTableTest, NarrowKeysHashTheirBytesSignedAndAreNeverFoundByAWideLookUp) {
    EXPECT_EQ(HexIdHashTable<const int>::NarrowHash("\xFF"), 0xFFFFFFFFu) << "-1 in 32 bits";
    // 0x80 is -128 as a signed byte and counts double in second place: -256, or 0xFFFFFF00 in 32
    // bits. With 0x61 for the a, the sum is 0xFFFFFF61.
    EXPECT_EQ(HexIdHashTable<const int>::NarrowHash("a\x80"), 0x61u + 0xFFFFFF00u);
    // Units past the 32nd add nothing, however large.
    EXPECT_EQ(HexIdHashTable<const int>::Hash(std::u16string(32, u'a') + u"\xFFFF"),
              HexIdHashTable<const int>::Hash(std::u16string(32, u'a')));
    HexIdHashTable<const int> table;
    const int narrow = 1, wide = 2;
    ASSERT_TRUE(table.InsertNarrow("ff", &narrow));
    EXPECT_EQ(table.Find(u"ff"), -1);
    EXPECT_EQ(table.Lookup(u"ff"), nullptr);
    // The insert succeeds because the narrow entry with the same letters does not count as a
    // duplicate; from here on both live side by side, each found by its own kind of key.
    ASSERT_TRUE(table.Insert(u"ff", &wide));
    EXPECT_EQ(table.Lookup(u"ff"), &wide);
    EXPECT_GE(table.FindNarrow("ff"), 0);
    EXPECT_EQ(table.ValueAt(uint32_t(table.FindNarrow("ff"))), &narrow);
    table.Rebuild(40);
    EXPECT_EQ(table.ValueAt(uint32_t(table.FindNarrow("ff"))), &narrow) << "placed again by its own hash";
    EXPECT_EQ(table.Lookup(u"ff"), &wide);
}

TEST_F(LinkTablesTest, IdLinksAreFoundByTheirHexadecimalKeyAndARepeatEndsTheRead) {
    ASSERT_TRUE(Read(testsupport::WriteIdLinkFile({{.modelId = 255,
                                                    .name = u"machine.set",
                                                    .category = 2,
                                                    .previewModel = u"p.DET",
                                                    .previewPose = u"pose.AET"},
                                                   {.modelId = 0, .name = u"weapon.set", .category = 0}}),
                     &ObjectDataManager::ReadIdLink));
    const IdLinkRecord* machine = objects.FindIdLink(255);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->name, u"machine.set");
    EXPECT_EQ(machine->category, 2);
    EXPECT_EQ(machine->previewModel, u"p.DET");
    EXPECT_EQ(machine->previewPose, u"pose.AET");
    EXPECT_NE(objects.FindIdLink(0), nullptr);
    EXPECT_EQ(objects.FindIdLink(1), nullptr);

    // A fresh manager keeps the rows read above out of this case. The second row repeats id 7 and
    // sets no name, so the name found later tells which of the two rows was kept.
    ObjectDataManager repeated;
    files.AddFile("repeat.bin",
                  testsupport::WriteIdLinkFile({{.modelId = 7, .name = u"first"}, {.modelId = 7}}));
    tagQN_FILE* link = file.CreateFileObject(u"repeat.bin", kQnGenericRead, kQnOpenExisting, 0, 1);
    EXPECT_FALSE(repeated.ReadIdLink(link));
    file.DeleteFileObject(link);
    ASSERT_NE(repeated.FindIdLink(7), nullptr);
    EXPECT_EQ(repeated.FindIdLink(7)->name, u"first") << "the first row stays";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> shortFile = testsupport::WriteIdLinkFile({{.modelId = 9}});
    shortFile.pop_back();
    // Each case has one fault, and its model id, 8 or 9, is none of those accepted above, so the
    // refusal is not the one for a repeated id.
    const Case cases[] = {
        {"category 6", testsupport::WriteIdLinkFile({{.modelId = 8, .category = 6}})},
        {"a name beyond 259 units",
         testsupport::WriteIdLinkFile({{.modelId = 8, .name = std::u16string(260, u'n')}})},
        {"a short file", shortFile},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(c.bytes, &ObjectDataManager::ReadIdLink)) << c.what;
}

TEST_F(LinkTablesTest, LinkTablesAreSearchedInTheirFilesOrder) {
    // The key 3 is looked up in falling order, in rising order and alone; 4 falls between two keys
    // and must not match a neighbour. Each row's item is ten times its key, so 30 proves that row
    // 3 was returned.
    for (const auto& keys :
         {std::vector<uint32_t>{5, 3, 1}, std::vector<uint32_t>{1, 3, 5}, std::vector<uint32_t>{3}}) {
        std::vector<LinkRowFixture> rows;
        for (const uint32_t key : keys) rows.push_back({key, {{0, key * 10}}});
        ASSERT_TRUE(Read(testsupport::WriteLinkFile(rows), &ObjectDataManager::ReadEquipLink));
        const LinkRecord* found = objects.FindEquipLink(3);
        ASSERT_NE(found, nullptr) << keys.size();
        EXPECT_EQ(found->pairs[0].second, 30u);
        EXPECT_EQ(objects.FindEquipLink(4), nullptr);
    }

    // Each pair is a model id and an item. Row 10 gives model 200 its own item 2, while a model it
    // does not list falls back to the first pair's item 1.
    ASSERT_TRUE(Read(testsupport::WriteLinkFile({{10, {{100, 1}, {200, 2}}}, {20, {}}}),
                     &ObjectDataManager::ReadWeaponLink));
    EXPECT_EQ(objects.SelectWeaponModel(200, 10), 2);
    EXPECT_EQ(objects.SelectWeaponModel(300, 10), 1) << "the first pair for a model without its own";
    EXPECT_EQ(objects.SelectWeaponModel(0xFFFFFFFF, 10), 1);
    EXPECT_EQ(objects.SelectWeaponModel(100, 20), -1) << "a row without pairs";
    EXPECT_EQ(objects.SelectWeaponModel(100, 30), -1) << "no row";
    // The row key comes first here and the model second, the reverse of SelectWeaponModel.
    EXPECT_EQ(objects.FindWeaponLinkItem(10, 200), 2);

    EXPECT_FALSE(Read(testsupport::WriteLinkFile({{99, {{1, 1}}}}, 256), &ObjectDataManager::ReadWeaponLink));
    EXPECT_NE(objects.FindWeaponLink(10), nullptr) << "another version leaves the table as it was";
    // The cut falls inside row 99's only pair, and a row that was not read whole must not be
    // found.
    std::vector<uint8_t> shortFile = testsupport::WriteLinkFile({{99, {{1, 1}}}});
    shortFile.pop_back();
    EXPECT_FALSE(Read(shortFile, &ObjectDataManager::ReadWeaponLink));
    EXPECT_EQ(objects.FindWeaponLink(99), nullptr);
}

// Files written byte by byte from their layouts, so that a misreading the writers share with the reader
// shows.
TEST_F(LinkTablesTest, HandWrittenLinkFilesReadAsTheirLayoutsSay) {
    // Numbers are stored low byte first and strings as a u16 unit count followed by UTF-16LE
    // units. The bytes within the id and within the value all differ, so a swapped order would
    // show.
    const std::vector<uint8_t> idLink = {
        0x01, 0x00,                         // one row
        0x78, 0x56, 0x34, 0x12,             // model id 0x12345678
        0x02, 0x00, 'a',  0x00, 'b', 0x00,  // name "ab"
        0x03, 0x00,                         // category 3
        0x0D, 0x0C, 0x0B, 0x0A,             // value
        0x01, 0x00, 'p',  0x00,             // preview model "p"
        0x00, 0x00,                         // no preview second
        0x01, 0x00, 0x42, 0x30,             // preview pose U+3042
    };
    ASSERT_TRUE(Read(idLink, &ObjectDataManager::ReadIdLink));
    const IdLinkRecord* row = objects.FindIdLink(0x12345678);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, u"ab");
    EXPECT_EQ(row->category, 3);
    EXPECT_EQ(row->value, 0x0A0B0C0Du);
    EXPECT_EQ(row->previewModel, u"p");
    EXPECT_EQ(row->previewSecond, u"");
    EXPECT_EQ(row->previewPose, u"\u3042");

    const std::vector<uint8_t> weaponLink = {
        0x01, 0x01,                                      // version 257
        0x02, 0x00,                                      // two rows
        0x0A, 0x00, 0x00, 0x00, 0x02, 0x00,              // key 10, two pairs
        0x64, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,  // (100, 1)
        0xC8, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // (200, 2)
        0x00, 0x01, 0x00, 0x00, 0x00, 0x00,              // key 256, no pairs
    };
    ASSERT_TRUE(Read(weaponLink, &ObjectDataManager::ReadWeaponLink));
    EXPECT_EQ(objects.SelectWeaponModel(200, 10), 2);
    EXPECT_EQ(objects.SelectWeaponModel(100, 10), 1);
    ASSERT_NE(objects.FindWeaponLink(256), nullptr);
    EXPECT_TRUE(objects.FindWeaponLink(256)->pairs.empty());
}

}  // namespace
