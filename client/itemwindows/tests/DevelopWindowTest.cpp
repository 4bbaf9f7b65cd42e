/*
 * Tests the development windows, which show the one product container of a facility either as a
 * running job or as the finished item lying in it. The text in the container's name field decides
 * which: an order text means a job, an empty one leaves the contents to be listed. Taking an item
 * out queues a move and puts the window into a waiting mode that disables its controls until the
 * answer is reported. The first fixture builds small layouts of its own, while the second loads
 * the sample resources and checks that the windows find their controls there.
 */
#include "client/itemwindows/DevelopWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameClock.h"
#include "client/core/WindowsPort.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/MachineJobWindows.h"
#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/ProductionListWindow.h"
#include "client/itemwindows/ProductionWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/ui/widgets/UiCell.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// The offset 7 matches PlaceTemplate(7) in Container; the two must stay equal for the window to
// find the container.
constexpr std::uint64_t kProductContainer = kBackpack + 7;

// The development windows 212 and 222 built from their layouts, the product container (worn place 7)
// holding a job or an item, and the plate's production taking 100 s.
class DevelopWindowTest : public ItemTableWindowTest {
  protected:
    DevelopWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& machines = *layouts.emplace_back(Layout(DevelopWindow212::kId, 320, 260));
        AddNode<CUiListBoxNode>(machines, DevelopWindow::kList, 10, 30, 300, 170);
        AddNode<CUiLabelNode>(machines, DevelopWindow::kCount, 10, 236, 100, 16);
        // The five buttons stand 50 apart, from x = 10 for id 202 to x = 210 for id 206. The
        // clothes layout below has only 202 and 203.
        for (std::uint32_t id = 202; id <= 206; ++id)
            AddNode<CUiButtonNode>(machines, id, 10 + 50 * (id - 202), 210, 48, 20);
        auto& clothes = *layouts.emplace_back(Layout(window_id::kDevelopB, 320, 260));
        AddNode<CUiListBoxNode>(clothes, DevelopWindow::kList, 10, 30, 300, 170);
        AddNode<CUiLabelNode>(clothes, DevelopWindow::kCount, 10, 236, 100, 16);
        AddNode<CUiButtonNode>(clothes, 202, 10, 210, 48, 20);
        AddNode<CUiButtonNode>(clothes, 203, 60, 210, 48, 20);
        auto& backpack = *layouts.emplace_back(Layout(BackpackWindow::kId, 320, 300));
        AddNode<CUiLabelNode>(backpack, BackpackWindow::kMoneyLabel, 30, 30, 200, 16);
        AddNode<CUiListBoxNode>(backpack, BackpackWindow::kList, 10, 50, 300, 200);
        AddNode<CUiLabelNode>(backpack, BackpackWindow::kCount, 10, 260, 100, 16);
        LoadLayouts(layouts);
        // The session keeps a pointer to the fixture's own clock, which is why the destructor
        // takes it back.
        Session().SetGameClock(&clock);
        RawMaterialProductionTemplate plate;
        plate.productionId = kPlate;
        plate.durationTriple.first = 100;
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadRawMaterialProduction, Session().Registry(), std::vector{plate}));
    }
    // The clock is a member of this class and is destroyed before the base fixture is, so the
    // session must not point to it any longer by then.
    ~DevelopWindowTest() override {
        Registry().Queue().Clear();
        Session().SetGameClock(nullptr);
    }

    // The product container with the order text (empty: no job) and what lies in it.
    void Container(const std::u16string& order, const std::vector<Held>& contents = {}) {
        KQ_ClientSimpleContainer record;
        record._item_id = kProductContainer;
        record._item_template_id = PlaceTemplate(7);
        record._item_name = order;
        for (const Held& item : contents) record.AddItemIDPack({item.id, item.templateId});
        serialbuffer bytes;
        record.Serialize(bytes);
        Store(kProductContainer, bytes);
        for (const Held& item : contents) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    // Only the section, product and number vary between calls; the remaining fields are constant.
    // The text comes back through the last argument.
    static std::u16string Order(std::uint16_t section, std::uint32_t product, std::uint32_t number) {
        std::u16string text;
        FormatProductOrderText(section, product, 0, 0, 0, 1000, number, 0, 0, text);
        return text;
    }
    // The id must belong to the window's layout, as the child is used without a check.
    static bool Enabled(const GameWindow& window, std::uint32_t id) {
        return window.FindChild(id)->IsEnabled();
    }
    // Reads the colour of the row's first cell. The row must exist, so callers check the rows
    // beforehand.
    static std::uint32_t RowColour(const GameWindow& window, std::int32_t row) {
        const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(DevelopWindow::kList));
        return list->GetRowCells(row)->GetCellAt(0)->colour;
    }
    // The text "(none)" tells a missing box apart from one whose text is empty.
    std::u16string Notice() {
        const MessageWindow* shown = Registry().Queue().Shown();
        return shown ? shown->Text() : u"(none)";
    }

    GameClockBase clock;
};

TEST_F(DevelopWindowTest, AJobFillsTheLineItsCountIsRedTakeOutStaysOffAndNextIsRefused) {
    clock.currentTime = 1050;
    Container(Order(1, kPlate, 3));
    auto& window = Open<DevelopWindow212>();
    EXPECT_EQ(Rows(window, DevelopWindow::kList), (std::vector<std::u16string>{u"Plate 3"}));
    EXPECT_EQ(LabelText(window, DevelopWindow::kCount), u"1 / 1");
    // One line of one is in use, so the count is drawn in the colour for a full list.
    EXPECT_EQ(window.FindChild(DevelopWindow::kCount)->GetColor(), ItemListView::kFullColour);
    EXPECT_EQ(RowColour(window, 0), 0xff8888ffu) << "a machine manufacture's row";
    EXPECT_EQ(window.Table().GetSelectedIndex(), 0);
    EXPECT_FALSE(Enabled(window, DevelopWindow::kTakeOut)) << "the container holds a job";
    EXPECT_FALSE(Enabled(window, DevelopWindow212::kSpare));
    // The method is called directly, past the disabled button, to show that it refuses by itself
    // while a job is running.
    window.TakeOut();
    EXPECT_TRUE(Requests().empty());
    window.Next();
    EXPECT_EQ(Notice(), u"ラインがふさがっているため、\nこれ以上生産することは出来ません");
    EXPECT_TRUE(window.IsShown()) << "refused: the list does not open";
}

TEST_F(DevelopWindowTest, RowColoursFollowTheSection) {
    // Sections 4, 5 and 6 are neighbours with three different colours, so the colour does not
    // follow from a simple range. Sections 0, 6 and 11 get the black that a finished item's row
    // also has.
    struct Case {
        std::int32_t section;
        std::uint32_t colour;
    } const cases[] = {{1, 0xff8888ff},  {4, 0xff8888ff}, {5, 0xffff0000}, {8, 0xff888888},
                       {10, 0xff888888}, {0, 0xff000000}, {6, 0xff000000}, {11, 0xff000000}};
    for (const Case& c : cases) EXPECT_EQ(SectionRowColour(c.section), c.colour) << c.section;
}

TEST_F(DevelopWindowTest, AnItemInTheContainerIsTakenOutOnceUntilTheMoveIsAnswered) {
    // The empty order text means that no job is running, so the plate inside is listed and may be
    // taken out.
    Container(u"", {{7300, kPlate}});
    auto& window = Open<DevelopWindow212>();
    EXPECT_EQ(Rows(window, DevelopWindow::kList), (std::vector<std::u16string>{u"Plate 1"}));
    EXPECT_EQ(RowColour(window, 0), 0xff000000u);
    ASSERT_TRUE(Enabled(window, DevelopWindow::kTakeOut));
    EXPECT_FALSE(Enabled(window, DevelopWindow212::kImprove)) << "not a machine";
    EXPECT_FALSE(Enabled(window, DevelopWindow212::kDismantle));
    window.TakeOut();
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestMoveItemTcb"});
    // The waiting mode is what makes the second TakeOut below do nothing.
    EXPECT_EQ(window.mode, DevelopWindow::kMoveWaiting);
    EXPECT_FALSE(Enabled(window, DevelopWindow::kTakeOut));
    window.TakeOut();
    EXPECT_EQ(Requests().size(), 1u) << "a second take out before the answer does nothing";
    // No server replies in this test, so the answer is reported by hand through the port. The
    // plate is still stored in the container, which is why take out is enabled again.
    WindowsPort::Get().DevelopRequestAnswered();
    EXPECT_EQ(window.mode, DevelopWindow::kIdle);
    EXPECT_TRUE(Enabled(window, DevelopWindow::kTakeOut)) << "the answer unlocks the controls";
}

TEST_F(DevelopWindowTest, ImproveAndDismantleAreOfferedForAMachineOnly) {
    Container(u"", {{7400, kMachine}});
    auto& window = Open<DevelopWindow212>();
    // Makes sure the machine is listed before its buttons are judged, since an empty container
    // would say nothing about them.
    ASSERT_EQ(window.Table().GetCount(), 1);
    EXPECT_TRUE(Enabled(window, DevelopWindow212::kImprove));
    EXPECT_TRUE(Enabled(window, DevelopWindow212::kDismantle));
    EXPECT_FALSE(Enabled(window, DevelopWindow212::kSpare)) << "never enabled";
}

TEST_F(DevelopWindowTest, WhileTheDismantleWindowIsShownTheMachineFacilitysCommandsOnlyBringItForward) {
    Container(u"", {{7300, kPlate}});
    auto& window = Open<DevelopWindow212>();
    // A plain window with id 215 is enough here, because the check goes by the id and by whether
    // the window is shown.
    GameWindow* dismantle = testsupport::AddGameWindow(std::make_unique<GameWindow>(215));
    dismantle->Show();
    // The development window is made active first, so that finding the dismantle window active
    // afterwards proves the command brought it forward.
    Registry().ActivateWindow(&window);
    window.OnNotify(DevelopWindow::kTakeOut, ui_notify::kCommand, 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Registry().ActiveWindow(), dismantle);
    dismantle->Hide();
    // The same command goes through once the window is hidden, so it was the shown window that
    // held it back and not the item.
    window.OnNotify(DevelopWindow::kTakeOut, ui_notify::kCommand, 0);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestMoveItemTcb"});
}

TEST_F(DevelopWindowTest, TheBackpackTakesBackAnItemDraggedOutOfTheClothesFacility) {
    Container(u"", {{7500, kPlate}, {7501, kCrate}});
    auto& clothes = Open<DevelopWindow>(window_id::kDevelopB);
    auto& backpack = Open<BackpackWindow>();
    // The crate is refused by the backpack with a journal line and sends nothing, so the clothes
    // window is still free for the plate that follows.
    DropOn(backpack, BackpackWindow::kList, window_id::kDevelopB, DevelopWindow::kList, 7, {7501, kCrate});
    EXPECT_TRUE(Requests().empty()) << "a crate travels in the vehicle";
    ASSERT_FALSE(GetMessageLog().Entries().empty());
    DropOn(backpack, BackpackWindow::kList, window_id::kDevelopB, DevelopWindow::kList, 7, {7500, kPlate});
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestMoveItemTcb"});
    // The drop was handled by the backpack, but the window the item came from is the one that has
    // to wait and lock its controls.
    EXPECT_EQ(clothes.mode, DevelopWindow::kMoveWaiting);
    EXPECT_FALSE(Enabled(clothes, DevelopWindow::kTakeOut));
    EXPECT_FALSE(Enabled(clothes, 203)) << "next is disabled while the move waits";
}

}  // namespace

namespace {

// The sample resource set's layouts of 212, 213, 215, 218, 219 and 224 give the windows every control they
// bind.
class SampleProductionTest : public itemwindowtest::ItemTableWindowTest {};

TEST_F(SampleProductionTest, TheSampleLayoutsBuildTheProductionWindows) {
    LoadSampleUi();
    auto& develop = Open<DevelopWindow212>();
    for (std::uint32_t id : {200u, 201u, 202u, 203u, 204u, 205u, 206u})
        EXPECT_NE(develop.FindChild(id), nullptr) << id;
    EXPECT_EQ(LabelText(develop, DevelopWindow::kCount), u"0 / 1");
    auto& list = Open<ProductionListWindow213>();
    EXPECT_NE(list.List().List(), nullptr);
    EXPECT_NE(list.FindChild(ProductionListWindow::kTabs), nullptr);
    // The progress window is opened under the container's id with template 0, and the search below
    // must use the same pair to find it.
    ASSERT_TRUE(Session().GetItemWindowState()->OpenProgressWindow({itemwindowtest::kBackpack + 7, 0},
                                                                   {0, itemwindowtest::kPlate}, -1, 1, 2));
    ProductionWindow* progress = FindProductionWindow({itemwindowtest::kBackpack + 7, 0});
    ASSERT_NE(progress, nullptr);
    for (std::uint32_t id : {201u, 202u, 203u, 204u}) EXPECT_NE(progress->FindChild(id), nullptr) << id;
    EXPECT_EQ(progress->FindChild(ProductionWindow::kName)->GetText(), u"Plate");
    // The progress window was opened through the session's window state, so it is closed there too
    // and does not remain open after the test.
    Session().GetItemWindowState()->CloseAllProgressWindows();
}

TEST_F(SampleProductionTest, TheSampleLayoutsBuildTheDismantleRepairAndClothesWindows) {
    LoadSampleUi();
    // The windows open while the array is being initialised, so all three are open together when
    // the controls are checked.
    struct Case {
        GameWindow* window;
        std::vector<std::uint32_t> controls;
    } const cases[] = {
        {&Open<DismantleWindow>(), {201, 202, 203, 204, 205}},
        {&Open<RepairWindow>(), {201, 202, 203, 204, 205}},
        {&Open<ProductPreviewWindow224>(), {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213}},
    };
    for (const Case& c : cases)
        for (std::uint32_t id : c.controls)
            EXPECT_NE(c.window->FindChild(id), nullptr) << c.window->GetId() << " " << id;
    // The first entry of the table is the dismantle window, so reordering the cases would break
    // this lookup.
    const auto* yield = dynamic_cast<const CUiListView*>(cases[0].window->FindChild(DismantleWindow::kList));
    ASSERT_NE(yield, nullptr);
    EXPECT_EQ(yield->GetHeader().GetCellAt(1)->text, u"About Count");
}

}  // namespace
