/*
 * Checks the hangar window: which buttons it offers, its limit of seven machines, what it accepts
 * by drag and drop, and how a pending move or boarding locks it. The item fixture supplies the
 * player's bags; Ride and Stored rewrite them in the session's item store, and the window reads
 * them anew on Refresh. Requests are looked up in the request task and refusals in the message box
 * or the journal. A started action sets a pending mode that lasts until EndWait, so tests that go
 * through several steps end the wait in between.
 */
#include "client/itemwindows/HangarWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/playerdata/KQC_PlayerCache.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/ListedPlayer.h"
#include "tests/support/SampleResources.h"

namespace {

using namespace itemwindowtest;

// The fixture numbers the player's places from 1000, so this is 1004, place 4. Fill takes the
// place back out of the id, 1004 - 1000 = 4, to find the bag's template.
constexpr std::uint64_t kHangar = kBackpack + 4;
// Machine templates of each machine kind: 400001 walks (0), 400005 is kind 1, 400007 kind 2, 400019
// kind 3 and 400016 kind 4.
constexpr std::uint32_t kWalker = 400001;

// The hangar of the sample set, with the machine templates up to 400025.
class HangarWindowTest : public ItemTableWindowTest {
  protected:
    HangarWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddStorageWindowLayouts(layouts);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
        // The base fixture loads just two machine rows, 400000 and 400001. The 26 rows loaded here
        // reach 400025 and so cover the highest template used below, 400019.
        EXPECT_TRUE(LoadKindRows(Session().Registry(), std::vector<VehicleTemplate>(26), 40));
        // The hangar's bag is stored before the window opens, so that the window finds an empty
        // bag and not a missing one.
        Fill(kHangar, {});
        hangar_ = &Open<HangarWindow>();
        hangar_->SetPendingMode(HangarWindow::kIdle);
        hangar_->SetUseState(ShopSource::kFacility);
    }

    // Puts the machine into the worn bag and stores its own record, but does not refresh the
    // window. Call Stored afterwards, which does.
    void Ride(std::uint32_t machine) {
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {{kVehicle, machine}}));
        Store(kVehicle, BagBytes(kVehicle, machine, {}));
    }
    // The machines get the ids 4000, 4001 and so on, all walkers; Stored(2) leaves 4000 and 4001
    // in the bag, Stored(0) an empty one.
    void Stored(std::size_t machines) {
        std::vector<Held> held;
        for (std::size_t i = 0; i < machines; ++i) held.push_back({4000 + i, kWalker});
        Fill(kHangar, held);
        hangar_->Refresh();
    }
    bool Enabled(std::uint32_t id) const { return hangar_->FindChild(id)->IsEnabled(); }
    // The command goes straight to the window's handler and not through the button, so it arrives
    // even if the button is disabled.
    void Press(std::uint32_t button) { hangar_->OnNotify(button, ui_notify::kCommand, 0); }

    HangarWindow* hangar_ = nullptr;
};

TEST_F(HangarWindowTest, ButtonsFollowTheRowsAndTheRiddenMachine) {
    struct Case {
        const char* name;
        std::size_t stored;
        std::uint32_t ridden;
        bool board, store;
    };
    // Boarding needs a stored machine and a player on foot; storing needs a ridden machine of kind
    // 0. With any other kind ridden both buttons are off, although two machines are stored.
    const Case cases[] = {
        {"an empty hangar on foot", 0, 0, false, false}, {"machines stored, on foot", 2, 0, true, false},
        {"riding a walker", 2, kWalker, false, true},    {"riding kind 1", 2, 400005, false, false},
        {"riding kind 2", 2, 400007, false, false},      {"riding kind 3", 2, 400019, false, false},
        {"riding kind 4", 2, 400016, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ridden)
            Ride(c.ridden);
        else
            Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {}));
        // Comes after the worn bag is written, because the refresh in it is what makes the buttons
        // follow both changes.
        Stored(c.stored);
        EXPECT_EQ(Enabled(HangarWindow::kBoardButton), c.board);
        EXPECT_EQ(Enabled(HangarWindow::kStoreButton), c.store);
    }
}

TEST_F(HangarWindowTest, SevenMachinesFillTheHangar) {
    Ride(kWalker);
    // The ridden machine is not among the seven: it lies in the worn bag, and the count reads the
    // hangar's rows.
    Stored(7);
    EXPECT_EQ(LabelText(*hangar_, HangarWindow::kCount), u"7 / 7");
    EXPECT_EQ(hangar_->FindChild(HangarWindow::kCount)->GetColor(), ItemListView::kFullColour);
    // A full hangar refuses with a box before anything is sent, so the mode stays idle and no wait
    // has to be ended.
    Press(HangarWindow::kStoreButton);
    EXPECT_FALSE(ShownBox().empty()) << "the hangar-full box";
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(hangar_->PendingMode(), HangarWindow::kIdle);
    // With six there is room for the ridden one. The request then sets the storing mode, which in
    // turn disables the button against a second press.
    Stored(6);
    Press(HangarWindow::kStoreButton);
    EXPECT_EQ(Requests(), (std::vector<std::u16string>{u"RequestMoveItemTcb"}));
    EXPECT_EQ(hangar_->PendingMode(), HangarWindow::kStoringRiddenMachine);
    EXPECT_FALSE(Enabled(HangarWindow::kStoreButton));
}

TEST_F(HangarWindowTest, WhileBoardingTheWindowStaysAndItsControlsWaitForTheEnd) {
    // The fixture starts the player on foot, so stored machines are all that boarding needs.
    Stored(2);
    Press(HangarWindow::kBoardButton);
    EXPECT_EQ(Requests(), (std::vector<std::u16string>{u"GetOnVehicleInHangar"}));
    EXPECT_EQ(hangar_->PendingMode(), HangarWindow::kBoarding);
    Press(1);
    EXPECT_TRUE(hangar_->IsShown()) << "command 1 hides only an idle hangar";
    EXPECT_FALSE(Enabled(HangarWindow::kBoardButton));
    EXPECT_FALSE(Enabled(HangarWindow::kList));
    // Ending the wait returns the window to idle and enables the list again; the same command 1
    // that was ignored above now hides it.
    hangar_->EndWait();
    EXPECT_EQ(hangar_->PendingMode(), HangarWindow::kIdle);
    EXPECT_TRUE(Enabled(HangarWindow::kList));
    Press(1);
    EXPECT_FALSE(hangar_->IsShown());
}

TEST_F(HangarWindowTest, OnlyTheOwnMachineLyingInTheWorldIsStored) {
    struct Case {
        const char* name;
        std::int32_t sourceWindow;
        Held item;
        std::uint32_t owner;
        std::vector<std::u16string> requests;
        std::size_t journalLines;
    };
    const std::uint32_t own = Session().PlayerId();
    // A source of -1 stands for the world. Another player's machine is refused with a line in the
    // journal, while the wrong kind of item or a wrong source is dropped without a word.
    const Case cases[] = {
        {"the own walker", -1, {5000, kWalker}, own, {u"RequestPutDownItemTcb"}, 0},
        {"another player's walker", -1, {5001, kWalker}, own + 1, {}, 1},
        {"a machine of kind 1", -1, {5002, 400005}, own, {}, 0},
        {"a crate", -1, {5003, kCrate}, own, {}, 0},
        {"a backpack item", window_id::kBackpack, {5004, kPlate}, own, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from nothing: the requests and journal lines of the case before would
        // spoil the comparisons, and the accepted walker leaves a wait that has to end before the
        // next drop.
        RequestTask().DeleteAllTcb();
        GetMessageLog().Clear();
        hangar_->EndWait();
        KQ_SpaceCoordItem item;
        item.ItemID = c.item.id;
        item.TemplateID = c.item.templateId;
        item.ItemCount = 1;
        item.PlayerID = c.owner;
        // Every item is laid in the world, the backpack's plate too, so a missing world record is
        // never the reason for a refusal.
        Session().SpaceItems().StoreItem(c.item.id, item, 0, 0);
        if (c.sourceWindow != -1) Fill(kBackpack, {c.item});
        DropOn(*hangar_, HangarWindow::kList, c.sourceWindow, 202, 0, {c.item.id, c.item.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(GetMessageLog().Entries().size(), c.journalLines);
        if (c.journalLines) {
            EXPECT_EQ(GetMessageLog().Entries().back().text, ResourceText(348));
        }
        EXPECT_EQ(Manager().GetDragObject(), nullptr);
    }
}

// What the hangar does not take is let go all the same: an item dropped beside the list, a player dragged
// onto the list.
TEST_F(HangarWindowTest, ADropItDoesNotTakeStillEndsTheDrag) {
    DropOn(*hangar_, HangarWindow::kCount, -1, -1, 11, {5000, kWalker});
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "an item beside the list";
    // DropOn builds item payloads only, so the player's is made by hand. The manager takes
    // ownership of it, and a null drag object afterwards means the drag is over.
    auto player = std::make_unique<PlayerDragPayload>();
    player->playerId = 0x22;
    Manager().SetDragObject(std::move(player));
    hangar_->OnNotify(HangarWindow::kList, ui_notify::kDroppedOn, 0);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "a player on the list";
    EXPECT_TRUE(Requests().empty());
}

TEST_F(HangarWindowTest, AMovedNpcFacilityHidesTheHangarOnlyWhenIdle) {
    constexpr std::int32_t kOwner = 0x32;
    testsupport::ListedPlayer listed(kOwner, u"Owner");
    GetGameState()->worldOrigin = {3, 0, 4};
    // Gives the cached player the same machine template that SetFacility names below, so the
    // facility matches its owner until the owner moves.
    KQ_PlayerCoordDataList list;
    KQ_PlayerCoordData coordinates;
    coordinates._player_id = static_cast<std::uint32_t>(kOwner);
    coordinates._vehicleTmpID = kWalker;
    list.List.push_back(coordinates);
    Session().PlayerCache().UpdateCoordData(list, Vect3DB{}, 0);
    hangar_->SetFacility(kOwner, kWalker, {3.0f, 0.0f, 4.0f});
    // The owner now stands at x = 60, away from the place recorded for the facility. Nothing
    // happens until a frame is drawn, which is when the window compares the two.
    listed.player.pose.translation = {60.0f, 0.0f, 0.0f};
    hangar_->SetPendingMode(HangarWindow::kBoarding);
    DrawFrame();
    EXPECT_TRUE(hangar_->IsShown()) << "boarding is pending";
    EXPECT_EQ(ShownBox(), ResourceText(530));
    // Clears the notice raised while boarding was pending. The facility is still away, so once the
    // wait has ended the next frame alone hides the window.
    Registry().Queue().Clear();
    hangar_->EndWait();
    DrawFrame();
    EXPECT_FALSE(hangar_->IsShown());
}

}  // namespace
