/*
 * Checks the two queries that tell whether open windows hold the game's input and whether the
 * windows may take it. Window registry and client session are global: each step sets one condition
 * and takes it back before the next, so that every answer has a single cause, and the fixture
 * destroys both afterwards.
 */
#include "client/app/WindowBlocking.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/session/ClientSession.h"
#include "tests/support/GameWindows.h"

namespace {

class WindowBlockingTest : public testing::Test {
  protected:
    ~WindowBlockingTest() override {
        GameWindowRegistry::Destroy();
        DestroyClientSession();
    }
    // Ownership passes on with the unique_ptr; the reference is good until the registry is
    // destroyed.
    GameWindow& Add(std::int32_t id) { return *testsupport::AddGameWindow(std::make_unique<GameWindow>(id)); }
};

TEST_F(WindowBlockingTest, OpenWindowsAndOperationsHoldTheGameInput) {
    EXPECT_FALSE(IsBlockingWindowOpen()) << "no window, no request";
    EXPECT_TRUE(IsWindowInteractionBlocking()) << "no window in front";

    GameWindow& trade = Add(window_id::kTrade);
    EXPECT_FALSE(IsBlockingWindowOpen()) << "created but hidden";
    trade.Show();
    EXPECT_TRUE(IsBlockingWindowOpen());
    trade.Hide();

    GetClientSession()->GetResultWaiter()->SetResult(1, 2, 0);
    EXPECT_TRUE(IsBlockingWindowOpen()) << "a shop's result is awaited";
    // Without this reset the awaited result would keep the answer true and hide what the repair
    // window adds.
    GetClientSession()->GetResultWaiter()->ResetResult();

    auto& repair = static_cast<RepairWindow&>(*testsupport::AddGameWindow(std::make_unique<RepairWindow>()));
    // The window is never shown, so the mode alone must block.
    repair.mode = 2;
    EXPECT_TRUE(IsBlockingWindowOpen()) << "a repair under way, shown or not";
    repair.ClearPending();
    EXPECT_FALSE(IsBlockingWindowOpen());
}

TEST_F(WindowBlockingTest, AnyWindowInFrontHoldsTheGameInputAndLetsTheWindowsTakeIt) {
    GameWindow& journal = Add(window_id::kJournal);
    journal.Show();
    EXPECT_EQ(GetTopGameWindow(), &journal);
    EXPECT_TRUE(IsBlockingWindowOpen()) << "a window in front, though of no listed kind";
    // This query runs the other way round: it is true while no window is in front.
    EXPECT_FALSE(IsWindowInteractionBlocking());
    journal.Hide();
    EXPECT_FALSE(IsBlockingWindowOpen());
    EXPECT_TRUE(IsWindowInteractionBlocking());
}

}  // namespace
