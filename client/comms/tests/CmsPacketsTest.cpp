#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/comms/ChatSession.h"
#include "client/comms/cmsClientEx.h"
#include "client/comms/cmsPackets.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"

namespace {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::Packed;

constexpr std::int32_t kOwnId = 7;
// The key words 1, 2, 1, 4, 0 as they travel.
const char* const kKeyHex = "01000000 02000000 01000000 04000000 00000000";

std::string HexName(std::u16string_view name, std::size_t units = kChatNameUnits) {
    Bytes bytes(2 * units, 0);
    for (std::size_t i = 0; i < name.size(); ++i) bytes[2 * i] = static_cast<std::uint8_t>(name[i]);
    return Hex(bytes);
}

std::string Zeros(std::size_t n) { return std::string(2 * n, '0'); }

ChatMember Member(std::int32_t playerId, std::u16string_view name, std::int32_t state = 1) {
    ChatMember member;
    member.SetPlayerId(playerId);
    member.SetName(name);
    member.SetState(state);
    return member;
}

// A client logged in as player 7, its login packet forgotten, and a group session keyed 1, 2, 1, 4, 0.
struct Senders : ::testing::Test {
    RecordedCmsClient client;
    ChatSession session{ChatSessionKey{1, 2, 1, 4, 0}};
    testsupport::OutputCapture output;

    void SetUp() override {
        client.LogIn(kOwnId);
        client.sent.clear();
    }
    void Add(std::int32_t playerId, std::u16string_view name, std::int32_t state = 1) {
        session.AddMember(Member(playerId, name, state));
    }
    std::string SentHex(std::size_t i) const { return Hex(client.sent.at(i).payload); }
    std::uint32_t SentWord(std::size_t i, std::size_t offset) const {
        const Bytes& p = client.sent.at(i).payload;
        return std::uint32_t{p.at(offset)} | std::uint32_t{p.at(offset + 1)} << 8 |
               std::uint32_t{p.at(offset + 2)} << 16 | std::uint32_t{p.at(offset + 3)} << 24;
    }
};

TEST_F(Senders, AGroupChatLineCarriesItsTextAndListsEveryMemberTheSenderIncluded) {
    Add(kOwnId, u"Me");
    Add(8, u"You");
    EXPECT_EQ(client.SendGroupChat(u"hi", session), 0);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].userCode, 3u);
    EXPECT_EQ(SentHex(0), Packed(std::string("03000000") + kKeyHex +
                                 "07000000 08000000 02000000 6800 6900 0000 0000 07000000 08000000"));
}

TEST_F(Senders, TheGroupChatTextFieldIsAnEvenNumberOfUnitsWithItsTerminator) {
    struct Case {
        std::u16string text;
        std::uint32_t chatSize;
    };
    const Case cases[] = {{u"", 4}, {u"a", 4}, {u"ab", 8}, {u"abc", 8}, {std::u16string(300, u'x'), 512}};
    for (const Case& c : cases) {
        client.sent.clear();
        client.SendGroupChat(c.text, session);
        ASSERT_EQ(client.sent.size(), 1u);
        EXPECT_EQ(SentWord(0, 28), c.chatSize) << c.text.size();
        EXPECT_EQ(client.sent[0].payload.size(), 36 + c.chatSize) << "no member: no ids";
        const Bytes& p = client.sent[0].payload;
        EXPECT_EQ(p[36 + c.chatSize - 2], 0);
        EXPECT_EQ(p[36 + c.chatSize - 1], 0);
    }
}

TEST(CmsGroupChat, ListsAtMostOneHundredPlayers) {
    cmsGroupChat packet(ChatSessionKey{}, kOwnId, u"x");
    for (std::int32_t id = 0; id < 100; ++id) ASSERT_TRUE(packet.AddPlayer(id));
    EXPECT_FALSE(packet.AddPlayer(100));
    EXPECT_EQ(packet.PlayerCount(), 100);
    EXPECT_EQ(packet.GetDataSize(), 36 + 4 + 400);
}

TEST_F(Senders, AnnounceGroupMemberGoesToTheOtherMembersWithTheMembersName) {
    Add(8, u"Bo");
    Add(kOwnId, u"Me");
    Add(9, u"Cy");
    EXPECT_EQ(client.AnnounceGroupMember(session, *session.FindMember(8)), 0);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].userCode, 6u);
    EXPECT_EQ(SentHex(0), Packed(std::string("03000000") + kKeyHex + "08000000 01000000" + HexName(u"Bo") +
                                 "07000000 02000000 08000000 09000000"));
    EXPECT_EQ(
        output.Take(),
        "[ cmsClientEx::SendGroupUser ] send playerid 8\n[ cmsClientEx::SendGroupUser ] send playerid 9\n");
}

TEST_F(Senders, TheGroupStatusWrappersFillStatusPlayerAndMemberStatusWithoutAName) {
    Add(kOwnId, u"Me");
    Add(8, u"Bo");
    struct Case {
        const char* name;
        std::function<std::int32_t()> send;
        std::uint32_t chatStatus;
        std::uint32_t playerId;
        std::uint32_t memberStatus;
    };
    const Case cases[] = {
        {"2", [&] { return client.SendGroupStatus2(session); }, 2, 4, 3},
        {"4", [&] { return client.SendGroupStatus4(session); }, 4, kOwnId, 3},
        {"4 for", [&] { return client.SendGroupStatus4For(session, 31); }, 4, 31, 3},
        {"6", [&] { return client.SendGroupStatus6(session); }, 6, kOwnId, 2},
        {"7", [&] { return client.SendGroupStatus7(session); }, 7, kOwnId, 3},
    };
    for (const Case& c : cases) {
        client.sent.clear();
        EXPECT_EQ(c.send(), 0);
        ASSERT_EQ(client.sent.size(), 1u) << c.name;
        EXPECT_EQ(client.sent[0].userCode, 6u);
        EXPECT_EQ(SentHex(0).substr(8, 40), Packed(kKeyHex));
        EXPECT_EQ(SentWord(0, 0), c.chatStatus) << c.name;
        EXPECT_EQ(SentWord(0, 24), c.playerId) << c.name;
        EXPECT_EQ(SentWord(0, 28), c.memberStatus) << c.name;
        EXPECT_EQ(SentHex(0).substr(2 * 32, 2 * 64), Zeros(64)) << c.name;
        EXPECT_EQ(SentWord(0, 96), static_cast<std::uint32_t>(kOwnId));
        EXPECT_EQ(SentWord(0, 100), 1u);
        EXPECT_EQ(SentWord(0, 104), 8u);
    }
}

TEST_F(Senders, SendGroupUserLeavesTheSenderOutAndALoneSenderStillSends) {
    Add(kOwnId, u"Me");
    EXPECT_EQ(client.SendGroupStatus7(session), 0);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(SentHex(0), Packed(std::string("07000000") + kKeyHex + "07000000 03000000" + Zeros(64) +
                                 "07000000 00000000"));
    EXPECT_EQ(output.Take(), "");
}

TEST_F(Senders, SendGroupUserStoresAtMostFiftyReceiversButNamesEveryOne) {
    cmsGroupUser packet(3, ChatSessionKey{}, 1, 1, u"", kOwnId);
    for (std::int32_t id = 0; id < 50; ++id) ASSERT_TRUE(packet.AddReceiver(id));
    EXPECT_FALSE(packet.AddReceiver(50));
    EXPECT_EQ(packet.ReceiverCount(), 50);
    EXPECT_EQ(packet.GetDataSize(), 104 + 200);
}

TEST_F(Senders, AnnounceGroupMemberInAnEmptySessionSendsNothing) {
    EXPECT_EQ(client.AnnounceGroupMember(session, Member(8, u"Bo")), -1);
    EXPECT_TRUE(client.sent.empty());
}

TEST_F(Senders, SendGroupStatus9GoesToTheOnePlayerNamed) {
    EXPECT_EQ(client.SendGroupStatus9To(ChatSessionKey{1, 2, 1, 4, 0}, 12), 0);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].userCode, 6u);
    EXPECT_EQ(SentHex(0), Packed(std::string("09000000") + kKeyHex + "07000000 05000000" + Zeros(64) +
                                 "07000000 01000000 0C000000"));
}

TEST_F(Senders, AGroupRequestWithAnEvenLengthNameHasItsEntriesFourBytesBehindTheCharacters) {
    session.text = chatbytes::Terminated<ChatSession::kTextUnits>(u"ab");
    Add(kOwnId, u"Al", 1);
    Add(8, u"Bea", 2);
    EXPECT_EQ(client.SendGroupRequest(session, 12), 0);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].userCode, 5u);
    // Estimate: 18 + 20 entry bytes, over 804 rounded up, plus one.
    EXPECT_EQ(SentHex(0), Packed(std::string("01000000") + kKeyHex +
                                 "02000000 0C000000 07000000 02000000 00000000 08000000"
                                 "6100 6200 0000 0000"
                                 "07000000 01000000 12000000 4100 6C00 0000"
                                 "08000000 02000000 14000000 4200 6500 6100 0000"));
}

TEST_F(Senders, AnOddLengthGroupNameEndsWithItsTerminator) {
    session.text = chatbytes::Terminated<ChatSession::kTextUnits>(u"abc");
    Add(kOwnId, u"");
    Add(8, u"");
    client.SendGroupRequest(session, 12);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(SentWord(0, 44), 8u);
    EXPECT_EQ(SentHex(0).substr(2 * 48), Packed("6100 6200 6300 0000"
                                                "07000000 01000000 0E000000 0000"
                                                "08000000 01000000 0E000000 0000"));
}

TEST_F(Senders, AGroupRequestFromTheOnlyMemberSendsNothing) {
    Add(kOwnId, u"Al");
    EXPECT_EQ(client.SendGroupRequest(session, 12), 0);
    EXPECT_TRUE(client.sent.empty());
    EXPECT_EQ(output.Take(), "[ cmsClientEx::SendGroupRequest ] no member \n");
}

TEST_F(Senders, ARequestNeedingMoreThan832BytesGoesAsSeveralPacketsWithOneEstimate) {
    // 25 entries of 76 bytes behind a header of 52: ten fit below 832.
    for (std::int32_t id = 100; id < 125; ++id) Add(id, std::u16string(31, u'n'));
    client.sendResult = -1;  // not connected: every packet is still tried
    EXPECT_EQ(client.SendGroupRequest(session, 12), -1);
    ASSERT_EQ(client.sent.size(), 3u);
    const std::uint32_t counts[] = {10, 10, 5};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(client.sent[i].userCode, 5u);
        EXPECT_EQ(SentHex(i).substr(0, 2 * 36), SentHex(0).substr(0, 2 * 36)) << "one header";
        EXPECT_EQ(SentWord(i, 24), 4u) << "1900 bytes: 3 packets reckoned, plus one";
        EXPECT_EQ(SentWord(i, 36), counts[i]);
        EXPECT_EQ(client.sent[i].payload.size(), 52 + 76 * counts[i]);
        EXPECT_EQ(SentWord(i, 52), static_cast<std::uint32_t>(100 + 10 * i)) << "each packet its own entries";
    }
}

TEST_F(Senders, AnEntryGoesIntoThePacketOnlyWhileTheSizeStaysBelow832) {
    struct Case {
        std::u16string lastName;
        std::size_t packets;
    };
    // Ten entries of 76 make 812: an entry of 18 (830) fits, one of 20 (832) does not.
    const Case cases[] = {{u"ab", 1}, {u"abc", 2}};
    for (const Case& c : cases) {
        ChatSession wide{ChatSessionKey{1, 2, 1, 4, 0}};
        for (std::int32_t id = 0; id < 10; ++id) wide.AddMember(Member(id, std::u16string(31, u'n')));
        wide.AddMember(Member(99, c.lastName));
        client.sent.clear();
        client.SendGroupRequest(wide, 12);
        EXPECT_EQ(client.sent.size(), c.packets) << c.lastName.size();
    }
}

TEST_F(Senders, FriendStatusSendsZerosAsTheDestinationWithUserCodeNine) {
    client.ownFriend = {0x11, kOwnId, 1, chatbytes::Terminated<kChatNameUnits>(u"Me")};
    EXPECT_EQ(client.SendFriendStatus(), 0);
    ASSERT_EQ(client.sent.size(), 1u);
    EXPECT_EQ(client.sent[0].userCode, 9u);
    EXPECT_EQ(SentHex(0),
              Packed("01000000 11000000 07000000 00000000 01000000") + HexName(u"Me") + Zeros(80));
}

TEST_F(Senders, TheFriendSendersSetSectionGroupAndStatusOfTheDestination) {
    client.ownFriend = {0x11, kOwnId, 1, chatbytes::Terminated<kChatNameUnits>(u"Me")};
    MemberEntry friendEntry;
    friendEntry.data = {};
    friendEntry.data.userId = 0x21;
    friendEntry.data.playerId = 8;
    friendEntry.data.groupBits = 5;
    friendEntry.data.status = 2;
    friendEntry.data.name = chatbytes::Terminated<kChatNameUnits>(u"You");
    const FriendRecord record = FriendRecord::From(friendEntry.data);
    struct Case {
        const char* name;
        std::function<std::int32_t()> send;
        const char* sectionAndDestination;
    };
    const Case cases[] = {
        {"request", [&] { return client.SendFriendRequest(record); },
         "02000000 | 21000000 08000000 00000000 01000000"},
        {"remove", [&] { return client.SendFriendRemove(record); },
         "03000000 | 21000000 08000000 05000000 01000000"},
        {"accept", [&] { return client.SendFriendAccept(record); },
         "04000000 | 21000000 08000000 05000000 03000000"},
        {"refuse", [&] { return client.SendFriendRefuse(record); },
         "05000000 | 21000000 08000000 05000000 05000000"},
        {"request entry", [&] { return client.SendFriendRequest(friendEntry); },
         "02000000 | 21000000 08000000 00000000 01000000"},
        {"refuse entry", [&] { return client.SendFriendRefuse(friendEntry); },
         "05000000 | 21000000 08000000 05000000 05000000"},
    };
    const std::string source = Packed("11000000 07000000 00000000 01000000") + HexName(u"Me");
    for (const Case& c : cases) {
        client.sent.clear();
        EXPECT_EQ(c.send(), 0);
        ASSERT_EQ(client.sent.size(), 1u);
        EXPECT_EQ(client.sent[0].userCode, 12u) << c.name;
        std::string parts = Packed(c.sectionAndDestination);
        const std::size_t bar = parts.find('|');
        const std::string expected = parts.substr(0, bar) + source + parts.substr(bar + 1) + HexName(u"You");
        EXPECT_EQ(SentHex(0), expected) << c.name;
    }
}

TEST_F(Senders, OnlyTheFriendRemovalIsDumped) {
    const FriendRecord record{};
    output.Take();
    client.SendFriendAccept(record);
    EXPECT_EQ(output.Take(), "");
    client.SendFriendRemove(record);
    const std::string dump = output.Take();
    EXPECT_NE(dump.find("\n--------------------- cmsFriendStatus ---------------------\n"
                        "section status       : 3\n"
                        "source userid        : 0\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Destination status   : 1\nDestination name     : \n"), std::string::npos) << dump;
}

TEST_F(Senders, FriendNoticesGoInPacketsOfAtMostFiftyIds) {
    const OwnFriendData sender{0x11, kOwnId, 1, chatbytes::Terminated<kChatNameUnits>(u"Me")};
    struct Case {
        std::size_t ids;
        std::vector<std::uint32_t> counts;
    };
    const Case cases[] = {{120, {50, 50, 20}}, {50, {50}}, {51, {50, 1}}, {0, {}}};
    for (const Case& c : cases) {
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < c.ids; ++i) ids.push_back(static_cast<std::int32_t>(1000 + i));
        client.sent.clear();
        client.sendResult = -1;
        EXPECT_EQ(client.SendFriendNotice(ids, sender), 0);
        ASSERT_EQ(client.sent.size(), c.counts.size()) << c.ids;
        std::uint32_t next = 1000;
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(client.sent[i].userCode, 14u);
            EXPECT_EQ(SentHex(i).substr(0, 2 * 80),
                      Packed("08000000 11000000 07000000 01000000") + HexName(u"Me"));
            EXPECT_EQ(SentWord(i, 80), c.counts[i]);
            EXPECT_EQ(client.sent[i].payload.size(), 84 + 4 * c.counts[i]);
            EXPECT_EQ(SentWord(i, 84), next);
            next += c.counts[i];
        }
    }
}

TEST_F(Senders, TheGroupChatDumpListsTheBaseThenItsFields) {
    Add(kOwnId, u"Me");
    output.Take();
    client.SendGroupChat(u"hi", session);
    EXPECT_EQ(output.Take(),
              "\n--------------------- cmsPacketBase ---------------------\n"
              "GetDataSize       : 48\n"
              "--------------------- cmsPacketBase ---------------------\n"
              "\n--------------------- cmsGroupChat ---------------------\n"
              "ChatStatus        : 3\n"
              "GroupId           : 1\n"
              "GroupTime         : 2\n"
              "GroupStatus       : 1\n"
              "LeaderId          : 4\n"
              "ChatSize          : 8\n"
              "SendPlayerNum     : 1\n"
              "SendPlayerId      : 7\n"
              "--------------------- cmsGroupChat ---------------------\n");
}

TEST_F(Senders, TheGroupRequestDumpsItsLastPacketWithTheEntries) {
    session.text = chatbytes::Terminated<ChatSession::kTextUnits>(u"ab");
    Add(kOwnId, u"Al");
    Add(8, u"Bea", 2);
    output.Take();
    client.SendGroupRequest(session, 12);
    const std::string dump = output.Take();
    EXPECT_NE(dump.find("groupname         : ab\nsend player count : 2\n"
                        "group member id     : 7\ngroup member status : 1\ngroup member name   : Al\n"
                        "group member id     : 8\ngroup member status : 2\ngroup member name   : Bea\n"
                        "--------------------- cmsGroupInfo ---------------------\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("src playerid      : 7\ndsc playerid      : c\n"), std::string::npos) << dump;
}

}  // namespace
