/*
 * Drives the trade window through drops, buttons and its own calls, then checks the lists it
 * shows, the request TCBs it queues and the phase of the session's swap state. The two offers
 * reach the window by different routes: the own one is a container in the item store, the
 * partner's is a list of entries in the swap state, and Refresh() draws both. In the first group
 * of tests the requests stay queued and are compared by name. In the second a frame runs them, and
 * the bytes that arrive at a loopback peer are compared.
 */
#include "client/itemwindows/TradeWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/SupportTexts.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/SessionMessages.h"
#include "client/session/SwapItemState.h"

namespace {

using namespace itemwindowtest;

constexpr std::uint64_t kTradeArea = 1009, kTradeBox = 3000;
constexpr std::uint32_t kOwnId = 0x11, kPartnerId = 0x22;

// The own player with a trade area (place 9) holding the trade container, the partner in the player list,
// and the exchange open.
class TradeWindowTest : public ShopWindowTest {
  protected:
    // The empty container is stored before the window opens, and the partner and phase are set
    // last. A test thus starts in an open exchange with nothing offered on either side.
    TradeWindowTest() {
        Session().SetPlayer(kOwnId, 0);
        Offer({});
        window = &Open<TradeWindow>();
        amount = &AddAmount(282);
        Swap().partner = static_cast<std::int32_t>(kPartnerId);
        Swap().phase = TradeWindow::kOpenPhase;
    }
    // The swap state is the session's, not the window's, so it is put back by hand. The phase is
    // written separately, which leaves it at 0 whatever Reset() covers.
    ~TradeWindowTest() override {
        Swap().Reset();
        Swap().phase = 0;
    }
    static SwapItemState& Swap() { return *GetClientSession()->GetSwapItemState(); }
    // The trade container holding the items.
    void Offer(const std::vector<Held>& items) {
        Store(kTradeArea, BagBytes(kTradeArea, PlaceTemplate(9), {{kTradeBox, kBox}}));
        // A container entry carries just the id and the template; the count sits in the item's own
        // record, stored by the loop below. {4000, kShells, 3} puts 4000 and kShells into the box
        // and the 3 into record 4000. A later call stores the box again under the same id, so its
        // contents replace the earlier ones.
        std::vector<KQ_ItemIDPack> contents;
        for (const Held& item : items) contents.emplace_back(item.id, item.templateId);
        Store(kTradeBox, BagBytes(kTradeBox, kBox, contents));
        for (const Held& item : items) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    // Drops the queued TCBs without running them: nothing is moved or sent, and the next
    // Requests() starts empty.
    void ClearRequests() { RequestTask().DeleteAllTcb(); }

    ListedPlayer partner{kPartnerId, u"Juno"};
    TradeWindow* window = nullptr;
    AmountStandIn* amount = nullptr;
};

TEST_F(TradeWindowTest, AcceptWorksOnlyWhileEitherSideOffersSomething) {
    window->Refresh();
    EXPECT_FALSE(window->IsAcceptEnabled());
    EXPECT_FALSE(IsEnabled(*window, TradeWindow::kAcceptButton));
    // Calls the handler directly, past the disabled button, so the handler's own check is what has
    // to stop the accept.
    window->OnAccept();
    EXPECT_TRUE(Requests().empty()) << "a forced accept does nothing";
    EXPECT_EQ(Swap().phase, TradeWindow::kOpenPhase);

    Offer({{4000, kShells, 3}});
    window->Refresh();
    EXPECT_TRUE(IsEnabled(*window, TradeWindow::kAcceptButton));
    EXPECT_EQ(Rows(*window, TradeWindow::kOwnList), std::vector<std::u16string>{u"Shells 3"});
    EXPECT_EQ(LabelText(*window, TradeWindow::kOwnCount), u"1 / 5");
    Click(*window->FindChild(TradeWindow::kAcceptButton));
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestReplySwapItemTcb"});
    // The accept moves the phase on at the click, before the queued request has run, and both
    // buttons go dead with it.
    EXPECT_EQ(Swap().phase, 4);
    EXPECT_FALSE(IsEnabled(*window, TradeWindow::kAcceptButton));
    EXPECT_FALSE(IsEnabled(*window, TradeWindow::kCancelButton));
    EXPECT_NE(window->MessageText().find(u"Juno"), std::u16string::npos);
}

TEST_F(TradeWindowTest, TheOffersShowBothSidesAndTheCountTurnsRedAtFive) {
    // Six things are offered but five rows are expected: the shells and the four plates fill the
    // count to 5 / 5, while the 1200 goes into the money label.
    Offer({{4000, kShells, 3},
           {4001, kPlate},
           {4002, kPlate},
           {4003, kPlate},
           {4004, kPlate},
           {4005, kMoney, 1200}});
    SwapOfferEntry offered;
    offered.templateId = static_cast<std::int32_t>(kOre);
    offered.itemId = 9000;
    offered.count = 7;
    Swap().AddOfferedItem(offered);
    // The same entry is used again, so the money keeps item id 9000. Its template alone sends it
    // to the partner's sum instead of the list.
    offered.templateId = static_cast<std::int32_t>(kMoney);
    offered.count = 50;
    Swap().AddOfferedItem(offered);
    window->Refresh();
    EXPECT_EQ(Rows(*window, TradeWindow::kOwnList).size(), 5u) << "the money is a sum, not a row";
    EXPECT_EQ(LabelText(*window, TradeWindow::kOwnCount), u"5 / 5");
    EXPECT_EQ(window->FindChild(TradeWindow::kOwnCount)->GetDrawColor(), ItemListView::kFullColour);
    EXPECT_EQ(LabelText(*window, TradeWindow::kOwnMoney), u"1,200");
    EXPECT_EQ(Rows(*window, TradeWindow::kPartnerList), std::vector<std::u16string>{u"Ore 7"});
    EXPECT_EQ(LabelText(*window, TradeWindow::kPartnerMoney), u"50");

    // A machine the partner offers is named by its template's two names.
    std::vector<VehicleTemplate> machines(2);
    machines[1].displayName = u"Heron";
    machines[1].secondName = u"Mk2";
    ASSERT_TRUE(LoadKindRows(Session().Registry(), machines, 40));
    offered.templateId = static_cast<std::int32_t>(kMachine);
    offered.itemId = 9001;
    offered.count = 1;
    Swap().AddOfferedItem(offered);
    window->Refresh();
    const std::vector<std::u16string> rows = Rows(*window, TradeWindow::kPartnerList);
    // A row reads as name, blank, count, as in "Ore 7". With the count left empty the blank
    // remains, hence the space at the end of the expected text.
    EXPECT_NE(std::find(rows.begin(), rows.end(), u"Heron Mk2 "), rows.end()) << "a machine shows no count";
}

TEST_F(TradeWindowTest, ADroppedSingleMovesAtOnceAndAStackAsksHowMany) {
    // One drop: the item, the phase it happens in, the requests it must queue and the count the
    // amount window must ask about. An asked of 0 means that the amount window stays hidden.
    struct Case {
        const char* name;
        Held item;
        std::int32_t phase;
        std::vector<std::u16string> requests;
        std::uint64_t asked;
    };
    const Case cases[] = {
        {"a single piece moves at once", {2001, kPlate}, 3, {u"RequestMoveItemTcb"}, 0},
        {"a stack of two asks", {2002, kShells, 2}, 3, {}, 2},
        {"a sum of one is divided at once", {kPurse, kMoney, 1}, 3, {u"RequestDivideMoneyTcb"}, 0},
        {"a larger sum asks", {kPurse, kMoney, 900}, 3, {}, 900},
        {"nothing before the exchange is open", {2003, kPlate}, 1, {}, 0},
        {"nothing after the own accept", {2004, kPlate}, 4, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRequests();
        amount->Hide();
        amount->request = {};
        Swap().phase = c.phase;
        // Money lives in the purse record and other items in the backpack, yet both are dropped
        // from the backpack window below.
        if (c.item.templateId == kMoney)
            Purse(c.item.count);
        else
            Fill(kBackpack, {c.item});
        DropOn(*window, TradeWindow::kOwnList, window_id::kBackpack, 202, 0, {c.item.id, c.item.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(amount->IsShown(), c.asked != 0);
        EXPECT_EQ(amount->request.count, c.asked);
    }
}

TEST_F(TradeWindowTest, CancelInPhaseZeroOrSevenTellsNobodyButGivesEverythingBack) {
    // Ordinary items go back by their backpack flag, money to the purse, a machine is put down.
    WearVehicle({});
    // The machine's second container, where the returned cargo goes.
    Store(kVehicle, BagBytes(kVehicle, kMachine, {{kCargo, kBox}, {8200, kBox}}));
    Store(8200, BagBytes(8200, kBox, {}));
    Offer({{4000, kShells, 3}, {4001, kOre, 2}, {4005, kMoney, 40}, {7000, kMachine}});
    // The give-back requests are queued but never run, so the container still holds the same four
    // items in each round. The partner and the phase must be set anew, because OnCancel() clears
    // them.
    for (std::int32_t phase : {0, 7, 3}) {
        SCOPED_TRACE(phase);
        ClearRequests();
        Swap().partner = static_cast<std::int32_t>(kPartnerId);
        Swap().phase = phase;
        window->Show();
        window->OnCancel();
        std::vector<std::u16string> expected = {u"RequestMoveItemTcb", u"RequestMoveItemTcb",
                                                u"RequestAddMoneyTcb", u"RequestPutDownItemTcb"};
        // The partner is told first, before the requests that take the items back; in phases 0 and
        // 7 that one request is missing and the rest is the same.
        if (phase == 3) expected.insert(expected.begin(), u"RequestSwapCancelTcb");
        EXPECT_EQ(Requests(), expected);
        EXPECT_FALSE(window->IsShown());
        EXPECT_EQ(Swap().phase, 0);
        EXPECT_FALSE(Swap().IsTrading());
    }
}

TEST_F(TradeWindowTest, HidingTheWindowDuringAnExchangeCancelsIt) {
    Offer({{4000, kShells, 3}});
    window->Show();
    window->Hide();
    EXPECT_EQ(Requests(), (std::vector<std::u16string>{u"RequestSwapCancelTcb", u"RequestMoveItemTcb"}))
        << "the partner told and the offer given back, never a silent reset";
    EXPECT_EQ(Swap().phase, 0);
    ClearRequests();
    // The shells are still in the container, since the request to move them was dropped unrun.
    // That the second hide queues nothing therefore comes from the ended exchange, not from an
    // empty offer.
    window->Show();
    window->Hide();
    EXPECT_TRUE(Requests().empty()) << "no exchange, nothing to end";
}

TEST_F(TradeWindowTest, AWorldMachineMustBeTheOwnAndFitTheTradeContainer) {
    KQ_SpaceCoordItem machine;
    machine.ItemID = 7100;
    machine.TemplateID = kMachine;
    machine.ItemCount = 1;
    // Owner 0x12 is neither the own player nor the partner. The drop passes just the item id and
    // template, so the window has to look the owner up in the space item store.
    machine.PlayerID = kOwnId + 1;
    Session().SpaceItems().StoreItem(machine.ItemID, machine, 0, 0);
    DropOn(*window, TradeWindow::kOwnList, -1, -1, 11, {machine.ItemID, kMachine});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(testsupport::JournalTexts(), std::vector<std::u16string>{ResourceText(348)});
    machine.PlayerID = kOwnId;
    // Stored again under the same id with the own player as owner; the drop that follows is
    // identical to the refused one, so the owner alone makes the difference.
    Session().SpaceItems().StoreItem(machine.ItemID, machine, 0, 0);
    DropOn(*window, TradeWindow::kOwnList, -1, -1, 11, {machine.ItemID, kMachine});
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"PickUpItemToTradeContainerTcb"});
}

// The trade window's own steps on a game server on loopback: each leaves as a step relayed to the partner.
class TradeRequestsTest : public LoopbackWindowTest {
  protected:
    // Inside this class kOwnId is the constant inherited from LoopbackWindowTest, which hides the
    // one above; both are 0x11. The base has already connected to the peer when this body runs.
    TradeRequestsTest() {
        window = &Open<TradeWindow>();
        GetClientSession()->GetSwapItemState()->partner = static_cast<std::int32_t>(kPartnerId);
        GetClientSession()->GetSwapItemState()->phase = TradeWindow::kOpenPhase;
        Store(kTradeArea, BagBytes(kTradeArea, PlaceTemplate(9), {{kTradeBox, kBox}}));
        Store(kTradeBox, BagBytes(kTradeBox, kBox, {}));
        Purse(10);
    }
    // Runs before the base destructor closes the connection, so the exchange is cleared while the
    // session is still connected.
    ~TradeRequestsTest() override {
        GetClientSession()->GetSwapItemState()->Reset();
        GetClientSession()->GetSwapItemState()->phase = 0;
    }
    // The relay to the one partner of the step's notification, then the step: its section, the own and the
    // partner's ids, the empty packs and the root type.
    static std::vector<std::uint8_t> RelayedStep(std::uint32_t notification, std::uint16_t section) {
        // The order and width of the fields matter, as the whole body is compared byte for byte.
        // The accept passes section 2, the cancel section 5.
        return testpeers::BodyWriter()
            .U32(notification)
            .Count(1)
            .U32(kPartnerId)
            .U16(section)
            .U16(2)
            .U32(kOwnId)
            .U32(kPartnerId)
            .U64(0)
            .U64(0)
            .U32(0xFFFFFFFF)
            .U32(0xFFFFFFFF)
            .U32(11)
            .Bytes();
    }

    ListedPlayer partner{kPartnerId, u"Juno"};
    TradeWindow* window = nullptr;
};

TEST_F(TradeRequestsTest, TheAcceptAndTheCancelLeaveAsStepsRelayedToThePartner) {
    SwapOfferEntry offered;
    offered.templateId = static_cast<std::int32_t>(kMoney);
    offered.count = 5;
    // The own container is empty, so the partner's 5 is what enables the accept button. It also
    // means that the cancel has nothing to give back and sends just its own step.
    GetClientSession()->GetSwapItemState()->AddOfferedItem(offered);
    window->Refresh();
    Click(*window->FindChild(TradeWindow::kAcceptButton));
    std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RelayToPlayerList::id);
    // Both steps travel under the same relay code; the notification id at the head of the body and
    // the section tell them apart.
    EXPECT_EQ(frame->body, RelayedStep(msg::NotifyReplySwapItem::id, 2));

    window->OnCancel();
    frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RelayToPlayerList::id);
    EXPECT_EQ(frame->body, RelayedStep(msg::NotifySwapCancel::id, 5));
}

}  // namespace
