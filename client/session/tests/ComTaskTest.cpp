/*
 * Checks the timers, idle setters and crime count requests of the session's task under a
 * hand-driven clock. The tests move time with AdvanceSeconds and, where a routine has to act on
 * it, call Frame; the effect then shows in the task's data, in the TCB or in what the peer
 * receives. The crime TCB works from the points in the own player's record and from the two
 * intervals loaded in the constructor, so both must be in place before time moves.
 */
#include "client/session/ComTask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "client/playerdata/StatusValues.h"
#include "client/session/tests/RequestTaskFixture.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::uint32_t kOwnPlayer = 0x11;
// Seconds between decrements: with a count of 1, and with 2 or more.
constexpr std::uint32_t kOneCrimeInterval = 5;
constexpr std::uint32_t kCrimesInterval = 30;

class ComTaskTest : public sessiontest::RequestTaskTest {
  protected:
    // The members below are built before this body runs, so the session is set up with the manual
    // clock already in place.
    ComTaskTest() {
        serialbuffer config =
            WriteTemplateFile(std::vector<std::uint32_t>{kOneCrimeInterval, kCrimesInterval});
        session->Registry().ReadCrimeConfig(config);
        SetCrimePoints(1);
        GetGameState()->controlTimer.Control(0);
    }

    // Replaces the whole player record, so the other option values go back to 0. OptionInfo has to
    // be sized before it is indexed.
    void SetCrimePoints(std::int32_t points) {
        KQ_Player player;
        player.playerID = kOwnPlayer;
        player.OptionInfo.assign(StatusValues::kUsualCount, 0);
        player.OptionInfo[StatusValues::kCrimePoints] = points;
        session->SetPlayerRecord(player);
        session->SetPlayer(kOwnPlayer, 1);
    }

    tagQN_TCB* CrimeTcb() const { return GetComTaskData()->crimeCountTcb; }
    // The clock counts in units of 100 ns: 0.5 s is 5,000,000 of them.
    void AdvanceSeconds(double seconds) { clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7)); }

    // scopedClock refers to clock, so clock must be declared first; it is then also destroyed
    // last.
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
};

TEST_F(ComTaskTest, AWaitTimesOutOnlyPastItsLimit) {
    tagQN_TCB* receiver = CreateReceiverTcb();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(CreateReceiverTcb(), receiver) << "one Receiver while the task holds one";
    StartComWaitTimer(receiver);
    AdvanceSeconds(90.0);
    EXPECT_FALSE(ComWaitTimedOut(90.0f, receiver)) << "exactly 90 s is not yet a time-out";
    AdvanceSeconds(0.01);
    EXPECT_TRUE(ComWaitTimedOut(90.0f, receiver));
}

TEST_F(ComTaskTest, TheIdleSettersLeaveTheReceiverInPlace) {
    SetComStateIdle();  // nothing to set before the first login
    tagQN_TCB* receiver = CreateReceiverTcb();
    // A routine other than ComIdle and a stage other than 0 make visible which of the two each
    // setter changes.
    receiver->routine = [] {};
    GetComTaskData()->stage = 2;
    SetComStateIdle();
    EXPECT_EQ(receiver->routine, &ComIdle);
    EXPECT_EQ(GetComTaskData()->stage, 2);
    SetComStateIdleClearFlag();
    EXPECT_EQ(GetComTaskData()->stage, 0);
    Frame();
    EXPECT_FALSE(receiver->IsDeleted());
}

TEST_F(ComTaskTest, TheCoordinateCounterCyclesThroughOneHundredAndFifty) {
    ComTaskData data;
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 151; ++i) {
        // The value is stored before the advance, so seen[i] is the counter after i advances: 149
        // is the highest and the 150th advance wraps to 0.
        seen.push_back(data.coordRequestCounter);
        data.AdvanceCoordRequestCounter();
    }
    EXPECT_EQ(seen[149], 149u);
    EXPECT_EQ(seen[150], 0u);
}

TEST_F(ComTaskTest, OneDecrementIsAskedForPerIntervalAndTheTcbSleepsUntilItIsAnswered) {
    ASSERT_TRUE(ConnectGameServer());
    ASSERT_NE(CreateCheckCrimeCountTcb(), nullptr);
    EXPECT_EQ(CreateCheckCrimeCountTcb(), nullptr) << "one crime TCB";
    // 4.5 s and then 0.5 s add up to exactly 5 s, with no rounding, so the second frame falls
    // right on the limit.
    AdvanceSeconds(kOneCrimeInterval - 0.5);
    Frame();
    EXPECT_TRUE(Requests().empty());
    AdvanceSeconds(0.5);
    Frame();
    const auto frame = peer.ReceiveRequest();
    ASSERT_TRUE(frame) << "the interval reached, equality counting";
    EXPECT_EQ(frame->code, msg::RequestDecrementCriminalCount::id);
    EXPECT_TRUE(CrimeTcb()->suspended);
    // 30 s is past both intervals, so only the suspension can hold back another request.
    AdvanceSeconds(kCrimesInterval);
    Frame();
    EXPECT_TRUE(CrimeTcb()->suspended) << "no second request while the first is unanswered";

    // The count update resumes it; at 0 it ends, and a later rise makes a new one.
    SetCrimePoints(0);
    ResumeCheckCrimeCountTcb();
    Frame();
    EXPECT_EQ(CrimeTcb(), nullptr);
    SetCrimePoints(2);
    EXPECT_NE(CreateCheckCrimeCountTcb(), nullptr);
}

// This test never calls ConnectGameServer, which is why the request is refused. A TCB left
// suspended here would wait for an answer that cannot come.
TEST_F(ComTaskTest, ADecrementThatCannotBeSentLetsTheCrimeTcbGoOn) {
    ASSERT_NE(CreateCheckCrimeCountTcb(), nullptr);
    AdvanceSeconds(kOneCrimeInterval);
    Frame();
    EXPECT_TRUE(Requests().empty()) << "the request ran in the same frame and was refused";
    EXPECT_FALSE(CrimeTcb()->suspended);
    AdvanceSeconds(kOneCrimeInterval);
    Frame();
    EXPECT_FALSE(CrimeTcb()->suspended) << "asked again one interval later";
}

TEST_F(ComTaskTest, TheTaskEndDestroysTheSession) {
    // The slot is emptied before the delete, so GameState does not keep a pointer to a task that
    // is gone.
    GetGameState()->tasks[GameState::SlotCom] = nullptr;
    tasks.DeleteTask(tasks.SearchTask(u"Com"));
    EXPECT_FALSE(HasClientSession());
    ClientSession* fresh = GetClientSession();
    EXPECT_FALSE(fresh->Registry().GetErrorMessage(1)) << "a new session, without the old tables";
    // GetClientSession made a session above; it has to go, or the second half would not start
    // without one.
    DestroyClientSession();

    tagQN_TASK* again = CreateComTask(u"Com", 2);
    ASSERT_NE(again, nullptr);
    GetGameState()->tasks[GameState::SlotCom] = nullptr;
    tasks.DeleteTask(again);
    EXPECT_FALSE(HasClientSession()) << "ending a task without a session makes none";
}

}  // namespace
