/*
 * Drives the task control blocks that reload thumbnails, end a purchase wait and restore pictures,
 * checking what the windows are asked and in which order. Recording windows append to the shared
 * calls vector, which the fixture clears for each test. The fixture puts its own scheduler in the
 * engine's global and a task in the game state's slot, so a created TCB does its work when Frame
 * runs the scheduler. Expected strings are compared as a whole vector, so a missing, extra or
 * reordered call fails a test.
 */
#include "client/gamewindow/ThumbnailTcbs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ResultWaiter.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"

namespace {

// What the windows were asked, in order: "reload 242" for a thumbnail reload, "refresh 243" for a
// refresh.
std::vector<std::string> calls;

class RecordingWindow : public GameWindow {
  public:
    using GameWindow::GameWindow;
    void ReloadThumbnails() override { calls.push_back("reload " + std::to_string(Id())); }
    void Refresh() override { calls.push_back("refresh " + std::to_string(Id())); }
};

// Shown as the shop in the purchase test. It is both a window and a PurchasingWindow, so the
// purchase code can end its wait as well as refresh it.
class RecordingShop : public RecordingWindow, public PurchasingWindow {
  public:
    using RecordingWindow::RecordingWindow;
    std::int32_t ShopMode() const override { return 1; }
    // The id is written into the text, so this class has to be added as window 269 for the log to
    // read true.
    void EndPurchaseWait() override { calls.push_back("wait ended 269"); }
    std::int32_t SelectedGoodsTemplate() const override { return -1; }
};

// The engine's scheduler with the game state's "2DObjectTask"; frames are run by hand.
class ThumbnailTcbsTest : public gamewindowtest::GameWindowTest {
  protected:
    // The old scheduler is saved first because the global outlives the test; the destructor puts
    // it back.
    ThumbnailTcbsTest() {
        savedScheduler_ = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        GetGameState()->tasks[GameState::Slot2DObjectTask] =
            tasks.CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
        calls.clear();
    }
    ~ThumbnailTcbsTest() override {
        // Tasks go before the game state whose slot points at one of them, and the global is
        // restored before the member scheduler is destroyed.
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler_;
    }
    template <class W = RecordingWindow>
    W* AddWindow(std::int32_t id, bool shown) {
        auto* window = static_cast<W*>(testsupport::AddGameWindow(std::make_unique<W>(id)));
        if (shown) window->Show();
        return window;
    }
    void Frame() { tasks.ExecuteAllTask(); }
    // Reads through the task slot, so it cannot be called once a test has set that slot to null.
    std::size_t Tcbs() const { return GetGameState()->tasks[GameState::Slot2DObjectTask]->Tcbs().size(); }

    CQnTask tasks;
    CQnTask* savedScheduler_ = nullptr;
};

TEST_F(ThumbnailTcbsTest, ReloadingAllThumbnailsSkipsHiddenWindowsAndIdsNoWindowHas) {
    // 243 is added before 242 so that the expected 242, 243 cannot come from the order of
    // creation. 244 tests the hidden case and 500 an id outside the list.
    AddWindow(243, true);
    AddWindow(242, true);
    AddWindow(244, false);
    AddWindow(500, true);  // not in the list
    ASSERT_NE(CreateReloadAllThumbnailsTcb(), nullptr);
    EXPECT_TRUE(calls.empty()) << "nothing inside the caller's frame";
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"reload 242", "reload 243"})) << "the list's order";
    Frame();
    EXPECT_EQ(Tcbs(), 0u);
}

TEST_F(ThumbnailTcbsTest, WithoutTheTaskNothingIsMade) {
    // Just the slot is emptied; the scheduler still has the task, and the fixture's destructor
    // deletes it.
    GetGameState()->tasks[GameState::Slot2DObjectTask] = nullptr;
    EXPECT_EQ(CreateReloadAllThumbnailsTcb(), nullptr);
    EXPECT_EQ(CreateReloadThumbnailsTcb(242), nullptr);
    EXPECT_EQ(CreateResultBuyWaitTcb(1, 269), nullptr);
}

TEST_F(ThumbnailTcbsTest, ThePurchaseWaitsSuspendedUntilItsResultsAreInThenRefreshesInOrder) {
    // These windows are hidden yet are expected to be refreshed, unlike in a thumbnail reload,
    // which skips hidden ones.
    for (std::int32_t id : {242, 243, 253, 254, 257, 258}) AddWindow(id, false);
    AddWindow<RecordingShop>(269, true);
    ResultWaiter& waiter = *GetClientSession()->GetResultWaiter();
    // Two results are awaited: the first CountDown leaves one, so the frame after it must stay
    // silent, and the second lets the next frame do all the refreshes.
    ASSERT_NE(CreateResultBuyWaitTcb(2, 269), nullptr);
    Frame();
    waiter.CountDown();
    Frame();
    EXPECT_TRUE(calls.empty()) << "one result is still awaited";
    waiter.CountDown();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh 269", "wait ended 269", "refresh 243", "refresh 242",
                                               "refresh 253", "refresh 254", "refresh 257", "refresh 258"}));
    Frame();
    EXPECT_EQ(Tcbs(), 0u);
}

TEST_F(ThumbnailTcbsTest, ThePurchaseEndsWithoutTheShopWindow) {
    // 242 is shown and would be refreshed if 269 existed; without the shop the TCB ends and
    // refreshes nothing.
    AddWindow(242, true);
    CreateResultBuyWaitTcb(1, 269);
    GetClientSession()->GetResultWaiter()->CountDown();
    Frame();
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tcbs(), 0u);
}

TEST_F(ThumbnailTcbsTest, TheEnginesRestoreCallReloadsThePicturesOfTheShownWindowsOnly) {
    AddWindow(242, true);
    AddWindow(243, false);
    AddWindow(202, true);
    // Window 202 is refreshed inside this call, while the reload of 242 needs the frames that
    // follow.
    OnGraphicsRestored(nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"refresh 202"}) << "the option page at once";
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh 202", "reload 242"}));
}

}  // namespace
