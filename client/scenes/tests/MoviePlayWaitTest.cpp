#include "client/scenes/MoviePlayWait.h"

#include <gtest/gtest.h>

#include "client/core/GameState.h"
#include "client/core/ShellPort.h"
#include "client/player/PlayerObject.h"
#include "client/player/SharedPlayerOps.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

class MoviePlayWaitTest : public testing::Test {
  protected:
    MoviePlayWaitTest() {
        saved_ = QN::g_pGlobal->pTask;
        savedFrame_ = QN::g_pGlobal->frameTime;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameTime = 20.0f;
        player = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
    }
    ~MoviePlayWaitTest() override {
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = saved_;
        QN::g_pGlobal->frameTime = savedFrame_;
    }
    bool Waiting() { return tasks.SearchTcb(player, u"MoviePlayWaitTcb") != nullptr; }

    CQnTask tasks;
    tagQN_TASK* player = nullptr;

  private:
    CQnTask* saved_ = nullptr;
    float savedFrame_ = 0.0f;
};

TEST_F(MoviePlayWaitTest, TheBoardingWaitStartsOnceInThePlayerTaskAndEndsWhenTheTimeRunsOut) {
    EXPECT_FALSE(StartBoardingMovieWait()) << "no Player task in the game state";
    GetGameState()->tasks[GameState::SlotPlayer] = player;
    EXPECT_TRUE(StartBoardingMovieWait());
    EXPECT_FALSE(StartBoardingMovieWait()) << "one runs";
    EXPECT_EQ(CreateMoviePlayWaitTcb(5.0f), 0);
    tasks.ExecuteAllTask();
    tasks.ExecuteAllTask();
    EXPECT_TRUE(Waiting()) << "20 of the 60 seconds are left";
    tasks.ExecuteAllTask();
    EXPECT_FALSE(Waiting());
}

TEST_F(MoviePlayWaitTest, TheWaitEndsAtOnceWhenTheOwnPlayerIsOnFoot) {
    GetGameState()->tasks[GameState::SlotPlayer] = player;
    PlayerObject own;
    ASSERT_TRUE(own.IsInHumanForm()) << "nothing cached of it: no machine";
    GetGameState()->SetOwnPlayer(&own);
    ASSERT_EQ(CreateMoviePlayWaitTcb(60.0f), 1);
    tasks.ExecuteAllTask();
    EXPECT_FALSE(Waiting());
    GetGameState()->SetOwnPlayer(nullptr);
}

}  // namespace
