/*
 * Sends lock and contents replies through WindowsManager to a loot window that waits on one
 * container, and checks that replies for a different container id change neither its mode nor its
 * list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/itemwindows/LootWindow.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/ui/UiManager.h"
#include "tests/support/GameWindows.h"

namespace {

// Replaces the real refresh with a counter, so the test sees whether a reply got through without
// needing any list contents.
struct CountingLoot : LootWindow {
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

// The lock and contents replies reach the loot window only for the container it loots.
TEST(LootReplies, ConcernOnlyTheTargetContainer) {
    WindowsManager& windows = WindowsManager::GetInstance();
    // The window is handed over on creation; loot is a plain pointer to it and must not be used
    // after the cleanup at the end of the test.
    auto* loot = static_cast<CountingLoot*>(testsupport::AddGameWindow(std::make_unique<CountingLoot>()));
    loot->SetContainer(7000, 110001);
    loot->mode = LootWindow::kWaitingForLock;
    EXPECT_FALSE(windows.ShowLockedLoot(7001, 110001)) << "another container's lock";
    EXPECT_EQ(loot->mode, LootWindow::kWaitingForLock);
    EXPECT_TRUE(windows.ShowLockedLoot(7000, 110001));
    EXPECT_EQ(loot->mode, LootWindow::kShowingContainer);
    windows.RefreshLootContainer(7001, 110001);
    EXPECT_EQ(loot->refreshes, 0) << "another container's contents leave the list unchanged";
    windows.RefreshLootContainer(7000, 110001);
    EXPECT_EQ(loot->refreshes, 1);
    loot->mode = LootWindow::kWaitingForLock;
    windows.CancelLootWait();
    EXPECT_EQ(loot->mode, LootWindow::kIdle) << "a refused lock";
    EXPECT_FALSE(loot->IsShown());
    CUiManager::GetInstance().RemoveAllWindows();
    GameWindowRegistry::Destroy();
    CUiManager::DestroyInstance();
}

}  // namespace
