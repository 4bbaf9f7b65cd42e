/*
 * Checks how WindowsManager treats window 272 when it is absent, a plain window, or one that also
 * implements NpcTradeWindow. The number alone is not enough: the trade state and the cancelling
 * depend on that interface. Both tests destroy the registry and the UI manager at their end, so
 * the next one starts without windows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/ui/UiManager.h"
#include "tests/support/GameWindows.h"

namespace {

// A window and an NPC trade in one object, with fixed answers and a count of the cancellations.
class NpcTrade : public GameWindow, public NpcTradeWindow {
  public:
    NpcTrade() : GameWindow(272) {}
    std::int32_t TargetNpcId() const override { return 31; }
    std::u16string PartnerName() const override { return u"Merchant"; }
    NpcTradeState TradeState() const override { return {31, 4}; }
    void CancelTrade() override { ++cancels; }
    void BeginNpcTrade(const BackNpcQuest&, const KQ_ItemIDPack&) override {}
    int cancels = 0;
};

// The NPC manager's notices compare the first value of window 272's trade state with their NPC.
TEST(TradeListState, IsTheNpcOfTheTradeWindowAndNoneWithoutOne) {
    WindowsManager& windows = WindowsManager::GetInstance();
    // A value the trade never returns, so finding it unchanged shows that a failed call leaves the
    // output alone.
    std::int32_t state = -7;
    EXPECT_FALSE(windows.GetTradeListTradeState(state)) << "no window 272";
    testsupport::AddGameWindow(std::make_unique<GameWindow>(272));
    EXPECT_FALSE(windows.GetTradeListTradeState(state)) << "a window that holds no NPC trade";
    EXPECT_EQ(state, -7);
    // The plain window must go before another with the same number is added.
    CUiManager::GetInstance().RemoveAllWindows();
    testsupport::AddGameWindow(std::make_unique<NpcTrade>());
    EXPECT_TRUE(windows.GetTradeListTradeState(state));
    EXPECT_EQ(state, 31);
    CUiManager::GetInstance().RemoveAllWindows();
    GameWindowRegistry::Destroy();
    CUiManager::DestroyInstance();
}

TEST(TradeListState, TheCloseCancelsTheNpcTradeAndHidesAPlainWindow) {
    WindowsManager& windows = WindowsManager::GetInstance();
    GameWindow* plain = testsupport::AddGameWindow(std::make_unique<GameWindow>(272));
    plain->Show();
    windows.CloseTradeListWindow();
    EXPECT_FALSE(plain->IsShown());
    CUiManager::GetInstance().RemoveAllWindows();
    // The cast holds because the window handed over is itself an NpcTrade.
    auto* trade = static_cast<NpcTrade*>(testsupport::AddGameWindow(std::make_unique<NpcTrade>()));
    windows.CloseTradeListWindow();
    EXPECT_EQ(trade->cancels, 1);
    CUiManager::GetInstance().RemoveAllWindows();
    GameWindowRegistry::Destroy();
    CUiManager::DestroyInstance();
}

}  // namespace
