/*
 * Runs /buy, /sell and /repair at the facilities of one test town and checks the result, the
 * window or message box shown and the journal texts. The constructor loads shop, factory and town
 * rows and adds the three windows. A case goes through Prepare, which clears what the previous one
 * left and selects a town entry by number; repair cases first call Wear to put the player in a
 * priced machine. The outcome depends on the entry, the player's nation and crime and, for
 * repairs, the machine's nation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/hud/tests/HudFixture.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/ShopWindows.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/session/ResultWaiter.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/TownFacilityRows.h"

namespace {

using testsupport::JournalTexts;
using testsupport::ResourceTexts;
using testsupport::SetOwnNationAndCrime;
using testsupport::TownFacilityRow;

using testsupport::kArmedMachine;

constexpr std::uint32_t kTown = 0;
// The buy-only shop's own row has kind 0 like the plain shop's; what sets it apart is the type 9
// in its town row.
constexpr std::uint32_t kPlainShop = 5, kBuyingShop = 6, kBuyOnlyShop = 7;

// Town 0 for a player of nation 1. Its entries: 0 a shop of kind 0, 1 a shop of kind 8, 2 a type-9 shop,
// 3 a shop for nation 2 only, 4 a shop for no nation; 5 a factory of kind 0 and 6 one of kind 1 (both
// for nations 1 and 2), 7 a type-5 dock for nation 1, 8 a type-8 dock for nations 1 and 2.
class ShopCommandsTest : public hudtest::HudTest {
  protected:
    ShopCommandsTest() {
        AddWindow(window_id::kJournal);
        buy = static_cast<ShopBuyWindow*>(testsupport::AddGameWindow(std::make_unique<ShopBuyWindow>()));
        sell = static_cast<ShopSellWindow*>(testsupport::AddGameWindow(std::make_unique<ShopSellWindow>()));
        repair = static_cast<RepairWindow*>(testsupport::AddGameWindow(std::make_unique<RepairWindow>()));
        PlayerTemplateRegistry& registry = GetClientSession()->Registry();
        std::vector<TownInfoTemplate> towns(1);
        towns[0].priceBase0 = towns[0].priceBase1 = 100;
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadTownInfo, registry, towns));
        std::vector<ShopInfoTemplate> shops;
        for (auto [id, kind] : {std::pair{kPlainShop, 0u}, {kBuyingShop, 8u}, {kBuyOnlyShop, 0u}}) {
            ShopInfoTemplate shop;
            shop.facilityType = 2;
            shop.facilityId = id;
            shop.subCategory = kind;
            shop.priceRows = {Row(), Row()};
            shops.push_back(shop);
        }
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadShopInfo, registry, shops));
        // The ids are 20 + kind, and the town's two type-3 rows refer to them as 20 and 21.
        std::vector<FactoryInfoTemplate> factories(2);
        for (std::uint32_t kind = 0; kind < 2; ++kind) {
            factories[kind].facilityType = 3;
            factories[kind].facilityId = 20 + kind;
            factories[kind].subCategory = kind;
        }
        serialbuffer factoryFile = WriteTemplateFile(factories);
        EXPECT_TRUE(registry.ReadFactoryInfo(factoryFile));
        // A row's position is the entry number that the cases pass to Prepare, so a row inserted
        // before the end shifts them. The last argument is indexed by nation: {0, 1, 0} serves
        // nation 1 and {0, 0, 1} nation 2. Entries 0, 3 and 4 share one shop, which leaves these
        // flags as their sole difference.
        const std::vector<TownFacilityInfoTemplate> town = {
            TownFacilityRow(kTown, 2, kPlainShop, {0, 1, 0}),
            TownFacilityRow(kTown, 2, kBuyingShop, {0, 1, 0}),
            TownFacilityRow(kTown, 9, kBuyOnlyShop, {0, 1, 0}),
            TownFacilityRow(kTown, 2, kPlainShop, {0, 0, 1}),
            TownFacilityRow(kTown, 2, kPlainShop, {0, 0, 0}),
            TownFacilityRow(kTown, 3, 20, {0, 1, 1}),
            TownFacilityRow(kTown, 3, 21, {0, 1, 1}),
            TownFacilityRow(kTown, 5, 30, {0, 1, 0}),
            TownFacilityRow(kTown, 8, 31, {0, 1, 1}),
        };
        serialbuffer townFile = WriteTemplateFile(town);
        EXPECT_TRUE(registry.ReadTownFacilityInfo(townFile));
        SetOwnNationAndCrime(1, false);
    }

    static ShopPriceRow Row() {
        ShopPriceRow row;
        row.percent = row.value = 100;
        row.rankFactors = std::vector<std::uint16_t>(16, 100);
        return row;
    }
    // Resets what a case can leave behind: shown windows, a pending repair, the journal, the
    // awaited result and queued boxes. The box queue may not exist yet, and then there is nothing
    // to clear. The old selection is dropped before the new entry is selected.
    void Prepare(std::int32_t entry, bool criminal = false) {
        for (GameWindow* window : std::initializer_list<GameWindow*>{buy, sell, repair}) window->Hide();
        repair->ClearPending();
        GetMessageLog().Clear();
        GetClientSession()->GetResultWaiter()->ResetResult();
        if (MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue()) queue->Clear();
        SetOwnNationAndCrime(1, criminal);
        Selection().Clear();
        Selection().SelectFacility(kTown, entry);
    }
    // The worn machine priced at the price, of the nation (a value the rows do not carry, set on the
    // loaded template).
    void Wear(std::int64_t price, std::uint8_t nation) {
        Board();
        std::vector<VehicleTemplate> machines(2);
        machines[1].salePriceBasis = price;
        ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), machines, 41));
        // The nation is written after the rows are loaded, since loading renews the templates and
        // would lose a value set earlier.
        const_cast<VehicleTemplate*>(GetClientSession()->Registry().GetVehicleTemplate(kArmedMachine))
            ->nation = nation;
    }
    // Null means no box, whether the queue does not exist or has nothing to show.
    static const MessageWindow* ShownBox() {
        const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
        return queue ? queue->Shown() : nullptr;
    }

    ShopBuyWindow* buy = nullptr;
    ShopSellWindow* sell = nullptr;
    RepairWindow* repair = nullptr;
};

// /buy returns 1 in all these cases, even when refused, so the window and the texts tell the
// outcome. /sell returns 0 when nation or crime rules it out, but 1 with neither window nor text
// where the shop buys nothing, that is at kind 8 or type 9.
TEST_F(ShopCommandsTest, BuyingAndSellingFollowTheShopsTypeKindNationAndCrime) {
    struct Case {
        const char* name;
        const char16_t* word;
        std::int32_t entry;
        bool criminal;
        std::int32_t result;
        std::int32_t window;  // -1: none shown
        std::int32_t resultKind;
        std::vector<std::int32_t> texts;
    };
    const std::vector<Case> cases = {
        {"buy at a shop", u"/buy", 0, false, 1, window_id::kShopBuy, 0, {}},
        {"sell at a shop", u"/sell", 0, false, 1, window_id::kShopSell, 3, {}},
        {"buy where the shop buys nothing", u"/buy", 1, false, 1, window_id::kShopBuy, 0, {}},
        {"sell where the shop buys nothing", u"/sell", 1, false, 1, -1, ResultWaiter::kNoResult, {}},
        {"buy at a type-9 shop", u"/buy", 2, false, 1, window_id::kShopBuy, 0, {}},
        {"sell at a type-9 shop", u"/sell", 2, false, 1, -1, ResultWaiter::kNoResult, {}},
        {"buy at the other nation's shop", u"/buy", 3, false, 1, -1, ResultWaiter::kNoResult, {343}},
        {"sell at the other nation's shop", u"/sell", 3, false, 0, -1, ResultWaiter::kNoResult, {343}},
        {"sell where no nation is served", u"/sell", 4, false, 0, -1, ResultWaiter::kNoResult, {342}},
        {"buy as a criminal", u"/buy", 0, true, 1, -1, ResultWaiter::kNoResult, {383}},
        {"sell as a criminal", u"/sell", 0, true, 0, -1, ResultWaiter::kNoResult, {383}},
        {"buy at a factory", u"/buy", 5, false, 1, -1, ResultWaiter::kNoResult, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.entry, c.criminal);
        EXPECT_EQ(RunThenFrame({c.word, u"0"}), c.result);
        std::int32_t shown = -1;
        for (std::int32_t id : {window_id::kShopBuy, window_id::kShopSell})
            if (GameWindowRegistry::GetInstance().GetShownWindow(id)) shown = id;
        EXPECT_EQ(shown, c.window);
        // The awaited kind goes with the window: 0 for buying, 3 for selling and kNoResult when no
        // window opens.
        EXPECT_EQ(GetClientSession()->GetResultWaiter()->Kind(), c.resultKind);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
    }
    // The facility id has to reach both the window and the result waiter: entry 2 leads to id 7 in
    // each. Entry 1 then shows that ShopType is the kind from the shop's row, 8.
    Prepare(2);
    RunThenFrame({u"/buy", u"0"});
    EXPECT_EQ(buy->Context().kind, ShopContext::kFacility);
    EXPECT_EQ(buy->Context().facilityId, static_cast<std::int32_t>(kBuyOnlyShop));
    EXPECT_EQ(GetClientSession()->GetResultWaiter()->Value2(), static_cast<std::int32_t>(kBuyOnlyShop));
    Prepare(1);
    RunThenFrame({u"/buy", u"0"});
    EXPECT_EQ(buy->ShopType(), 8);
}

// A nation-0 machine is taken at entry 7 although flag 0 is clear, while a nation-2 machine needs
// flag 2. The wrong factory kind is told with text 346 and the missing flag with 347; a shop says
// nothing. The command returns 1 throughout, so the box shows whether the fee was asked.
TEST_F(ShopCommandsTest, RepairAsksAFeeOfTheMachinesPriceWhereTheFacilityServesTheMachine) {
    struct Case {
        const char* name;
        std::int32_t entry;
        std::uint8_t nation;
        bool asked;
        std::vector<std::int32_t> texts;
    };
    const std::vector<Case> cases = {
        {"a factory of kind 0", 5, 0, true, {}},
        {"a factory of another kind", 6, 0, false, {346}},
        {"a dock for any machine", 7, 0, true, {}},
        {"a nation-2 machine where flag 2 is clear", 7, 2, false, {347}},
        {"a nation-2 machine where flag 2 is set", 8, 2, true, {}},
        {"a shop", 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wear comes before Prepare, so the journal and the box queue are emptied after boarding
        // and hold just what the command adds.
        Wear(100000, c.nation);
        Prepare(c.entry);
        EXPECT_EQ(Run({u"/repair", u"0"}), 1);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
        const MessageWindow* box = ShownBox();
        // A mismatch ends the test here, which keeps the reads through box below from meeting a
        // null pointer.
        ASSERT_EQ(box != nullptr, c.asked);
        EXPECT_EQ(repair->IsIdle(), !c.asked);
        if (!c.asked) continue;
        EXPECT_NE(box->Text().find(u" 400 "), std::u16string::npos) << "0.4 % of 100000";
        EXPECT_EQ(box->Context(), static_cast<std::uint32_t>(window_id::kRepair));
        EXPECT_EQ(repair->fee, 400u);
        EXPECT_EQ(repair->machine._itemID, testsupport::kArmedMachineId);
        EXPECT_EQ(repair->sourceKind, RepairWindow::kFacility);
    }
}

// Fractions are dropped: 0.4 % of 999 is 3.996 and gives 3, and 1249 gives 4.996 and so 4. The
// largest price yields 12,000,000,000, more than 32 bits hold, so the fee has to be computed and
// kept in 64 bits.
TEST_F(ShopCommandsTest, RepairFeesAreTruncatedAndRepairNeedsAMachineAndNoCrime) {
    for (auto [price, fee] :
         {std::pair<std::int64_t, std::uint64_t>{999, 3}, {1249, 4}, {3'000'000'000'000, 12'000'000'000}}) {
        Wear(price, 0);
        Prepare(5);
        EXPECT_EQ(Run({u"/repair", u"0"}), 1);
        EXPECT_EQ(repair->fee, fee) << price;
    }
    // The machine from the last pass is still worn and entry 5 accepted it, so the crime alone
    // stops this repair.
    Prepare(5, true);
    EXPECT_EQ(Run({u"/repair", u"0"}), 0);
    EXPECT_EQ(JournalTexts(), ResourceTexts({383}));
    EXPECT_EQ(ShownBox(), nullptr);
}

// Wear is not called, so there is no machine to repair, although entry 5 is the factory that
// accepts one in the tests above.
TEST_F(ShopCommandsTest, RepairOnFootAnswersZero) {
    Prepare(5);
    EXPECT_EQ(Run({u"/repair", u"0"}), 0);
    EXPECT_EQ(ShownBox(), nullptr);
}

}  // namespace
