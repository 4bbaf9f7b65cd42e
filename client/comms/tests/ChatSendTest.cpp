#include "client/comms/ChatSend.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "client/core/ChatCommandPort.h"
#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsRecords.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/tests/SessionTestSupport.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/peers/GameServerPeer.h"

namespace {

// The players 8 and 9 tracked in the game state's list, beside an entry without a player object, and the
// communication-server connection open to a loopback peer.
struct ChatSendTest : ::testing::Test {
    ChatSendTest() {
        savedScheduler = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        players = tasks.CreateTaskEx(u"Player", nullptr, 0x30000, 0, 0, nullptr, nullptr);
        for (std::size_t i = 0; i < 2; ++i) {
            others[i].playerId = static_cast<std::int32_t>(8 + i);
            links[i].playerId = others[i].playerId;
            links[i].tcb =
                players->CreateTcbEx(u"PlayerNpcTcb", nullptr, &others[i], 0x2000, 0, nullptr, nullptr);
        }
        links[2].playerId = 10;
        GetGameState()->playerList = {&links[0], &links[2], &links[1]};
        RebuildCommsServerConnection(sessiontest::kTestKey, sessiontest::TestTable());
        GetCommsServerConnection().ownPlayerId = 7;
    }
    ~ChatSendTest() override {
        GetCommsServerConnection().Close();
        GetGameState()->playerList.clear();
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler;
    }

    // The chat line the peer got next, or nothing when the next request is no chat (message 5).
    std::optional<CommsChatLine> NextChatLine() {
        const std::optional<testpeers::Frame> frame = peer.ReceiveRequest();
        if (!frame || frame->code != 5) return std::nullopt;
        serialbuffer body(frame->body.data(), frame->body.size());
        CommsChatLine line;
        if (!line.Deserialize(body)) return std::nullopt;
        return line;
    }

    sessiontest::DumpCapture output;
    CQnTask tasks;
    CQnTask* savedScheduler = nullptr;
    tagQN_TASK* players = nullptr;
    PlayerObject others[2];
    PlayerLink links[3];
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(ChatSendTest, ATypedLineReachesTheCommunicationServerAsChatForEveryTrackedPlayer) {
    ASSERT_TRUE(GetCommsServerConnection().Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    SendChatMessage(u"hello\nthere", true, true, 0);
    const std::optional<CommsChatLine> line = NextChatLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->sender, 7u);
    EXPECT_EQ(line->text, u"hello_there");
    EXPECT_EQ(line->kind, 0);
    EXPECT_EQ(line->recipients, (std::vector<std::uint32_t>{8, 9}))
        << "in list order, the empty entry skipped";
}

// Players cached with a nationality each (0: not cached).
void CacheNationalities(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& players) {
    KQC_PlayerCache& cache = GetClientSession()->PlayerCache();
    cache.Clear();
    KQ_PlayerCoordDataList list;
    for (const auto& [id, nationality] : players) {
        if (nationality == 0) continue;
        KQ_PlayerCoordData record;
        record._player_id = id;
        record.Nationality = nationality;
        list.List.push_back(record);
    }
    cache.UpdateCoordData(list, {}, 0);
}

TEST_F(ChatSendTest, AllianceChatGoesToTheCachedPlayersOfTheOwnNationalityEvenToNone) {
    ASSERT_TRUE(GetCommsServerConnection().Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    GetClientSession()->SetNationality(2);
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, std::uint8_t>> cached;
        std::vector<std::uint32_t> recipients;
    };
    const std::vector<Case> cases = {
        {"no one of the own nationality", {{8, 1}, {9, 0}}, {}},
        {"9 not cached yet", {{8, 2}, {9, 0}}, {8}},
        {"both", {{8, 2}, {9, 2}}, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CacheNationalities(c.cached);
        SendAllianceChatMessage(u"to arms", true, true, 0);
        const std::optional<CommsChatLine> line = NextChatLine();
        ASSERT_TRUE(line) << "sent also with no recipient";
        EXPECT_EQ(line->kind, 1);
        EXPECT_EQ(line->text, u"to arms");
        EXPECT_EQ(line->recipients, c.recipients);
    }
    GetClientSession()->PlayerCache().Clear();
}

class RecordedCommands final : public ChatCommandPort {
  public:
    void RunTokens(std::vector<std::u16string>& words) override { runs.push_back(words); }
    std::vector<std::vector<std::u16string>> runs;
};

TEST_F(ChatSendTest, TeamChatOutsideATeamIsNotEvenPreparedAndInsideGoesToTheOtherMembers) {
    ASSERT_TRUE(GetCommsServerConnection().Open("127.0.0.1", peer.Port(), 0, 1));
    ASSERT_TRUE(peer.Accept());
    RecordedCommands commands;
    ChatCommandPort* saved = &ChatCommandPort::Get();
    ChatCommandPort::Install(&commands);
    CommsServerConnection& connection = GetCommsServerConnection();

    SendTeamChatMessage(u"/who", true, true, 0);
    SendTeamChatMessage(u"anyone?", true, true, 0);
    EXPECT_TRUE(commands.runs.empty()) << "the slash line never ran";
    SendChatMessage(u"marker", true, true, 0);
    std::optional<CommsChatLine> line = NextChatLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, u"marker") << "nothing went before it";

    connection.ownTeamId = 3;
    connection.ownTeamInfo.MemberList.List.resize(2);
    connection.ownTeamInfo.MemberList.List[0].PlayerID = 7;
    connection.ownTeamInfo.MemberList.List[1].PlayerID = 9;
    SendTeamChatMessage(u"/who", true, true, 0);
    EXPECT_EQ(commands.runs.size(), 1u) << "in a team the line is prepared: the command runs";
    SendTeamChatMessage(u"regroup", true, true, 0);
    line = NextChatLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->kind, 2);
    EXPECT_EQ(line->text, u"regroup");
    EXPECT_EQ(line->recipients, (std::vector<std::uint32_t>{9}));

    connection.ownTeamId = CommsServerConnection::kNone;
    connection.ownTeamInfo = KQ_TeamInfo{};
    ChatCommandPort::Install(saved);
}

}  // namespace
