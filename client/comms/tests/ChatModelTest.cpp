/*
 * Checks the data held about chat members and friends, without a network or windows. Member
 * records are read from and written to little-endian bytes, with names kept to 31 characters and a
 * terminator. Friend entries lie in groups that find them by player id in a chained hash map, and
 * a set holds two such groups together with their announcements and a state. Much of this reports
 * success as 1 and refusal as 0, and the order in which a group is copied out follows the map's
 * buckets, which the tests fix exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/ChainedMap.h"
#include "client/comms/ChatMember.h"
#include "client/comms/FriendGroup.h"
#include "client/comms/MemberEntry.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"

namespace {

using testsupport::Bytes;

MemberEntry Entry(std::uint32_t playerId, std::uint32_t status = 1, std::int32_t condition = 0) {
    MemberEntry entry;
    // Keeps the user id apart from the player id, so that a mix-up of the two would show: player 9
    // has user id 1009.
    entry.data.userId = 1000 + playerId;
    entry.data.playerId = playerId;
    entry.data.status = status;
    entry.condition = condition;
    return entry;
}

std::vector<std::uint32_t> Ids(const std::vector<MemberEntry>& entries) {
    std::vector<std::uint32_t> ids;
    for (const MemberEntry& entry : entries) ids.push_back(entry.data.playerId);
    return ids;
}

// 64 bytes of a name whose every unit is a letter: no terminator anywhere.
Bytes UnterminatedName() {
    Bytes bytes;
    for (std::size_t i = 0; i < kChatNameUnits; ++i) bytes.insert(bytes.end(), {'a', 0});
    return bytes;
}

TEST(ChatMember, DefaultsAndResetAreThePlayerlessMemberInStateTwo) {
    ChatMember member;
    EXPECT_EQ(member.GetPlayerId(), -1);
    EXPECT_EQ(member.GetState(), 2);
    EXPECT_EQ(member.Name(), u"");
    member.SetPlayerId(7);
    member.SetState(4);
    member.SetName(u"Kay");
    member.Reset();
    EXPECT_EQ(member.GetPlayerId(), -1);
    EXPECT_EQ(member.GetState(), 2);
    EXPECT_EQ(member.GetName()[0], u'\0');
}

TEST(ChatMember, SetNameKeepsThirtyOneCharactersAndAlwaysTerminates) {
    const std::u16string forty(40, u'x');
    ChatMember member;
    // The name field has 32 units, so 31 of the 40 characters fit and the last unit stays the
    // terminator.
    member.SetName(forty);
    EXPECT_EQ(member.Name(), forty.substr(0, 31));
    EXPECT_EQ(member.GetName()[31], u'\0');
    member.SetName(u"");
    EXPECT_EQ(member.Name(), u"");
}

TEST(ChatMember, CopiesCarryIdStateAndNameText) {
    ChatMember original;
    original.SetPlayerId(42);
    original.SetState(3);
    original.SetName(u"Mira");
    ChatMember copy(original);
    EXPECT_EQ(copy.GetPlayerId(), 42);
    EXPECT_EQ(copy.GetState(), 3);
    EXPECT_EQ(copy.Name(), u"Mira");
    ChatMember longer;
    longer.SetName(u"Longer name");
    longer = original;
    EXPECT_EQ(longer.Name(), u"Mira") << "the rest of the longer name is zeroed";
}

TEST(ChatMember, SetRecordReadsLittleEndianIdStateAndNameAndTerminatesAtThirtyOne) {
    // The record is two words and 64 name bytes, 72 in all. 0x2A, 0x01 read low byte first give
    // 0x12A, and the name's 32nd letter has to give way to the terminator.
    const Bytes record =
        testsupport::Concat({testsupport::B({0x2A, 0x01, 0, 0, 0x03, 0, 0, 0}), UnterminatedName()});
    ASSERT_EQ(record.size(), ChatMember::kRecordSize);
    ChatMember member;
    member.SetRecord(record.data());
    EXPECT_EQ(member.GetPlayerId(), 0x12A);
    EXPECT_EQ(member.GetState(), 3);
    EXPECT_EQ(member.Name(), std::u16string(31, u'a'));
    EXPECT_EQ(member.GetName()[31], u'\0');
}

TEST(MemberEntry, ReadsEightyLittleEndianBytesAndEveryCopyEndsTheName) {
    const Bytes bytes = testsupport::Concat(
        {testsupport::B({1, 0, 0, 0, 2, 0, 0, 0, 0x04, 0, 0, 0x80, 5, 0, 0, 0}), UnterminatedName()});
    ASSERT_EQ(bytes.size(), MemberEntryData::kSize);
    const MemberEntryData data = MemberEntryData::Read(bytes.data());
    EXPECT_EQ(data.userId, 1u);
    EXPECT_EQ(data.playerId, 2u);
    EXPECT_EQ(data.groupBits, 0x80000004u);
    EXPECT_EQ(data.status, 5u);
    EXPECT_EQ(data.name[31], u'\0');
    // Filled with a value that the record does not hold, so that a byte Write() left out would
    // stand out in the comparison.
    Bytes written(MemberEntryData::kSize, 0xEE);
    data.Write(written.data());
    Bytes expected = bytes;
    // The name starts after four words at byte 16, so its last unit, number 31, lies at 16 + 62 =
    // 78 and 79. Reading turned that unit into the terminator, and writing carries the zero out.
    expected[78] = expected[79] = 0;
    EXPECT_EQ(written, expected);

    MemberEntryData raw;
    // Writing to the array directly leaves no terminator in raw; it is the copy constructor that
    // puts one in.
    raw.name.fill(u'b');
    const MemberEntryData copied(raw);
    EXPECT_EQ(copied.name[31], u'\0');
    EXPECT_EQ(copied.name[30], u'b');
}

TEST(FriendGroup, AddingAPresentIdGivesZeroAndKeepsStatusAndCondition) {
    tagFRIEND_GROUP_DATA group;
    EXPECT_EQ(group.AddMember(Entry(9, 1, 4)), 1);
    // The second entry's status 3 and condition 7 are ignored. A member already present changes
    // through SetMemberStatus() and ChangeMemberCondition() instead.
    EXPECT_EQ(group.AddMember(Entry(9, 3, 7)), 0);
    MemberEntry stored;
    ASSERT_EQ(group.GetMember(9, stored), 1);
    EXPECT_EQ(stored.data.status, 1u);
    EXPECT_EQ(stored.condition, 4);
    EXPECT_EQ(group.MemberCount(), 1);
}

TEST(FriendGroup, ChangesOfAnAbsentIdFailConditionLoudlyStatusSilently) {
    testsupport::OutputCapture output;
    tagFRIEND_GROUP_DATA group;
    group.AddMember(Entry(9));
    EXPECT_EQ(group.SetMemberStatus(10, 3), 0);
    // Take() also empties the capture, so each check sees only the output since the one before it.
    EXPECT_EQ(output.Take(), "");
    EXPECT_EQ(group.ChangeMemberCondition(10, 2), 0);
    EXPECT_EQ(output.Take(), "tagFRIEND_GROUP_DATA::ChangeMemberCondition() - NG\n");

    EXPECT_EQ(group.SetMemberStatus(9, 3), 1);
    EXPECT_EQ(group.ChangeMemberCondition(9, 2), 1);
    MemberEntry stored;
    group.GetMember(9, stored);
    EXPECT_EQ(stored.data.status, 3u);
    EXPECT_EQ(stored.condition, 2);
    EXPECT_EQ(output.Take(), "");
}

TEST(FriendGroup, CopyMembersWalksBucketsInOrderAndEachChainFromItsHead) {
    tagFRIEND_GROUP_DATA group;
    // With 100 buckets, 205, 5 and 105 all fall into bucket 5 and stay in the order they were
    // added, while 3 comes first from bucket 3 although it was added later.
    for (std::uint32_t id : {205u, 5u, 3u, 105u, 0xFFFFFFFFu}) group.AddMember(Entry(id));
    std::vector<MemberEntry> copies;
    group.CopyMembers(copies);
    // 0xFFFFFFFF lies in bucket 95 of 100.
    EXPECT_EQ(Ids(copies), (std::vector<std::uint32_t>{3, 205, 5, 105, 0xFFFFFFFF}));
    // Player 5 sits between 205 and 105 in its chain, so the removal has to relink the neighbours.
    EXPECT_EQ(group.RemoveMember(5), 1);
    EXPECT_EQ(group.RemoveMember(5), 0);
    EXPECT_EQ(group.HasMember(205), 1);
    EXPECT_EQ(group.HasMember(5), 0);
}

struct IdTraits {
    // The id is its own hash, so an entry's bucket is simply the id modulo the bucket count and
    // the walk can be worked out by hand.
    static std::uint32_t Hash(std::uint32_t id) { return id; }
    static bool Matches(std::uint32_t stored, std::uint32_t probe) { return stored == probe; }
};

TEST(ChainedMap, GrowsToAPrimeWhenTheEntriesWouldPassTheBucketsAndWalksTheNewBuckets) {
    ChainedMap<std::uint32_t, int, IdTraits> map;
    EXPECT_EQ(map.BucketCount(), 100u);
    // These 100 multiples of 100 all share bucket 0. The map does not grow for one long chain,
    // only when the total number of entries would exceed the number of buckets.
    for (std::uint32_t id = 0; id < 100; ++id) map.Insert(id * 100, 0);
    EXPECT_EQ(map.BucketCount(), 100u);
    map.Insert(1, 0);
    // The 101st entry causes the growth, and 211 is the first prime above 200.
    EXPECT_EQ(map.BucketCount(), 211u);
    EXPECT_EQ(map.Size(), 101u);
    std::vector<std::uint32_t> walk;
    map.ForEach([&](std::uint32_t id, int) { walk.push_back(id); });
    // The walk follows the 211 buckets now: by id modulo 211, and 1900 (9 * 211 + 1) keeps its place before
    // the later 1 in bucket 1.
    ASSERT_EQ(walk.size(), 101u);
    EXPECT_EQ(walk[0], 0u);
    EXPECT_EQ(walk[1], 1900u);
    EXPECT_EQ(walk[2], 1u);
    for (std::size_t i = 1; i < walk.size(); ++i) EXPECT_LE(walk[i - 1] % 211, walk[i] % 211);
}

TEST(FriendGroupSet, AFreshlyResetSetIsEmptyUnannouncedAndIncomplete) {
    FriendGroupSet set;
    // The set is changed first, so that Reset() has something to undo in the members, the
    // announcements and the state.
    set.AddMember(Entry(1));
    set.MarkAnnounced(0);
    set.MarkAnnounced(1);
    set.SetState(FriendGroupSet::kStateComplete);
    EXPECT_TRUE(set.IsComplete());
    set.Reset();
    for (std::int32_t i : {0, 1}) {
        EXPECT_EQ(set.Group(i).MemberCount(), 0);
        EXPECT_EQ(set.Group(i).announcement, 2);
        EXPECT_EQ(set.Group(i).index, i);
        EXPECT_EQ(set.IsAnnounced(i), 0);
    }
    EXPECT_EQ(set.GetState(), 0);
    EXPECT_FALSE(set.IsComplete());
}

TEST(FriendGroupSet, IndexesOtherThanZeroAndOneAreRefused) {
    FriendGroupSet set;
    std::vector<MemberEntry> copies;
    // One index just past each end of the valid range, to cover both bounds.
    for (std::int32_t bad : {2, -1}) {
        EXPECT_EQ(set.MarkAnnounced(bad), 0);
        EXPECT_EQ(set.IsAnnounced(bad), 0);
        EXPECT_EQ(set.AddMember(bad, Entry(1)), 0);
        EXPECT_EQ(set.CopyMembers(bad, copies), 0);
    }
    EXPECT_EQ(set.MarkAnnounced(1), 1);
    EXPECT_EQ(set.IsAnnounced(1), 1);
    EXPECT_EQ(set.IsAnnounced(0), 0);
    EXPECT_EQ(set.MemberCount(), 0);
}

TEST(FriendGroupSet, GroupBitsToIndexesReportsBitsZeroToThirtyAsOneToThirtyOne) {
    struct Case {
        std::uint32_t bits;
        std::vector<std::int32_t> indexes;
    };
    // Bit n is reported as n + 1: 0x5 has bits 0 and 2 set and gives 1 and 3. Bit 31 is passed
    // over, so 0x80000001 gives just 1.
    const Case cases[] = {
        {0x80000001u, {1}}, {0, {}}, {2, {2}}, {0x40000000u, {31}}, {0x5, {1, 3}},
    };
    for (const Case& c : cases) {
        // The 99 shows that indexes are appended and the vector is not cleared first; it is taken
        // out again before the comparison.
        std::vector<std::int32_t> indexes{99};
        FriendGroupSet::GroupBitsToIndexes(c.bits, indexes);
        indexes.erase(indexes.begin());
        EXPECT_EQ(indexes, c.indexes) << std::hex << c.bits;
    }
}

TEST(FriendGroupSet, FixedGroupForwardersReachGroupZeroAndGroupOne) {
    FriendGroupSet set;
    set.AddMember(Entry(4));
    // The same player may be in both groups, as two entries with a status each. Changing or
    // removing one leaves the other as it was.
    set.AddMember(1, Entry(4));
    set.SetMemberStatus(4, 5);
    set.SetGroup1MemberStatus(4, 2);
    MemberEntry zero;
    ASSERT_EQ(set.GetMember(4, zero), 1);
    EXPECT_EQ(zero.data.status, 5u);
    std::vector<MemberEntry> one;
    set.CopyMembers(1, one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].data.status, 2u);
    EXPECT_EQ(set.RemoveGroup1Member(4), 1);
    EXPECT_EQ(set.HasMember(4), 1);
    EXPECT_EQ(set.MemberCount(), 1);
}

}  // namespace
