/*
 * Feeds friend packets to the payload readers and, through a recorded chat client, to the routines
 * that keep the friend groups, then compares the group entries, message boxes and sent packets.
 * Codes 10 and 11 travel in the list queue, which fills groups 0 and 1 until the announced total
 * is reached; codes 12 and 14 travel in the status queue and change or answer single friends. A
 * received record must be swapped into its readable queue before a drain sees it, which the
 * fixture's helpers do. The communication client is shared by the whole process, so its groups are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/comms/FriendList.h"
#include "client/comms/FriendPayloads.h"
#include "client/comms/FriendStatus.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/core/CommunityPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/OptionSettings.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/Bytes.h"
#include "tests/support/FriendPayloadBytes.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ScopedPort.h"

namespace {

using testsupport::B;
using testsupport::Bytes;
using testsupport::Concat;
using testsupport::Repeat;

// This code and the next are read by DrainFriendListQueue, the two after them by DrainFriendQueue.
constexpr std::uint32_t kList = 10;
constexpr std::uint32_t kPage = 11;
constexpr std::uint32_t kStatus = 12;
constexpr std::uint32_t kNotice = 14;

using Member = testsupport::FriendMember;
using testsupport::FriendListBytes;
using testsupport::FriendMemberBytes;
using testsupport::FriendNoticeBytes;
using testsupport::FriendPageBytes;
using testsupport::FriendStatusBytes;
using testsupport::Le32;

// Reads a little-endian word: the bytes 2, 1, 0, 0 give 258. The checked access throws on a
// payload that is too short, so a truncated packet fails the test instead of reading past its end.
// Each byte is widened before its shift, which keeps a high top byte unsigned.
std::uint32_t WordAt(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes.at(at)} | std::uint32_t{bytes.at(at + 1)} << 8 |
           std::uint32_t{bytes.at(at + 2)} << 16 | std::uint32_t{bytes.at(at + 3)} << 24;
}

// A packet the client sent: its code, its section (12) or presence (14), and the players it is about.
struct SentPacket {
    std::uint32_t code;
    std::uint32_t word;
    std::vector<std::uint32_t> players;
    // The order of the players counts too, so an expected list must name them in the order they
    // are sent.
    bool operator==(const SentPacket&) const = default;
};

// The number tells the kinds of box apart. A plain box has number 0 and player 0, and its whole
// text stands where the others have the name.
struct Box {
    std::uint32_t text;
    std::u16string what;
    std::uint32_t playerId;
    bool operator==(const Box&) const = default;
};

class RecordedBoxes final : public MessageBoxPort {
  public:
    void ShowConfirmAddedToFriendList(const std::u16string& name, std::uint32_t id) override {
        boxes.push_back({308, name, id});
    }
    void ShowMsgRemovedFromFriendList(const std::u16string& name, std::uint32_t id) override {
        boxes.push_back({309, name, id});
    }
    void ShowMsgFriendRequestRefused(const std::u16string& name, std::uint32_t id) override {
        boxes.push_back({310, name, id});
    }
    void ShowPlainMessageBox(const std::u16string& text) override { boxes.push_back({0, text, 0}); }
    std::vector<Box> boxes;
};

class RecordedCommunity final : public CommunityPort {
  public:
    bool HasCommunityWindow() const override { return present; }
    void RefreshFriendList() override { ++refreshes; }
    void ResetFriendList() override { ++resets; }
    std::vector<std::uint32_t> ChosenPlayerIds() const override { return chosen; }
    // Set to false, it plays a client whose community window is not open.
    bool present = true;
    int refreshes = 0;
    int resets = 0;
    std::vector<std::uint32_t> chosen;
};

// The one communication client over a recorded chat client (own player 7), with the boxes and the
// community window recorded.
struct FriendTest : ::testing::Test {
    FriendTest() {
        client.AttachChatClient(&chat);
        client.FriendGroups().Reset();
        // The login gives the chat client its own player id and may leave packets behind, so the
        // record is cleared after it.
        chat.LogIn(7);
        chat.sent.clear();
        GetOptionSettings()->enableCommunity = 1;
    }
    ~FriendTest() override {
        GetOptionSettings()->enableCommunity = savedEnableCommunity;
        client.FriendGroups().Reset();
        // The shared client outlives this fixture and must not keep a pointer to the chat member.
        client.AttachChatClient(nullptr);
    }

    // A record as the transport delivers it, readable from the next drain on.
    void Receive(std::uint32_t code, const Bytes& payload) {
        chat.Receive(code, payload);
        // Only the queue that carries this code is swapped, so the other one keeps what it holds.
        if (code == kList || code == kPage)
            chat.SwapFriendListQueue();
        else
            chat.SwapFriendQueue();
    }
    bool ListFrame(std::uint32_t code, const Bytes& payload) {
        Receive(code, payload);
        // The result is true only for the drain that completes the list.
        return DrainFriendListQueue(client);
    }
    void StatusFrame(std::uint32_t code, const Bytes& payload) {
        Receive(code, payload);
        DrainFriendQueue(client);
    }
    std::vector<SentPacket> Sent() const {
        std::vector<SentPacket> sent;
        // Packets with other codes are passed over, so an empty result means no status and no
        // notice, not that nothing was sent.
        for (const auto& packet : chat.sent) {
            if (packet.userCode == kStatus) {
                // The destination's player id is at 88: 4 bytes of section, 80 of the source
                // record and 4 of the destination's user id come before it.
                sent.push_back({kStatus, WordAt(packet.payload, 0), {WordAt(packet.payload, 88)}});
            } else if (packet.userCode == kNotice) {
                // The presence follows section, user id and player id, at 12. The name takes 64
                // bytes from 16 on, which puts the receiver count at 80 and the first receiver id
                // at 84.
                SentPacket notice{kNotice, WordAt(packet.payload, 12), {}};
                for (std::uint32_t i = 0; i < WordAt(packet.payload, 80); ++i)
                    notice.players.push_back(WordAt(packet.payload, 84 + 4 * i));
                sent.push_back(notice);
            }
        }
        return sent;
    }
    std::vector<std::uint32_t> Ids(std::int32_t group) const {
        std::vector<MemberEntry> entries;
        client.FriendGroups().CopyMembers(group, entries);
        std::vector<std::uint32_t> ids;
        for (const MemberEntry& entry : entries) ids.push_back(entry.data.playerId);
        return ids;
    }
    MemberEntry Entry(std::int32_t group, std::uint32_t id) const {
        // Looks in one group only, because the two groups may hold different states for the same
        // player.
        std::vector<MemberEntry> entries;
        client.FriendGroups().CopyMembers(group, entries);
        for (const MemberEntry& entry : entries)
            if (entry.data.playerId == id) return entry;
        MemberEntry none;
        // 99 stands for a player the group does not hold. The name stays empty, which the section
        // test relies on for a removed member.
        none.data.status = 99;
        none.condition = 99;
        return none;
    }
    // Friends in both groups with the status and condition, the list complete.
    void Hold(const std::vector<std::pair<Member, std::int32_t>>& friends) {
        FriendGroupSet& groups = client.FriendGroups();
        // Both groups are marked as announced first, as a received list would do. Members held
        // from an earlier call stay, since nothing is reset here.
        groups.MarkAnnounced(0);
        groups.MarkAnnounced(1);
        for (const auto& [m, condition] : friends) {
            MemberEntry entry;
            entry.data.playerId = m.playerId;
            entry.data.status = m.status;
            entry.data.groupBits = 1;
            entry.data.name = chatbytes::Terminated<kChatNameUnits>(m.name);
            // The condition is taken as given, not derived from the status, so a test can pair a
            // mutual friend with condition 0.
            entry.condition = condition;
            groups.AddMember(0, entry);
            groups.AddMember(1, entry);
        }
        // The state is set directly, so none of the notices or boxes of a completing page appear.
        groups.SetState(FriendGroupSet::kStateComplete);
    }

    // Initialized before the constructor body runs, so it holds the value from before the fixture
    // changes the setting.
    const std::int32_t savedEnableCommunity = GetOptionSettings()->enableCommunity;
    testsupport::OutputCapture output;
    RecordedBoxes boxes;
    RecordedCommunity community;
    // The ports come after their recorders, so they are uninstalled before the recorders are
    // destroyed.
    ScopedPort<MessageBoxPort> installedBoxes{&boxes};
    ScopedPort<CommunityPort> installedCommunity{&community};
    RecordedCmsClient chat;
    CommunicationClient& client = GetCommunicationClient();
};

// The four payloads as the chat server writes them, byte by byte.
TEST_F(FriendTest, HandWrittenPayloadsOfTheFourCodesReadAsTheirLayoutsSay) {
    // Code 10: two groups, 0 "a" and 1 "bc".
    const Bytes list = Concat({Repeat(0, 16), B({2, 0, 0, 0}),                         //
                               B({0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 'a', 0, 0, 0}),  //
                               B({1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 'b', 0, 'c', 0, 0, 0})});
    // The header is 20 bytes, with the group count in its last 4. A group has 12 fixed bytes and a
    // terminated name without padding, so the first takes 16 bytes and the second starts at 36.
    // Only the first name's terminator tells the reader where that is.
    const auto groups = ReadFriendList(list.data(), list.size());
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[1].index, 1);
    EXPECT_EQ((*groups)[1].value, 6u);
    EXPECT_EQ(chatbytes::TextOf((*groups)[1].name), u"bc");

    // Code 11: total 3, one entry of player 8 "Ann", status 3, 2 bytes of padding behind the name.
    const Bytes page = Concat({B({0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}),
                               B({0x6C, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 30, 0, 0, 0}),
                               B({'A', 0, 'n', 0, 'n', 0, 0, 0, 0xEE, 0xEE})});
    // The size field of 30 covers the whole entry: 20 fixed bytes, 8 for the name with its
    // terminator and 2 of padding. The reader has to step by this size, not by the length of the
    // name.
    const auto members = ReadFriendMemberPage(page.data(), page.size());
    ASSERT_TRUE(members);
    // The total counts the members of the whole list, not those on this page, so 3 beside a single
    // entry is valid.
    EXPECT_EQ(members->total, 3u);
    ASSERT_EQ(members->members.size(), 1u);
    const MemberEntryData& ann = members->members[0];
    EXPECT_EQ(ann.userId, 0x6Cu);
    EXPECT_EQ(ann.playerId, 8u);
    // The reader passes the bits on as sent; only the stored entry has them set to 1.
    EXPECT_EQ(ann.groupBits, 4u);
    EXPECT_EQ(ann.status, 3u);
    EXPECT_EQ(chatbytes::TextOf(ann.name), u"Ann");

    // Code 12: section 6, a source record, then the destination player 9 "Bo" with status 5.
    const Bytes status =
        Concat({B({6, 0, 0, 0}), Repeat(0x11, 80),
                B({0x6D, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 'B', 0, 'o', 0}), Repeat(0, 60)});
    // The payload is 4 + 80 + 80 = 164 bytes. The source record is filled with 0x11, so a reader
    // that took its fields from there would show 0x11111111.
    const auto read = ReadFriendStatus(status.data(), status.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->section, 6u);
    EXPECT_EQ(read->destination.playerId, 9u);
    EXPECT_EQ(read->destination.status, 5u);
    EXPECT_EQ(chatbytes::TextOf(read->destination.name), u"Bo");

    // Code 14: section 8, user 0x6E, player 10, presence 1, "Cy", one receiver.
    const Bytes notice = Concat({B({8, 0, 0, 0, 0x6E, 0, 0, 0, 10, 0, 0, 0, 1, 0, 0, 0, 'C', 0, 'y', 0}),
                                 Repeat(0, 60), B({1, 0, 0, 0, 7, 0, 0, 0})});
    // The sender block is 80 bytes: four words and a 64-byte name. The receiver count and ids
    // follow it.
    const auto presence = ReadFriendNotice(notice.data(), notice.size());
    ASSERT_TRUE(presence);
    EXPECT_EQ(presence->section, 8u);
    EXPECT_EQ(presence->playerId, 10u);
    EXPECT_EQ(presence->presence, 1);
    EXPECT_EQ(chatbytes::TextOf(presence->name), u"Cy");
}

TEST_F(FriendTest, APacketThatDoesNotFitIsDroppedWholeAndLongNamesAreCut) {
    const std::u16string forty(40, u'n');
    // The offsets below rest on a 16-byte page header and on entries of 28 bytes for a
    // three-letter name, 20 fixed and 8 for the name. The size field is at 16 within its entry.
    Bytes shortEntry = FriendPageBytes(2, {{8, 3, u"Ann"}, {9, 3, u"Bob"}});
    shortEntry[16 + 16] = 21;  // the first entry's size: its fixed part and one byte
    Bytes runsPast = FriendPageBytes(2, {{8, 3, u"Ann"}, {9, 3, u"Bob"}});
    // The second entry starts at 44 and the payload ends at 72, so a size of 200 would reach to
    // 244.
    runsPast[16 + 28 + 16] = 200;  // the second entry's size runs past the payload
    Bytes unterminated = FriendPageBytes(1, {{8, 3, u"Ann"}});
    unterminated.resize(unterminated.size() - 2);
    // The size shrinks along with the payload, from 28 to 26, so the entry still fits and the
    // missing terminator is the only fault.
    unterminated[16 + 16] = 26;
    // A six-letter name makes an entry of 20 + 14 = 34 bytes, so fourteen of them take 476, more
    // than the buffer's 412.
    const Bytes beyondBuffer =
        FriendPageBytes(14, std::vector<Member>(14, Member{8, 3, std::u16string(6, u'x')}));
    Bytes listUnterminated = FriendListBytes({0, 1});
    listUnterminated.resize(listUnterminated.size() - 2);
    struct Case {
        const char* what;
        std::uint32_t code;
        Bytes payload;
        bool read;
    };
    // The short payloads of 15, 163 and 79 bytes are each one byte below the least length their
    // reader takes: 16, 164 and 80. The refused pages and lists have one fault each, so a failure
    // points to a single check.
    const Case cases[] = {
        {"two whole entries", kPage, FriendPageBytes(2, {{8, 3, u"Ann"}, {9, 3, u"Bob"}}), true},
        {"an entry smaller than its fixed part and terminator", kPage, shortEntry, false},
        {"an entry size past the payload", kPage, runsPast, false},
        {"a name without its terminator", kPage, unterminated, false},
        {"a count above the entries there are", kPage,
         Concat({Le32(0), Le32(3), Le32(3), Le32(0), FriendMemberBytes({8, 3, u"A"})}), false},
        {"entries past the 412-byte buffer", kPage, beyondBuffer, false},
        {"a page header cut short", kPage, Bytes(15, 0), false},
        {"a group name without its terminator", kList, listUnterminated, false},
        {"a group count above the groups", kList, Concat({Repeat(0, 16), Le32(0xFFFFFFFF)}), false},
        {"a status shorter than 164 bytes", kStatus, Bytes(163, 0), false},
        {"a notice shorter than its sender block", kNotice, Bytes(79, 0), false},
    };
    for (const Case& c : cases) {
        bool read = false;
        if (c.code == kPage) read = ReadFriendMemberPage(c.payload.data(), c.payload.size()).has_value();
        if (c.code == kList) read = ReadFriendList(c.payload.data(), c.payload.size()).has_value();
        if (c.code == kStatus) read = ReadFriendStatus(c.payload.data(), c.payload.size()).has_value();
        if (c.code == kNotice) read = ReadFriendNotice(c.payload.data(), c.payload.size()).has_value();
        EXPECT_EQ(read, c.read) << c.what;
    }

    // A dropped page adds none of its members, not even those that fitted before the fault.
    ListFrame(kList, FriendListBytes({0}));
    // Ann's entry in front of the fault is sound. The empty group shows that a page is checked to
    // its end before the first member is added.
    EXPECT_FALSE(ListFrame(kPage, runsPast));
    EXPECT_TRUE(Ids(0).empty());

    // The length is the 16-byte header, 20 fixed bytes and 41 units of name with terminator, 82
    // bytes. The payload is a temporary that dies with this statement, so the result must hold its
    // own copy of the name. 31 characters and a terminator fill 32 units.
    const auto cut = ReadFriendMemberPage(FriendPageBytes(1, {{8, 3, forty}}).data(), 20 + 16 + 82);
    ASSERT_TRUE(cut);
    EXPECT_EQ(chatbytes::TextOf(cut->members[0].name), std::u16string(31, u'n'));
}

TEST_F(FriendTest, AListCompletesOnThePageThatReachesItsTotal) {
    ListFrame(kList, FriendListBytes({0, 1}));
    EXPECT_EQ(client.FriendGroups().GetState(), FriendGroupSet::kStateAnnounced);
    // The page brings two of three members, so the list stays open.
    EXPECT_FALSE(ListFrame(kPage, FriendPageBytes(3, {{8, 3, u"Ann"}, {9, 1, u"Bob"}})));
    EXPECT_FALSE(ListFrame(kPage, FriendPageBytes(3, {{8, 3, u"Ann"}, {9, 1, u"Bob"}})))
        << "a page repeating members adds nothing and does not complete";
    // Completion goes by the different members held. Counting entries received would have given
    // four after the repeated page and ended the list too early.
    EXPECT_EQ(Ids(0).size(), 2u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(community.refreshes, 0);

    // Cid is the third member and completes the list; the second entry for player 8 is skipped, so
    // neither its status 5 nor its new name is stored.
    EXPECT_TRUE(ListFrame(kPage, FriendPageBytes(3, {{10, 3, u"Cid"}, {8, 5, u"Ann again"}})));
    EXPECT_EQ(client.FriendGroups().GetState(), FriendGroupSet::kStateComplete);
    // Player 9 has status 1 and is no mutual friend, so only 8 and 10 are told that the player is
    // online.
    EXPECT_EQ(Sent(), (std::vector<SentPacket>{{kNotice, 1, {8, 10}}}))
        << "one notice, to the mutual friends";
    EXPECT_EQ(community.refreshes, 1);
    EXPECT_EQ(Entry(0, 8).data.status, 3u) << "a later page does not update a member";
    EXPECT_EQ(Entry(0, 9).condition, 2) << "status 1: the own request is pending";
    EXPECT_EQ(Entry(0, 9).data.groupBits, 1u) << "every member's group bits are 1";
    EXPECT_EQ(Ids(1).size(), 3u) << "group 1 was announced before completion: it holds every member";
}

TEST_F(FriendTest, TheFriendWatcherSwitchesToTheStatusRoutineAfterTheDrainThatCompletes) {
    CQnTask tasks;
    CQnTask* saved = QN::g_pGlobal->pTask;
    // The watcher runs in a local scheduler; the saved pointer has to be put back at the end,
    // since the global one outlives this test.
    QN::g_pGlobal->pTask = &tasks;
    tagQN_TASK* task = tasks.CreateTaskEx(u"Communication", nullptr, 6, 0, 0, nullptr, nullptr);
    tagQN_TCB* watcher =
        task->CreateTcb(u"WatchFriendMessage", WatchFriendMessage, 0, 3, 0, nullptr, nullptr);
    // Both queues are filled before the first run, to show which one each routine reads. No group
    // list comes first: group 0 takes members without being announced.
    chat.Receive(kPage, FriendPageBytes(1, {{8, 3, u"Ann"}}));
    chat.Receive(kStatus, FriendStatusBytes(3, 8, 3, u"Ann"));
    chat.SwapAllQueues();
    tasks.ExecuteAllTask();
    EXPECT_EQ(QnTcbRoutine(watcher->routine), WatchFriendStatusRoutine);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{8})) << "the status queue waits for the second routine";
    // Only now is the status queue drained, so the removal finds Ann already in the group.
    tasks.ExecuteAllTask();
    EXPECT_TRUE(Ids(0).empty()) << "section 3 removed Ann";

    // After a reset the status routine stays: a new list waits until a reconnection installs the first.
    ResetFriendLists();
    // The record is readable in the list queue, but the status routine does not drain that queue,
    // so Bob is not added.
    Receive(kPage, FriendPageBytes(1, {{9, 3, u"Bob"}}));
    tasks.ExecuteAllTask();
    EXPECT_EQ(QnTcbRoutine(watcher->routine), WatchFriendStatusRoutine);
    EXPECT_TRUE(Ids(0).empty());
    // The task goes before the global pointer is put back, while its own scheduler is still the
    // installed one.
    tasks.DeleteAllTask();
    QN::g_pGlobal->pTask = saved;
}

TEST_F(FriendTest, CompletionAnswersWaitingRelationsByTheirStatus) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> groups;
        std::vector<Member> members;
        std::int32_t enableCommunity;
        std::vector<SentPacket> sent;
        std::vector<Box> boxes;
        std::size_t group1;
    };
    // Status 3 gets the online notice, status 5 a box 309, and status 2 a box 308 or, with the
    // community switched off, a refusal with section 5. The refusals go out one by one in member
    // order, before the single notice to the mutual friends. The last number is the size of group
    // 1, which stays empty unless the list announced it.
    const Case cases[] = {
        {"only group 0 announced", {0}, {{8, 3, u"Ann"}}, 1, {{kNotice, 1, {8}}}, {}, 0},
        {"no mutual friend sends no notice",
         {0, 1},
         {{8, 1, u"Ann"}, {9, 5, u"Bob"}},
         1,
         {},
         {{309, u"Bob", 9}},
         2},
        {"a member who added the player is asked about",
         {0, 1},
         {{8, 2, u"Ann"}},
         1,
         {},
         {{308, u"Ann", 8}},
         1},
        {"EnableCommunity 0 refuses each such member without a box",
         {0, 1},
         {{8, 2, u"Ann"}, {9, 2, u"Bob"}, {10, 3, u"Cid"}},
         0,
         {{kStatus, 5, {8}}, {kStatus, 5, {9}}, {kNotice, 1, {10}}},
         {},
         3},
        {"group index 2 is ignored", {2}, {{8, 3, u"Ann"}}, 1, {{kNotice, 1, {8}}}, {}, 0},
    };
    for (const Case& c : cases) {
        // The groups, packets and boxes are cleared for each case, because the shared client would
        // carry them over.
        client.FriendGroups().Reset();
        chat.sent.clear();
        boxes.boxes.clear();
        GetOptionSettings()->enableCommunity = c.enableCommunity;
        ListFrame(kList, FriendListBytes(c.groups));
        // The total equals the number of members on the page, so this one page completes the list
        // and triggers the answers.
        EXPECT_TRUE(
            ListFrame(kPage, FriendPageBytes(static_cast<std::uint32_t>(c.members.size()), c.members)))
            << c.what;
        EXPECT_EQ(Sent(), c.sent) << c.what;
        EXPECT_EQ(boxes.boxes, c.boxes) << c.what;
        EXPECT_EQ(Ids(1).size(), c.group1) << c.what;
    }
}

TEST_F(FriendTest, AnEmptyListCompletesAtOnceAndAStrangeStatusGetsCondition0) {
    // With a total of 0 there is nothing to wait for, so the first page already completes the
    // list, without a notice or a box.
    EXPECT_TRUE(ListFrame(kPage, FriendPageBytes(0, {})));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(boxes.boxes.empty());

    client.FriendGroups().Reset();
    // The unknown status 7 comes second on purpose: had the condition been carried from one record
    // to the next, Bob would get Ann's 2.
    EXPECT_TRUE(ListFrame(kPage, FriendPageBytes(2, {{8, 1, u"Ann"}, {9, 7, u"Bob"}})));
    EXPECT_EQ(Entry(0, 8).condition, 2);
    EXPECT_EQ(Entry(0, 9).condition, 0) << "not the previous record's 2";
}

TEST_F(FriendTest, EachStatusSectionChangesTheGroupsAndSendsAsItsHandlerSays) {
    // Ann (8) is a pending request of the player's, Bob (9) mutual and online.
    struct After {
        // The trailing digit is the group. Both are checked, since some sections change group 1
        // alone.
        std::uint32_t status0, status1;
        std::int32_t condition0, condition1;
    };
    struct Case {
        const char* what;
        std::uint32_t section, playerId, status;
        After ann;  // 99: not in the group
        std::vector<Box> boxes;
        std::vector<SentPacket> sent;
    };
    // Packets name the player Eve while the stored name is Ann, so a box shows which name it took:
    // section 5 uses the stored one, section 6 the one in the packet. Becoming mutual through
    // section 4 leaves the condition at 2; only the status changes. The error texts end in the
    // section in decimal, so 0x1002 appears as 4098.
    const Case cases[] = {
        {"2, a new member who added the player", 2, 11, 2, {1, 1, 2, 2}, {{308, u"Eve", 11}}, {}},
        {"2 for a present player with another status keeps the entry", 2, 8, 7, {1, 1, 2, 2}, {}, {}},
        {"3 removes from both groups", 3, 8, 0, {99, 99, 99, 99}, {}, {}},
        {"4 with status 3 makes the member mutual and tells it",
         4,
         8,
         3,
         {3, 3, 2, 2},
         {},
         {{kNotice, 1, {8}}}},
        {"4 with another status changes nothing", 4, 8, 2, {1, 1, 2, 2}, {}, {}},
        {"5 shows the refusal with the stored name", 5, 8, 0, {1, 1, 2, 2}, {{310, u"Ann", 8}}, {}},
        {"5 for a stranger shows nothing", 5, 12, 0, {1, 1, 2, 2}, {}, {}},
        {"6 with 5 shows 309 and only group 1 takes 5", 6, 8, 5, {1, 5, 2, 2}, {{309, u"Eve", 8}}, {}},
        {"6 with 3 changes group 1 only", 6, 8, 3, {1, 3, 2, 2}, {}, {}},
        {"6 with 4 tells the member the player is online", 6, 8, 4, {1, 4, 2, 2}, {}, {{kNotice, 1, {8}}}},
        {"7 is ignored", 7, 8, 3, {1, 1, 2, 2}, {}, {}},
        {"0x1000 is ignored", 0x1000, 8, 3, {1, 1, 2, 2}, {}, {}},
        {"0x1002 shows text 295 with its number",
         0x1002,
         8,
         3,
         {1, 1, 2, 2},
         {{0, u"Failed Add Member [4098]", 0}},
         {}},
        {"0x1008 shows text 301", 0x1008, 8, 3, {1, 1, 2, 2}, {{0, u"Failed Send Status [4104]", 0}}, {}},
        {"0x1009 is ignored", 0x1009, 8, 3, {1, 1, 2, 2}, {}, {}},
    };
    for (const Case& c : cases) {
        client.FriendGroups().Reset();
        // Bob is there as a bystander who is mutual and online; a notice sent to him by mistake
        // would show up among the sent packets.
        Hold({{{8, 1, u"Ann"}, 2}, {{9, 3, u"Bob"}, 1}});
        chat.sent.clear();
        boxes.boxes.clear();
        StatusFrame(kStatus, FriendStatusBytes(c.section, c.playerId, c.status, u"Eve"));
        const MemberEntry ann0 = Entry(0, 8);
        const MemberEntry ann1 = Entry(1, 8);
        EXPECT_EQ(ann0.data.status, c.ann.status0) << c.what;
        EXPECT_EQ(ann1.data.status, c.ann.status1) << c.what;
        EXPECT_EQ(ann0.condition, c.ann.condition0) << c.what;
        EXPECT_EQ(ann1.condition, c.ann.condition1) << c.what;
        // As long as Ann is held, her name must survive each section; the packet's Eve must not
        // replace it.
        EXPECT_EQ(chatbytes::TextOf(ann0.data.name), c.ann.status0 == 99 ? u"" : u"Ann") << c.what;
        EXPECT_EQ(boxes.boxes, c.boxes) << c.what;
        EXPECT_EQ(Sent(), c.sent) << c.what;
    }
    // Section 2 with status 1 for Bob, present in both groups: condition 2 in both.
    client.FriendGroups().Reset();
    // Bob starts with condition 1, so the 2 below can only come from the packet's status. The
    // status in the packet sets the condition but is not stored in the entry.
    Hold({{{9, 3, u"Bob"}, 1}});
    StatusFrame(kStatus, FriendStatusBytes(2, 9, 1, u"Bob"));
    EXPECT_EQ(Entry(0, 9).condition, 2);
    EXPECT_EQ(Entry(1, 9).condition, 2);
    EXPECT_EQ(Entry(0, 9).data.status, 3u) << "the stored entry stays";
}

TEST_F(FriendTest, APresenceNoticeIsAnsweredOnlyWhileTheFriendsConditionIs0) {
    Hold({{{8, 3, u"Ann"}, 0}});
    struct Step {
        const char* what;
        std::uint32_t playerId, presence;
        std::vector<SentPacket> sent;
        std::int32_t condition;
    };
    // The steps build on one another: the condition a step leaves is where the next one starts,
    // and only the sent packets are cleared between them. Answering just from condition 0 keeps
    // two online clients from answering each other's answers without end.
    const Step steps[] = {
        {"condition 0 is answered", 8, 1, {{kNotice, 1, {8}}}, 1},
        {"then the presence holds, and 1 is not answered", 8, 1, {}, 1},
        {"a stranger is ignored", 12, 1, {}, 1},
        {"presence 0", 8, 0, {}, 0},
        {"the next online notice is answered again", 8, 1, {{kNotice, 1, {8}}}, 1},
    };
    for (const Step& s : steps) {
        chat.sent.clear();
        StatusFrame(kNotice, FriendNoticeBytes(s.playerId, s.presence));
        EXPECT_EQ(Sent(), s.sent) << s.what;
        EXPECT_EQ(Entry(0, 8).condition, s.condition) << s.what;
        EXPECT_EQ(Entry(1, 8).condition, s.condition) << s.what;
    }
    client.FriendGroups().ChangeMemberCondition(8, 2);
    chat.sent.clear();
    // This notice gets no answer but still moves the condition from 2 to 1.
    StatusFrame(kNotice, FriendNoticeBytes(8, 1));
    EXPECT_TRUE(Sent().empty()) << "condition 2 is not answered";
    // With section 8, presence 0 would set the condition to 0; that it stays 1 shows that section
    // 9 was passed over.
    StatusFrame(kNotice, FriendNoticeBytes(8, 0, 9));
    EXPECT_EQ(Entry(0, 8).condition, 1) << "a section other than 8 is ignored";
}

TEST_F(FriendTest, TheOfflineNoticeGoesToMutualFriendsFiftyAPacket) {
    SendOfflineNoticeToFriends();
    EXPECT_TRUE(Sent().empty()) << "no friends";
    Hold({{{8, 1, u"Ann"}, 2}});
    SendOfflineNoticeToFriends();
    EXPECT_TRUE(Sent().empty()) << "no mutual friend";

    std::vector<std::pair<Member, std::int32_t>> mutual;
    // Ids 1000 to 1119 make 120 mutual friends, more than two full packets: 50, 50 and 20. Ann is
    // still held with status 1 and must not be among the receivers.
    for (std::uint32_t id = 1000; id < 1120; ++id) mutual.push_back({{id, 3, u"F"}, 1});
    Hold(mutual);
    SendOfflineNoticeToFriends();
    const std::vector<SentPacket> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    std::vector<std::size_t> sizes;
    std::vector<std::uint32_t> all;
    for (const SentPacket& packet : sent) {
        EXPECT_EQ(packet.word, 0u) << "presence 0";
        sizes.push_back(packet.players.size());
        all.insert(all.end(), packet.players.begin(), packet.players.end());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{50, 50, 20}));
    // The order across packets is left open. 120 ids without a repeat, the lowest 1000 and the
    // highest 1119, can only be the whole set.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.front(), 1000u);
    EXPECT_EQ(all.back(), 1119u);
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST_F(FriendTest, TheCommunityListAndTheResetFollowTheWindow) {
    Hold({{{8, 3, u"Ann"}, 1}, {{9, 3, u"Bob"}, 0}});
    // The list starts with one blank entry, so a size of 2 also proves that old content is removed
    // before the chosen players are filled in.
    std::vector<MemberEntry> list(1);
    community.chosen = {9, 12, 8};
    ClearCommunityWindowList(list);
    ASSERT_EQ(list.size(), 2u) << "a chosen player group 0 does not hold is skipped";
    // The result follows the order of the choice, 9 before 8, not the order in which the group
    // holds them.
    EXPECT_EQ(list[0].data.playerId, 9u);
    EXPECT_EQ(list[1].data.playerId, 8u);
    EXPECT_EQ(list[1].condition, 1);

    community.present = false;
    ClearCommunityWindowList(list);
    EXPECT_EQ(list.size(), 2u) << "without the window the list stays";
    // Without a window there is no list on screen to reset, but the groups are emptied all the
    // same.
    ResetFriendLists();
    EXPECT_EQ(community.resets, 0);
    EXPECT_TRUE(Ids(0).empty());

    community.present = true;
    Hold({{{8, 3, u"Ann"}, 1}});
    ResetFriendLists();
    EXPECT_EQ(community.resets, 1);
    EXPECT_TRUE(Ids(0).empty());
    EXPECT_TRUE(Ids(1).empty());
    EXPECT_EQ(client.FriendGroups().GetState(), FriendGroupSet::kStateReset);

    MemberEntry found;
    Hold({{{8, 3, u"Ann"}, 1}});
    // The entry comes back through the second argument, and the result tells whether the player is
    // held.
    EXPECT_TRUE(FindFriendEntry(8, found));
    EXPECT_EQ(chatbytes::TextOf(found.data.name), u"Ann");
    EXPECT_FALSE(FindFriendEntry(9, found));
    chat.sent.clear();
    // The lookup of player 9 failed and left the entry as it was, so the removal request still
    // names player 8. It goes out as a status packet with section 3; the test does not expect a
    // notice beside it.
    RequestFriendRemoval(found);
    EXPECT_EQ(Sent(), (std::vector<SentPacket>{{kStatus, 3, {8}}}));
}

}  // namespace
