/*
 * Checks how the weapon window lays a machine's mounts out on its rows and what a press, a key or
 * the pointer does there. The fixture puts a gun on the first mount, and OpenWith writes the
 * machine's records and the active index before it opens or refreshes the window. Tests then drive
 * the window by button presses or by direct calls, and read the results from its pending values,
 * the session's active index, the shared state flag and the counting shell. A mount's index and
 * its row can differ, which many of the expected numbers depend on.
 */
#include "client/sheetwindows/WeaponWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/ShellPort.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ScopedPort.h"

namespace {

using Window = WeaponWindow;
using testsupport::kArmedGun;

// Counts the timed changes the window asks for.
class CountingShell : public ShellPort {
  public:
    // Only counts and starts no timer, so a timed change a test sets off is still running when its
    // checks are made.
    void CreateChangeWeaponTimeTcb() override { ++timedChanges; }
    int timedChanges = 0;
};

// The weapon window of the sample layout in the armed machine, whose gun (second name "Cannon") lies on
// the first mount; the machine's equipment record has the mount kinds the test gives.
class WeaponWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    // The shell member is declared before shell_, so it exists when the port takes its address and
    // is destroyed after the port. Keep that order.
    WeaponWindowTest() : shell_(&shell) {
        LoadSampleUi();
        GetGameState()->objectDataManager = &objects;
        testsupport::ArmedGun gun;
        gun.weapon.secondName = u"Cannon";
        gun.weapon.changeTime = 300;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(testsupport::ArmPlayer(Session(), gun));
    }
    // Runs before the members are destroyed, so the global state lets go of the manager while it
    // still exists.
    ~WeaponWindowTest() override { GetGameState()->objectDataManager = nullptr; }

    // The window shown (opened once, refreshed after) over the mounts.
    Window& OpenWith(const std::vector<std::uint32_t>& kinds, std::uint8_t activeIndex) {
        TemplateRegistry& registry = Session().Registry();
        std::vector<VehicleTemplate> machines(2);
        // A record of its own each time: the registry keeps the first record of an id.
        const std::uint32_t record = nextRecord_++;
        machines[1].equipmentId = record;
        machines[1].weaponChangeTime = 200;
        EXPECT_TRUE(LoadKindRows(registry, machines, 41));
        std::vector<VehicleEquipmentTemplate> equipment(1);
        equipment[0].equipmentId = record;
        equipment[0].slotKinds = kinds;
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, registry, equipment));
        // Set before the window opens or refreshes, because the row that starts out selected comes
        // from this index.
        Session().activeWeaponIndex = activeIndex;
        // The first call opens the window and keeps its pointer; later calls reuse it, so every
        // reference a test gets from here is the same window.
        if (!window_) return *(window_ = &Open<Window>());
        window_->Refresh();
        return *window_;
    }

    std::u16string MountName(const Window& w, std::int32_t row) {
        return Text(w, Window::kRows[row].mountName);
    }
    std::u16string WeaponName(const Window& w, std::int32_t row) {
        return Text(w, Window::kRows[row].weaponName);
    }
    // The id must belong to a child of the window, as the result is used without a null check.
    std::u16string Text(const Window& w, std::uint32_t id) { return w.FindChild(id)->GetText(); }
    bool Enabled(const Window& w, std::int32_t row) {
        return w.FindChild(Window::kRows[row].button)->IsEnabled();
    }
    // Goes through the row's button, unlike SelectRow, so the window's handling of the press is
    // covered as well.
    void Press(Window& w, std::int32_t row) { Click(*w.FindChild(Window::kRows[row].button)); }

    ObjectDataManager objects;
    CountingShell shell;

  private:
    ScopedPort<ShellPort> shell_;
    Window* window_ = nullptr;
    std::uint32_t nextRecord_ = 7;
};

TEST_F(WeaponWindowTest, TheMountsFillTheRowsAndTheShieldTakesRowOne) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> kinds;
        std::vector<std::int32_t> shownRows;
        std::vector<const char16_t*> mountNames;
    };
    // Row 1 is kept for the shield, kind 1. Without one the second mount skips to row 2: kinds 2,
    // 3, 12 fill rows 0, 2, 3. A kind with no name still gets an enabled row.
    const std::vector<Case> cases = {
        {"a shield and three mounts",
         {2, 1, 12, 14},
         {0, 2, 3},
         {u"Manipulator 1", u"Shoulder 1", u"Waist 1"}},
        {"no shield", {2, 3, 12}, {0, 2, 3}, {u"Manipulator 1", u"Manipulator 2", u"Shoulder 1"}},
        {"a kind without a name", {2, 25}, {0, 2}, {u"Manipulator 1", u"NotFoundString"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window& window = OpenWith(c.kinds, 0);
        for (std::size_t i = 0; i < c.shownRows.size(); ++i) {
            EXPECT_EQ(MountName(window, c.shownRows[i]), c.mountNames[i]) << c.shownRows[i];
            EXPECT_TRUE(Enabled(window, c.shownRows[i])) << c.shownRows[i];
        }
        EXPECT_EQ(WeaponName(window, 0), u"Cannon");
        EXPECT_EQ(WeaponName(window, 2), u"") << "an empty mount";
        // Starts past the last row shown. In the third case that is row 3, which the two cases
        // before it had filled, so this also proves that a refresh blanks rows no longer used.
        for (std::int32_t row = c.shownRows.back() + 1; row < Window::kRowCount; ++row) {
            EXPECT_FALSE(Enabled(window, row)) << row;
            EXPECT_EQ(MountName(window, row), u"") << row;
        }
    }
}

TEST_F(WeaponWindowTest, TheActiveMountsKeyAndAnyKeyWhileTheListIsOpenDoNothing) {
    Window& window = OpenWith({2, 12, 14}, 0);
    window.SelectRow(201, 0);
    EXPECT_EQ(window.GetPendingRow(), -1) << "row 0 is the active one";
    EXPECT_FALSE(objects.GetStateFlag());
    // A plain window under the weapon list's id is enough here, since what counts is whether the
    // window of that id is shown.
    GameWindow& list = *testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kWeaponList));
    list.Show();
    window.SelectRow(209, 3);
    EXPECT_EQ(window.GetPendingRow(), -1) << "the weapon list is open";
    // Hidden first, so that the state flag alone is what stops the next call.
    list.Hide();
    objects.SetStateFlag(true);
    window.SelectRow(209, 3);
    EXPECT_EQ(window.GetPendingRow(), -1) << "a change runs";
}

TEST_F(WeaponWindowTest, APressOnARowOrTheListButtonIsSwallowedWhileTheListIsOpenOrAChangeRuns) {
    Window& window = OpenWith({2, 12, 14}, 0);
    const auto& group = dynamic_cast<const CUiRadioGroup&>(*window.FindChild(Window::kRowGroup));
    const CUiControl* rowZero = window.FindChild(Window::kRows[0].button);
    const auto Checked = [&] { return static_cast<const CUiControl*>(group.GetChecked()); };
    ASSERT_EQ(Checked(), rowZero);
    GameWindow& list = *testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kWeaponList));
    const struct Case {
        const char* why;
        bool listOpen, changeRuns;
    } cases[] = {{"the weapon list is open", true, false}, {"a change runs", false, true}};
    // Each case switches on one condition and switches the other off, so a swallowed press has a
    // single cause.
    for (const Case& c : cases) {
        list.ShowEx(c.listOpen, false, false);
        objects.SetStateFlag(c.changeRuns);
        // The list has just been shown or hidden, so the weapon window is made the active one
        // again before it gets the press.
        Manager().ActivateWindow(&window);
        Press(window, 3);
        EXPECT_EQ(Checked(), rowZero) << c.why << ": the row's button never took the press";
        // A press that got through would open or close the list, so an unchanged shown state means
        // it was swallowed.
        Click(*window.FindChild(Window::kWeaponListButton));
        EXPECT_EQ(list.IsShown(), c.listOpen) << c.why;
    }
    // With both conditions gone the same press works, which shows that they were what held it
    // back.
    list.Hide();
    objects.SetStateFlag(false);
    Manager().ActivateWindow(&window);
    Press(window, 3);
    EXPECT_EQ(Checked(), window.FindChild(Window::kRows[3].button)) << "otherwise the press goes on";
}

TEST_F(WeaponWindowTest, TheWeaponsTooltipFollowsThePointerOnItsRowsButton) {
    Window& window = OpenWith({2, 12, 14}, 1);  // the gun on mount 0, row 0
    // Moves the pointer two pixels inside the row's button and tells whether the manager's current
    // tooltip is then the item tip.
    const auto Over = [&](std::int32_t row) {
        const UiRect r = window.FindChild(Window::kRows[row].button)->GetScreenRect();
        window.OnMouseMove(0, static_cast<std::int16_t>(r.x + 2), static_cast<std::int16_t>(r.y + 2));
        return Manager().toolTip == &Registry().GetItemTip();
    };
    EXPECT_TRUE(Over(0)) << "the gun's row";
    EXPECT_FALSE(Over(2)) << "an empty mount's row drops it";
    EXPECT_TRUE(Over(0));
    window.MsgProc(platform::WM_RBUTTONDOWN, 0, 0);
    EXPECT_EQ(Manager().toolTip, nullptr) << "a right press drops it";
    // Brings the tooltip back after the right press, so that hiding the window has one to drop.
    EXPECT_TRUE(Over(0));
    window.Hide();
    EXPECT_EQ(Manager().toolTip, nullptr) << "hiding drops it";
}

TEST_F(WeaponWindowTest, AnEmptyMountChosenFromAnEmptyOneEndsTheChangeAtOnce) {
    Window& window = OpenWith({2, 12, 14}, 1);  // row 2, an empty mount
    // Neither mount holds a weapon, so there is nothing to time: the active index goes from 1 to 2
    // within the press itself.
    Press(window, 3);
    EXPECT_EQ(window.GetPendingButton(), 209);
    EXPECT_EQ(Session().activeWeaponIndex, 2) << "row 3 is the third mount";
    EXPECT_FALSE(objects.GetStateFlag());
    EXPECT_EQ(shell.timedChanges, 0);
}

TEST_F(WeaponWindowTest, ChoosingAWeaponStartsATimedChange) {
    Window& window = OpenWith({2, 12, 14}, 1);
    Press(window, 0);
    EXPECT_EQ(window.GetPendingTemplate(), kArmedGun);
    EXPECT_EQ(shell.timedChanges, 1);
    EXPECT_TRUE(objects.GetStateFlag()) << "the change runs until its time is out";
    EXPECT_GT(window.changeTime, 0);
    EXPECT_EQ(Session().activeWeaponIndex, 1) << "not before the change ends";
}

TEST_F(WeaponWindowTest, ARefusedChangeIsNotTimedAndTheSelectionGoesBackToTheRowInUse) {
    Window& window = OpenWith({2, 12, 14}, 1);  // the second mount, on row 2, is in use
    const auto& group = dynamic_cast<const CUiRadioGroup&>(*window.FindChild(Window::kRowGroup));
    const CUiControl* inUse = window.FindChild(Window::kRows[2].button);
    ASSERT_EQ(group.GetChecked(), inUse);
    // A start time other than zero makes the window refuse a new change. The pending template is
    // still set by then, but the shell is not asked and the flag stays clear.
    window.changeStartTime = 5;  // a change holds the stamp
    Press(window, 0);
    EXPECT_EQ(window.GetPendingTemplate(), kArmedGun) << "the change was asked for";
    EXPECT_EQ(shell.timedChanges, 0);
    EXPECT_FALSE(objects.GetStateFlag());
    EXPECT_EQ(group.GetChecked(), inUse) << "the refused row's button does not stay selected";
    EXPECT_EQ(Session().activeWeaponIndex, 1);
}

TEST_F(WeaponWindowTest, TheIndexAndTheRowFollowTheShieldRule) {
    Window& shielded = OpenWith({2, 1, 12}, 0);
    EXPECT_EQ(shielded.RowOfIndex(2), 2);
    // This is the same window as shielded, now with other mounts, so checks on the shielded layout
    // must come before this line.
    Window& plain = OpenWith({2, 12}, 0);
    // With no shield, indexes from 1 on move down a row, so index 1 is row 2; with the shield at
    // index 1 above, index 2 was row 2.
    EXPECT_EQ(plain.RowOfIndex(1), 2);
    // 255 comes back as it is and is not shifted by the shield rule.
    EXPECT_EQ(plain.RowOfIndex(255), 255);
    // Index 1 becomes row 2, whose button is 205; SetActiveFromRow below goes the other way, from
    // row 2 to index 1.
    plain.SetPendingFromWeaponIndex(1, kArmedGun);
    EXPECT_EQ(plain.GetPendingButton(), 205);
    plain.SetActiveFromRow(2);
    EXPECT_EQ(Session().activeWeaponIndex, 1);
}

}  // namespace
