/*
 * Checks the shared session's lifetime, the count of pending replies that holds TCBs suspended,
 * the wait after a player's creation, the choice of login version and the wiping of the password.
 * The first test uses the global session through GetClientSession and destroys it again. The
 * others each get a session of their own from the fixture, so no count, setting or password passes
 * from one to the next.
 */
#include "client/session/ClientSession.h"

#include <gtest/gtest.h>

#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

TEST(ClientSession, OneSessionUntilItIsDestroyed) {
    ClientSession* first = GetClientSession();
    EXPECT_EQ(GetClientSession(), first);
    // Marks this instance. Comparing addresses would not do, as a new session may be allocated
    // where the old one was.
    first->settings.commLog = 5;
    DestroyClientSession();
    EXPECT_EQ(GetClientSession()->settings.commLog, 0u) << "a new session";
    DestroyClientSession();
    DestroyClientSession();  // nothing left to end
}

class ClientSessionTest : public testing::Test {
  protected:
    ClientSession session;
};

TEST_F(ClientSessionTest, TheWaitingTcbResumesWhenTheLastReplyIsIn) {
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"Requests", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TCB* tcb = task->CreateTcb(
        u"CollectGoods", [] {}, 0, 0, 0, nullptr, nullptr);
    // If the count went to -1 here, the first add below would return 0 instead of 1.
    EXPECT_EQ(session.ReleasePendingReply(), 0) << "a release without an add stays at 0";
    EXPECT_EQ(session.AddPendingReply(), 1);
    EXPECT_EQ(session.AddPendingReply(), 2);
    session.SuspendUntilReplies(tcb);
    EXPECT_TRUE(tcb->suspended);
    EXPECT_EQ(session.ReleasePendingReply(), 1);
    EXPECT_TRUE(tcb->suspended);
    EXPECT_TRUE(session.RepliesPending());
    EXPECT_EQ(session.ReleasePendingReply(), 0);
    EXPECT_FALSE(tcb->suspended);
    EXPECT_FALSE(session.RepliesPending());
    // The TCB was forgotten: a later round does not touch it.
    session.AddPendingReply();
    // Suspended by hand, without SuspendUntilReplies, so the count falling to 0 must leave it
    // alone.
    task->SuspendTcb(tcb);
    session.ReleasePendingReply();
    EXPECT_TRUE(tcb->suspended);
}

TEST_F(ClientSessionTest, TwoWaitsBegunBeforeTheFirstReplyBothResume) {
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"Requests", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TCB* first = task->CreateTcb(
        u"FirstWait", [] {}, 0, 0, 0, nullptr, nullptr);
    tagQN_TCB* second = task->CreateTcb(
        u"SecondWait", [] {}, 0, 0, 0, nullptr, nullptr);
    session.AddPendingReply();
    session.SuspendUntilReplies(first);
    session.AddPendingReply();
    session.SuspendUntilReplies(second);
    // A null TCB is accepted and does not disturb the two waits already begun.
    session.SuspendUntilReplies(nullptr);
    session.ReleasePendingReply();
    // The count went 1, 2 and is now back at 1. Both waits depend on the shared count reaching 0,
    // not on the reply that was pending when they began.
    EXPECT_TRUE(first->suspended);
    EXPECT_TRUE(second->suspended);
    session.ReleasePendingReply();
    EXPECT_FALSE(first->suspended) << "the first wait is not replaced by the second";
    EXPECT_FALSE(second->suspended);

    // A wait that stops (its TCB goes) is not resumed.
    session.AddPendingReply();
    session.SuspendUntilReplies(first);
    session.StopWaiting(first);
    session.ReleasePendingReply();
    EXPECT_TRUE(first->suspended);
}

TEST_F(ClientSessionTest, TheCreationWaitIsFourteenDays) {
    KQ_User user;
    user.player_regist.emplace_back(501, 77, KQ_Cluster());
    // The user info goes through the login connection's queue, so that NotifyUserInfo below
    // decodes it as a received message and the session comes to know player 501.
    session.Connection(kqc_Freedom::kLoginServer).Queue().Push(msg::NotifyUserInfo::id, [&] {
        serialbuffer body;
        user.Serialize(body);
        return body;
    }());
    KQ_User into;
    ASSERT_TRUE(session.NotifyUserInfo(into));
    KQ_LoginPlayerInfo entry;
    entry._player.playerID = 501;
    entry._player.create_time = 1'000'000;
    // Gives the known player 501 its creation time, from which the wait is counted.
    session.UpdatePlayerEntry(entry);
    // Minutes to seconds, widened first so that the product is computed as time_t.
    const std::time_t wait = std::time_t{ClientSession::kCreationWaitMinutes} * 60;
    // The end of the wait is inclusive: exactly creation time plus wait has passed, one minute
    // less has not.
    EXPECT_EQ(session.HasCreationWaitPassed(501, 1'000'000 + wait), 1);
    EXPECT_EQ(session.HasCreationWaitPassed(501, 1'000'000 + wait - 60), 0);
    EXPECT_EQ(session.HasCreationWaitPassed(999, 1'000'000 + wait), 0) << "an unknown player";
}

TEST_F(ClientSessionTest, TheLoginVersionFollowsTheServerGroupAndNothingConfiguredConnectsNothing) {
    // Returns 0 for want of an address, but the login version is chosen all the same, as the
    // checks after both calls show.
    EXPECT_EQ(session.ConnectLoginServer(), 0);
    EXPECT_EQ(session.LoginMessageVersion(), ClientSession::kPlainLoginVersion);
    session.settings.serverGroup.Assign("test");
    EXPECT_EQ(session.ConnectLoginServer(), 0);
    EXPECT_EQ(session.LoginMessageVersion(), ClientSession::kGroupLoginVersion);
    // An address orders the connect (its outcome is the connection's business).
    session.settings.loginServerIP.Assign("127.0.0.1");
    session.settings.loginServerPort = 1;
    // The 1 says that a connect was ordered, not that a server answered.
    EXPECT_EQ(session.ConnectLoginServer(), 1);
    session.CloseServer(kqc_Freedom::kLoginServer);
}

TEST_F(ClientSessionTest, ThePasswordIsWipedAfterTheLoginEvenWhenTheSendFails) {
    session.SetPassword(u"secret");
    EXPECT_TRUE(session.HasPassword());
    // The failed send is the case of interest: the password must go whether or not the login left
    // the client.
    EXPECT_FALSE(session.SendSystemLogin()) << "no login server is connected";
    EXPECT_FALSE(session.HasPassword());
}

}  // namespace
