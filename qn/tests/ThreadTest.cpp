/*
 * Checks that a QnThread routine can be stepped on the caller's thread, then repeats on its own
 * after Execute and makes no call once Delete has returned.
 */
#include "qn/task/QnThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

void Count(void* block) {
    std::lock_guard guard(QnGlobalLock());
    // The test reads the counter without taking the lock, so it must be atomic.
    ++*static_cast<std::atomic<int>*>(block);
}

TEST(QnThreadTest, TheRoutineRunsAgainAndAgainUntilTheThreadIsDeleted) {
    std::atomic<int> calls = 0;
    tagQN_THREAD* thread = CQnThread::Create(Count, &calls, 0, nullptr, 0);
    thread->Step();
    EXPECT_EQ(calls, 1) << "a step on the caller's thread";
    ASSERT_EQ(thread->Execute(), 1);
    EXPECT_EQ(thread->Execute(), 0) << "it runs already";
    // A thread that fails to repeat ends in a failed expectation, not a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (calls < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_GE(calls, 4);
    CQnThread::Delete(thread);
    const int stopped = calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(calls, stopped) << "no call after the deletion";
}

}  // namespace
