/*
 * Runs the operation window's per-frame work against real windows and checks how it answers Enter,
 * Escape and the alert flag. The fixture swaps its own input object into the global block, and
 * each frame writes one held key there before executing all tasks. Results are read back from the
 * window manager, the target selection and the registry's highlight colour. The game state and the
 * selection outlive a single test, so the destructor puts them back.
 */
#include "client/app/OperationWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/hud/TargetSelection.h"
#include "client/itemwindows/LogoutWindow.h"
#include "client/sheetwindows/ChatInputWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"
#include "qn/task/QnTask.h"
#include "tests/support/LayoutBuilding.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleResources.h"
#include "tests/support/WindowKit.h"

namespace {

constexpr std::uint8_t kEscape = 0x01, kReturn = 0x1C, kPadEnter = 0x9C;

// The chat bar, the main menu bar with its buttons and the logout window, none of them in front, and
// "OperationWindow" on the window-render task; frames are run by hand with the keys held.
class OperationWindowTest : public testsupport::WindowKitTest {
  protected:
    OperationWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(testsupport::MainMenuBarLayout());
        layouts.push_back(testsupport::Layout(LogoutWindow::kId, 240, 120));
        testsupport::AddCommunityWindowLayouts(layouts);
        LoadLayouts(layouts);
        chat = &Open<ChatInputWindow>();
        menu = &Open<MainMenuWindow>();
        logout = &Open<LogoutWindow>();
        // Hidden here so that a later IsShown() can only come from the key under test.
        logout->Hide();
        // Opening windows may leave one in front, and both keys act differently then, so each test
        // starts with none.
        Registry().ActivateWindow(nullptr);
        saved = QN::g_pGlobal->pInput;
        QN::g_pGlobal->pInput = &input;
        GameState& state = *GetGameState();
        // The slot is filled before CreateOperationWindowTcb() runs, since that task is placed on
        // the window-render task.
        state.tasks[GameState::SlotRendWin] =
            QN::g_pGlobal->pTask->CreateTask(u"RendWin", 0, 0x5000000, 0, 0, nullptr, nullptr);
        EXPECT_NE(CreateOperationWindowTcb(), nullptr);
    }
    ~OperationWindowTest() override {
        GameState& state = *GetGameState();
        QN::g_pGlobal->pTask->DeleteTask(state.tasks[GameState::SlotRendWin]);
        state.tasks[GameState::SlotRendWin] = nullptr;
        state.flags = 0;
        TargetSelection::GetInstance().Clear();
        // The global pointer must not keep pointing at the member `input`, which is destroyed
        // right after this body.
        QN::g_pGlobal->pInput = saved;
    }
    // One frame with the key held (none for 0).
    void FrameHolding(std::uint8_t key) {
        // Clears every key table, so a key from an earlier frame never leaks into this one.
        for (auto& state : input.keyboard)
            for (auto& byte : state) byte = 0;
        if (key) input.keyboard[CQnInput::kHeld][key] = CQnInput::kActive;
        QN::g_pGlobal->pTask->ExecuteAllTask();
    }
    CUiWindow* Front() { return Manager().GetTopWindow(); }

    CQnInput input;
    CQnInput* saved = nullptr;
    ChatInputWindow* chat = nullptr;
    MainMenuWindow* menu = nullptr;
    LogoutWindow* logout = nullptr;
};

TEST_F(OperationWindowTest, EnterBringsTheChatBarForwardWithItsInputFocusedOnlyWhenNoWindowIsInFront) {
    for (std::uint8_t key : {kReturn, kPadEnter}) {
        // The first pass leaves the chat bar in front, which would make the second key's check
        // pass without doing anything.
        Registry().ActivateWindow(nullptr);
        ASSERT_EQ(Front(), nullptr);
        FrameHolding(key);
        EXPECT_EQ(Front(), chat) << int(key);
        ASSERT_NE(Manager().GetFocus(), nullptr) << int(key);
        // The focus sits on a child control, so the parent is compared, not the focused window
        // itself.
        EXPECT_EQ(Manager().GetFocus()->GetParent(), chat) << "its input has the focus";
    }
    Registry().ActivateWindow(menu);
    FrameHolding(kReturn);
    EXPECT_EQ(Front(), menu) << "another window in front keeps it";
}

TEST_F(OperationWindowTest, EscapeClearsTheSelectionFirstAndOtherwiseOpensTheLogoutWindow) {
    TargetSelection::GetInstance().SelectPlayer(42);
    FrameHolding(kEscape);
    EXPECT_FALSE(TargetSelection::GetInstance().HasReference()) << "the selection is cleared";
    EXPECT_FALSE(logout->IsShown()) << "and nothing else";
    // Escape is held again with no released frame between, and the selection is already gone, so
    // this frame reaches the logout window.
    FrameHolding(kEscape);
    EXPECT_TRUE(logout->IsShown()) << "nothing selected: the logout window";

    // Undoes the step above; otherwise the last check would see the window still shown.
    logout->Hide();
    Registry().ActivateWindow(menu);
    TargetSelection::GetInstance().SelectPlayer(42);
    FrameHolding(kEscape);
    EXPECT_TRUE(TargetSelection::GetInstance().HasReference()) << "a window in front keeps the selection";
    EXPECT_FALSE(logout->IsShown());
}

TEST_F(OperationWindowTest, TheHighlightFollowsTheAlertFlag) {
    FrameHolding(0);
    EXPECT_EQ(Registry().HighlightColour(), 0xFF80FF00u);
    GetGameState()->flags = 0x1;
    FrameHolding(0);
    EXPECT_EQ(Registry().HighlightColour(), 0xFFFF6040u);
    // Assigned, not or-ed in, so 0x1 drops out and the colour has to return from the alert one.
    GetGameState()->flags = 0x2;
    FrameHolding(0);
    EXPECT_EQ(Registry().HighlightColour(), 0xFF80FF00u) << "only flag 0x1 counts";
}

}  // namespace
