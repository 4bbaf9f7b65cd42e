/*
 * Exercises a waiter that suspends a TCB until its count runs down to 0, keeps one result until
 * reset, and is made by the session on first use.
 */
#include "client/session/ResultWaiter.h"

#include <gtest/gtest.h>

#include "client/session/ClientSession.h"
#include "qn/task/QnTask.h"

namespace {

TEST(ResultWaiter, CountingDownFromTwoResumesTheWaitingTcbOnce) {
    CQnTask tasks;
    tagQN_TASK* task = tasks.CreateTask(u"Shop", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TCB* tcb = task->CreateTcb(
        u"BuyWait", [] {}, 0, 0, 0, nullptr, nullptr);
    ResultWaiter waiter;
    waiter.Wait(2, tcb);
    EXPECT_TRUE(tcb->suspended);
    EXPECT_EQ(waiter.CountDown(), 1);
    EXPECT_TRUE(tcb->suspended);
    EXPECT_EQ(waiter.CountDown(), 0);
    EXPECT_FALSE(tcb->suspended);
    // Suspended again by hand, so a second resume at -1 would show.
    task->SuspendTcb(tcb);
    EXPECT_EQ(waiter.CountDown(), -1) << "the count may go below 0";
    EXPECT_TRUE(tcb->suspended) << "the TCB was resumed once and forgotten";

    waiter.Wait(2, tcb);
    // The new wait replaces the count of 2 with 3 instead of adding to it; three count-downs then
    // reach 0 and the old TCB stays suspended.
    waiter.Wait(3, nullptr);
    EXPECT_EQ(waiter.PendingCount(), 3);
    waiter.CountDown();
    waiter.CountDown();
    waiter.CountDown();
    EXPECT_TRUE(tcb->suspended) << "a wait without a TCB forgets the one waiting";
}

TEST(ResultWaiter, AContextIsHeldUntilReset) {
    ResultWaiter waiter;
    EXPECT_FALSE(waiter.HasResult());
    waiter.SetResult(10, 20, 3);
    EXPECT_TRUE(waiter.HasResult());
    EXPECT_EQ(waiter.Value1(), 10);
    EXPECT_EQ(waiter.Kind(), 3);
    waiter.ResetResult();
    EXPECT_FALSE(waiter.HasResult());
    // 20 was stored above, so -1 shows that the reset overwrites it.
    EXPECT_EQ(waiter.Value2(), -1);
}

TEST(ResultWaiter, TheSessionMakesItOnFirstUse) {
    ClientSession session;
    ResultWaiter* waiter = session.GetResultWaiter();
    ASSERT_NE(waiter, nullptr);
    EXPECT_EQ(session.GetResultWaiter(), waiter);
}

}  // namespace
