/*
 * Checks the TCBs that show a window one frame after it is asked for, and the wait that opens the
 * lock-on confirmation once a player's information is cached. The fixture hangs the game state's
 * "2DObjectTask" on its own scheduler and gives the session a player of nation 1. Tests create a
 * TCB, run Frame, then look at the window and at the number of TCBs left: 0 means the work has
 * ended, 1 that it still waits. The scheduler pointer and the warning option are global and are
 * put back at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/PlayerRecords.h"
#include "client/ui/UiControl.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/SampleResources.h"

namespace {

constexpr std::uint16_t kOwnNation = 1;

// The game state's "2DObjectTask" on a scheduler whose frames the test runs by hand.
class ShowWindowTcbTest : public gamewindowtest::GameWindowTest {
  protected:
    ShowWindowTcbTest() {
        savedScheduler_ = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks_;
        GetGameState()->tasks[GameState::Slot2DObjectTask] =
            tasks_.CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
        KQ_Player own;
        own.nationality = kOwnNation;
        Session().SetPlayerRecord(own);
        // Saved for the destructor; the fixed 1 gives each test the same start whatever value the
        // settings held.
        savedWarning_ = GetOptionSettings()->showCrimeWarning;
        GetOptionSettings()->showCrimeWarning = 1;
    }
    ~ShowWindowTcbTest() override {
        GetOptionSettings()->showCrimeWarning = savedWarning_;
        // The tasks are deleted before the game state that points to them, and the global pointer
        // is restored before tasks_ itself is destroyed after this body.
        tasks_.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler_;
    }
    void Frame() { tasks_.ExecuteAllTask(); }
    std::size_t Tcbs() const { return GetGameState()->tasks[GameState::Slot2DObjectTask]->Tcbs().size(); }
    // Puts a player into the cache as if the information had just arrived. The wait looks here,
    // and the nation decides whether it opens the window.
    void CachePlayer(std::uint32_t playerId, std::uint16_t nation) {
        KQ_SimplePlayerInfo info;
        info.PlayerID = playerId;
        info.Nationality = nation;
        Session().PlayerCache().AddSimplePlayerInfo(info, 0);
    }
    // The cast needs no check because the object made here has exactly this type.
    PlayerActionConfirmWindow& AddConfirm() {
        return *static_cast<PlayerActionConfirmWindow*>(
            testsupport::AddGameWindow(std::make_unique<PlayerActionConfirmWindow>()));
    }

  private:
    CQnTask tasks_;
    CQnTask* savedScheduler_ = nullptr;
    std::int32_t savedWarning_ = 0;
};

TEST_F(ShowWindowTcbTest, TheWindowIsShownActivatedAndModalTheFrameAfterAndTheTaskEnds) {
    GameWindow* window = testsupport::AddGameWindow(std::make_unique<GameWindow>(242));
    GameWindow* other = testsupport::AddGameWindow(std::make_unique<GameWindow>(243));
    // Shown first so that it lies on top; window must then overtake it, which makes the
    // GetTopWindow check below say something.
    other->Show();
    // The last argument asks for a modal window; the next test passes 0 there.
    ASSERT_NE(CreateShowWindowTcb(242, 1, 1, 1), nullptr);
    EXPECT_FALSE(window->IsShown()) << "nothing inside the caller's frame";
    Frame();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Manager().GetTopWindow(), window);
    EXPECT_NE(window->GetStyle() & ui_style::kModal, 0u);
    EXPECT_EQ(Tcbs(), 0u);
}

TEST_F(ShowWindowTcbTest, AnOrdinaryShowLeavesTheWindowModeless) {
    GameWindow* window = testsupport::AddGameWindow(std::make_unique<GameWindow>(242));
    // Made modal beforehand, so the test proves that an ordinary show clears the style and does
    // not merely leave it unset.
    window->SetModal(true);
    CreateShowWindowTcb(242, 1, 1, 0);
    Frame();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetStyle() & ui_style::kModal, 0u);
}

TEST_F(ShowWindowTcbTest, AnIdNoWindowHasShowsNothingAndEndsTheTask) {
    GameWindow* window = testsupport::AddGameWindow(std::make_unique<GameWindow>(242));
    // The unknown id does not stop the creation: a TCB is made, finds no window when the frame
    // runs, and ends.
    ASSERT_NE(CreateShowWindowTcb(999, 1, 1, 0), nullptr);
    Frame();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Tcbs(), 0u);
}

TEST_F(ShowWindowTcbTest, OnlyAShownWindowSchedulesItsThumbnailReload) {
    GameWindow* window = testsupport::AddGameWindow(std::make_unique<GameWindow>(242));
    window->ScheduleThumbnailReload();
    EXPECT_EQ(Tcbs(), 0u);
    window->Show();
    window->ScheduleThumbnailReload();
    EXPECT_EQ(Tcbs(), 1u);
}

TEST_F(ShowWindowTcbTest, WithoutTheTaskNothingIsMade) {
    GetGameState()->tasks[GameState::Slot2DObjectTask] = nullptr;
    EXPECT_EQ(CreateShowWindowTcb(242, 1, 1, 0), nullptr);
    EXPECT_EQ(CreateWaitPlayerSimpleInfoTcb(7, KQ_ItemIDPack(1, 2)), nullptr);
}

// The confirmation built from its layout, noting whether each show came with its sound.
class SoundNotingConfirm : public PlayerActionConfirmWindow {
  public:
    // The base runs first so the usual show handling still happens. Hiding leaves the flag alone,
    // so each case has to reset it before its own show.
    void OnShow(bool shown, bool withSound) override {
        PlayerActionConfirmWindow::OnShow(shown, withSound);
        if (shown) shownWithSound = withSound;
    }
    bool shownWithSound = false;
};

TEST_F(ShowWindowTcbTest, TheConfirmationShowsOnTheNextFrameWithItsSoundAndCancelOnlyForActionsToTurnDown) {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    testsupport::AddCommerceWindowLayouts(layouts);
    LoadLayouts(layouts);
    auto& confirm = Open<SoundNotingConfirm>();
    const CUiControl* cancel = confirm.FindChild(PlayerActionConfirmWindow::kCancelButton);
    ASSERT_NE(cancel, nullptr);
    // Each case must start from a hidden window, or the check made before Frame would fail.
    confirm.Hide();
    // The lock-on modes come after those that offer Cancel, so the button has to be taken away
    // again and not just left hidden.
    const struct Case {
        std::int32_t mode;
        bool cancelOffered;
    } cases[] = {{PlayerActionConfirmWindow::kTradeRequest, true},
                 {PlayerActionConfirmWindow::kTradeAnswer, true},
                 {PlayerActionConfirmWindow::kTransfer, true},
                 {PlayerActionConfirmWindow::kLockOnPlayer, false},
                 {PlayerActionConfirmWindow::kLockOnCamp, false}};
    for (const Case& c : cases) {
        confirm.shownWithSound = false;
        ASSERT_EQ(OpenPlayerActionConfirm(c.mode, 7), 1) << c.mode;
        EXPECT_FALSE(confirm.IsShown()) << c.mode << ": nothing inside the caller's frame";
        Frame();
        EXPECT_TRUE(confirm.IsShown()) << c.mode;
        EXPECT_TRUE(confirm.shownWithSound) << c.mode;
        EXPECT_EQ(Manager().GetTopWindow(), &confirm) << c.mode;
        EXPECT_NE(confirm.GetStyle() & ui_style::kModal, 0u) << c.mode;
        EXPECT_EQ(cancel->IsVisible(), c.cancelOffered) << c.mode;
        EXPECT_EQ(Tcbs(), 0u) << c.mode;
        confirm.Hide();
    }
}

TEST_F(ShowWindowTcbTest, TheLockOnWaitKeepsWaitingUntilTheInfoIsThenOpensTheConfirmationInModeFive) {
    PlayerActionConfirmWindow& confirm = AddConfirm();
    ASSERT_NE(CreateWaitPlayerSimpleInfoTcb(7, KQ_ItemIDPack(11, 400001)), nullptr);
    // Two frames pass with nothing cached. Unlike the show TCB, which ends after one run, this one
    // must stay in the list and look again.
    Frame();
    Frame();
    EXPECT_FALSE(confirm.IsShown());
    EXPECT_EQ(Tcbs(), 1u) << "no information yet";
    CachePlayer(7, kOwnNation);
    // One frame is enough both to find the player and to show the window, and it leaves no TCB
    // behind.
    Frame();
    EXPECT_TRUE(confirm.IsShown());
    EXPECT_EQ(confirm.Mode(), PlayerActionConfirmWindow::kLockOnCamp);
    EXPECT_EQ(confirm.Target(), 7);
    EXPECT_EQ(Tcbs(), 0u);
}

TEST_F(ShowWindowTcbTest, ASecondLockOnWaitRetargetsTheFirst) {
    PlayerActionConfirmWindow& confirm = AddConfirm();
    tagQN_TCB* first = CreateWaitPlayerSimpleInfoTcb(7, KQ_ItemIDPack(11, 400001));
    // Player 7 is ready before the second request, so the window would open in the next frame if
    // the wait still held 7.
    CachePlayer(7, kOwnNation);
    // The same TCB comes back with its target changed from 7 to 8, so the count stays at 1.
    EXPECT_EQ(CreateWaitPlayerSimpleInfoTcb(8, KQ_ItemIDPack(12, 400001)), first);
    EXPECT_EQ(Tcbs(), 1u);
    Frame();
    EXPECT_FALSE(confirm.IsShown()) << "player 7 is no longer waited for";
    CachePlayer(8, kOwnNation);
    Frame();
    EXPECT_EQ(confirm.Target(), 8);
}

TEST_F(ShowWindowTcbTest, APlayerOfTheOtherNationEndsTheWaitWithoutAWindow) {
    PlayerActionConfirmWindow& confirm = AddConfirm();
    CreateWaitPlayerSimpleInfoTcb(7, KQ_ItemIDPack(11, 400001));
    // Nation 2 against the own nation 1: the wait ends at once and does not go on looking.
    CachePlayer(7, kOwnNation + 1);
    Frame();
    EXPECT_FALSE(confirm.IsShown());
    EXPECT_EQ(Tcbs(), 0u);
}

}  // namespace
