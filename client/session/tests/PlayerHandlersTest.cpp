/*
 * Feeds game server notifications to the player handlers and checks the results in the game state,
 * the journal, the boxes and the reports sent back to the peer. PushFrame is the usual way in,
 * while Push leaves a message queued until a handler is called directly or Frame runs. The tests
 * go step by step, with each message starting from the state the previous one left. The game state
 * is shared beyond a single test, so pointers into a fixture or a local port are taken out again
 * at the end.
 */
#include "client/session/PlayerHandlers.h"

#include <gtest/gtest.h>

#include "client/core/WindowsPort.h"
#include "client/session/tests/HandlerFixture.h"
#include "client/world/coords/AreaTable.h"
#include "tests/support/ScopedPort.h"

namespace {

constexpr int kGame = kqc_Freedom::kGameServer;

// Area 1's centre, in the quarter metres of world coordinates.
constexpr std::int32_t kAreaOneX = 16597 * 4000;
// The sum of centre and offset gives the numbers in the reports: 16597 * 4000 + 400 = 66388400 and
// -14947 * 4000 - 800 = -59788800.
constexpr std::int32_t kAreaOneY = -14947 * 4000;

class PlayerHandlersTest : public sessiontest::HandlerTest {
  protected:
    // The area table belongs to this fixture but is reached through the shared game state, so the
    // pointer must be cleared before the table is destroyed.
    ~PlayerHandlersTest() override { GetGameState()->areaTable = nullptr; }

    // Takes one request off the peer per call, so a test has to call it once for each report it
    // expects, in sending order. A missing report fails the test and yields an empty string
    // instead of reading an absent body.
    std::string Reported() {
        const auto report = peer.ReceiveRequest();
        EXPECT_TRUE(report);
        if (!report) return {};
        EXPECT_EQ(report->code, msg::RequestReportMessage::id);
        KQ_Error sent(0, "");
        serialbuffer body(report->body.data(), report->body.size());
        EXPECT_TRUE(sent.Deserialize(body));
        return sent.error_string;
    }

    AreaTable areas;
};

TEST_F(PlayerHandlersTest, AForcedMoveNeedsAKnownSenderAndADestinationInTheArea) {
    ASSERT_TRUE(ConnectGameServer());
    AddJournal();
    session->SetPlayerName(u"Own");
    GetGameState()->worldOrigin = {16597, -14947, 0};
    GetGameState()->areaNumber = 1;
    KQC_CompulsionMove move;
    move.SrcPlayerID = 77;
    move.Coord = {kAreaOneX + 400, kAreaOneY - 800, 40};
    PushFrame(msg::NotifyCompulsionMove::id, move);
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{})) << "not moved";
    EXPECT_EQ(Reported(),
              "CompulsionMove was called by unknown player. From:77 To:17 (66388400,-59788800,40)");

    KQ_SimplePlayerInfo known;
    known.PlayerID = 77;
    known.Name = u"Ren";
    // The cache entry is what makes sender 77 known. Its name returns in the journal line at the
    // end.
    session->PlayerCache().AddSimplePlayerInfo(known, 0);
    PushFrame(msg::NotifyCompulsionMove::id, move);
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{})) << "no area table tells the areas apart";
    // The 37 characters compared stop before the ids and coordinates, which the next case checks
    // in full.
    EXPECT_EQ(Reported().substr(0, 37), "CompulsionMove out of the current are");

    GetGameState()->areaTable = &areas;
    // Without the area's centre added, these coordinates lie close to the world's zero point, far
    // outside area 1.
    move.Coord = {400, -800, 40};
    PushFrame(msg::NotifyCompulsionMove::id, move);
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{})) << "a destination in another area";
    EXPECT_EQ(Reported(), "CompulsionMove out of the current area. From:77 To:17 (400,-800,40)");

    move.Coord = {kAreaOneX + 400, kAreaOneY - 800, 40};
    PushFrame(msg::NotifyCompulsionMove::id, move);
    // Relative to the world origin the offsets 400, -800 and 40 are quarter metres, so they become
    // 100, -200 and 10 metres.
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{100.0f, -200.0f, 10.0f}));
    EXPECT_EQ(JournalLines(1), std::vector<std::u16string>{u"Own was moved by Ren."});
}

TEST_F(PlayerHandlersTest, CountsSkillsExileAndQuests) {
    // The criminal count wakes the crime TCB; a battle skill's growth starts the vehicle tracker.
    CreateCheckCrimeCountTcb();
    tagQN_TCB* crime = GetComTaskData()->crimeCountTcb;
    // Suspended first, so that finding it running afterwards proves the handler woke it.
    GetComTask()->SuspendTcb(crime);
    Push(msg::NotifyUpdateCriminalCount::id, sessiontest::Body(KQ_ResultMsg(0, 2)));
    EXPECT_TRUE(OnGameInfoUpdateCriminalCount());
    EXPECT_FALSE(crime->suspended);
    PushFrame(msg::NotifyGrowBattleSkill::id, KQ_ResultMsg(0, 2));
    EXPECT_EQ(session->vehicleOperationTracker.active, 1);

    // An exile shows box 85 also when its message cannot be read.
    Push(msg::NotifyExilePlayer::id, serialbuffer());
    Frame();
    EXPECT_EQ(BoxCodes(), std::vector<std::int32_t>{85});
    // An unreadable body must still be taken off the queue, or it would be met again on the next
    // frame.
    EXPECT_EQ(session->GetQueuedMessageCount(kGame), 0);
    GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();  // the box would stop the receiving

    // A completed quest releases its reply.
    session->AddPendingReply();
    KQ_ReqBGNpcQuest quest;
    quest._code = 2;
    PushFrame(msg::NotifyCompleteQuestBuff::id, quest);
    EXPECT_FALSE(session->RepliesPending());
}

// The quest window's answer to a completion, and the displays that follow when it took the answer.
struct QuestWindows : WindowsPort {
    // Records the quest before answering, so a refused completion shows up as well.
    bool EndQuestHandIn(const KQ_ReqBGNpcQuest& result) override {
        answered.push_back(result._quest_id);
        return takes;
    }
    void UpdateWeightDisplay() override { ++weightUpdates; }
    void CheckOverweight(std::int32_t post) override { overweightPosts.push_back(post); }

    bool takes = false;
    std::vector<std::uint32_t> answered;
    int weightUpdates = 0;
    std::vector<std::int32_t> overweightPosts;
};

TEST_F(PlayerHandlersTest, ACompletionTheQuestWindowTakesUpdatesTheLoadDisplays) {
    for (bool takes : {false, true}) {
        SCOPED_TRACE(takes ? "taken" : "not the window's quest");
        QuestWindows windows;
        windows.takes = takes;
        // Declared after the windows object and so destroyed before it: the installed port does
        // not outlive the object it points to.
        ScopedPort<WindowsPort> installed(&windows);
        session->AddPendingReply();
        KQ_ReqBGNpcQuest quest;
        quest._code = 2;
        quest._quest_id = 41;
        PushFrame(msg::NotifyCompleteQuestBuff::id, quest);
        // The reply is released in both passes. Only the display updates depend on the window's
        // answer.
        EXPECT_FALSE(session->RepliesPending());
        EXPECT_EQ(windows.answered, std::vector<std::uint32_t>{41});
        EXPECT_EQ(windows.weightUpdates, takes ? 1 : 0);
        EXPECT_EQ(windows.overweightPosts,
                  takes ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{});
    }
}

}  // namespace
