/*
 * Drives the main menu bar by clicks, direct toggle calls and enable calls, then checks which
 * windows are shown, which one is active and which buttons stay enabled. The fixture opens the bar
 * from its layout and registers a window for every id in the bar's table and a few more, so a test
 * can look one up by id. Tests start on foot; Board gives the player a machine and rewrites the
 * template rows, and the bar must be refreshed afterwards to follow them. Toggles are often called
 * directly, because each must keep its own conditions even when no button stands in front of it.
 */
#include "client/sheetwindows/MainMenuWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/ui/widgets/UiButton.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using Menu = MainMenuWindow;

// A window that counts its refreshes.
class CountingWindow : public GameWindow {
  public:
    using GameWindow::GameWindow;
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

// The bar with its fourteen buttons, every window its buttons and the table name (the map windows as map
// views), the windows the bar leaves alone (team 293, journal 247, member list 250, option page 204) and
// the weapon list 258.
class MainMenuWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    MainMenuWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(testsupport::MainMenuBarLayout());
        LoadLayouts(layouts);
        menu = &Open<Menu>();
        for (const Menu::ButtonWindow& pair : Menu::MenuButtonWindowTable) Add(pair.window);
        for (std::int32_t id : {293, 247, 250, 204, 258}) Add(id);
    }

    // Returns the window already made when an id comes twice, so table rows that share a window
    // share one instance. Ownership passes to AddGameWindow; the map keeps only a plain pointer
    // for lookup.
    GameWindow& Add(std::int32_t id) {
        if (auto found = windows.find(id); found != windows.end()) return *found->second;
        std::unique_ptr<GameWindow> made;
        // Ids in the map range must be real map views, because View casts to that type without a
        // check and the tests set their map ids.
        if (id >= MapViewWindow::kFirstId && id <= MapViewWindow::kLastId)
            made = std::make_unique<MapViewWindow>(id);
        else
            made = std::make_unique<CountingWindow>(id);
        made->SetSize(200, 150);
        made->SetPosition(400, 300);  // clear of the bar
        GameWindow& added = *testsupport::AddGameWindow(std::move(made));
        windows[id] = &added;
        return added;
    }
    GameWindow& W(std::int32_t id) { return *windows.at(id); }
    MapViewWindow& View(std::int32_t id) { return static_cast<MapViewWindow&>(W(id)); }
    // The id must name a button of the bar: the cast result is dereferenced at once.
    CUiButton& Button(std::uint32_t id) { return *dynamic_cast<CUiButton*>(menu->FindChild(id)); }
    bool Enabled(std::uint32_t id) { return Button(id).IsEnabled(); }

    // In the armed machine; its template names the equipment record of equipmentId (-1: none) and has the
    // container flag; the record of recordId has that many weapon mounts.
    void Board(std::uint32_t equipmentId, std::uint32_t recordId, std::size_t mounts,
               std::uint8_t containerFlag) {
        // The player is armed once per test; later calls only replace the records. A failed
        // assertion here leaves Board, not the test that called it.
        if (!armed_) {
            ASSERT_TRUE(armed_ = testsupport::ArmPlayer(Session(), testsupport::ArmedGun{}));
        }
        TemplateRegistry& registry = Session().Registry();
        // Two rows are loaded and only the one at index 1 gets the equipment id; row 0 keeps its
        // defaults.
        std::vector<VehicleTemplate> machines(2);
        machines[1].equipmentId = equipmentId;
        ASSERT_TRUE(LoadKindRows(registry, machines, 41));
        std::vector<VehicleEquipmentTemplate> equipment(1);
        // Kept separate from equipmentId so that a case can name a record the table lacks, such as
        // 14 against a table holding only 15.
        equipment[0].equipmentId = recordId;
        equipment[0].weaponMounts =
            std::vector<CompactList<std::uint8_t>>(mounts, CompactList<std::uint8_t>{1});
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, registry, equipment));
        // The flag is not among the rows' fields: the test sets it on the template read.
        const_cast<VehicleTemplate*>(registry.GetVehicleTemplate(testsupport::kArmedMachine))->containerFlag =
            containerFlag;
    }

    Menu* menu = nullptr;
    std::map<std::int32_t, GameWindow*> windows;

  private:
    bool armed_ = false;
};

TEST_F(MainMenuWindowTest, AtCreationTheWeaponAndTeamButtonsAreDisabledAndADisabledButtonIgnoresClicks) {
    for (std::uint32_t id = 200; id <= 213; ++id)
        EXPECT_EQ(Enabled(id), id != Menu::kWeaponButton && id != Menu::kTeamButton) << id;
    Click(Button(Menu::kCharacterButton));
    EXPECT_TRUE(W(254).IsShown()) << "an enabled button shows its window";
    EXPECT_EQ(Registry().ActiveWindow(), &W(254));
    Click(Button(Menu::kCharacterButton));
    EXPECT_FALSE(W(254).IsShown()) << "and hides it again";

    menu->Refresh();  // on foot: the machine buttons go
    // The click tests the disabled widget, while OnButton goes past it, so the handler too has to
    // leave the machine windows hidden.
    for (std::uint32_t id : {201u, 202u, 205u, 210u}) {
        Click(Button(id));
        menu->OnButton(id);
    }
    for (std::int32_t id : {253, 257, 259, 243}) EXPECT_FALSE(W(id).IsShown()) << id;
}

TEST_F(MainMenuWindowTest, DisablingTheBarHidesThePairsWindowsButNotTheTeamJournalAndMemberList) {
    // Every window is shown first, so one found hidden below was hidden by the bar, and one still
    // shown was left alone.
    for (auto& [id, window] : windows) window->ShowEx(true, false, false);
    menu->SetButtonsEnabled(false);
    for (const Menu::ButtonWindow& pair : Menu::MenuButtonWindowTable) {
        EXPECT_FALSE(Enabled(pair.button)) << pair.button;
        EXPECT_FALSE(W(pair.window).IsShown()) << pair.window;
    }
    for (std::int32_t id : {293, 247, 250, 204}) EXPECT_TRUE(W(id).IsShown()) << id;
    // Buttons 207 and 208 keep working while the bar is disabled, unlike those listed in the
    // table.
    for (std::uint32_t id : {207u, 208u}) EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(Menu::kTeamButton)) << "left as it was";

    // Enabling does not switch everything on: without a machine the four machine buttons stay off,
    // and the team button keeps the disabled state it had from creation.
    menu->SetButtonsEnabled(true);
    for (std::uint32_t id = 200; id <= 213; ++id) {
        const bool machine = id == 201 || id == 202 || id == 205 || id == 210;
        EXPECT_EQ(Enabled(id), !machine && id != Menu::kTeamButton) << "on foot, button " << id;
    }
}

TEST_F(MainMenuWindowTest, TheMachineButtonsFollowTheWornMachinesRecords) {
    struct Case {
        const char* name;
        std::uint32_t equipmentId, recordId;
        std::size_t mounts;
        std::uint8_t containerFlag;
        bool weapon, container;
    };
    // The weapon button needs a matching record with at least one mount, while the container
    // button follows the flag alone. In the last row the template names 14 and the table holds 15,
    // so its two mounts are not found and weapon is false, yet flag 1 still gives container true.
    const Case cases[] = {
        {"no equipment record", 0xFFFFFFFF, 11, 2, 1, false, true},
        {"a record without mounts", 12, 12, 0, 1, false, true},
        {"a record with mounts", 13, 13, 2, 0, true, false},
        {"a record the table lacks", 14, 15, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        Board(c.equipmentId, c.recordId, c.mounts, c.containerFlag);
        menu->Refresh();
        EXPECT_TRUE(Enabled(Menu::kMachineButton)) << c.name;
        EXPECT_TRUE(Enabled(Menu::kRadarButton)) << c.name;
        EXPECT_EQ(Enabled(Menu::kWeaponButton), c.weapon) << c.name;
        EXPECT_EQ(Enabled(Menu::kContainerButton), c.container) << c.name;
        // Hidden first because the toggles reverse the current state: the container window shown
        // by the first case would otherwise be closed by the second, which expects it shown.
        W(257).Hide();
        W(243).Hide();
        menu->ToggleWeaponWindow();
        menu->ToggleContainerWindow();
        EXPECT_EQ(W(257).IsShown(), c.weapon) << c.name;
        EXPECT_EQ(W(243).IsShown(), c.container) << c.name;
    }

    // Shown whatever the last case left behind. The weapon list 258 has to close together with the
    // windows of the four machine buttons.
    for (std::int32_t id : {259, 253, 243, 257, 258}) W(id).ShowEx(true, false, false);
    menu->CloseMachineWindows();
    for (std::uint32_t id : {201u, 202u, 205u, 210u}) EXPECT_FALSE(Enabled(id)) << id;
    for (std::int32_t id : {259, 253, 243, 257, 258}) EXPECT_FALSE(W(id).IsShown()) << id;
}

TEST_F(MainMenuWindowTest, TheTogglesOwnConditions) {
    // With the button enabled, the missing team is what remains to stop the toggle.
    menu->SetTeamButtonEnabled(true);
    menu->ToggleTeamWindow();
    EXPECT_FALSE(W(293).IsShown()) << "in no team";
    Session().teamId = 12;
    menu->ToggleTeamWindow();
    EXPECT_TRUE(W(293).IsShown());

    menu->ToggleRadarWindow();
    EXPECT_FALSE(W(259).IsShown()) << "the radar needs a machine";

    menu->ToggleCommunityWindow();
    // Showing 254 takes the active place from the member list. The next toggle must still hide the
    // list, although it is not the active window, and must leave no window active instead of 254.
    W(254).Show();
    ASSERT_EQ(Registry().ActiveWindow(), &W(254));
    menu->ToggleCommunityWindow();
    EXPECT_FALSE(W(250).IsShown());
    EXPECT_EQ(Registry().ActiveWindow(), nullptr) << "hiding the member list leaves no window active";

    // Moved to the corner so that centring is visible. The 200 and 150 in the expected position
    // are the size Add gives every window.
    W(245).SetPosition(0, 0);
    menu->ToggleLogoutWindow();
    EXPECT_EQ(W(245).GetRect().x, (gamewindowtest::kScreenWidth - 200) / 2) << "the logout window centred";
    EXPECT_EQ(W(245).GetRect().y, (gamewindowtest::kScreenHeight - 150) / 2);

    menu->ToggleHelpWindow();
    EXPECT_TRUE(W(209).IsShown());
    // The cast holds because 209 lies outside the map range and was made as a CountingWindow. The
    // count stays at 1 after the second toggle, so only showing refreshes.
    EXPECT_EQ(static_cast<CountingWindow&>(W(209)).refreshes, 1) << "the help window refreshed first";
    menu->ToggleHelpWindow();
    EXPECT_FALSE(W(209).IsShown());
    EXPECT_EQ(static_cast<CountingWindow&>(W(209)).refreshes, 1) << "not when hidden";
}

TEST_F(MainMenuWindowTest, TheMapButtonShowsTheAreasViewInThePlaceOfTheShownOne) {
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    // Both views have a map, so the outcome shows that 264 is put in the place of 262, taking over
    // its position and size.
    for (std::int32_t id : {262, 264}) View(id).SetCurrentId(1);
    View(262).SetPosition(40, 60);
    View(262).SetSize(300, 200);
    View(262).ShowEx(true, false, false);
    menu->ToggleMapWindow();
    EXPECT_TRUE(View(264).IsShown());
    EXPECT_FALSE(View(262).IsShown()) << "replaced";
    EXPECT_EQ(View(264).GetRect().x, 40);
    EXPECT_EQ(View(264).GetRect().y, 60);
    EXPECT_EQ(View(264).GetRect().width, 300);
    EXPECT_EQ(View(264).GetRect().height, 200);
    EXPECT_EQ(Registry().ActiveWindow(), &View(264));
    menu->ToggleMapWindow();
    EXPECT_FALSE(View(264).IsShown());
    EXPECT_FALSE(View(262).IsShown()) << "hiding the view brings nothing back";

    // The map window shown: the ground area's view takes its place.
    GetGameState()->areaNumber = 1;
    // On the ground 263 has the map, and the shown global map 260 gives up its place and position
    // to it.
    View(263).SetCurrentId(1);
    View(260).SetCurrentId(50);
    View(260).SetPosition(10, 20);
    View(260).ShowEx(true, false, false);
    menu->ToggleMapWindow();
    EXPECT_TRUE(View(263).IsShown());
    EXPECT_FALSE(View(260).IsShown());
    EXPECT_EQ(View(263).GetRect().x, 10);
}

// Without an area or zone map the button toggles the global map; a global map without its map closes again.
TEST_F(MainMenuWindowTest, WithoutAViewsMapTheMapButtonTogglesTheGlobalMap) {
    menu->ToggleMapWindow();
    EXPECT_FALSE(View(260).IsShown()) << "no global map yet";
    // A map id is what lets the view stay open; the same toggle before this line left it hidden.
    View(260).SetCurrentId(50);
    menu->ToggleMapWindow();
    EXPECT_TRUE(View(260).IsShown());
    EXPECT_EQ(Registry().ActiveWindow(), &View(260));
    for (std::int32_t id : {261, 262, 263, 264}) EXPECT_FALSE(View(id).IsShown()) << id;
    menu->ToggleMapWindow();
    EXPECT_FALSE(View(260).IsShown());
}

}  // namespace
