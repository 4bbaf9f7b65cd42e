/*
 * Tests which shop windows close when a camp is destroyed, and that a message box is queued when
 * one does. The fixture builds the chain the decision needs: an object's template id leads to a
 * town and facility entry, and that entry to a facility kind. Tests add a window serving one camp,
 * report a camp as lost and look at the window and the box queue. Closing also depends on the
 * session's result waiter, so a test that expects a window to close sets a result first and resets
 * it at the end.
 */
#include "client/gamewindow/LostCamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/session/ClientSession.h"
#include "client/session/ResultWaiter.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "tests/support/GameWindows.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// The digits before the last four give the template kind: 340001 is of kind 34, a camp, and 330001
// of kind 33, a target.
constexpr std::uint32_t kShopCamp = 340001, kRepairCamp = 340002, kPlainCamp = 340003, kTarget = 330001;
constexpr std::uint32_t kTown = 6;

// A window opened at one camp.
class CampWindow : public GameWindow, public CampServiceWindow {
  public:
    using GameWindow::GameWindow;
    // The whole pack is compared, so a camp with the same id but another template is not the one
    // served.
    bool ServesCamp(const KQ_ItemIDPack& camp) const override { return camp == served; }
    KQ_ItemIDPack served;
};

// Three camps: a shop camp (facility kind 9), a repair camp (8) and one of a bank facility (0); a target of
// kind 33 of the shop camp's facility. The box layouts, so that the camp-destroyed box is queued.
class LostCampTest : public gamewindowtest::GameWindowTest {
  protected:
    LostCampTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (std::uint32_t id : {237u, 238u, 239u, 240u}) {
            auto& box = *layouts.emplace_back(Layout(id, 300, 120));
            AddNode<CUiLabelNode>(box, 200, 20, 20, 100, 16);
            AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
        }
        LoadLayouts(layouts);

        TemplateRegistry& registry = GetClientSession()->Registry();
        // Id 340009, used below as a camp without template, gets neither a row here nor a shop
        // object.
        EXPECT_TRUE(LoadKindRows(registry, std::vector<CampTemplate>(4), 34));
        EXPECT_TRUE(LoadKindRows(registry, std::vector<TargetTemplate>(2), 33));
        std::vector<TownFacilityInfoTemplate> facilities(3);
        // Entry i of the town gets kinds[i]. The shop camp, for example, points to town 6, entry
        // 0, and so to kind 9. The target shares entry 0, which leaves its own kind as the only
        // reason for it to be turned down.
        const std::uint32_t kinds[] = {9, 8, 0};
        for (std::uint32_t i = 0; i < 3; ++i) {
            facilities[i].townId = kTown;
            facilities[i].facilityType = kinds[i];
            facilities[i].facilityId = 50 + i;
        }
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadTownFacilityInfo, registry, facilities));
        std::vector<ShopObjectTemplate> shops;
        for (auto [object, entry] :
             {std::pair{kShopCamp, 0u}, {kRepairCamp, 1u}, {kPlainCamp, 2u}, {kTarget, 0u}}) {
            ShopObjectTemplate& shop = shops.emplace_back();
            shop.objectId = object;
            shop.townId = kTown;
            shop.facilityEntry = entry;
        }
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadShopObjectTemplate, registry, shops));
    }
    static CampWindow* Add(std::int32_t id, const KQ_ItemIDPack& camp, bool shown = true) {
        auto* window = static_cast<CampWindow*>(testsupport::AddGameWindow(std::make_unique<CampWindow>(id)));
        window->served = camp;
        if (shown) window->Show();
        return window;
    }
    static ResultWaiter& Waiter() { return *GetClientSession()->GetResultWaiter(); }
    // The queue may not have been made yet, which counts as no boxes.
    std::size_t Boxes() { return Registry().ExistingQueue() ? Registry().ExistingQueue()->Count() : 0; }
};

// The same call is made twice with the same window and camp; only the waiter's state differs, so
// it alone decides the outcome.
TEST_F(LostCampTest, TheShopOfADestroyedShopCampClosesOnlyWhileAResultIsAwaited) {
    const KQ_ItemIDPack camp{9100, kShopCamp};
    CampWindow* shop = Add(269, camp);
    Waiter().ResetResult();
    CloseWindowsOfLostCamp(camp);
    EXPECT_TRUE(shop->IsShown()) << "no result awaited";
    EXPECT_EQ(Boxes(), 0u);
    Waiter().SetResult(1, 2, 0);
    CloseWindowsOfLostCamp(camp);
    EXPECT_FALSE(shop->IsShown());
    EXPECT_EQ(Boxes(), 1u) << "the camp-destroyed box";
    Waiter().ResetResult();
}

// Window 219 goes with kind 8 and window 269 with kind 9. The first case is the only one that
// closes; each of the others breaks one condition, such as the camp's id, its template or the
// facility kind.
TEST_F(LostCampTest, AWindowClosesOnlyForItsOwnCampOfTheMatchingFacilityKind) {
    Waiter().SetResult(1, 2, 0);
    struct Case {
        const char* what;
        std::int32_t windowId;
        KQ_ItemIDPack served;
        KQ_ItemIDPack destroyed;
        bool shownBefore;
        bool closes;
    };
    const Case cases[] = {
        {"the repair shop of the repair camp", 219, {9200, kRepairCamp}, {9200, kRepairCamp}, true, true},
        {"the repair shop of another camp", 219, {9201, kRepairCamp}, {9200, kRepairCamp}, true, false},
        {"the same id of another template", 219, {9200, kShopCamp}, {9200, kRepairCamp}, true, false},
        {"a hidden repair shop", 219, {9200, kRepairCamp}, {9200, kRepairCamp}, false, false},
        {"the repair shop for a shop camp", 219, {9100, kShopCamp}, {9100, kShopCamp}, true, false},
        {"the shop for a repair camp", 269, {9200, kRepairCamp}, {9200, kRepairCamp}, true, false},
        {"a camp of another facility", 269, {9300, kPlainCamp}, {9300, kPlainCamp}, true, false},
        {"a target, not a camp", 269, {9400, kTarget}, {9400, kTarget}, true, false},
        {"a camp without template", 269, {9500, 340009}, {9500, 340009}, true, false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count afterwards is 0 or 1 and owes nothing to the
        // case before.
        Registry().Queue().Clear();
        CampWindow* window = Add(c.windowId, c.served, c.shownBefore);
        CloseWindowsOfLostCamp(c.destroyed);
        // A window hidden from the start must stay hidden and must not queue a box either.
        EXPECT_EQ(window->IsShown(), c.shownBefore && !c.closes) << c.what;
        EXPECT_EQ(Boxes(), c.closes ? 1u : 0u) << c.what;
        // The next case may add a window under the same id, so this one has to go first.
        CUiManager::GetInstance().DeleteWindow(window);
    }
    Waiter().ResetResult();
}

TEST_F(LostCampTest, AWindowThatServesNoCampStaysOpen) {
    GameWindow* repair = testsupport::AddGameWindow(std::make_unique<GameWindow>(219));
    repair->Show();
    CloseWindowsOfLostCamp({9200, kRepairCamp});
    EXPECT_TRUE(repair->IsShown());
    EXPECT_EQ(Boxes(), 0u);
}

}  // namespace
