/*
 * Checks how the comms connection takes in messages, keeps the own player's identity and team, and
 * guards its requests. Most tests need no network: they hand a message body to the receive hook,
 * poll it from the queue, and then read the connection's public fields. The polls come before the
 * checks, one for each message delivered, so that later checks do not meet leftovers. The request
 * test opens a real connection to a local peer, and the last test reads and writes the records by
 * themselves.
 */
#include "client/session/CommsServerConnection.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "client/session/CommsRecords.h"
#include "client/session/tests/SessionTestSupport.h"
#include "tests/peers/GameServerPeer.h"

namespace {

// The connection with its receive hook reachable, as the receive thread calls it.
struct TestedConnection : CommsServerConnection {
    TestedConnection() : CommsServerConnection(sessiontest::kTestKey, sessiontest::TestTable()) {}
    using CommsServerConnection::OnMessage;

    // The body is gone when this returns, so whatever a later Poll hands out cannot rest on these
    // bytes: the connection has to keep its own copy or the decoded values.
    template <class Record>
    void Deliver(std::uint32_t id, const Record& record) {
        serialbuffer body;
        record.Serialize(body);
        OnMessage(body.Data(), static_cast<std::uint32_t>(body.Size()), id);
    }
    // A null pointer with length 0 is a valid call here, for tests in which only the id matters.
    void DeliverEmpty(std::uint32_t id) { OnMessage(nullptr, 0, id); }
    // Polls one message; its id, 0 when none.
    std::uint32_t PollOne() {
        CommsMessage message;
        return Poll(message) ? message.id : 0;
    }
};

KQ_TeamPlayerInfo Member(std::uint32_t id) {
    KQ_TeamPlayerInfo member;
    member.PlayerID = id;
    return member;
}

// The three values are the team, its creation time and the player concerned. 1234 comes back as
// CreateTime when a team is created; the player in slot 2 decides whom a dismissal affects.
CmsResult TeamResult(std::uint16_t section, std::uint16_t code, std::uint32_t team, std::uint32_t player) {
    CmsResult result;
    result.result = KQ_ResultMsg(section, code);
    result.result.resultValue[0] = team;
    result.result.resultValue[1] = 1234;
    result.result.resultValue[2] = player;
    result.teamName = u"Wolves";
    return result;
}

class CommsConnectionTest : public testing::Test {
  protected:
    // The starting point is own player 7 as leader of team 50, with 8 and 9 as further members.
    // Tests that need another leader or no team change these fields first.
    CommsConnectionTest() {
        connection.ownPlayerId = 7;
        connection.ownTeamId = 50;
        connection.ownTeamInfo.TeamID = 50;
        connection.ownTeamInfo.TeamLeaderID = 7;
        connection.ownTeamInfo.MemberList.List = {Member(7), Member(8), Member(9)};
    }
    std::vector<std::uint32_t> Members() const {
        std::vector<std::uint32_t> ids;
        for (const auto& member : connection.ownTeamInfo.MemberList.List) ids.push_back(member.PlayerID);
        return ids;
    }

    // Declared before the connection, so the capture starts earlier and ends later and covers text
    // printed at any time in the connection's life.
    sessiontest::DumpCapture output;
    TestedConnection connection;
};

TEST_F(CommsConnectionTest, OnlyKnownMessagesAreQueuedAndPolledInArrivalOrder) {
    for (const std::uint32_t unknown : {0x800Bu, 0x90006u, 0x90009u, 0xA8007u})
        connection.DeliverEmpty(unknown);
    // The keep-alive is not queued either, but unlike the four ids above it leaves no line in the
    // output.
    connection.DeliverEmpty(6);
    EXPECT_EQ(connection.PollOne(), 0u);
    const std::string out = output.Take();
    // The id is printed in hex and in decimal: 0x800b is 32779.
    EXPECT_NE(out.find("***unknown message*** msgID:0x800b(32779)\n"), std::string::npos);
    EXPECT_NE(out.find("***unknown message*** msgID:0xa8007(688135)\n"), std::string::npos);
    EXPECT_EQ(out.find("msgID:0x0006"), std::string::npos) << "the keep-alive goes without a word";

    connection.DeliverEmpty(0x8005);
    connection.DeliverEmpty(0x8008);
    EXPECT_EQ(connection.PollOne(), 0x8005u);
    EXPECT_EQ(connection.PollOne(), 0x8008u);
    EXPECT_EQ(connection.PollOne(), 0u);

    // This message is left in the queue on purpose, so that Close has something to drop.
    connection.DeliverEmpty(0x8005);
    connection.Close();
    EXPECT_EQ(connection.PollOne(), 0u) << "closing drops what was not polled";
    EXPECT_EQ(connection.ownPlayerId, CommsServerConnection::kNone);
    EXPECT_EQ(connection.ownTeamId, CommsServerConnection::kNone);
}

TEST_F(CommsConnectionTest, TeamResultsChangeTheOwnTeamAsTheyName) {
    // A create-team result counts only with section 28 and success.
    connection.ownTeamId = CommsServerConnection::kNone;
    // Two near misses, each failing one condition: section 28 with code 1, then section 27 with
    // the success code 2. The team id was set to kNone before, so a wrongly accepted result would
    // show as 60.
    connection.Deliver(0xA8000, TeamResult(28, 1, 60, 7));
    connection.Deliver(0xA8000, TeamResult(27, 2, 60, 7));
    connection.PollOne();
    connection.PollOne();
    EXPECT_EQ(connection.ownTeamId, CommsServerConnection::kNone);
    EXPECT_EQ(output.Take().find("--CmsResultCreateTeam--"), std::string::npos) << "and dumps nothing";
    connection.Deliver(0xA8000, TeamResult(28, 2, 60, 7));
    connection.PollOne();
    EXPECT_EQ(connection.ownTeamId, 60u);
    EXPECT_EQ(connection.ownTeamInfo.Name, u"Wolves");
    EXPECT_EQ(connection.ownTeamInfo.CreateTime, 1234u);
    EXPECT_NE(output.Take().find(" --CmsResultCreateTeam--\n"), std::string::npos);

    // A dismissal names another player (removed), one who is no member (nothing), or the own player.
    connection.ownTeamInfo.MemberList.List = {Member(7), Member(8), Member(9)};
    // Section 0 is enough here, as the section check belongs to creating a team. Player 8 leaves
    // the list, while 99 matches nobody and changes nothing, which gives {7, 9}.
    connection.Deliver(0xA8002, TeamResult(0, 2, 60, 8));
    connection.Deliver(0xA8002, TeamResult(0, 2, 60, 99));
    connection.PollOne();
    connection.PollOne();
    EXPECT_EQ(Members(), (std::vector<std::uint32_t>{7, 9}));
    EXPECT_EQ(connection.ownTeamInfo.TeamLeaderID, 7u) << "a dismissal keeps the leader";
    // A disbanding also removes the player it names, here 9, but clears the leader as well. Player
    // 7 is still in the list and remains its last member.
    connection.Deliver(0xA8005, TeamResult(0, 2, 60, 9));
    connection.PollOne();
    EXPECT_EQ(Members(), std::vector<std::uint32_t>{7});
    EXPECT_EQ(connection.ownTeamInfo.TeamLeaderID, CommsServerConnection::kNone) << "a disbanding clears it";
    connection.ownTeamInfo.MemberList.List.clear();
    // Player 7 is the own player, so the whole membership ends. It works with an empty member
    // list, because the match is with ownPlayerId and not with an entry.
    connection.Deliver(0xA8002, TeamResult(0, 2, 60, 7));
    connection.PollOne();
    EXPECT_EQ(connection.ownTeamId, CommsServerConnection::kNone);
    EXPECT_EQ(connection.ownTeamInfo.TeamID, CommsServerConnection::kNone);
}

TEST_F(CommsConnectionTest, StatusNoticesAndTheLogout) {
    CommsStatusList list;
    list.entries.resize(2);
    list.entries[0].playerId = 8;
    list.entries[0].status = 1;
    list.entries[1].playerId = 9;
    // The list sets the status of 8 and 9 in one message; the single notice after it then changes
    // 9 alone.
    connection.Deliver(0x800A, list);
    comms_result status;
    status.playerId = 9;
    status.value = 3;
    connection.Deliver(0x8004, status);
    connection.PollOne();
    connection.PollOne();
    // The entry of player 9 is overwritten in place: two entries remain, not three.
    EXPECT_EQ(connection.memberStatus, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{8, 1}, {9, 3}}));
    // The result field was never set, so its default is what prints as -1.
    EXPECT_NE(
        output.Take().find(" --comms_result--\n  player id : 9(0x9)\n  result    : -1\n  value     : 3\n"),
        std::string::npos);

    // The logout takes effect although this record names no player.
    connection.Deliver(0x8002, comms_result());
    connection.PollOne();
    EXPECT_EQ(connection.ownPlayerId, CommsServerConnection::kNone);
    EXPECT_TRUE(connection.memberStatus.empty());
    EXPECT_NE(output.Take().find("--NOTIFY_LOGOUT--\n"), std::string::npos);
}

TEST_F(CommsConnectionTest, TheLoginNoticeGivesSexAndRankAndTheOwnStatusIsKept) {
    // The login notice as it stands on the wire: the name, four words, Sex and Rank.
    const std::vector<std::uint8_t> login =
        testpeers::BodyWriter().WideText(u"Ada").U32(1).U32(2).U32(3).U32(60).U8(1).U8(5).Bytes();
    // Hand-written bytes pin the layout itself. A round trip through Serialize would not notice if
    // writer and reader changed their field order together.
    connection.OnMessage(login.data(), static_cast<std::uint32_t>(login.size()), 0x8001);
    connection.PollOne();
    // The team id is the last of the four words.
    EXPECT_EQ(connection.ownTeamId, 60u);
    EXPECT_EQ(connection.ownSex, 1);
    EXPECT_EQ(connection.ownRank, 5);

    // Player 8 comes first on purpose: ownStatus is still kNone then, so a status wrongly taken
    // from another player would show. With 7 first, the value 3 would already be there.
    for (const auto& [player, value, own] :
         {std::tuple{8u, 4u, CommsServerConnection::kNone}, {7u, 3u, 3u}}) {
        // The words are the result, the player and the value, in that order.
        const std::vector<std::uint8_t> status =
            testpeers::BodyWriter().U32(0).U32(player).U32(value).Bytes();
        connection.OnMessage(status.data(), static_cast<std::uint32_t>(status.size()), 0x8004);
        connection.PollOne();
        EXPECT_EQ(connection.ownStatus, own) << "only the own player's status is the own one";
    }
    connection.DeliverEmpty(0x8002);
    connection.PollOne();
    EXPECT_EQ(connection.ownStatus, CommsServerConnection::kNone) << "the logout clears it";
}

TEST_F(CommsConnectionTest, TeamRequestsCheckTheirPreconditions) {
    // Not connected: a request that passes its checks still fails at the send.
    connection.ownTeamInfo.TeamLeaderID = 7;
    EXPECT_FALSE(connection.RequestLeaveTeam()) << "the leader cannot leave";
    // With 8 as leader, own player 7 loses the right to disband the team or to dismiss others.
    connection.ownTeamInfo.TeamLeaderID = 8;
    EXPECT_FALSE(connection.RequestDisbandTeam()) << "only the leader disbands";
    EXPECT_FALSE(connection.RequestDismissTeamMember(9));
    EXPECT_FALSE(connection.RequestDismissTeamMember(7));

    // The peer must exist before Open, which needs its port.
    testpeers::GameServerPeer server{sessiontest::TestKeys()};
    ASSERT_TRUE(connection.Open("127.0.0.1", server.Port(), 0, 1));
    ASSERT_TRUE(server.Accept());
    // The limit is 16 UTF-16 units. The 17-unit name is tried first, so had it been sent, it would
    // be the frame the peer receives first.
    EXPECT_FALSE(connection.RequestCreateTeam(std::u16string(17, u'x')));
    EXPECT_TRUE(connection.RequestCreateTeam(std::u16string(16, u'x')));
    const auto frame = server.ReceiveRequest();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, 0x90000u) << "only the 16-unit name went out";
    EXPECT_EQ(frame->ids[1], 7u) << "the id list carries the own player";
    connection.Close();

    // A second connection that is never opened: the login fails, yet id and name stay set. A
    // caller cannot take a stored identity as a sign of being logged in.
    CommsServerConnection offline(sessiontest::kTestKey, sessiontest::TestTable());
    EXPECT_FALSE(offline.RequestLogin(12, u"Kai"));
    EXPECT_EQ(offline.ownPlayerId, 12u) << "the identity is stored before the send";
    EXPECT_EQ(offline.ownName, u"Kai");
}

TEST(CommsRecords, ShortBodiesKeepTheirDefaultsAndRoundTrips) {
    serialbuffer body;
    serializer out;
    out.BeginWrite(body);
    // The count promises three pairs, but the third breaks off after its player id. The && chain
    // stops at the first write that fails.
    out.WriteCount(3) && out.WriteUInt32(1) && out.WriteInt32(10) && out.WriteUInt32(2) &&
        out.WriteInt32(20) && out.WriteUInt32(3);
    out.End();
    CommsStatusList list;
    EXPECT_FALSE(list.Deserialize(body));
    // The incomplete third pair is dropped whole, so no entry appears with an id and a missing
    // status.
    ASSERT_EQ(list.entries.size(), 2u) << "the pairs read before the end stay";
    EXPECT_EQ(list.entries[1].status, 20);

    serialbuffer shortNotice;
    out.BeginWrite(shortNotice);
    // The notice ends after two of its four words. Reading reports failure but keeps what it got,
    // so value2 is 2, while value3, value4 and sex hold their defaults.
    out.WriteWString(u"Kai") && out.WriteUInt32(1) && out.WriteUInt32(2);
    out.End();
    CommsLoginNotice notice;
    EXPECT_FALSE(notice.Deserialize(shortNotice));
    EXPECT_EQ(notice.value2, 2u);
    EXPECT_EQ(notice.value3, 0xFFFFFFFFu);
    EXPECT_EQ(notice.value4, 0xFFFFFFFFu);
    EXPECT_EQ(notice.sex, 2);

    CommsChatLine line;
    line.sender = 4;
    line.text = u"hello";
    line.kind = 2;
    // Three recipients, unlike the single values around them, also test that the list's length
    // survives the round trip.
    line.recipients = {8, 9, 10};
    serialbuffer lineBody;
    ASSERT_TRUE(line.Serialize(lineBody));
    CommsChatLine back;
    ASSERT_TRUE(back.Deserialize(lineBody));
    EXPECT_EQ(back.recipients, line.recipients);
    EXPECT_EQ(back.text, u"hello");
    EXPECT_EQ(back.kind, 2);
}

}  // namespace
