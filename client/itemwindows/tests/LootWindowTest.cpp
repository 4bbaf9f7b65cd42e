/*
 * Fills the session's loot cache by hand and checks what the loot window makes of it: row texts,
 * selection, lock renewal, a row's tooltip and the target it answers to. Data goes from the cache
 * through Refresh into the table, so a changed cache shows only after a refresh. Time comes from a
 * manual clock and is acted on when a frame is drawn, so a test has to advance the clock and then
 * draw.
 */
#include "client/itemwindows/LootWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/WindowTips.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "qn/time/QnClock.h"
#include "tests/support/SampleResources.h"

namespace {

using namespace itemwindowtest;

constexpr std::uint64_t kWreck = 7000;
constexpr std::uint32_t kWreckTemplate = 110001;

// The loot window of the sample set on a manual clock, the wreck it loots locked.
class LootWindowTest : public ItemTableWindowTest {
  protected:
    LootWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddStorageWindowLayouts(layouts);
        LoadLayouts(layouts);
        // A row's position within its kind picks the template, so the unused row 0 is needed to
        // put the walker at 1.
        std::vector<VehicleTemplate> machines(2);
        machines[1].displayName = u"Walker";
        machines[1].secondName = u"Mk2";
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(LoadKindRows(Session().Registry(), machines, 40));
        window_ = &Open<LootWindow>();
        window_->SetContainer(kWreck, kWreckTemplate);
        // Set directly, which skips the wait for the lock's answer.
        window_->mode = LootWindow::kShowingContainer;
    }

    // Replaces the whole content, so a test drops an item by leaving it out of the next call.
    void Cache(const std::vector<Held>& items) {
        Session().LootCache().Clear();
        for (const Held& item : items) {
            SpaceItemEntry entry;
            entry.item.ItemID = item.id;
            entry.item.TemplateID = item.templateId;
            entry.item.ItemCount = item.count;
            Session().LootCache().AddRecord(entry);
        }
        window_->Refresh();
    }
    KQ_ItemIDPack Selected() const {
        KQ_ItemIDPack item;
        window_->Table().GetSelectedItem(item);
        return item;
    }

    // Must stand before the scoped clock, which refers to it and is destroyed first.
    QnManualClock clock_{1};
    QnScopedClock scoped_{clock_};
    LootWindow* window_ = nullptr;
};

TEST_F(LootWindowTest, RowsNameTheCachedItemsAndMachinesByTheirDisplayName) {
    Cache({{7101, kOre, 12}, {7102, kMachine}, {7103, kPlate}});
    // The rows do not follow the cached order: the plate comes before the machine. Items given
    // without a count keep the space after the name.
    EXPECT_EQ(Rows(*window_, LootWindow::kList),
              (std::vector<std::u16string>{u"Ore 12", u"Plate ", u"Walker Mk2 "}));
    EXPECT_EQ(LabelText(*window_, LootWindow::kCount), u"3 / 0");
}

TEST_F(LootWindowTest, AGoneItemLeavesTheSelectionToRowZero) {
    Cache({{7101, kOre, 12}, {7103, kPlate}});
    window_->Table().SelectItem({7103, kPlate});
    // The table is filled anew here, so the selection has to be found again by item and template.
    Cache({{7101, kOre, 12}, {7103, kPlate}, {7104, kCrate}});
    EXPECT_EQ(Selected(), (KQ_ItemIDPack{7103, kPlate})) << "a kept item stays selected";
    Cache({{7101, kOre, 12}, {7104, kCrate}});
    EXPECT_EQ(window_->Table().GetSelectedIndex(), 0);
}

TEST_F(LootWindowTest, TheLockIsRenewedEveryTwentyFiveSecondsWhileShown) {
    // Shown anew so that the period starts here: 24999 ms bring nothing, and one more completes
    // the 25000.
    window_->Hide();
    window_->Show();
    clock_.AdvanceMs(24999);
    DrawFrame();
    EXPECT_TRUE(Requests().empty());
    clock_.AdvanceMs(1);
    DrawFrame();
    EXPECT_EQ(Requests(), (std::vector<std::u16string>{u"RequestLockItemTcb"}));
    clock_.AdvanceMs(24999);
    DrawFrame();
    EXPECT_EQ(Requests().size(), 1u) << "the timer restarted";
    window_->Hide();
    // More than two periods pass, so a timer still running would have sent a request.
    clock_.AdvanceMs(60000);
    DrawFrame();
    EXPECT_EQ(Requests().size(), 1u) << "a hidden window renews nothing";
}

// The tooltip of a row reads the stack from the loot list: twelve pieces of ore at 2 kg weigh 24 kg there,
// and the owned count of the inventory, which holds none of it, is not shown.
TEST_F(LootWindowTest, ARowsTooltipShowsTheLootListsStack) {
    std::vector<ItemTemplate> goods(4);
    goods[3].displayName = u"Ore";
    goods[3].countable = true;
    goods[3].maximumCount = 30;
    // Weights are in grams: 12 x 2000 gives the 24 kg expected below.
    goods[3].weight = 2000;
    ASSERT_TRUE(LoadKindRows(Session().Registry(), goods, 53));
    Cache({{7101, kOre, 12}});
    const auto* list = dynamic_cast<const CUiListView*>(window_->FindChild(LootWindow::kList));
    ASSERT_NE(list, nullptr);
    // Emptied first, so the tip found afterwards was put there by the click.
    Manager().toolTip = nullptr;
    const UiRect row = list->GetItemRect(0);
    ClickAt(static_cast<std::int16_t>(row.x + row.width / 2),
            static_cast<std::int16_t>(row.y + row.height / 2));
    ItemTip& tip = Registry().GetItemTip();
    ASSERT_EQ(Manager().toolTip, &tip);
    EXPECT_EQ(tip.item, (KQ_ItemIDPack{7101, kOre}));
    EXPECT_EQ(tip.source, ItemTip::kWorldRecord) << "read from the loot list's record";
    std::vector<std::u16string> rows;
    for (const CUiTextPanelLine& line : tip.Lines()) rows.push_back(line.left.text + u": " + line.right.text);
    EXPECT_NE(std::find(rows.begin(), rows.end(), u"Weight: 24 kg"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), u"Value: 0"), rows.end()) << "no owned count";
    Manager().toolTip = nullptr;
}

TEST_F(LootWindowTest, TheTargetIsTheItemAndTemplate) {
    EXPECT_TRUE(window_->IsTarget(kWreck, kWreckTemplate));
    EXPECT_FALSE(window_->IsTarget(kWreck + 1, kWreckTemplate));
    EXPECT_FALSE(window_->IsTarget(kWreck, kWreckTemplate + 1));
    window_->mode = LootWindow::kWaitingForLock;
    // The list is filled first so that finding it empty after Cancel means something; Cancel is
    // thus tried while the lock is still awaited.
    Cache({{7101, kOre, 12}});
    window_->Cancel();
    EXPECT_FALSE(window_->IsShown());
    EXPECT_EQ(window_->mode, LootWindow::kIdle);
    EXPECT_TRUE(Rows(*window_, LootWindow::kList).empty());
}

}  // namespace
