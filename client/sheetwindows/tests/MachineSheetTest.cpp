/*
 * Opens the machine sheet over a player whose machine, gun and rounds are known, and compares the
 * texts and gauges it shows with values worked out by hand. Board() arms the player and then opens
 * the sheet; changes made to the session after that need a Refresh or a rebuild to appear. Further
 * tests follow the reload and shield requests, where the sheet stays busy until WindowsPort
 * delivers the end of the request.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WindowsPort.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/sheetwindows/MachineWindow.h"
#include "client/ui/widgets/UiGauge.h"
#include "tests/support/ArmedPlayerData.h"

namespace {

using Sheet = MachineWindow;

// The sheet of the sample layout over the armed machine: its body at 80 of 200, its gun (second name
// "Cannon") with rounds of a 500-round magazine and durability 10 of 50.
class MachineSheetTest : public gamewindowtest::GameWindowTest {
  protected:
    MachineSheetTest() {
        LoadSampleUi();
        GetGameState()->objectDataManager = &objects;
        RequestTask();
    }
    // Cleared before the member objects is destroyed, so that the game state does not keep a
    // dangling pointer.
    ~MachineSheetTest() override { GetGameState()->objectDataManager = nullptr; }

    // The player is armed before the sheet opens, so its first fill already shows the gun.
    // EXPECT_TRUE is used because ASSERT_TRUE returns without a value and does not compile in a
    // function that returns a reference.
    Sheet& Board(std::int32_t rounds) {
        testsupport::ArmedGun gun;
        gun.weapon.secondName = u"Cannon";
        gun.weapon.ammunitionCapacity = 500;
        gun.rounds = rounds;
        EXPECT_TRUE(testsupport::ArmPlayer(Session(), gun));
        Session().activeWeaponIndex = 0;
        return Open<Sheet>();
    }

    std::u16string TextOf(const Sheet& sheet, std::uint32_t id) { return sheet.FindChild(id)->GetText(); }
    std::uint32_t GaugeOf(const Sheet& sheet, std::uint32_t id) {
        // The cast is to a reference, so a control of another type throws std::bad_cast instead of
        // yielding a wrong number.
        return dynamic_cast<const CUiGauge&>(*sheet.FindChild(id)).GetValue();
    }

    ObjectDataManager objects;
};

TEST_F(MachineSheetTest, ItShowsTheLoadTheBodysDamageAndTheEquippedWeapon) {
    // 3999 must show as 3, which proves that the load is cut down to whole thousands; rounding
    // would give 4.
    Session().otherItemWeight = 3999;
    Sheet& sheet = Board(1);
    EXPECT_EQ(TextOf(sheet, Sheet::kLoadText).substr(0, 2), u"3/") << "the load in whole units";
    // Damage is the share lost, not the share left: (200 - 80) / 200 is 60% for the body, and (50
    // - 10) / 50 gives the 80% expected for the gun below.
    EXPECT_EQ(TextOf(sheet, Sheet::kBodyDamageText), u"60%");
    EXPECT_EQ(GaugeOf(sheet, Sheet::kBodyDamageGauge), 60u);
    EXPECT_EQ(TextOf(sheet, Sheet::kWeaponNameText), u"Cannon");
    EXPECT_EQ(TextOf(sheet, Sheet::kAmmunitionText), u"1/500");
    // One round of 500 is 0.2%, which whole-number division turns into 0. The gauge shows at least
    // 1 while a round is left, so 0 is kept for an empty magazine.
    EXPECT_EQ(GaugeOf(sheet, Sheet::kAmmunitionGauge), 1u) << "one round is not an empty magazine";
    EXPECT_EQ(TextOf(sheet, Sheet::kWeaponDamageText), u"80%");
    EXPECT_EQ(GaugeOf(sheet, Sheet::kWeaponDamageGauge), 80u);
    EXPECT_EQ(TextOf(sheet, Sheet::kShieldNameText), u"-----") << "no shield mounted";
    EXPECT_EQ(GaugeOf(sheet, Sheet::kShieldDamageGauge), 0u);
}

TEST_F(MachineSheetTest, WithoutAnEquippedWeaponItsFieldsShowDashesAndEmptyGauges) {
    Sheet& sheet = Board(250);
    EXPECT_EQ(GaugeOf(sheet, Sheet::kAmmunitionGauge), 50u);
    // The sheet does not pick up the new index by itself, hence the Refresh that follows.
    Session().activeWeaponIndex = 3;  // an empty mount
    sheet.Refresh();
    for (std::uint32_t id : {Sheet::kWeaponNameText, Sheet::kAmmunitionText, Sheet::kWeaponDamageText})
        EXPECT_EQ(TextOf(sheet, id), u"-----") << id;
    EXPECT_EQ(GaugeOf(sheet, Sheet::kAmmunitionGauge), 0u);
    EXPECT_EQ(GaugeOf(sheet, Sheet::kWeaponDamageGauge), 0u);
}

// Board() is not called here, so there is no armed machine when the sheet opens; its texts are set
// to dashes even though it hides.
TEST_F(MachineSheetTest, OnFootTheSheetHidesItself) {
    Sheet& sheet = Open<Sheet>();
    EXPECT_FALSE(sheet.IsShown());
    EXPECT_EQ(TextOf(sheet, Sheet::kWeaponNameText), u"-----") << "every text starts as dashes";
}

// The first click marks the reload as pending and disables the button, so the second adds no
// request. The sheet is freed even when the reload ends with false, otherwise the button would
// stay dead.
TEST_F(MachineSheetTest, TheReloadButtonSendsOneRequestUntilTheAnswerComes) {
    Sheet& sheet = Board(5);
    const CUiControl& reload = *sheet.FindChild(Sheet::kReloadButton);
    Click(reload);
    Click(reload);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestReloadAmmunitionTcb"});
    EXPECT_TRUE(sheet.IsReloadPending());
    EXPECT_TRUE(sheet.IsBusy());
    EXPECT_FALSE(reload.IsEnabled());
    WindowsPort::Get().EndMachineReload(false);
    EXPECT_TRUE(sheet.IsIdle());
    EXPECT_TRUE(reload.IsEnabled());
}

// Reload and shield change share one busy state, so a pending shield change blocks the reload
// button's request too. Marking the change and disabling the button are two calls, and
// EndMachineShieldChange undoes both.
TEST_F(MachineSheetTest, AFailedShieldEquipGivesTheShieldButtonBack) {
    Sheet& sheet = Board(5);
    sheet.MarkShieldChangePending();
    sheet.SetShieldControlEnabled(false);
    EXPECT_FALSE(sheet.FindChild(Sheet::kShieldButton)->IsEnabled());
    Click(*sheet.FindChild(Sheet::kReloadButton));
    EXPECT_TRUE(Requests().empty()) << "no reload while the shield change waits";
    WindowsPort::Get().EndMachineShieldChange();
    EXPECT_TRUE(sheet.IsIdle());
    EXPECT_TRUE(sheet.FindChild(Sheet::kShieldButton)->IsEnabled());
}

TEST_F(MachineSheetTest, TheGradesAndTheRadarRange) {
    Sheet& sheet = Board(5);
    sheet.SetRadarRange(1200);
    EXPECT_EQ(TextOf(sheet, Sheet::kRadarText), u"1200m");
    // The ids of the grade texts are consecutive, and the loop includes the last one.
    for (std::uint32_t id = Sheet::kFirstGradeText; id <= Sheet::kLastGradeText; ++id)
        EXPECT_EQ(TextOf(sheet, id), u"F") << "an unimproved machine, grade 0";
}

TEST_F(MachineSheetTest, BoardingFillsTheMachinesNames) {
    Sheet& sheet = Board(5);
    // The registry hands out its templates as const, so the test casts that away to edit the
    // record in place. The sheet is already open by then, and the new names can only come from the
    // rebuild below.
    auto& machine =
        const_cast<VehicleTemplate&>(*Session().Registry().GetVehicleTemplate(testsupport::kArmedMachine));
    machine.displayName = u"Hauler";
    machine.secondName = u"Mk II";
    WindowsPort::Get().RebuildMachineSheet();
    EXPECT_EQ(TextOf(sheet, Sheet::kNameText), u"Hauler");
    EXPECT_EQ(TextOf(sheet, Sheet::kSecondNameText), u"Mk II");
    EXPECT_EQ(TextOf(sheet, Sheet::kImprovementSourceText), u"-----") << "no improvement recorded";
    EXPECT_TRUE(sheet.IsIdle());
}

}  // namespace
