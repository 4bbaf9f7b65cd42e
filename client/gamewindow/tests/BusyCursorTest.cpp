/*
 * Switches the busy cursor on and off with and without a cursor set in the manager; the busy state
 * lives in that set, so without one the switch has no effect.
 */
#include "client/gamewindow/BusyCursor.h"

#include <gtest/gtest.h>

#include "client/ui/UiCursorSet.h"
#include "client/ui/UiManager.h"

namespace {

TEST(BusyCursor, TheSwitchSetsTheInstalledCursorSetsBusyOverride) {
    SetBusyCursor(0);
    CUiCursorSet cursors;
    CUiManager::GetInstance().cursorSet = &cursors;
    SetBusyCursor(1);
    EXPECT_TRUE(IsBusyCursorShown());
    EXPECT_TRUE(cursors.busy);
    SetBusyCursor(0);
    EXPECT_FALSE(IsBusyCursorShown());
    EXPECT_FALSE(cursors.busy);

    CUiManager::GetInstance().cursorSet = nullptr;
    SetBusyCursor(1);
    EXPECT_FALSE(IsBusyCursorShown()) << "without a cursor set there is nothing busy";
    SetBusyCursor(0);
    // Later tests start with a new manager.
    CUiManager::DestroyInstance();
}

}  // namespace
