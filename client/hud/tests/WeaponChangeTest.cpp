/*
 * Checks how a weapon change is chosen, started and finished on a WeaponWindow. A slash command, a
 * weapon key or a held key leaves a button and a row in the window as the pending choice;
 * BeginWeaponChange stamps the start time and EndWeaponChange turns the pending row into the
 * session's activeWeaponIndex. These steps share that index, the window's changeStartTime and the
 * state flag of Objects(), so the tests that choose a row board a machine first and call Ready
 * before the choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/hud/WeaponChange.h"
#include "client/hud/WeaponKeys.h"
#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/WeaponWindow.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

class WeaponChangeTest : public hudtest::HudTest {
  protected:
    // The window is handed over as a unique_ptr; the fixture keeps a plain pointer to read the
    // pending choice from.
    WeaponChangeTest() {
        window = static_cast<WeaponWindow*>(testsupport::AddGameWindow(std::make_unique<WeaponWindow>()));
    }
    // In the armed machine with eight mounts, none of them a shield.
    void BoardWithMounts() {
        Board();
        TemplateRegistry& registry = GetClientSession()->Registry();
        std::vector<VehicleTemplate> machines(2);
        // The 7 here and in the equipment row below must agree, as it links the machine to its
        // mounts. Row 0 keeps its defaults.
        machines[1].equipmentId = 7;
        EXPECT_TRUE(LoadKindRows(registry, machines, 41));
        std::vector<VehicleEquipmentTemplate> equipment(1);
        equipment[0].equipmentId = 7;
        equipment[0].slotKinds = std::vector<std::uint32_t>{2, 3, 4, 5, 6, 7, 8, 9};
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, registry, equipment));
    }
    // No change running and no weapon active.
    void Ready() {
        Objects().SetStateFlag(false);
        window->changeStartTime = 0;
        GetClientSession()->activeWeaponIndex = 255;
    }
    WeaponWindow* window = nullptr;
};

TEST_F(WeaponChangeTest, ChangeWeaponChoosesTheSlotsRowForOneToSeven) {
    BoardWithMounts();
    struct Case {
        const char16_t* argument;
        std::int32_t result;
        std::int32_t button;  // -1: no row chosen
        std::int32_t row;
    };
    // Slot n has button 201 + 4 * (n - 1), so slot 7 gives 225. Slot 1 is row 0 but slot 2 is row
    // 2: row 1 is passed over. A result of 1 does not mean that a row was chosen, since "0", "x"
    // and "-3" return it too.
    const std::vector<Case> cases = {
        {u"1", 1, 201, 0}, {u"2", 1, 205, 2}, {u"7", 1, 225, 7},  {u"8", 0, -1, -1},
        {u"0", 1, -1, -1}, {u"x", 1, -1, -1}, {u"-3", 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.argument, c.argument + std::char_traits<char16_t>::length(c.argument)));
        // Drops the choice of the previous case, so an unchanged button below means that this case
        // chose nothing.
        window->SetPendingFromWeaponIndex(255, 0xFFFFFFFF);
        Ready();
        const std::int32_t before = window->GetPendingButton();
        EXPECT_EQ(Run({u"/changeweapon", u"0", c.argument}), c.result);
        EXPECT_EQ(window->GetPendingButton(), c.button == -1 ? before : c.button);
        if (c.row != -1) {
            EXPECT_EQ(window->GetPendingRow(), c.row);
        }
    }
}

TEST_F(WeaponChangeTest, OnlyTheSevenWeaponKeysChooseARow) {
    BoardWithMounts();
    // 29 and 37 lie just outside the slot keys 30 to 36, and 50 is the reload key. Nothing resets
    // the row in this loop, so it has to run before key 33, which leaves row 4 pending.
    for (std::int32_t action : {29, 37, 50}) {
        Ready();
        OpenChangeWeaponWindow(action);
        EXPECT_EQ(window->GetPendingRow(), -1) << action;
    }
    Ready();
    OpenChangeWeaponWindow(33);
    EXPECT_EQ(window->GetPendingButton(), 213);
    EXPECT_EQ(window->GetPendingRow(), 4);
}

TEST_F(WeaponChangeTest, AChangeStartsOnceAndItsEndMakesThePendingRowActive) {
    BoardWithMounts();
    Ready();
    // Index 2 becomes row 3, one further on because row 1 is passed over; EndWeaponChange has to
    // take that step back.
    window->SetPendingFromWeaponIndex(2, testsupport::kArmedGun);
    Objects().SetStateFlag(true);
    clock.AdvanceMs(1234);
    const std::uint64_t now = QnGetAudioTime() / 10000;
    EXPECT_EQ(BeginWeaponChange(), 1);
    EXPECT_EQ(window->changeStartTime, now);
    EXPECT_TRUE(Objects().GetStateFlag());
    // The first change is still running, so a second start is refused, and the refusal also clears
    // the flag.
    EXPECT_EQ(BeginWeaponChange(), 0);
    EXPECT_FALSE(Objects().GetStateFlag());

    // Both are set by hand, so the cleared flag and the new status bit can only come from
    // EndWeaponChange.
    Objects().SetStateFlag(true);
    own->status = 0;
    EndWeaponChange();
    EXPECT_EQ(GetClientSession()->activeWeaponIndex, 2) << "row 3 without a shield mount";
    EXPECT_FALSE(Objects().GetStateFlag());
    EXPECT_NE(own->status & PlayerObject::kEquipChange, 0u);
}

TEST_F(WeaponChangeTest, AWeaponWithoutAChangeTimeIsRefused) {
    Objects().SetStateFlag(true);
    window->SetPendingFromWeaponIndex(0, testsupport::kArmedGun);
    EXPECT_EQ(BeginWeaponChange(), 0);  // on foot: no machine to time the change
    EXPECT_FALSE(Objects().GetStateFlag());
    EXPECT_EQ(window->changeStartTime, 0u);
}

TEST_F(WeaponChangeTest, TheFirstHeldWeaponKeyRunsReloadBeforeTheSlots) {
    State().tasks[GameState::SlotRequest] = tasks.CreateTask(u"Request", 0, 0x10, 0, 0, nullptr, nullptr);
    tasks.SuspendTask(State().tasks[GameState::SlotRequest]);
    BoardWithMounts();
    struct Case {
        const char* name;
        std::vector<std::int32_t> held;
        bool ran;
        std::int32_t button;  // -1: none pressed
        bool reload;
    };
    // Reload key 50 wins over slot key 36, which alone would press 225, and slot key 30 wins over
    // 51 although 51 is set first. Keys 28 and 29 count as run but press nothing.
    const std::vector<Case> cases = {
        {"nothing held", {}, false, -1, false},
        {"a slot key", {33}, true, 213, false},
        {"reload comes first", {36, 50}, true, -1, true},
        {"the keys without a slot", {28, 29}, true, -1, false},
        {"a slot before the shield", {51, 30}, true, 201, false},
        {"the shield key alone", {51}, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reload adds one TCB to this task, so those of earlier cases must go before the count
        // below.
        State().tasks[GameState::SlotRequest]->DeleteAllTcb();
        window->SetPendingFromWeaponIndex(255, 0xFFFFFFFF);
        Ready();
        // Has to follow Ready, which puts the index back to 255.
        if (c.reload) GetClientSession()->activeWeaponIndex = 0;  // the gun reloads
        const std::int32_t before = window->GetPendingButton();
        ControlInput input;
        for (std::int32_t action : c.held) input.SetActionState(action, 1);
        EXPECT_EQ(RunHeldWeaponKey(input), c.ran);
        EXPECT_EQ(window->GetPendingButton(), c.button == -1 ? before : c.button);
        EXPECT_EQ(State().tasks[GameState::SlotRequest]->Tcbs().size(), c.reload ? 1u : 0u);
    }
}

}  // namespace
