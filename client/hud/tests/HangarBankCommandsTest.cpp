/*
 * Checks that /hangar and /bank open their window for a fitting town facility, that /bank also
 * opens for a machine that runs a bank, and that the window gets the right source. For a facility,
 * its type, the nations it serves and the player's criminal state decide. For another player, the
 * machine template in the coordinate record leads to a shop row, and that row to an entry of the
 * town. The fixture loads the town and the shop and keeps typed pointers to both windows, so the
 * tests can read their fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/tests/HudFixture.h"
#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/player/PlayerObject.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/TownFacilityRows.h"

namespace {

using testsupport::JournalTexts;
using testsupport::ResourceTexts;
using testsupport::SetOwnNationAndCrime;
using testsupport::TownFacilityRow;

constexpr std::uint32_t kTown = 4;
constexpr std::uint32_t kShopMachine = 420003, kPlainMachine = 420004;

// A town whose entries are: 0 a hangar and 1 a bank for the player's nation (1), 2 a hangar and 3 a bank
// of the other nation, 4 a bank serving no nation; machine 420003 runs the shop of entry 1.
class HangarBankCommandsTest : public hudtest::HudTest {
  protected:
    HangarBankCommandsTest() {
        AddWindow(window_id::kJournal);
        hangar = static_cast<HangarWindow*>(testsupport::AddGameWindow(std::make_unique<HangarWindow>()));
        bank = static_cast<BankWindow*>(testsupport::AddGameWindow(std::make_unique<BankWindow>()));
        PlayerTemplateRegistry& registry = GetClientSession()->Registry();
        // The order of the rows sets the entry numbers used below. In these rows type 1 is a
        // hangar and type 0 a bank, and the three flags are indexed by nation.
        std::vector<TownFacilityInfoTemplate> town = {
            TownFacilityRow(kTown, 1, 31, {0, 1, 0}), TownFacilityRow(kTown, 0, 30, {0, 1, 0}),
            TownFacilityRow(kTown, 1, 31, {0, 0, 1}), TownFacilityRow(kTown, 0, 30, {0, 0, 1}),
            TownFacilityRow(kTown, 0, 30, {0, 0, 0})};
        serialbuffer townFile = WriteTemplateFile(town);
        EXPECT_TRUE(registry.ReadTownFacilityInfo(townFile));
        ShopObjectTemplate shop;
        shop.objectId = kShopMachine;
        shop.townId = kTown;
        // Entry 1 is a bank, so the machine's shop answers to /bank and not to /hangar.
        shop.facilityEntry = 1;
        serialbuffer shops = WriteTemplateFile(std::vector{shop});
        EXPECT_TRUE(registry.ReadShopObjectTemplate(shops));
        SetOwnNationAndCrime(1, false);
    }
    HangarWindow* hangar = nullptr;
    BankWindow* bank = nullptr;
};

TEST_F(HangarBankCommandsTest, AFacilityOfTheCommandsTypeOpensForItsNation) {
    struct Case {
        const char* name;
        const char16_t* word;
        std::int32_t entry;
        bool criminal;
        bool hangarShown;
        bool bankShown;
        std::vector<std::int32_t> texts;
    };
    // A facility of the other type is ignored without a text. The other nation, no nation at all
    // and a criminal player are refused with 347, 346 and 383.
    const std::vector<Case> cases = {
        {"hangar", u"/hangar", 0, false, true, false, {}},
        {"bank", u"/bank", 1, false, false, true, {}},
        {"hangar at a bank", u"/hangar", 1, false, false, false, {}},
        {"bank at a hangar", u"/bank", 0, false, false, false, {}},
        {"the other nation's hangar", u"/hangar", 2, false, false, false, {347}},
        {"the other nation's bank", u"/bank", 3, false, false, false, {347}},
        {"a bank serving no nation", u"/bank", 4, false, false, false, {346}},
        {"a criminal at the hangar", u"/hangar", 0, true, false, false, {383}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hangar->Hide();
        bank->Close();
        // The source and pending mode are put back by hand, so the values checked below can come
        // from this case's command alone.
        hangar->source = ShopSource{};
        hangar->pendingMode = 0;
        GetMessageLog().Clear();
        SetOwnNationAndCrime(1, c.criminal);
        Selection().Clear();
        Selection().SelectFacility(kTown, c.entry);
        // Refused commands give 1 as well, so the windows and the journal have to show the
        // outcome.
        EXPECT_EQ(RunThenFrame({c.word, u"0"}), 1);
        EXPECT_EQ(hangar->IsShown(), c.hangarShown);
        EXPECT_EQ(bank->IsShown(), c.bankShown);
        if (c.hangarShown) {
            EXPECT_EQ(hangar->source.kind, ShopSource::kFacility);
        }
        if (c.hangarShown) {
            EXPECT_EQ(hangar->pendingMode, 1);
        }
        if (c.bankShown) {
            EXPECT_EQ(bank->source.kind, ShopSource::kFacility);
        }
        if (c.bankShown) {
            EXPECT_EQ(bank->PendingMode(), 1);
        }
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
    }
}

TEST_F(HangarBankCommandsTest, TheGatesSeeTheHangarsPendingMode) {
    Selection().SelectFacility(kTown, 0);
    EXPECT_EQ(RunThenFrame({u"/hangar", u"0"}), 1);
    ASSERT_TRUE(hangar->IsShown());
    EXPECT_EQ(CanRideVehicle(), 1) << "the hangar opened ready";
    // Mode 4 closes the gate for riding, while the mode 1 left by opening the hangar does not.
    hangar->SetPendingMode(4);
    EXPECT_EQ(CanRideVehicle(), 0) << "a put-down waits for the server";
}

TEST_F(HangarBankCommandsTest, AnNpcMachineOpensTheBankItsShopIs) {
    PlayerObject* npc = Other(7);
    PlayerObject* plain = Other(8);
    ASSERT_TRUE(npc && plain);
    npc->pose.translation = {1000.0f, 2000.0f, -3000.0f};
    State().worldOrigin = {10, 20, 30};
    KQ_PlayerCoordDataList list;
    // One player is on the shop's machine and the other on a machine without a shop row, so the
    // template decides which of them opens a window.
    for (const auto& [player, machine] : {std::pair{npc, kShopMachine}, std::pair{plain, kPlainMachine}}) {
        KQ_PlayerCoordData record;
        // No position is filled into the record, so the frames that run with the commands move the
        // player away from the pose set above. That pose has to be set again before the command
        // whose position is checked.
        record._player_id = static_cast<std::uint32_t>(player->playerId);
        record._vehicleTmpID = machine;
        list.List.push_back(record);
    }
    GetClientSession()->PlayerCache().UpdateCoordData(list, {}, 0);

    Selection().SelectPlayer(8);
    EXPECT_EQ(RunThenFrame({u"/bank", u"0"}), 1);
    EXPECT_FALSE(bank->IsShown());
    Selection().Clear();
    Selection().SelectPlayer(7);
    EXPECT_EQ(RunThenFrame({u"/hangar", u"0"}), 1);  // the shop is a bank
    EXPECT_FALSE(hangar->IsShown());
    npc->pose.translation = {1000.0f, 2000.0f, -3000.0f};  // the frames moved it to its coordinate record
    EXPECT_EQ(RunThenFrame({u"/bank", u"0"}), 1);
    ASSERT_TRUE(bank->IsShown());
    EXPECT_EQ(bank->source.kind, ShopSource::kNpcShop);
    EXPECT_EQ(bank->source.playerId, 7);
    EXPECT_EQ(bank->source.vehicleTemplateId, kShopMachine);
    // Metres are turned into kilometres and added to the origin: 10 + 1000/1000 = 11, 20 + 2 = 22
    // and 30 - 3 = 27.
    EXPECT_FLOAT_EQ(bank->source.worldPosition.x, 11.0f);
    EXPECT_FLOAT_EQ(bank->source.worldPosition.y, 22.0f);
    EXPECT_FLOAT_EQ(bank->source.worldPosition.z, 27.0f);
}

}  // namespace
