// The production windows' and the repair window's requests as a game server on loopback receives them,
// each body written from the record's layout with the peer's own writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/session/SessionMessages.h"
#include "qn/time/QnClock.h"

namespace {

using namespace itemwindowtest;
using testpeers::BodyWriter;

// The offset 7 goes with PlaceTemplate(7), under which the constructor stores this container, so
// the two change together.
constexpr std::uint64_t kProductContainer = kBackpack + 7;
constexpr std::uint64_t kOreStack = 2001, kDyeStack = 2002;
constexpr std::uint32_t kDye = 350000;
constexpr std::uint32_t kProduceItem = 0x28;

// The constructor puts both layouts, the template rows and the stored items into the session, so a
// test only opens a window, drives it through notifications and compares the frame that Sent
// returns.
class WorkRequestsTest : public LoopbackWindowTest {
  protected:
    WorkRequestsTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        // The clothes layout holds just the controls the test touches. The test dereferences its
        // list casts unchecked, so a node removed here or given another type crashes the test
        // instead of failing it.
        auto& clothes = *layouts.emplace_back(gamewindowtest::Layout(224, 320, 300));
        gamewindowtest::AddNode<CUiListViewNode>(clothes, 205, 10, 100, 300, 40);
        gamewindowtest::AddNode<CUiListViewNode>(clothes, 207, 10, 160, 300, 40);
        gamewindowtest::AddNode<CUiButtonNode>(clothes, 212, 10, 270, 60, 20);
        auto& repair = *layouts.emplace_back(gamewindowtest::Layout(window_id::kRepair, 300, 140));
        gamewindowtest::AddNode<CUiLabelNode>(repair, RepairWindow::kName, 80, 30, 200, 16);
        LoadLayouts(layouts);
        // The dye anyone may use, offering colour numbers 2 and 3; the coat made of ore and a dye.
        std::vector<DyeTemplate> dyes(1);
        dyes[0].firstColourIndex = 2;
        // The end is exclusive: from 2 up to but not including 4 gives colours 2 and 3. The first
        // of them is the colour byte expected in the produce body.
        dyes[0].colourIndexEnd = 4;
        dyes[0].requirement.requiredValue = 0;
        // The kind matches the dye's id: kDye is 350000, which is 35 * 10000.
        EXPECT_TRUE(LoadKindRows(Session().Registry(), dyes, 35));
        ClothesProductionTemplate coat;
        // The test gives the window this same id as its product and expects it in the body.
        coat.productionId = kShells;
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadClothesProduction, Session().Registry(), std::vector{coat}));
        Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {}));
        Fill(kBackpack, {{kOreStack, kOre, 10}, {kDyeStack, kDye, 1}});
        // Three different values make the order visible: set as 21, 22, 23, they are expected in
        // the body as 21, 23, 22.
        Session().GetItemWindowState()->SetIds(21, 22, 23);
    }

    // The count is what the stack holds and needed is what the product takes from it: the ore
    // stack has 10 and needs 2, and the body carries 2.
    static MaterialSelection Candidate(std::uint64_t itemId, std::uint32_t templateId, std::uint64_t count,
                                       std::uint64_t needed) {
        MaterialSelection candidate;
        candidate.itemId = itemId;
        candidate.templateId = templateId;
        candidate.count = count;
        candidate.needed = needed;
        return candidate;
    }
    // Reads the place from the session, so the expected bodies follow the stored items instead of
    // a fixed number. The check is not fatal: for an item that is not found the test fails but
    // goes on with the place info was left with.
    std::int32_t PlaceOf(std::uint64_t item) {
        SimpleItemInfo info;
        EXPECT_TRUE(Session().GetSimpleInfo(item, info));
        return info._place;
    }
};

TEST_F(WorkRequestsTest, TheClothesProduceCarriesTheIdsFirstThirdSecondAndTheDyeColourAsItsFlag) {
    auto& window = Open<ProductPreviewWindow224>();
    window.Hide();
    window.Reset();
    ProductEntry coat;
    coat.templateId = static_cast<std::int32_t>(kShells);
    window.SetProduct(coat);
    // The outer list has one entry per material, the inner one the stacks that can supply it: the
    // ore goes to list 205 and the dye to list 207.
    window.SetMaterials({{Candidate(kOreStack, kOre, 10, 2)}, {Candidate(kDyeStack, kDye, 1, 1)}});
    window.Show();
    dynamic_cast<CUiListView*>(window.FindChild(205))->SetCurSel(0);
    dynamic_cast<CUiListView*>(window.FindChild(207))->SetCurSel(0);
    // Notifications are played by hand: the dye list's first, while both lists already have a
    // selection, then the command of button 212, after which the request is expected.
    window.OnNotify(207, 256, 0);
    window.OnNotify(212, ui_notify::kCommand, 0);
    const std::optional<testpeers::Frame> frame = Sent();
    // Fatal, because the lines below dereference the frame.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, kProduceItem);
    // Appends one material to the writer it is given, 36 bytes in all (4 + 4 + 8 + 8 + 4 + 8).
    // Both stacks lie in the backpack, so its id and place template are fixed here and only the
    // item, its template and the amount used vary.
    const auto material = [&](BodyWriter& w, std::uint64_t item, std::uint32_t templateId,
                              std::uint64_t used) {
        w.U32(7)
            .U32(templateId)
            .U64(item)
            .U64(kBackpack)
            .U32(PlaceTemplate(0))
            .U32(static_cast<std::uint32_t>(PlaceOf(item)));
        w.U64(used);
    };
    // section 3, code, player, town 21, factory 23, atr 22, product, number 1, the product container and
    // its place, no time, the two materials, colour number 2, no level, no target.
    BodyWriter body;
    body.U16(3)
        .U16(0)
        .U32(kOwnId)
        .U32(21)
        .U32(23)
        .U32(22)
        .U32(kShells)
        .U32(1)
        .U64(kProductContainer)
        .U32(static_cast<std::uint32_t>(PlaceOf(kProductContainer)))
        .U32(0xFFFFFFFF)
        .Count(2);
    // The materials follow in the order of the window's lists, and their number has to agree with
    // the count written just before.
    material(body, kOreStack, kOre, 2);
    material(body, kDyeStack, kDye, 1);
    body.U8(2).U8(0).U64(0);
    const std::vector<std::uint8_t> want = body.Bytes();
    // Comparing the whole body also catches a field of the wrong width and surplus bytes at the
    // end.
    EXPECT_EQ(frame->body, want);
}

TEST_F(WorkRequestsTest, TheRepairAfterItsWorkLeavesAsAShoppingRecordPaidFromThePurse) {
    QnManualClock audio{10000ull * 50000};
    // Declared after the clock it is given, so it is destroyed first and the clock outlives its
    // use.
    QnScopedClock scoped{audio};
    WearVehicle({});
    Purse(1000);
    auto& window = Open<RepairWindow>();
    window.Hide();
    window.Reset();
    window.SetFacilitySource({kVehicle, kMachine}, 3, u"Walker");
    window.SetPendingMode();
    // The window was hidden by hand above, so the IsShown check that follows proves that this
    // answer, addressed by window id, brought it up.
    OnRepairFeeAnswer(201, static_cast<std::uint32_t>(window_id::kRepair));
    ASSERT_TRUE(window.IsShown());
    // The work's time passes in one step without real waiting. The clock itself notifies nobody,
    // so the window gets a frame notification next, and the request is expected only after that.
    audio.AdvanceMs(4001);
    window.OnNotify(window.GetId(), ui_notify::kFrame, 0);
    const std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestRepairItem::id);
    // Rank and nationality come from the session's player and are narrowed to the single bytes the
    // record has for them.
    const auto rank = static_cast<std::uint8_t>(Session().Rank().rankPoints);
    const auto nation = static_cast<std::uint8_t>(Session().PlayerRecord().nationality);
    // section 5 (the purse), code, player, the machine, its holder, number 1, no template, its place, town
    // and shop 0, no target, no appended item, no material, no coordinate, no cluster, nationality, rank.
    const std::vector<std::uint8_t> body = BodyWriter()
                                               .U16(5)
                                               .U16(0)
                                               .U32(kOwnId)
                                               .U64(kVehicle)
                                               .U64(kWorn)
                                               .U64(1)
                                               .U32(0xFFFFFFFF)
                                               .U32(static_cast<std::uint32_t>(PlaceOf(kVehicle)))
                                               .U32(0)
                                               .U32(0)
                                               .U32(0xFFFFFFFF)
                                               .U32(0xFFFFFFFF)
                                               .U32(0xFFFFFFFF)
                                               .Count(0)
                                               .U32(0)
                                               .U32(0)
                                               .U32(0)
                                               .U16(0xFFFF)
                                               .U8(nation)
                                               .U8(rank)
                                               .Bytes();
    EXPECT_EQ(frame->body, body);
}

}  // namespace
