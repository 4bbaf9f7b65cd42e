/*
 * Exercises the window that gathers the player's machines and hands them to another player. A
 * machine is first stored among the session's items lying in the world and then dropped on the
 * list as a drag from there. The tests of the first fixture follow the rules of the list through
 * its count, the message box, the journal and the drag object. The last test runs against a peer
 * on loopback and compares the bytes of the requests that leave.
 */
#include "client/sheetwindows/TransferWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/HudPort.h"
#include "client/core/SupportTexts.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/SessionMessages.h"

namespace {

using namespace itemwindowtest;

constexpr std::uint32_t kOwnId = 0x11, kOtherId = 0x22;

// The own player 0x11 with machines lying in the world.
class TransferWindowTest : public ShopWindowTest {
  protected:
    TransferWindowTest() {
        Session().SetPlayer(kOwnId, 0);
        window = &Open<TransferWindow>();
        window->Reset();
    }
    // An intact machine of the owner lying in the world.
    KQ_ItemIDPack Lay(std::uint64_t id, std::uint32_t owner, std::uint32_t templateId = kMachine) {
        KQ_SpaceCoordItem item;
        item.ItemID = id;
        item.TemplateID = templateId;
        item.ItemCount = 1;
        item.PlayerID = owner;
        item.Durability = 100;
        // Must happen before the drop: the returned pack holds just the item and its template, so
        // the owner can be learned only from this store.
        Session().SpaceItems().StoreItem(id, item, 0, 0);
        return {id, templateId};
    }
    void DropFromWorld(const KQ_ItemIDPack& machine) {
        // The two -1 values leave the source window and place unset, which is how an item lying in
        // the world travels.
        DropOn(*window, TransferWindow::kList, -1, -1, 11, machine);
    }
    std::vector<std::u16string> Journal() const {
        std::vector<std::u16string> texts;
        for (const auto& entry : GetMessageLog().Entries()) texts.push_back(entry.text);
        return texts;
    }

    TransferWindow* window = nullptr;
};

TEST_F(TransferWindowTest, ElevenOwnMachinesAreListedAndATwelfthIsRefused) {
    // Ids 5001 to 5011 fill the list to its limit of 11. The twelfth, 5012, leaves the count as it
    // was and brings up a box, and its drag is ended like the accepted ones.
    for (std::uint64_t id = 1; id <= 11; ++id) DropFromWorld(Lay(5000 + id, kOwnId));
    EXPECT_EQ(window->MachineCount(), 11);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "each accepted drag is dropped";
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(LabelText(*window, TransferWindow::kCount), u"11 / 11");
    DropFromWorld(Lay(5012, kOwnId));
    EXPECT_EQ(window->MachineCount(), 11);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), ResourceText(398));
    EXPECT_EQ(Manager().GetDragObject(), nullptr);
}

TEST_F(TransferWindowTest, AMachineIsListedOnceAndOnlyTheOwnersMachinesAreTaken) {
    const KQ_ItemIDPack own = Lay(5001, kOwnId);
    DropFromWorld(own);
    DropFromWorld(own);
    EXPECT_EQ(window->MachineCount(), 1) << "a duplicate is ignored";
    DropFromWorld(Lay(5002, kOtherId));
    EXPECT_EQ(window->MachineCount(), 1);
    // Exactly one line, from the machine of the other player; the duplicate before it was passed
    // over silently.
    EXPECT_EQ(Journal(), std::vector<std::u16string>{ResourceText(348)});
    DropFromWorld(Lay(5003, kOwnId, kPlate));
    EXPECT_EQ(window->MachineCount(), 1) << "only machines";
    // An own machine that would be accepted from the world: its source, a place in the backpack,
    // is all that rules it out.
    DropOn(*window, TransferWindow::kList, window_id::kBackpack, 202, 0, Lay(5004, kOwnId));
    EXPECT_EQ(window->MachineCount(), 1) << "only from the world";
}

TEST_F(TransferWindowTest, TransferWithoutAReceiverOnlyHides) {
    DropFromWorld(Lay(5001, kOwnId));
    // No player 0x99 is listed, so the receiver becomes -1. The button then closes the window
    // without a request, although a machine is waiting in the list.
    window->SetPartner(0x99);
    EXPECT_EQ(window->Receiver(), -1) << "not in the player list";
    Click(*window->FindChild(TransferWindow::kTransferButton));
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(TransferWindowTest, AMachineDraggedBackOutLeavesTheList) {
    const KQ_ItemIDPack own = Lay(5001, kOwnId);
    DropFromWorld(own);
    DropFromWorld(Lay(5002, kOwnId));
    // Takes out the entry matching this item; 5002 remains.
    window->RemoveItem(own);
    EXPECT_EQ(window->MachineCount(), 1);
}

// The HUD takes every selection of an item lying in the world.
class SelectingHud : public HudPort {
  public:
    std::int32_t SelectSpaceItem(const KQ_ItemIDPack& item) override {
        selected.push_back(item);
        return 1;
    }
    std::vector<KQ_ItemIDPack> selected;
};

TEST_F(TransferWindowTest, AMachineDraggedFromItsSelectedRowIsPickedUpAsFromTheWorld) {
    std::vector<VehicleTemplate> machines(2);
    machines[1].usablePlace = 0;  // usable anywhere
    ASSERT_TRUE(LoadKindRows(Session().Registry(), machines, 40));
    SelectingHud hud;
    // The installed HUD is a local object, so the previous one is kept to be put back before the
    // function ends.
    HudPort& saved = HudPort::Get();
    HudPort::Install(&hud);
    const KQ_ItemIDPack own = Lay(5001, kOwnId);
    DropFromWorld(own);
    const UiRect list = window->FindChild(TransferWindow::kList)->GetScreenRect();
    const auto x = static_cast<int16_t>(list.x + 20), onRow = static_cast<int16_t>(list.y + 10);
    // The list holds one row at its top. A point 10 above the bottom edge misses it, while onRow,
    // 10 below the top edge, hits it.
    PointAt(x, static_cast<int16_t>(list.y + list.height - 10));
    window->OnNotify(TransferWindow::kList, ui_notify::kDragBegun, 0);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "below the rows";
    EXPECT_TRUE(hud.selected.empty());

    // The click selects the row first; the drag notice that follows then picks up that row's
    // machine.
    PointAndClickAt(x, onRow);
    window->OnNotify(TransferWindow::kList, ui_notify::kDragBegun, 0);
    // Put back ahead of the ASSERT below, which returns at once on failure and would otherwise
    // leave the port pointing at a destroyed object.
    HudPort::Install(&saved);
    EXPECT_EQ(hud.selected, std::vector<KQ_ItemIDPack>{own}) << "selected as a target";
    const auto* payload = dynamic_cast<const ItemDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->item, own);
    EXPECT_TRUE(payload->IsSourceUnset()) << "it travels as a machine of the world";
    EXPECT_EQ(window->MachineCount(), 1) << "listed until it lands elsewhere";
}

// The transfer on a game server on loopback: the receiver in the player list, two own machines listed.
class TransferRequestsTest : public LoopbackWindowTest {
  protected:
    // Keeps Juno in the player list for the whole test, without which SetPartner() would find no
    // receiver and nothing would be sent.
    ListedPlayer receiver{kOtherId, u"Juno"};
};

TEST_F(TransferRequestsTest, EachListedMachineLeavesAsOneOwnerChangeToTheReceiver) {
    TransferWindow& window = Open<TransferWindow>();
    window.Reset();
    window.SetPartner(static_cast<std::int32_t>(kOtherId));
    EXPECT_EQ(LabelText(window, TransferWindow::kReceiver), u"Juno");
    for (std::uint64_t id : {5001u, 5002u}) {
        KQ_SpaceCoordItem item;
        item.ItemID = id;
        item.TemplateID = kMachine;
        item.ItemCount = 1;
        item.PlayerID = kOwnId;
        Session().SpaceItems().StoreItem(id, item, 0, 0);
        DropOn(window, TransferWindow::kList, -1, -1, 11, {id, kMachine});
    }
    ASSERT_EQ(window.MachineCount(), 2);
    Click(*window.FindChild(TransferWindow::kTransferButton));
    EXPECT_FALSE(window.IsShown());
    std::vector<std::vector<std::uint8_t>> bodies;
    for (int i = 0; i < 2; ++i) {
        // One click produces both requests, so the second turn just reads the peer again.
        const std::optional<testpeers::Frame> frame = i == 0 ? Sent() : peer.ReceiveRequest();
        ASSERT_TRUE(frame) << i;
        EXPECT_EQ(frame->code, msg::RequestChangeMachineOwner::id);
        bodies.push_back(frame->body);
    }
    // The owner, the new owner, the template, the item and the option word (0: a receiver of the own
    // nation, not flagged).
    std::vector<std::vector<std::uint8_t>> expected;
    for (std::uint64_t id : {5001u, 5002u})
        expected.push_back(
            testpeers::BodyWriter().U32(kOwnId).U32(kOtherId).U32(kMachine).U64(id).U32(0).Bytes());
    // Sorting makes the comparison independent of the order of arrival. The expected bodies need
    // no sorting: they differ in the item id alone, and 5001 was added before 5002.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, expected);
}

}  // namespace
