/*
 * Runs HUD frames against a scripted picker to check what a click in the world selects, which
 * command it runs and which tip it shows. A test adds objects to picking as what lies under the
 * cursor, and ClickFrame plays one frame with a given mouse state. The TCBs in the HUD task turn
 * the hit into a selection, a slash command or a status tip, read back through Selection(), ran
 * and the UI manager's toolTip. Selection and tip outlast a frame, so the table tests reset what
 * they compare before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/gamewindow/WindowTips.h"
#include "client/hud/CommandWords.h"
#include "client/hud/WorldPicking.h"
#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/player/PlayerObject.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/ScopedPort.h"

namespace {

constexpr std::uint32_t kVehicle = 410002;      // kind 41: a vehicle class
constexpr std::uint32_t kShopVehicle = 410003;  // a town's repair shop on wheels
constexpr std::uint32_t kTown = 4;

// A command under each registry word that notes that it ran.
class NotingCommand : public SlashCommand {
  public:
    NotingCommand(std::u16string word, std::vector<std::u16string>& ran)
        : SlashCommand(std::move(word)), ran_(ran) {}
    std::int32_t Execute(const CommandTokens& tokens) override {
        // The first token is the command word with its slash, which is what the expected lists
        // compare, such as "/loot". front() needs at least one token.
        ran_.push_back(tokens.front());
        return 1;
    }

  private:
    std::vector<std::u16string>& ran_;
};

// Works for any row type that has these three fields; the other fields keep their defaults.
template <class R>
R Facility(std::uint32_t type, std::uint32_t id, std::uint32_t subCategory) {
    R row;
    row.facilityType = type;
    row.facilityId = id;
    row.subCategory = subCategory;
    return row;
}

// The position of an entry among those of its town matters, because a FacilityRef names a facility
// by town and index.
TownFacilityInfoTemplate TownEntry(std::uint32_t town, std::uint32_t type, std::uint32_t id) {
    TownFacilityInfoTemplate row;
    row.townId = town;
    row.facilityType = type;
    row.facilityId = id;
    return row;
}

// The picking and tip TCBs in the HUD task (the release check only where a test adds it), the commands noted
// instead of run, items usable in every state, a town of factories (production kinds 2, 4, 5, 9), a repair
// shop and a bank, and a vehicle that is a repair shop of another town.
class PickingTest : public hudtest::HudTest {
  protected:
    PickingTest() {
        tagQN_TASK* hud = Task(GameState::Slot2DObjectTask);
        hud->CreateTcb(u"PickingCheckTcb", PickingCheckTcb, 0, 0x100, 0, nullptr, nullptr);
        hud->CreateTcb(u"CreatePickingObjectToolTip", CreatePickingObjectToolTip, 0, 0x200, 0, nullptr,
                       nullptr);
        hud->CreateTcb(u"ControlPickingToolTipTcb", ControlPickingToolTipTcb, 0, 0x300, 0, nullptr, nullptr);
        CommandRegistry& registry = CommandRegistry::GetInstance();
        // Removes the commands already registered, so a double click reaches only the noting ones
        // below.
        registry.Clear();
// KQ_COMMAND_WORDS expands this once for each word it lists, so a word added there is noted here
// without a change to the test. The name argument is not used.
#define KQ_NOTE_WORD(name, text) registry.Register(std::make_unique<NotingCommand>(text, ran));
        KQ_COMMAND_WORDS(KQ_NOTE_WORD)
#undef KQ_NOTE_WORD
        other = Other(7);
        // The numbers are the player ids: other is selected as 7 and second as 9.
        second = Other(9);
    }

    // ASSERT_TRUE returns from the function it stands in, which is why this one returns void.
    void LoadTemplates() {
        PlayerTemplateRegistry& registry = GetClientSession()->Registry();
        std::vector<VehicleTemplate> vehicles(4);
        for (VehicleTemplate& row : vehicles) row.usablePlace = 0;
        ASSERT_TRUE(LoadKindRows(registry, vehicles, 41));
        // The third number is the production kind that decides the command: 2 develops, 4
        // produces, 5 refines, and 9 has no command.
        serialbuffer factories = WriteTemplateFile(
            std::vector{Facility<FactoryInfoTemplate>(3, 9, 2), Facility<FactoryInfoTemplate>(3, 10, 4),
                        Facility<FactoryInfoTemplate>(3, 11, 5), Facility<FactoryInfoTemplate>(3, 12, 9)});
        ASSERT_TRUE(registry.ReadFactoryInfo(factories));
        // The order gives the indexes used by FacilityRef: in kTown 0 to 3 are the factories, 4
        // the repair shop and 5 the bank. The last entry belongs to the next town and so is index
        // 0 there.
        serialbuffer town = WriteTemplateFile(std::vector{
            TownEntry(kTown, 3, 9), TownEntry(kTown, 3, 10), TownEntry(kTown, 3, 11), TownEntry(kTown, 3, 12),
            TownEntry(kTown, 5, 1), TownEntry(kTown, 0, 2), TownEntry(kTown + 1, 3, 3)});
        ASSERT_TRUE(registry.ReadTownFacilityInfo(town));
        ShopObjectTemplate shop;
        shop.objectId = kShopVehicle;
        shop.townId = kTown + 1;
        // Points at the only entry of the next town, which has type 3. In a town that type leads
        // to the factory commands, but through a shop vehicle it leads to /repair.
        shop.facilityEntry = 0;
        serialbuffer shops = WriteTemplateFile(std::vector{shop});
        ASSERT_TRUE(registry.ReadShopObjectTemplate(shops));
    }
    // The players' coordinate records, each driving a vehicle of its template.
    void Drive(const std::vector<std::pair<const PlayerObject*, std::uint32_t>>& drivers) {
        // A record is tied to its player by the id alone, so the players must already exist; all
        // drivers go in with one update.
        KQ_PlayerCoordDataList list;
        for (const auto& [player, vehicleTemplate] : drivers) {
            KQ_PlayerCoordData record;
            record._player_id = static_cast<std::uint32_t>(player->playerId);
            record._vehicleTmpID = vehicleTemplate;
            list.List.push_back(record);
        }
        GetClientSession()->PlayerCache().UpdateCoordData(list, {}, 0);
    }
    // An item lying in space; durability 0 makes a vehicle a wreck.
    void Lies(const KQ_ItemIDPack& pack, std::int32_t durability) {
        // The item id is both the key in the store and a field of the record. The position stays
        // at its default until a test writes one.
        KQ_SpaceCoordItem item;
        item.ItemID = pack._itemID;
        item.TemplateID = pack._templateID;
        item.Durability = durability;
        GetClientSession()->SpaceItems().StoreItem(pack._itemID, item, 0, 0);
    }

    // While this runs, a selected player whose body cannot be placed is released on the next
    // frame, so tests that expect a player to stay selected must not start it.
    void StartReleaseCheck() {
        Task(GameState::Slot2DObjectTask)
            ->CreateTcb(u"ReleaseCheckTcb", ReleaseCheckTcb, 0, 0x100, 0, nullptr, nullptr);
    }

    std::vector<std::u16string> ran;
    PlayerObject* other = nullptr;
    PlayerObject* second = nullptr;
};

TEST_F(PickingTest, PressesToggleAndDoubleClicksKeepAndRun) {
    struct Case {
        const char* name;
        std::int32_t before;  // player selected before the click; -1 none
        std::uint32_t kind;   // the kind of what lies under the cursor; 0 nothing
        CQnInput::State click;
        std::int32_t after;  // the selection's kind afterwards
    };
    // Serves as the data of both the background object and the NPC; the kind passed to Add tells
    // them apart.
    KQ_ItemIDPack object{500, 990001};
    // A press toggles, while the second click of a double click (kFourth) must not undo the
    // selection made by the first. A background object differs from empty ground: the press hits
    // something that cannot be selected, so the old selection stays.
    const std::vector<Case> cases = {
        {"a press on the selected player deselects it", 7, pick_kind::kPlayer, CQnInput::kWentDown, 0},
        {"a double click on it keeps it", 7, pick_kind::kPlayer, CQnInput::kFourth, target_kind::kPlayer},
        {"a press on a background object keeps the old selection", 9, pick_kind::kBackgroundObject,
         CQnInput::kWentDown, target_kind::kPlayer},
        {"a press on empty ground clears", 9, 0, CQnInput::kWentDown, 0},
        {"a press on an NPC selects it", 9, pick_kind::kBackgroundNpc, CQnInput::kWentDown,
         target_kind::kBackgroundNpc},
        {"a release alone selects nothing", -1, pick_kind::kPlayer, CQnInput::kWentUp, 0},
    };
    for (const Case& c : cases) {
        Selection().Clear();
        // -1 leaves the selection empty, as Clear made it.
        if (c.before >= 0) Selection().SelectPlayer(c.before);
        picking->RemoveAll();
        // The picker hands back an untyped pointer, so it must fit the kind: a PlayerObject for a
        // player, an item pack for the other two.
        if (c.kind == pick_kind::kPlayer) picking->Add(c.kind, other);
        if (c.kind == pick_kind::kBackgroundObject || c.kind == pick_kind::kBackgroundNpc)
            picking->Add(c.kind, &object);
        ran.clear();
        ClickFrame(c.click);
        EXPECT_EQ(Selection().GetKind(), c.after) << c.name;
    }
    EXPECT_TRUE(ran.empty()) << "a player outside a shop vehicle, an NPC pressed once: nothing runs";
}

TEST_F(PickingTest, RefusedPlayersKeepTheOldSelection) {
    // Another player is selected first, so that a refusal can be told from a selection that was
    // cleared.
    Selection().SelectPlayer(9);
    picking->Add(pick_kind::kPlayer, own);
    ClickFrame(CQnInput::kWentDown);
    EXPECT_TRUE(Selection().IsSelectedPlayer(9)) << "the own player is not a target";
    EXPECT_EQ(SelectPlayerObject(own, nullptr), 0);
    // Selecting by id replaces player 9 without a click.
    EXPECT_EQ(SelectPlayerById(7), 1);
    EXPECT_TRUE(Selection().IsSelectedPlayer(7));
    EXPECT_EQ(SelectPlayerById(0x11), 0) << "the list alone is searched: the own id finds nothing";
}

TEST_F(PickingTest, InAMachineTheFootItemsVanishAndTheReachGrows) {
    using Pick = hudtest::ScriptedPicking::Pick;
    KQ_ItemIDPack item{600, kVehicle};
    struct Case {
        const char* name;
        std::uint32_t kind;
        float distance;
        bool selected;
    };
    // Both halves of the test share this check, and pick is the reach and kind mask expected for
    // every case of one call.
    const auto check = [&](const std::vector<Case>& cases, const Pick& pick) {
        for (const Case& c : cases) {
            Selection().Clear();
            picking->RemoveAll();
            picking->Add(c.kind, &item, c.distance);
            // Emptied right before the click, so the comparison below also proves that the frame
            // made exactly one pick.
            picking->picks.clear();
            ClickFrame(CQnInput::kWentDown);
            EXPECT_EQ(Selection().IsSelectedSpaceItem(item), c.selected) << c.name;
            EXPECT_EQ(picking->picks, std::vector<Pick>{pick}) << c.name;
        }
    };
    LoadTemplates();
    // The reach on foot is 10, so an item at 20 is missed although its kind is in the mask.
    check({{"on foot, kind 4 near", pick_kind::kFootItem, 5.0f, true},
           {"on foot, kind 2 at 20", pick_kind::kSpaceItem, 20.0f, false}},
          {10.0f, pick_kind::kOnFootMask});
    Board();
    LoadTemplates();
    // The kind-4 item at 5 is well within the reach of 50, so only the mask can hide it. The item
    // at 20 that was missed on foot is now found, and the one at 60 is still too far.
    check({{"in a machine, kind 4 near", pick_kind::kFootItem, 5.0f, false},
           {"in a machine, kind 2 at 20", pick_kind::kSpaceItem, 20.0f, true},
           {"in a machine, kind 2 at 60", pick_kind::kSpaceItem, 60.0f, false}},
          {50.0f, pick_kind::kInMachineMask});
}

TEST_F(PickingTest, FlagOneClearsEveryFrameAndWindowsKeepClicksFromTheWorld) {
    picking->Add(pick_kind::kPlayer, other);
    State().SetFlags(1, 1);
    Selection().SelectPlayer(9);
    // A frame without any click, so the selection goes because of the flag alone.
    Frame();
    EXPECT_FALSE(Selection().HasReference());
    ClickFrame(CQnInput::kWentDown);
    EXPECT_FALSE(Selection().HasReference()) << "no click selects while the flag is set";
    State().SetFlags(1, 0);

    // The player is still under the cursor and the flag is down again, so only the window can keep
    // this click from selecting.
    GameWindow* window = AddWindow(250);
    window->ShowEx(true, false, true);
    CUiManager::GetInstance().SetActive(true);
    ClickFrame(CQnInput::kFourth);
    EXPECT_FALSE(Selection().HasReference()) << "the click went to the window";
    // The window stays open; what changes is whether the UI manager is active.
    CUiManager::GetInstance().SetActive(false);
    ClickFrame(CQnInput::kWentDown);
    EXPECT_TRUE(Selection().IsSelectedPlayer(7)) << "a click in the 3D view reaches the world";
}

TEST_F(PickingTest, DoubleClicksRunTheCommandOfWhatTheyPick) {
    LoadTemplates();
    // The first two share a template and differ only in the durability stored below. The third has
    // a template id outside the loaded rows and is never put in the store.
    KQ_ItemIDPack wreck{700, kVehicle}, intact{701, kVehicle}, unknown{702, 990001};
    Lies(wreck, 0);
    Lies(intact, 10);
    // The second number is the index in the town's list, and kTown has entries 0 to 5, so 9 finds
    // nothing.
    FacilityRef factories[] = {{kTown, 0}, {kTown, 1}, {kTown, 2}, {kTown, 3}}, repair{kTown, 4},
                bank{kTown, 5}, missing{kTown, 9};
    KQ_ItemIDPack npc{800, 12};
    // Both are players in vehicles of kind 41; only the template id makes the one driven by second
    // a shop.
    Drive({{second, kShopVehicle}, {other, kVehicle}});
    struct Case {
        const char* name;
        std::uint32_t kind;
        void* data;
        std::vector<std::u16string> ran;
    };
    const std::vector<Case> cases = {
        {"a wreck", pick_kind::kSpaceItem, &wreck, {u"/loot"}},
        {"an intact vehicle", pick_kind::kSpaceItem, &intact, {u"/ride"}},
        {"an item of no vehicle", pick_kind::kSpaceItem, &unknown, {}},
        {"a development factory", pick_kind::kFacility, &factories[0], {u"/develop"}},
        {"a production factory", pick_kind::kFacility, &factories[1], {u"/product"}},
        {"a refinery", pick_kind::kFacility, &factories[2], {u"/refine"}},
        {"a factory of another kind", pick_kind::kFacility, &factories[3], {}},
        {"a repair shop", pick_kind::kFacility, &repair, {u"/repair"}},
        {"a bank", pick_kind::kFacility, &bank, {u"/bank"}},
        {"no such facility", pick_kind::kFacility, &missing, {}},
        {"a vehicle that is a shop of kind 3", pick_kind::kPlayer, second, {u"/repair"}},
        {"a player in a plain vehicle", pick_kind::kPlayer, other, {}},
        {"an NPC", pick_kind::kBackgroundNpc, &npc, {u"/talk"}},
    };
    for (const Case& c : cases) {
        picking->RemoveAll();
        picking->Add(c.kind, c.data);
        ran.clear();
        // Without a selection left over from the last case, the double click has to pick the
        // object and run its command in the same frame.
        Selection().Clear();
        ClickFrame(CQnInput::kFourth);
        EXPECT_EQ(ran, c.ran) << c.name;
    }
}

TEST_F(PickingTest, ASelectedItemBehindTheCameraIsReleasedOnTheNextFrame) {
    LoadTemplates();
    State().areaNumber = GameState::kFirstSpaceArea;
    tagQN_VIEWPORT* viewport = graphics->CreateViewport(u"camera", 1, {}, 1);
    // With the eye at the origin, looking along +y with z up, y alone is the depth. 100 lies
    // between the near plane 1 and the far plane 5000, -100 is behind the eye and 9000 is past the
    // far plane.
    viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
    viewport->SetViewRH({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
    // The frustum follows from the projection and the view, so it is updated after both are set.
    viewport->UpdateViewFrustum();
    struct View : WorldViewPort {
        tagQN_VIEWPORT* GameSceneViewport(GameState&) override { return viewport; }
        tagQN_VIEWPORT* viewport = nullptr;
    } view;
    view.viewport = viewport;
    // Declared after view, so it is destroyed before the object it points to.
    ScopedPort<WorldViewPort> installed(&view);
    KQ_ItemIDPack item{900, kVehicle};
    Lies(item, 10);
    StartReleaseCheck();
    struct Case {
        const char* name;
        tagQN_3DVECTOR at;
        bool kept;
    };
    // Ahead of the camera, behind it (the depth past 1 while x and y fall on screen), beyond the far plane.
    for (const Case& c : {Case{"ahead", {0, 100, 0}, true}, Case{"behind", {0, -100, 0}, false},
                          Case{"beyond the far plane", {0, 9000, 0}, false}}) {
        // The stored record is read first and only its position changed, so the template and
        // durability from Lies are kept.
        KQ_SpaceCoordItem record;
        GetClientSession()->SpaceItems().GetSpaceCoordItem(item._itemID, record);
        // Server units are quarter metres.
        record.Coord.x = static_cast<std::int32_t>(c.at.x * 4);
        // A y of 100 is stored as 400, and 9000 as 36000.
        record.Coord.y = static_cast<std::int32_t>(c.at.y * 4);
        record.Coord.z = static_cast<std::int32_t>(c.at.z * 4);
        GetClientSession()->SpaceItems().StoreItem(item._itemID, record, 0, 0);
        // The frame of the case before may have released the item, so it is selected afresh each
        // time.
        Selection().Clear();
        Selection().SelectSpaceItem(item);
        Frame();
        EXPECT_EQ(Selection().IsSelectedSpaceItem(item), c.kept) << c.name;
    }
    GetClientSession()->SpaceItems().EraseItem(item._itemID);
    // Selecting does not look in the store, so the missing item is only noticed by the check in
    // the next frame.
    Selection().SelectSpaceItem(item);
    Frame();
    EXPECT_FALSE(Selection().HasReference()) << "gone from the store";
    Selection().SelectPlayer(7);
    Frame();
    EXPECT_FALSE(Selection().HasReference()) << "a player whose body cannot be placed";
}

TEST_F(PickingTest, TheStatusTipFollowsTheObjectUnderTheCursor) {
    LoadTemplates();
    KQ_ItemIDPack item{950, kVehicle}, otherItem{951, kVehicle}, npc{952, 3};
    // A factory: the tip remembers only a facility whose information is found.
    FacilityRef factory{kTown, 0};
    CUiManager& manager = CUiManager::GetInstance();
    StatusTip& tip = GameWindowRegistry::GetInstance().GetStatusTip();
    // The tip opens at the cursor's x and 4 below its y, hence 120 and 84 in the checks.
    State().cursorPoint[0] = 120;
    State().cursorPoint[1] = 80;
    struct Case {
        const char* name;
        std::uint32_t kind;
        void* data;
        bool shown;
    };
    // The NPC pack is used again as a background object: with the same data, the kind alone
    // decides whether a tip opens.
    for (const Case& c : {Case{"an item", pick_kind::kSpaceItem, &item, true},
                          Case{"an NPC", pick_kind::kBackgroundNpc, &npc, true},
                          Case{"a facility", pick_kind::kFacility, &factory, true},
                          Case{"a player", pick_kind::kPlayer, other, false},
                          Case{"a background object", pick_kind::kBackgroundObject, &npc, false}}) {
        // A tip left from the previous case would pass for one opened by this case.
        manager.toolTip = nullptr;
        picking->RemoveAll();
        picking->Add(c.kind, c.data);
        ClickFrame(CQnInput::kWentUp);
        EXPECT_EQ(manager.toolTip == &tip, c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(tip.GetRect().x, 120) << c.name;
            EXPECT_EQ(tip.GetRect().y, 84) << c.name;
        }
    }
    // Up over the item; it stays while the cursor stays on it and goes with the first other frame.
    manager.toolTip = nullptr;
    picking->RemoveAll();
    picking->Add(pick_kind::kSpaceItem, &item);
    ClickFrame(CQnInput::kWentUp);
    // Two frames without a click: the tip stays because the cursor still meets the object whose id
    // it remembers.
    Frame(2);
    EXPECT_EQ(manager.toolTip, &tip);
    EXPECT_EQ(tip.objectId, item._itemID);
    picking->RemoveAll();
    // Same kind and template as before, so only the item id can tell the tip that the object
    // changed.
    picking->Add(pick_kind::kSpaceItem, &otherItem);
    Frame();
    EXPECT_EQ(manager.toolTip, nullptr) << "another object";

    // The tip is put up by hand with the kind and id that a pick would leave, so only the code
    // that keeps or closes it is tested here.
    manager.toolTip = &tip;
    tip.kind = StatusTip::kWorldObject;
    tip.objectId = item._itemID;
    picking->RemoveAll();
    picking->Add(pick_kind::kFootItem, &item);
    Frame();
    EXPECT_EQ(manager.toolTip, &tip) << "on foot a kind-4 item keeps it";
    // Nothing under the cursor changes; boarding switches the pick to the machine's mask, which
    // leaves kind 4 out, and the next frame closes the tip.
    Board();
    Frame();
    EXPECT_EQ(manager.toolTip, nullptr) << "in a machine the kind-4 item is not seen";
}

}  // namespace
