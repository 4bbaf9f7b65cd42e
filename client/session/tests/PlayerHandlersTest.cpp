#include "client/session/PlayerHandlers.h"

#include <gtest/gtest.h>

#include "client/player/PlayerObject.h"
#include "client/session/GameInfoPump.h"
#include "client/session/tests/RequestTaskFixture.h"

namespace {

constexpr int kGame = kqc_Freedom::kGameServer;

template <class Record>
serialbuffer Body(const Record& record) {
    serialbuffer body;
    record.Serialize(body);
    return body;
}

// The handlers through the pump, with the game server on loopback.
class PlayerHandlersTest : public sessiontest::RequestTaskTest {
  protected:
    PlayerHandlersTest() {
        GetGameState()->controlTimer.Control(0);
        own.playerId = 0x11;
        GetGameState()->SetOwnPlayer(&own);
        session->SetPlayer(0x11, 1);
        CreateReceiverTcb()->routine = GameInfoPump;
    }
    ~PlayerHandlersTest() override { GetGameState()->SetOwnPlayer(nullptr); }

    void Push(std::uint32_t id, const serialbuffer& body) {
        session->Connection(kGame).Queue().Push(id, body);
    }

    PlayerObject own;
};

TEST_F(PlayerHandlersTest, AForcedMoveByAnUnknownPlayerIsReportedAndNotApplied) {
    ASSERT_TRUE(ConnectGameServer());
    KQC_CompulsionMove move;
    move.SrcPlayerID = 77;
    move.Coord = {400, -800, 40};
    Push(msg::NotifyCompulsionMove::id, Body(move));
    Frame();
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{})) << "not moved";
    const auto report = peer.ReceiveRequest();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, msg::RequestReportMessage::id);
    KQ_Error sent(0, "");
    serialbuffer body(report->body.data(), report->body.size());
    ASSERT_TRUE(sent.Deserialize(body));
    EXPECT_EQ(sent.error_string, "CompulsionMove was called by unknown player. From:77 To:17 (400,-800,40)");

    // A known sender moves the own player to the coordinate's world position.
    KQ_SimplePlayerInfo known;
    known.PlayerID = 77;
    known.Name = u"Ren";
    session->PlayerCache().AddSimplePlayerInfo(known, 0);
    GetGameState()->worldOrigin = {0, 0, 0};
    Push(msg::NotifyCompulsionMove::id, Body(move));
    Frame();
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{100.0f, -200.0f, 10.0f}));
}

TEST_F(PlayerHandlersTest, CountsSkillsExileAndQuests) {
    // The criminal count wakes the crime TCB; a battle skill's growth starts the vehicle tracker.
    CreateCheckCrimeCountTcb();
    tagQN_TCB* crime = GetComTaskData()->crimeCountTcb;
    GetComTask()->SuspendTcb(crime);
    Push(msg::NotifyUpdateCriminalCount::id, Body(KQ_ResultMsg(0, 2)));
    EXPECT_TRUE(OnGameInfoUpdateCriminalCount());
    EXPECT_FALSE(crime->suspended);
    Push(msg::NotifyGrowBattleSkill::id, Body(KQ_ResultMsg(0, 2)));
    Frame();
    EXPECT_EQ(session->vehicleOperationTracker.active, 1);

    // An exile shows box 85 also when its message cannot be read.
    Push(msg::NotifyExilePlayer::id, serialbuffer());
    Frame();
    EXPECT_EQ(BoxCodes(), std::vector<std::int32_t>{85});
    EXPECT_EQ(session->GetQueuedMessageCount(kGame), 0);
    GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();  // the box would stop the receiving

    // A completed quest releases its reply.
    session->AddPendingReply();
    KQ_ReqBGNpcQuest quest;
    quest._code = 2;
    Push(msg::NotifyCompleteQuestBuff::id, Body(quest));
    Frame();
    EXPECT_FALSE(session->RepliesPending());
}

}  // namespace
