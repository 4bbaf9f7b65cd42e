/*
 * Drives the product list windows 213, 223, 227 and 231 and checks which rows they show, which row
 * they select and when they hand over to a preview. The fixture loads layouts and production rows
 * and stores a worn vehicle with materials in its hold. A test then opens a list, gives it product
 * groups, calls Refresh to build the rows and acts through OnNotify or OpenPreview. Refusals are
 * read from the message queue, and a hand-over from the preview window, whose id is one above the
 * list's.
 */
#include "client/itemwindows/ProductionListWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/itemwindows/ProductPreviewWindow.h"
#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiRadioGroup.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr std::uint64_t kWeapons = 8100, kHold = 8200, kOreStack = 8300, kCrateItem = 8301;

// One unit is asked of a material, so the hold's five ore and single crate cover both the plate
// and the shells.
ProductionMaterial Material(std::uint32_t templateId) {
    ProductionMaterial material;
    material.materialTemplate = templateId;
    material.itemKind = 53;
    material.count = 1;
    return material;
}

// The availability goes into value: 0 marks a product the player may not make, and the default 1
// one that can be listed.
ProductEntry Product(std::uint32_t templateId, std::u16string name, std::int32_t available = 1) {
    ProductEntry product;
    product.templateId = static_cast<std::int32_t>(templateId);
    product.name = std::move(name);
    product.value = available;
    return product;
}

// The four lists built from layouts of their list, tabs and buttons, with the main and preview windows
// beside them; the plate takes one material (ore), the shells two (ore and a crate), all in the worn
// vehicle's hold (its container 1).
class ProductionListWindowTest : public ItemTableWindowTest {
  protected:
    ProductionListWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        AddListLayout(layouts, 213, 3, 205);
        AddListLayout(layouts, 223, 8, 210);
        AddListLayout(layouts, 227, 0, 201);
        AddListLayout(layouts, 231, 7, 209);
        LoadLayouts(layouts);
        std::vector<RawMaterialProductionTemplate> productions(2);
        productions[0].productionId = kPlate;
        productions[0].materials = {Material(kOre)};
        productions[1].productionId = kShells;
        productions[1].materials = {Material(kOre), Material(kCrate)};
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadRawMaterialProduction, Session().Registry(), productions));
        // Items are found by walking down from the worn bag: place 1 holds the vehicle, the
        // vehicle lists its containers, and the hold lists the stacks. A container names its
        // contents by id and template, so every item on that path also needs a record stored under
        // its own id.
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {{kVehicle, kMachine}}));
        Store(kVehicle, BagBytes(kVehicle, kMachine, {{kWeapons, kBox}, {kHold, kBox}}));
        Store(kWeapons, BagBytes(kWeapons, kBox, {}));
        Store(kHold, BagBytes(kHold, kBox, {{kOreStack, kOre}, {kCrateItem, kCrate}}));
        Store(kOreStack, ItemBytes(kOreStack, kOre, 5));
        Store(kCrateItem, ItemBytes(kCrateItem, kCrate, 1));
        // These ids are one below those of the lists: 212 goes with list 213 and preview 214, 222
        // with 223 and 224, and so on.
        for (std::int32_t id : {212, 222, 226, 230})
            testsupport::AddGameWindow(std::make_unique<GameWindow>(id));
        testsupport::AddGameWindow(std::make_unique<ProductPreviewWindow214>());
        testsupport::AddGameWindow(std::make_unique<ProductPreviewWindow224>());
        testsupport::AddGameWindow(std::make_unique<ProductPreviewWindow228>());
        testsupport::AddGameWindow(std::make_unique<ProductPreviewWindow232>());
    }
    // Runs before the base fixture is torn down, so notices a test left waiting are gone by then.
    ~ProductionListWindowTest() override { Registry().Queue().Clear(); }

    // The list, the radio group and its tabs from 202 on, then next and back.
    static void AddListLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts, std::uint32_t id,
                              std::uint32_t tabs, std::uint32_t next) {
        // The reference stays good when the vector grows, because the vector moves the owning
        // pointer and not the layout itself.
        auto& layout = *layouts.emplace_back(Layout(id, 320, 300));
        AddNode<CUiListBoxNode>(layout, ProductionListWindow::kList, 10, 60, 300, 200);
        // Window 227 is built with no tabs and so has no radio group. SelectTab must not be called
        // on it, as its cast would yield null.
        if (tabs > 0) AddNode<CUiRadioGroupNode>(layout, ProductionListWindow::kTabs, 0, 0, 0, 0);
        // Tab ids count up from kFirstTab, and each button sits 30 further right with a width of
        // 28: tab 2 of a window starts at x 70. The groupId ties the buttons to the radio group.
        for (std::uint32_t i = 0; i < tabs; ++i)
            AddNode<CUiRadioButtonNode>(layout, ProductionListWindow::kFirstTab + i, 10 + 30 * i, 30, 28, 20)
                .groupId = ProductionListWindow::kTabs;
        AddNode<CUiButtonNode>(layout, next, 10, 270, 60, 20);
        // Back takes the id after next, 206 for window 213, whose next is 205.
        AddNode<CUiButtonNode>(layout, next + 1, 80, 270, 60, 20);
    }
    static std::vector<std::u16string> Texts(const ProductionListWindow& window) {
        std::vector<std::u16string> texts;
        const CUiListBox* list = window.List().List();
        // A window without its list box gives an empty result, the same as a list without rows.
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i) texts.push_back(list->GetItem(i)->text);
        return texts;
    }
    // Moves the selection; the tests follow it with OnNotify, and the rows are checked after that.
    static void SelectTab(ProductionListWindow& window, std::uint32_t tab) {
        dynamic_cast<CUiRadioGroup*>(window.FindChild(ProductionListWindow::kTabs))
            ->Select(tab, false, false);
    }
    std::u16string Notice() {
        const MessageWindow* shown = Registry().Queue().Shown();
        return shown ? shown->Text() : u"(none)";
    }
    static bool NextEnabled(const ProductionListWindow& window, std::uint32_t next) {
        return window.FindChild(next)->IsEnabled();
    }
};

// Neither no groups at all nor a group of the wrong category may produce a row, and a list
// notification without a chosen row must not enable next.
TEST_F(ProductionListWindowTest, NoGroupsShowAnEmptyListAndLeaveNextDisabled) {
    auto& window = Open<ProductionListWindow213>();
    window.SetProductGroups({});
    window.Refresh();
    EXPECT_TRUE(Texts(window).empty());
    window.OnNotify(ProductionListWindow::kList, 256, 0);
    EXPECT_FALSE(NextEnabled(window, 205));
    // The last value of a group is its category. Window 213's first tab shows category 0, as the
    // following tests use it, so a plate in category 7 stays out although it is available.
    window.SetProductGroups({{{Product(kPlate, u"Plate")}, u"", 7}});
    window.Refresh();
    EXPECT_TRUE(Texts(window).empty()) << "no group of the first tab's category";
}

TEST_F(ProductionListWindowTest, UnavailableProductsAreNeverListedAndARememberedOneSelectsRowZero) {
    auto& window = Open<ProductionListWindow213>();
    window.SetProductGroups(
        {{{Product(kPlate, u"Plate"), Product(kShells, u"Shells", 0), Product(kCrate, u"Crate")}, u"", 0}});
    window.Refresh();
    // The rows do not keep the order handed in: Plate was given first but is row 1, so the
    // selection below picks Plate. Shells has value 0 and gets no row.
    EXPECT_EQ(Texts(window), (std::vector<std::u16string>{u"Crate", u"Plate"}));
    ASSERT_TRUE(window.List().List()->SetCurSel(1));
    // Tells the window about the selection. After it next is enabled and the first tab remembers
    // the template, which the Refresh below uses to find row 1 again.
    window.OnNotify(ProductionListWindow::kList, 256, 0);
    EXPECT_TRUE(NextEnabled(window, 205));
    EXPECT_EQ(window.Tabs()[0].rememberedTemplate, static_cast<std::int32_t>(kPlate));
    window.Refresh();
    EXPECT_EQ(window.List().GetSelectedIndex(), 1) << "the product last chosen under the tab";
    // A remembered product that the player may not make is not listed: row 0 is selected.
    window.OnNotify(ProductionListWindow::kList, 256, 0);
    // Tabs() gives a const view, so the cast is how the test plants a template that has no row.
    const_cast<ProductionTab&>(window.Tabs()[0]).rememberedTemplate = static_cast<std::int32_t>(kShells);
    window.Refresh();
    EXPECT_EQ(window.List().GetSelectedIndex(), 0);
}

// The ore lies in the hold in both cases, so the plate is refused for having a single material and
// not for a shortage.
TEST_F(ProductionListWindowTest, TheMachineListRefusesAOneMaterialProductTheOthersOpenThePreview) {
    struct Case {
        std::uint32_t product;
        bool opens;
    } const cases[] = {{kPlate, false}, {kShells, true}};
    auto& window = Open<ProductionListWindow213>();
    for (const Case& c : cases) {
        // The refused case has to run first: opening a preview hides the list, which Show brings
        // back, but nothing in this loop hides preview 214 again.
        Registry().Queue().Clear();
        window.Show();
        window.SetProductGroups({{{Product(c.product, u"Product")}, u"", 0}});
        window.Refresh();
        window.OpenPreview();
        EXPECT_EQ(Registry().GetWindow(214)->IsShown(), c.opens) << c.product;
        EXPECT_EQ(window.IsShown(), !c.opens) << c.product;
        if (!c.opens) {
            EXPECT_EQ(Notice(), u"材料が足りません") << c.product;
        }
    }
    const auto* machines = Registry().Find<ProductPreviewWindow>(214);
    ASSERT_EQ(machines->Materials().size(), 2u) << "the preview is handed the candidates of each material";
    // Candidates follow the order of the production's materials: index 0 is the ore, index 1 the
    // crate, found as the item lying in the hold.
    EXPECT_EQ(machines->Materials()[1].front().itemId, kCrateItem);
    auto& refining = Open<ProductionListWindow227>();
    refining.SetProductGroups({{{Product(kPlate, u"Plate")}, u"", 5}});
    refining.Refresh();
    refining.OpenPreview();
    EXPECT_TRUE(Registry().GetWindow(228)->IsShown()) << "one material is enough for refining";
    EXPECT_EQ(Session().GetItemWindowState()->Mode(), 4);
    auto& weapons = Open<ProductionListWindow231>();
    weapons.SetProductGroups({{{Product(kPlate, u"Plate")}, u"", 6}});
    weapons.Refresh();
    weapons.OpenPreview();
    EXPECT_TRUE(Registry().GetWindow(232)->IsShown()) << "nor for weapons";
}

TEST_F(ProductionListWindowTest, TheClothesListTakesItsMaterialsFromTheBackpackAndShowsThePreviewNextFrame) {
    auto& clothes = Open<ProductionListWindow223>();
    // The same plate with its ore in the hold is used here on purpose: this list does not count
    // the hold, so the first attempt ends in the notice.
    clothes.SetProductGroups({{{Product(kPlate, u"Coat")}, u"", 13}});
    clothes.Refresh();
    clothes.OpenPreview();
    EXPECT_EQ(Notice(), u"材料が足りません") << "no ore in the backpack";
    EXPECT_TRUE(clothes.IsShown());
    Registry().Queue().Clear();
    // Three ore in the backpack are the one change between the refused attempt and the one that
    // succeeds.
    Fill(kBackpack, {{2001, kOre, 3}});
    clothes.OpenPreview();
    EXPECT_FALSE(clothes.IsShown());
    EXPECT_FALSE(Registry().GetWindow(224)->IsShown()) << "shown by the next frame's show TCB";
    EXPECT_EQ(Registry().Find<ProductPreviewWindow224>(224)->AvatarSex(), Session().PlayerRecord().sex)
        << "the clothes preview learns the player's sex";
}

TEST_F(ProductionListWindowTest, AMachineProductShowsItsTemplatesNameNotTheRecords) {
    std::vector<VehicleTemplate> machines(2);
    // The names go into row 1, the row kMachine has to resolve to for the list to read Hauler Mk2.
    // The plate has no such template and keeps its record's name.
    machines[1].displayName = u"Hauler";
    machines[1].secondName = u"Mk2";
    ASSERT_TRUE(LoadKindRows(Session().Registry(), machines, 40));
    auto& window = Open<ProductionListWindow227>();
    window.SetProductGroups(
        {{{Product(kMachine, u"Record name"), Product(kPlate, u"Record plate")}, u"", 5}});
    window.Refresh();
    const std::vector<std::u16string> texts = Texts(window);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Record plate"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Hauler Mk2"), texts.end())
        << "a machine's template names it, with its second name";
}

TEST_F(ProductionListWindowTest, InTheClothesListATabSwitchRefreshesFromTheListAndFromTheTabs) {
    auto& window = Open<ProductionListWindow223>();
    window.SetProductGroups({{{Product(kPlate, u"Coat")}, u"", 13}, {{Product(kShells, u"Hat")}, u"", 14}});
    window.Refresh();
    EXPECT_EQ(Texts(window), std::vector<std::u16string>{u"Coat"});
    // Each round goes to tab 203 and back to 202, so the second sender starts from Coat again and
    // its own refresh is what brings Hat.
    for (std::uint32_t sender : {ProductionListWindow::kList, ProductionListWindow::kTabs}) {
        SelectTab(window, 203);
        window.OnNotify(sender, ui_notify::kCommand, 0);
        EXPECT_EQ(Texts(window), std::vector<std::u16string>{u"Hat"}) << sender;
        SelectTab(window, 202);
        window.OnNotify(sender, ui_notify::kCommand, 0);
        EXPECT_EQ(Texts(window), std::vector<std::u16string>{u"Coat"}) << sender;
    }
}

}  // namespace
