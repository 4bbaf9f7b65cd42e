/*
 * Pushes the server's notices about world items (picked up, put down, moved, locked, container
 * listed) through the session and checks the requests, sounds, window states and messages that
 * follow. The fixture gives the own player a small tree of stored items and the templates for
 * them. Most tests only look at the requests that were created; where a request has to run and
 * fail, the test lets the request task go for a frame. The notices carry a section and a code, and
 * the handlers choose by both.
 */
#include "client/session/WorldItemHandlers.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/itemwindows/DevelopWindow.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/PutDownItemWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/session/tests/HandlerFixture.h"

namespace {

constexpr std::uint32_t kShell = 540001;
constexpr std::uint32_t kMoney = 500000;
constexpr std::uint32_t kTradeContainer = 110005;
constexpr std::uint64_t kTradeContainerId = 1100;

using Sound = std::pair<std::uint32_t, std::uint32_t>;

// The override does not call the base class, so a refresh only raises the count and the tests can
// tell which notices reach the hangar.
struct CountingHangar : HangarWindow {
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

// The own player with a trade area (place 9) holding the trade container, which holds a stack of shells.
class WorldItemHandlersTest : public sessiontest::HandlerTest {
  protected:
    WorldItemHandlersTest() {
        SetPlaces();
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        LoadKindRows(session->Registry(), shells, 54);
        // Six rows are needed to reach template 110005, the trade container: with kind 11, row 5
        // becomes 110005.
        LoadKindRows(session->Registry(), std::vector<ContainerTemplate>(6), 11);
        // Each level is stored on its own: 1009 lists container 1100, which lists item 4000, whose
        // bytes give a stack of 20 shells. The ids must agree between the levels for the stack to
        // be found.
        Store(1009, testsupport::BagBytes(1009, 110004, {{kTradeContainerId, kTradeContainer}}));
        Store(kTradeContainerId, testsupport::BagBytes(kTradeContainerId, kTradeContainer, {{4000, kShell}}));
        Store(4000, testsupport::ItemBytes(4000, kShell, 20));
    }

    // Code 2 is the answer of a request that succeeded, and the tests pass 5 for a refusal. The
    // item id keeps its default, so a test that depends on the item sets it itself.
    static KQ_PickupSpaceItem PickUp(std::uint16_t section, std::uint16_t code = 2) {
        KQ_PickupSpaceItem picked;
        picked._section = section;
        picked._code = code;
        picked._item_template_id = kShell;
        return picked;
    }
};

TEST_F(WorldItemHandlersTest, APickUpOfAnotherSectionOnlyTakesItsMessage) {
    // The hangar is shown so that a refresh made by mistake would be counted; a hidden window
    // would prove less.
    AddWindow(window_id::kHangar).Show();
    PushFrame(msg::NotifySpacePickUpItemBuff::id, PickUp(5));
    EXPECT_EQ(session->GetQueuedMessageCount(kqc_Freedom::kGameServer), 0);
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_TRUE(RequestNames().empty());
    EXPECT_EQ(static_cast<sessiontest::CountingWindow*>(
                  GameWindowRegistry::GetInstance().GetWindow(window_id::kHangar))
                  ->refreshes,
              0);
}

TEST_F(WorldItemHandlersTest, PuttingMoneyDownRefreshesOnlyTheMoneyDisplays) {
    auto& backpack = AddWindow(window_id::kBackpack);
    auto& bank = AddWindow(window_id::kBank);
    auto& hangar = AddWindow<CountingHangar>();
    // With the hangar on screen, its count of 0 below comes from the item being money and not from
    // the window being hidden.
    hangar.Show();
    // A reply is made pending first, so that the later check shows the notice settling it.
    session->AddPendingReply();
    KQ_PlacedSpaceItem placed;
    placed._section = 1;
    placed._code = 2;
    placed._item_template_id = kMoney;
    PushFrame(msg::NotifySpacePlacedItem::id, placed);
    EXPECT_EQ(backpack.refreshes, 1);
    EXPECT_EQ(bank.refreshes, 1);
    EXPECT_EQ(hangar.refreshes, 0);
    EXPECT_EQ(sounds->played, (std::vector<Sound>{{1, 24}}));
    EXPECT_FALSE(session->RepliesPending());

    // Only the template changes from the first notice, so the refresh of the hangar depends on the
    // kind of item alone.
    placed._item_template_id = kShell;
    PushFrame(msg::NotifySpacePlacedItem::id, placed);
    EXPECT_EQ(hangar.refreshes, 1);
    EXPECT_EQ(hangar.PendingMode(), 1) << "it waits for the server";
}

TEST_F(WorldItemHandlersTest, AStackPickedUpIntoTheTradeContainerOffersTheStackThere) {
    auto& trade = AddWindow<TradeWindow>();
    // A partner other than zero makes the trade count as running, which the offer needs.
    session->GetSwapItemState()->partner = 40;
    KQ_PickupSpaceItem picked = PickUp(1);
    // Root type 9 is the trade area set up by the fixture. The second notice below changes only
    // this field to 0, and then no offer is requested and another sound, 9 instead of 25, is
    // played.
    picked._root_type = 9;
    PushFrame(msg::NotifySpacePickUpItemBuff::id, picked);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests().front()->name, u"RequestTargetSwapItemTcb");
    EXPECT_EQ(trade.MessageText(), u"Now Trading...");
    EXPECT_EQ(sounds->played, (std::vector<Sound>{{1, 25}}));
    // Called for its side effect: it takes the requests gathered so far, so that the next check
    // sees only what the second pick-up creates.
    RequestNames();

    picked._root_type = 0;
    PushFrame(msg::NotifySpacePickUpItemBuff::id, picked);
    EXPECT_TRUE(RequestNames().empty()) << "not into the trade container";
    EXPECT_EQ(sounds->played.back(), (Sound{1, 9}));
}

TEST_F(WorldItemHandlersTest, BoardingAMachineWaitsForItsInformationOrIsCancelled) {
    session->AddPendingReply();
    // Section 3 is the boarding of a machine, and code 5 refuses it. The player goes to the cancel
    // status and the pending reply is settled, so the client does not keep waiting.
    PushFrame(msg::NotifySpacePickUpItemBuff::id, PickUp(3, 5));
    EXPECT_EQ(own.status, PlayerObject::kWaitCancel);
    EXPECT_FALSE(session->RepliesPending());

    KQ_PickupSpaceItem board = PickUp(3);
    board._item_id = 2000;
    PushFrame(msg::NotifySpacePickUpItemBuff::id, board);
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestSimpleItemInfoTcb"});
    // The newest task is the one that finishes the boarding. It is created suspended, so the
    // boarding cannot go on until something resumes it.
    tagQN_TCB* finish = GetComTask()->Tcbs().back();
    EXPECT_EQ(finish->name, u"RideOnVehicleFinishedTcb");
    EXPECT_TRUE(finish->suspended);
}

TEST_F(WorldItemHandlersTest, LootingAContainerLocksListsAndRefuses) {
    KQ_SpaceItemLockControl lock;
    lock.Code = 5;
    PushFrame(msg::NotifySpaceItemLockControl::id, lock);
    AddJournal();
    EXPECT_TRUE(GetMessageLog().Entries().empty()) << "no loot window, nothing posted";

    auto& loot = AddWindow<LootWindow>();
    // The waiting state is set by hand, as no click or request led here. The same refusal that did
    // nothing without a window now ends the wait and adds a journal line.
    loot.mode = LootWindow::kWaitingForLock;
    PushFrame(msg::NotifySpaceItemLockControl::id, lock);
    EXPECT_EQ(loot.mode, 0) << "cancelled";
    EXPECT_EQ(JournalLines(1), std::vector<std::u16string>{u"誰かがすでにこのコンテナを使用しています"});

    loot.mode = LootWindow::kWaitingForLock;
    loot.SetTarget({7000, 110002});
    lock.Code = 2;
    lock.Section = 1;
    // The window's target is 7000 with the same template, so only the item id tells the two
    // containers apart. The notice for 7001 must leave the window waiting and request nothing.
    lock.ItemID = 7001;
    lock.TemplateID = 110002;
    PushFrame(msg::NotifySpaceItemLockControl::id, lock);
    EXPECT_EQ(loot.mode, LootWindow::kWaitingForLock) << "another container's lock";
    EXPECT_TRUE(RequestNames().empty());
    // Now the id matches the target: the window goes on to show the container, remembers its id
    // and asks the server for the list of its items.
    lock.ItemID = 7000;
    PushFrame(msg::NotifySpaceItemLockControl::id, lock);
    EXPECT_EQ(loot.mode, LootWindow::kShowingContainer);
    // The window task shows it on the next frame ("ShowWindowTcb", tested with the window tasks).
    EXPECT_EQ(loot.container._itemID, 7000u);
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestItemListTcb"});

    // A list while the window still waits for its lock leaves it alone, but the cache is printed.
    loot.mode = LootWindow::kWaitingForLock;
    // The list is for 7100 while the window still holds 7000, so a handler that took over the
    // list's container would fail the check below.
    KQ_ResultContainerItemList list;
    list.Code = 2;
    list.ItemID = 7100;
    // The capture must exist before the notice is pushed, because the cache is printed while the
    // notice is handled.
    sessiontest::DumpCapture capture;
    PushFrame(msg::NotifySpaceContainerItemList::id, list);
    EXPECT_EQ(loot.container._itemID, 7000u);
    EXPECT_NE(capture.Take().find("---kqc_LootItemCache Start---"), std::string::npos);
}

// A machine dragged out of the hangar leaves it disabled in mode 4 until its put-down is answered; every
// answer about a hangar machine, and a put-down that could not be sent, gives the controls back.
TEST_F(WorldItemHandlersTest, EveryAnswerAboutAHangarMachineGivesTheHangarItsControlsBack) {
    auto& hangar = AddWindow<CountingHangar>();
    hangar.Show();
    // Each call makes a reply pending first, as a real put-down request would, and then answers
    // it. The code picks the outcome: 2 for done, 5 for refused.
    const auto putDownAnswer = [this](std::uint16_t code) {
        session->AddPendingReply();
        KQ_PlacedSpaceItem placed;
        placed._section = 1;
        placed._code = code;
        placed._item_id = 2000;
        placed._item_template_id = kShell;
        PushFrame(msg::NotifySpacePlacedItem::id, placed);
    };
    // Section and target template together tell the two moves apart: section 1 into 110003 is a
    // machine entering the hangar, section 2 into 110004 the end of boarding.
    const auto moveAnswer = [this](std::uint16_t section, std::uint32_t target) {
        KQ_MoveItemResult move;
        move._code = 2;
        move._section = section;
        move._tgt_position = 0;
        move._tgt_container_template_id = target;
        Push(msg::NotifyMoveItem::id, sessiontest::Body(move));
        Frame(2);
    };
    struct Case {
        const char* what;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"the put-down done", [&] { putDownAnswer(2); }},
        {"the put-down refused by the server", [&] { putDownAnswer(5); }},
        {"a machine moved into the hangar", [&] { moveAnswer(1, 110003); }},
        {"boarding a machine ended", [&] { moveAnswer(2, 110004); }},
        {"the put-down could not be sent",
         [&] {
             // The request has to run in order to fail, so its task is let go for one frame. It is
             // suspended again so that requests made later stay in the list.
             GetRequestTask()->suspended = false;
             CreateRequestPutDownItemTcb(2000, {}, 1);
             Frame();
             GetRequestTask()->suspended = true;
         }},
    };
    for (const Case& c : cases) {
        // The same hangar serves all the cases, so the mode and the count are set anew each time.
        // Otherwise a case could pass on what the one before it left behind.
        hangar.SetPendingMode(HangarWindow::kHangarPutDownPending);
        hangar.refreshes = 0;
        c.answer();
        EXPECT_TRUE(hangar.IsReady()) << c.what;
        // At least one refresh is asked for and not an exact number, since the cases reach the
        // hangar by different ways.
        EXPECT_GE(hangar.refreshes, 1) << c.what;
        EXPECT_TRUE(hangar.IsShown()) << c.what;
    }
}

TEST_F(WorldItemHandlersTest, APutDownThatCouldNotBeSentLeavesAHangarWaitingForSomethingElseAlone) {
    auto& hangar = AddWindow<CountingHangar>();
    hangar.Show();
    hangar.SetEnabled(false);
    // Mode 2 is another wait than the put-down wait, which is mode 4. The failed put-down may
    // release only its own wait; enabling the controls here would let the player act while the
    // other request is open.
    hangar.SetPendingMode(2);
    GetRequestTask()->suspended = false;
    CreateRequestPutDownItemTcb(2000, {}, 1);
    Frame();
    EXPECT_TRUE(Requests().empty()) << "refused, as nothing is connected";
    EXPECT_FALSE(hangar.IsEnabled()) << "its own request is still out";
    EXPECT_EQ(hangar.PendingMode(), 2);
}

TEST_F(WorldItemHandlersTest, ACampPutDownThatCouldNotBeSentSaysSoAndClosesItsWindow) {
    auto& putDown = AddWindow<PutDownItemWindow>();
    putDown.SetItem({2000, 340001});
    putDown.Show();
    GetRequestTask()->suspended = false;
    // Item 3000 is not the one in the window, which holds 2000. Its failure therefore neither
    // closes the window nor shows a box, and the same failure for 2000 does both.
    CreateRequestPutDownItemTcb(3000, {}, 1);
    Frame();
    EXPECT_TRUE(putDown.IsShown()) << "another item's put-down";
    EXPECT_EQ(ShownBoxText(), u"");
    CreateRequestPutDownItemTcb(2000, {}, 1);
    Frame();
    EXPECT_FALSE(putDown.IsShown());
    EXPECT_EQ(ShownBoxText(), u"宿営地の設置に失敗しました");
}

// An item dragged out of a development window into the world: the shown development windows wait for the
// put-down in state 2, and its answer drops their selection; a hidden one takes no part.
TEST_F(WorldItemHandlersTest, APutDownFromADevelopWindowIsAwaitedAndItsAnswerDropsTheSelection) {
    auto& shown = AddWindow<DevelopWindow>(window_id::kDevelop);
    shown.Show();
    // Registered but never shown, so it proves that the put-down goes by visibility and not by
    // which windows exist.
    auto& hidden = AddWindow<DevelopWindow>(window_id::kDevelopC);
    ItemDragPayload payload;
    payload.sourceWindowId = window_id::kDevelop;
    payload.item = {4000, kShell};
    // Puts the shown window into its waiting state and creates the put-down request; the request
    // stays queued, and the server's answer is pushed by hand further down.
    PutDownFromDevelopWindow(payload);
    EXPECT_EQ(shown.mode, 2);
    EXPECT_FALSE(shown.IsEnabled());
    EXPECT_EQ(hidden.mode, 0);
    EXPECT_TRUE(hidden.IsEnabled());
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestPutDownItemTcb"});

    session->AddPendingReply();
    KQ_PlacedSpaceItem placed;
    placed._section = 1;
    placed._code = 2;
    placed._item_id = 4000;
    placed._item_template_id = kShell;
    PushFrame(msg::NotifySpacePlacedItem::id, placed);
    EXPECT_EQ(shown.mode, 2) << "the answer drops the selection; the wait state is the drop's";
    EXPECT_EQ(hidden.mode, 0);
}

}  // namespace
