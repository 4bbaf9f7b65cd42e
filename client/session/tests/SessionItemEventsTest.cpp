/*
 * Passes item events straight to OnSessionItemEvent and counts window refreshes and queued
 * requests, showing how an item's place, its template and the event code together decide which
 * windows are refreshed.
 */
#include "client/session/SessionItemEvents.h"

#include <gtest/gtest.h>

#include "client/core/GameWindowIds.h"
#include "client/session/tests/HandlerFixture.h"

namespace {

using SessionItemEventsTest = sessiontest::HandlerTest;

TEST_F(SessionItemEventsTest, ItemChangesReachTheWindowsOfTheirSection) {
    auto& backpack = AddWindow(window_id::kBackpack);
    auto& container = AddWindow(window_id::kContainer);
    auto& machine = AddWindow(window_id::kMachine);
    machine.Show();
    SimpleItemInfo shells;
    shells._place = 0;
    shells._item_id = 4000;
    shells._item_template_id = 540001;
    OnSessionItemEvent(shells, PlayerSession::kAmountPickedUpEvent);
    EXPECT_EQ(backpack.refreshes, 1);

    // A container in place 1 refreshes both the container and the machine window; shells in the
    // same place, with the same event, leave the container window alone.
    SimpleItemInfo box;
    box._place = 1;
    box._item_id = 4100;
    box._item_template_id = 110001;
    OnSessionItemEvent(box, 0x401);
    EXPECT_EQ(container.refreshes, 1);
    EXPECT_EQ(machine.refreshes, 1);
    shells._place = 1;
    OnSessionItemEvent(shells, 0x401);
    EXPECT_EQ(container.refreshes, 1) << "the container window lists containers";
    OnSessionItemEvent(shells, PlayerSession::kItemUsedUpEvent);
    EXPECT_EQ(container.refreshes, 2) << "a removal may have been one of its rows";

    OnSessionItemEvent(shells, 0x1000);
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestSimpleItemInfoTcb"});
    // RequestNames took the earlier request with it, so an empty list shows that this event asks
    // for no item information.
    OnSessionItemEvent(shells, PlayerSession::kRepairTargetEvent);
    EXPECT_TRUE(RequestNames().empty());
}

}  // namespace
