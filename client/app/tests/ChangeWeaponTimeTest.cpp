/*
 * Checks that a pending weapon change takes effect when its length has run out on a manual clock.
 * The fixture prepares a change to weapon index 2 while index 0 is active; Start stamps it and
 * creates the TCB, and a call of ExecuteAllTask serves as one frame. The end shows in two places:
 * the TCB leaves the render task and the session's active index becomes 2.
 */
#include "client/app/ChangeWeaponTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "client/core/GameState.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/WeaponWindow.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/GameWindows.h"

namespace {

// The weapon window with a change pending to row 3 (the third mount of a machine without a shield), the
// window-render task and the manual clock.
class ChangeWeaponTimeTest : public testing::Test {
  protected:
    ChangeWeaponTimeTest() : scoped_(clock) {
        GetGameState()->tasks[GameState::SlotRendWin] =
            tasks.CreateTask(u"RendWin", 0, 0x20000000, 0, 0, nullptr, nullptr);
        window = static_cast<WeaponWindow*>(testsupport::AddGameWindow(std::make_unique<WeaponWindow>()));
        window->SetPendingFromWeaponIndex(2, 0xFFFFFFFF);
        GetClientSession()->activeWeaponIndex = 0;
    }
    ~ChangeWeaponTimeTest() override {
        // The task and its TCBs go before the window, game state and session are destroyed.
        tasks.DeleteAllTask();
        GameWindowRegistry::Destroy();
        DestroyGameState();
        DestroyClientSession();
    }

    // The change stamped now, lasting ms.
    void Start(std::int32_t ms) {
        // Dividing the clock's value by 10000 gives milliseconds, the unit of changeTime.
        window->changeStartTime = QnGetAudioTime() / 10000;
        window->changeTime = ms;
        ASSERT_NE(CreateChangeWeaponTimeTcb(), nullptr);
    }
    // The fixture puts no other TCB on this task, so an empty list means the change is over.
    bool Waiting() { return !GetGameState()->tasks[GameState::SlotRendWin]->Tcbs().empty(); }

    QnManualClock clock{1000 * 10000000ull, 0};
    CQnTask tasks;
    WeaponWindow* window = nullptr;

  private:
    QnScopedClock scoped_;
};

TEST_F(ChangeWeaponTimeTest, AChangeWithoutLengthEndsInItsFirstFrame) {
    Start(0);
    tasks.ExecuteAllTask();
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(GetClientSession()->activeWeaponIndex, 2);
}

TEST_F(ChangeWeaponTimeTest, TheChangeEndsWhenItsTimeHasRunOut) {
    Start(500);
    tasks.ExecuteAllTask();
    // With 499 of 500 ms gone the change must still wait; one more millisecond reaches 500
    // exactly, and that already counts as run out.
    clock.AdvanceMs(499);
    tasks.ExecuteAllTask();
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(GetClientSession()->activeWeaponIndex, 0) << "not before its time";
    clock.AdvanceMs(1);
    tasks.ExecuteAllTask();
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(GetClientSession()->activeWeaponIndex, 2);
    EXPECT_EQ(window->changeStartTime, 0u);
    EXPECT_EQ(window->changeTime, 0);
}

}  // namespace
