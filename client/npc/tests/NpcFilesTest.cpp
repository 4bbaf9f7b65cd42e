/*
 * Pins the byte layout of the NPC list files and the behaviour of the group map that is filled
 * from them. Small builders turn numbers and texts into bytes, so an expected file can be spelled
 * out field by field. ExpectFile takes such bytes through the reader and the writer, and
 * ExpectRoundTrip starts from records instead. The later tests cut, lengthen or reload files and
 * check what the table or map holds afterwards, since a failed read can still change its target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/BackNpcAction.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcModel.h"
#include "client/npc/BackNpcQuest.h"
#include "client/npc/LoginSchedule.h"
#include "client/npc/NpcTables.h"
#include "tests/support/Bytes.h"
#include "tests/support/NpcDataFiles.h"

namespace {

using testsupport::B;
using testsupport::BigEndian;
using testsupport::Bytes;
using testsupport::Concat;

// Numbers stand high byte first, so 9 becomes 00 00 00 09, while the units of a wide text stand
// low byte first.
Bytes U32(std::uint32_t v) { return BigEndian(4, v); }
Bytes U16(std::uint16_t v) { return BigEndian(2, v); }
// A count below 128: one byte, its high bit marking the last group.
Bytes Count(int n) { return B({0x80 | n}); }
// A wide text: its count of units, then each unit low byte first.
Bytes W(std::u16string_view text) {
    // The count is of 16-bit units, not of bytes: "No" gives 82 4E 00 6F 00. Texts of 128 units or
    // more do not fit the one-byte count.
    Bytes bytes = Count(static_cast<int>(text.size()));
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// Reads the bytes, expects the records, and expects the writer to make the same bytes of them.
template <class R>
void ExpectFile(const Bytes& bytes, const std::vector<R>& expected, std::uint32_t leadingWord) {
    // A failed assert here returns from this helper only; the calling test runs on.
    std::vector<R> table;
    ASSERT_TRUE(npc::ReadListFile(bytes, table));
    EXPECT_EQ(table, expected);
    // The reader hands back no leading word, so the caller passes it again for the writer to put
    // in front.
    EXPECT_EQ(npc::WriteListFile(expected, leadingWord), bytes);
}

TEST(NpcFileFormatTest, GroupFileByHand) {
    const Bytes file = Concat({U32(0xDEADBEEF), Count(1), U32(9), U32(12), W(u"An\u00e9"),
                               B({0xFE, 0x02, 0xFF}), U32(40), W(u"No"), Count(2), U32(7), U32(0x80000001)});
    BackNpcData expected;
    expected.groupId = 9;
    expected.npcDataId = 12;
    expected.name = u"An\u00e9";
    expected.nationality = 0xFE;
    expected.sex = 2;
    expected.rank = 0xFF;
    expected.modelId = 40;
    expected.differenceNationMessage = u"No";
    // The second id has its top bit set, which shows that schedule ids stay unsigned on the way
    // through.
    expected.loginScheduleIds = {7, 0x80000001};
    ExpectFile(file, std::vector{expected}, 0xDEADBEEF);

    // The bytes fill only the low byte of each of nationality, sex and rank.
    BackNpcGroupMap groups;
    // The record names group 9, yet it is found under 3, the id given by the caller.
    ASSERT_TRUE(ReadNpcGroupFile(file, 3, groups));
    const BackNpcData& read = groups.at(3).records.at(0);
    // A sign-extended byte would read as -2 here instead of 254.
    EXPECT_EQ(static_cast<std::int32_t>(read.nationality), 0xFE);
    EXPECT_EQ(static_cast<std::int32_t>(read.rank), 0xFF);
}

// Login and exist times take two bytes each. The action ids and the messages are two lists, each
// with its own count, and the quest id closes the record.
TEST(NpcFileFormatTest, LoginScheduleListByHand) {
    const Bytes file = Concat({U32(0), Count(1), U32(7), U16(20), U16(10), Count(2), U32(1), U32(2), Count(2),
                               W(u"Hi"), W(u""), U32(0xFFFFFFFF)});
    LoginSchedule expected;
    expected.loginScheduleId = 7;
    expected.loginTime = 20;
    expected.existTime = 10;
    expected.actionIds = {1, 2};
    expected.messages = {u"Hi", u""};
    // The four FF bytes are read as a signed number, giving -1, the value a fresh schedule holds
    // too.
    expected.questId = -1;
    ExpectFile(file, std::vector{expected}, 0);
}

// A step is a text followed directly by one byte, so the second step starts right after the 00 of
// the first.
TEST(NpcFileFormatTest, ActionListByHand) {
    const Bytes file =
        Concat({U32(1), Count(1), U32(5), W(u"bow"), Count(2), W(u"b1"), B({0x00}), W(u"b2"), B({0x03})});
    BackNpcAction expected;
    expected.actionId = 5;
    expected.name = u"bow";
    expected.steps = {{u"b1", 0}, {u"b2", 3}};
    ExpectFile(file, std::vector{expected}, 1);
}

// Both pair lists come before the values, and the conditions come last. Each of the three lists
// carries its own count, so an empty one would still take a byte.
TEST(NpcFileFormatTest, QuestListByHand) {
    const Bytes file =
        Concat({U32(2), Count(1), U32(900), W(u"Q"), Count(1), U32(1), U32(2), Count(1), U32(3), U32(4),
                B({0xFD}), U32(0xFFFFFF9C), U32(7), Count(1), U32(100), U32(0xFFFFFFFF), B({0x02, 0xFF})});
    BackNpcQuest expected;
    expected.questId = 900;
    expected.title = u"Q";
    expected.pairs = {{1, 2}};
    expected.secondPairs = {{3, 4}};
    // The code is a single signed byte, FD for -3, whereas the first parameter is a signed
    // four-byte number, FFFFFF9C for -100.
    expected.values.code = -3;
    expected.values.firstParameter = -100;
    expected.values.secondParameter = 7;
    // FFFFFFFF stays the largest unsigned maximum, while the single FF after it is the signed
    // highest rank -1.
    expected.conditions = {{100, 0xFFFFFFFF, 2, -1}};
    ExpectFile(file, std::vector{expected}, 2);
}

// An empty name is just the count byte 80. The record must still be kept and found by its id, not
// dropped as blank.
TEST(NpcFileFormatTest, ModelListByHandKeepsAnEmptyFileName) {
    const Bytes file = Concat({U32(3), Count(2), U32(40), W(u"m.xm"), U32(41), W(u"")});
    const std::vector<BackNpcModel> expected = {{40, u"m.xm"}, {41, u""}};
    ExpectFile(file, expected, 3);
    std::vector<BackNpcModel> models;
    ASSERT_TRUE(npc::ReadListFile(file, models));
    const BackNpcModel* empty = npc::FindFirst(models, &BackNpcModel::modelId, 41);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->fileName.empty());
}

// Ids start at -1, the value that the group reader and the quest check both refuse. A changed
// default would make an unfilled record look like a real one.
TEST(NpcFileFormatTest, FreshRecordsHoldTheirFreshValues) {
    EXPECT_EQ(BackNpcData{}.sex, 1);
    EXPECT_EQ(BackNpcData{}.groupId, -1);
    EXPECT_EQ(BackNpcData{}.modelId, -1);
    EXPECT_EQ(LoginSchedule{}.questId, -1);
    EXPECT_EQ(BackNpcAction{}.actionId, -1);
    EXPECT_EQ(BackNpcModel{}.modelId, -1);
    EXPECT_EQ(BackNpcQuest{}.questId, -1);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((QuestIdPair{}), (QuestIdPair{0xFFFFFFFF, 0}));
    // A fresh condition is not one without limits: its minimum is FFFFFFFF, where an unlimited one
    // has 0.
    EXPECT_EQ((QuestCondition{}), (QuestCondition{0xFFFFFFFF, 0xFFFFFFFF, -1, -1}));
}

// Every file our writers make reads back as what was written and writes the same bytes again.
template <class R>
void ExpectRoundTrip(const std::vector<R>& records) {
    // Any leading word serves, provided both writes use the same one.
    const Bytes file = npc::WriteListFile(records, 0x01020304);
    std::vector<R> table;
    ASSERT_TRUE(npc::ReadListFile(file, table));
    EXPECT_EQ(table, records);
    EXPECT_EQ(npc::WriteListFile(table, 0x01020304), file);
}

TEST(NpcFileFormatTest, WrittenFilesReadBackEqual) {
    ExpectRoundTrip(testsupport::SampleActions());
    ExpectRoundTrip(testsupport::SampleQuests());
    ExpectRoundTrip(testsupport::SampleLoginSchedules());
    ExpectRoundTrip(testsupport::SampleModels());
    ExpectRoundTrip(testsupport::SampleNpcRecords());
    // The element type is spelled out because an empty list gives nothing to deduce it from. This
    // covers a file with a count of zero.
    ExpectRoundTrip(std::vector<BackNpcModel>{});
}

TEST(NpcFileFormatTest, DamagedFiles) {
    // This row is put back before the failing reads, so that a reader that leaves the table alone
    // can be told from one that empties it.
    const std::vector<BackNpcModel> old = {{1, u"old.xm"}};
    const Bytes whole = npc::WriteListFile(testsupport::SampleModels());
    std::vector<BackNpcModel> table = old;

    // A file too short for its leading word is not refused for that: the count is read where the word
    // would have begun, and the table is emptied before it.
    EXPECT_TRUE(npc::ReadListFile(Bytes{0x80, 0, 0}, table));
    EXPECT_TRUE(table.empty());
    table = old;
    // None of these three bytes has the high bit that ends a count, so the count never completes.
    // The table is emptied even so.
    EXPECT_FALSE(npc::ReadListFile(Bytes{0, 0, 0}, table));
    EXPECT_TRUE(table.empty());

    // The records are read one by one: the first that cannot be completed fails the file and the whole
    // records before it stay, also when the count is more than the bytes left could ever hold.
    const Bytes small = npc::WriteListFile(std::vector<BackNpcModel>{{1, u""}, {2, u""}});
    struct Case {
        const char* what;
        Bytes bytes;
        // The rows expected in the table after the failed read.
        std::vector<BackNpcModel> kept;
    };
    const Case cases[] = {
        {"small records, the last cut", Bytes(small.begin(), small.end() - 1), {{1, u""}}},
        {"a count of three over two records",
         Concat({U32(0), Count(3), U32(40), W(u"m"), U32(41), B({0x80})}),
         {{40, u"m"}, {41, u""}}},
        {"a huge count", Concat({U32(0), B({0xFF, 0xFF, 0xFF, 0xFF, 0x8F})}), {}},
        {"the sample file, the last record cut",
         Bytes(whole.begin(), whole.end() - 1),
         {{40, u"npc_guard.xm"}}},
    };
    for (const Case& c : cases) {
        // Starting from the old row also proves that it is gone, since no case lists it among the
        // kept ones.
        table = old;
        EXPECT_FALSE(npc::ReadListFile(c.bytes, table)) << c.what;
        EXPECT_EQ(table, c.kept) << c.what;
    }

    // Bytes after the records are not read.
    Bytes trailing = whole;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(npc::ReadListFile(trailing, table));
    EXPECT_EQ(table, testsupport::SampleModels());
}

BackNpcData Npc(std::int32_t groupId, std::int32_t id, std::u16string name) {
    BackNpcData record;
    record.groupId = groupId;
    record.npcDataId = id;
    record.name = std::move(name);
    return record;
}

TEST(NpcGroupFileTest, GroupsGoUnderTheCallersId) {
    BackNpcGroupMap groups;
    // The records say group 8 but the map entry says 5. The reader neither refuses the mismatch
    // nor rewrites the records.
    EXPECT_TRUE(ReadNpcGroupFile(WriteNpcGroupFile({Npc(8, 1, u"a"), Npc(8, 2, u"b")}), 5, groups));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.at(5).groupId, 5);
    EXPECT_EQ(groups.at(5).records, (std::vector{Npc(8, 1, u"a"), Npc(8, 2, u"b")}));

    // Loading the group again replaces its records.
    EXPECT_TRUE(ReadNpcGroupFile(WriteNpcGroupFile({Npc(5, 3, u"c")}), 5, groups));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.at(5).records, std::vector{Npc(5, 3, u"c")});

    // The id -1 is refused and changes nothing.
    EXPECT_FALSE(ReadNpcGroupFile(WriteNpcGroupFile({Npc(5, 4, u"d")}), -1, groups));
    EXPECT_EQ(groups.size(), 1u);
}

TEST(NpcGroupFileTest, AnEmptyFileGivesAnEmptyGroup) {
    BackNpcGroupMap groups;
    const Bytes empty = Concat({U32(0), Count(0)});
    EXPECT_TRUE(ReadNpcGroupFile(empty, 2, groups));
    // A group without records still gets its entry, so a loaded empty group differs from one that
    // was not loaded.
    ASSERT_EQ(groups.count(2), 1u);
    EXPECT_TRUE(groups.at(2).records.empty());
    EXPECT_EQ(groups.at(2).groupId, 2);

    ASSERT_TRUE(ReadNpcGroupFile(WriteNpcGroupFile({Npc(4, 1, u"a")}), 4, groups));
    // Reading an empty file over a filled group counts as success and removes its records.
    EXPECT_TRUE(ReadNpcGroupFile(empty, 4, groups));
    EXPECT_TRUE(groups.at(4).records.empty());
}

TEST(NpcGroupFileTest, ATruncatedLastRecordFailsTheRead) {
    const Bytes file =
        WriteNpcGroupFile({Npc(1, 1, u"first of the group"), Npc(1, 2, u"second of the group")});
    // The missing byte is the count of schedule ids of the second record, so the first record is
    // still whole.
    const Bytes cut(file.begin(), file.end() - 1);

    BackNpcGroupMap groups;
    EXPECT_FALSE(ReadNpcGroupFile(cut, 1, groups));
    EXPECT_TRUE(groups.empty());  // a new group goes in only whole

    ASSERT_TRUE(ReadNpcGroupFile(WriteNpcGroupFile({Npc(1, 9, u"old")}), 1, groups));
    EXPECT_FALSE(ReadNpcGroupFile(cut, 1, groups));
    // A group already in the map is not restored after a failure: the old record is gone and the
    // one whole record of the cut file has taken its place.
    EXPECT_EQ(groups.at(1).records, std::vector{Npc(1, 1, u"first of the group")});
}

TEST(NpcGroupFileTest, GroupsAreOrderedByUnsignedId) {
    BackNpcGroupMap groups;
    const Bytes empty = Concat({U32(0), Count(0)});
    // Only -1 is refused as an id; -2 is accepted. As an unsigned number it is 4294967294, which
    // puts it after 7.
    for (std::int32_t id : {-2, 7, 0}) ASSERT_TRUE(ReadNpcGroupFile(empty, id, groups));
    std::vector<std::int32_t> order;
    for (const auto& [id, group] : groups) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{0, 7, -2}));
}

}  // namespace
