/*
 * Drives the product preview windows 214, 224, 228 and 232 through their notifications and checks
 * what they list, when they send a production request and where the flow goes next. The fixture
 * builds layouts, templates and an empty product container; a test then hands a window its product
 * and candidate stacks, shows it, and presses buttons by id. Results are read from the lists, the
 * recorded requests, the flow mode and the message box. Requests add up within a test, so loops
 * compare against the count taken before each case.
 */
#include "client/itemwindows/ProductPreviewWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/itemwindows/PreviewColourTable.h"
#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/session/ItemWindowState.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiGrid.h"
#include "qn/graphics/QnGlobalMaterial.h"
#include "tests/support/Bytes.h"
#include "tests/support/MemoryFiles.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr std::uint64_t kProductContainer = kBackpack + 7;
constexpr std::uint64_t kOreA = 8301, kOreB = 8302, kCrateA = 8303, kDyeA = 8304;
constexpr std::uint32_t kDye = 350000;

ProductionMaterial Material(std::uint32_t templateId, std::int32_t count) {
    ProductionMaterial material;
    material.materialTemplate = templateId;
    material.itemKind = 53;
    material.count = count;
    return material;
}

// The needed amount is for one product; the refining preview multiplies it by the chosen amount.
MaterialSelection Candidate(std::uint64_t itemId, std::uint32_t templateId, std::u16string name,
                            std::uint64_t count, std::uint64_t needed) {
    MaterialSelection candidate;
    candidate.itemId = itemId;
    candidate.templateId = templateId;
    candidate.name = std::move(name);
    candidate.count = count;
    candidate.needed = needed;
    return candidate;
}

ProductEntry Product(std::uint32_t templateId) {
    ProductEntry product;
    product.templateId = static_cast<std::int32_t>(templateId);
    product.value = 1;
    return product;
}

// The previews 214, 228 and 232 built from their layouts, their production lists beside them, an empty
// product container worn in place 7. The plate (not counted in stacks) is refined from two ore; shells (a
// stack of at most 30) from two ore and a crate.
class ProductPreviewWindowTest : public ItemTableWindowTest {
  protected:
    ProductPreviewWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        AddPreviewLayout(layouts, 214, 203, 205, 207);
        AddPreviewLayout(layouts, 232, 203, 205, 207);
        // The refining lists and buttons start at 213 because its six amount buttons take the ids
        // 206 to 211.
        auto& refining = AddPreviewLayout(layouts, 228, 213, 215, 217);
        AddNode<CUiScrollBarNode>(refining, ProductPreviewWindow228::kSlider, 10, 200, 200, 16);
        AddNode<CUiNumberEditNode>(refining, ProductPreviewWindow228::kAmountField, 220, 200, 60, 16);
        // Buttons stand 40 apart and are 38 wide: 206 starts at 10, 211 starts at 210 and ends at
        // 248, short of the maximum label at 260.
        for (std::uint32_t id = 206; id <= 211; ++id)
            AddNode<CUiButtonNode>(refining, id, 10 + 40 * (id - 206), 222, 38, 16);
        AddNode<CUiLabelNode>(refining, ProductPreviewWindow228::kMaximumLabel, 260, 222, 50, 16);
        // This layout gives the lists 205 and 207 and the produce button 212, so the same id can
        // mean different controls in different previews: 207 is the produce button in 214 and 232
        // but the second list here.
        auto& clothes = AddPreviewLayout(layouts, 224, 205, 207, 212);
        AddNode<CUiGridNode>(clothes, ProductPreviewWindow224::kColourGrid, 10, 210, 200, 40);
        AddNode<CUiImageNode>(clothes, ProductPreviewWindow224::kViewport, 200, 30, 100, 60);
        AddNode<CUiButtonNode>(clothes, ProductPreviewWindow224::kSexSwitch, 200, 92, 40, 16);
        AddNode<CUiLabelNode>(clothes, ProductPreviewWindow224::kSwatch, 220, 210, 16, 16);
        AddNode<CUiLabelNode>(clothes, ProductPreviewWindow224::kColourLabel, 240, 210, 60, 16);
        LoadLayouts(layouts);
        std::vector<RawMaterialProductionTemplate> productions(2);
        productions[0].productionId = kPlate;
        productions[0].materials = {Material(kOre, 2)};
        productions[1].productionId = kShells;
        productions[1].materials = {Material(kOre, 2), Material(kCrate, 1)};
        // EXPECT rather than ASSERT, since googletest's fatal assertions return from the function
        // and cannot be used in a constructor.
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadRawMaterialProduction, Session().Registry(), productions));
        // The dye asks for skill 5 in group 0, index 0, which the player does not have.
        std::vector<DyeTemplate> dyes(1);
        dyes[0].displayName = u"Blue dye";
        // The end is exclusive: 2 and 4 cover the colour numbers 2 and 3.
        dyes[0].firstColourIndex = 2;
        dyes[0].colourIndexEnd = 4;
        dyes[0].requirement.requiredValue = 5;
        EXPECT_TRUE(LoadKindRows(Session().Registry(), dyes, 35));
        // Produce sends nothing unless this container is there and empty, so the tests start with
        // it free.
        Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {}));
        for (std::int32_t id : {213, 223, 227, 231})
            testsupport::AddGameWindow(std::make_unique<GameWindow>(id));
    }

    // Picture, name, the two lists with their count labels, produce and back.
    static CUiLayout& AddPreviewLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts, std::uint32_t id,
                                       std::uint32_t list1, std::uint32_t list2, std::uint32_t produce) {
        // Two ids are derived: each list's count label is the list id plus one, and the back
        // button is the produce id plus one. With 203, 205 and 207 that gives 204, 206 and 208, so
        // the ids passed in must leave those gaps.
        auto& layout = *layouts.emplace_back(Layout(id, 320, 300));
        AddNode<CUiImageNode>(layout, ProductPreviewWindow::kPicture, 10, 30, 64, 64);
        AddNode<CUiLabelNode>(layout, ProductPreviewWindow::kName, 80, 30, 200, 16);
        AddNode<CUiListViewNode>(layout, list1, 10, 100, 300, 40);
        AddNode<CUiLabelNode>(layout, list1 + 1, 10, 142, 60, 16);
        AddNode<CUiListViewNode>(layout, list2, 10, 160, 300, 40);
        AddNode<CUiLabelNode>(layout, list2 + 1, 10, 202, 60, 16);
        AddNode<CUiButtonNode>(layout, produce, 10, 270, 60, 20);
        AddNode<CUiButtonNode>(layout, produce + 1, 80, 270, 60, 20);
        return layout;
    }
    // The preview handed the product and its candidates as the production list hands them, then shown.
    template <class W>
    W& Preview(std::uint32_t product, const std::vector<MaterialList>& materials) {
        // A loop may preview several products in turn, so the window is hidden and reset before it
        // is filled. Show comes last because showing is what chooses row 0 of each list; a test
        // that wants no choice must unselect afterwards.
        auto& window = Open<W>();
        window.Hide();
        window.Reset();
        window.SetProductName(u"Product");
        window.SetProduct(Product(product));
        window.SetMaterials(materials);
        // Needed after SetMaterials, which replaces the candidates but leaves the rows already
        // listed as they were.
        window.Refresh();
        window.Show();
        return window;
    }
    // The outer list has one entry per material of the product, the inner one the stacks that
    // could supply it. Ore A and Ore B compete for the first material, while the crate alone
    // serves the second.
    static std::vector<MaterialList> OreAndCrate() {
        return {{Candidate(kOreA, kOre, u"Ore A", 10, 2), Candidate(kOreB, kOre, u"Ore B", 3, 2)},
                {Candidate(kCrateA, kCrate, u"Crate", 1, 1)}};
    }
    // Joins the first three columns of each row as name, needed and held, so ten ore of which two
    // are needed reads "Ore A|2|10". A missing list, or a control of another type, gives no rows,
    // just as an empty list does.
    static std::vector<std::u16string> Cells(const GameWindow& window, std::uint32_t listId) {
        std::vector<std::u16string> rows;
        const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(listId));
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
            const CUiCellArray* cells = list->GetRowCells(i);
            rows.push_back(cells->GetCellAt(0)->text + u"|" + cells->GetCellAt(1)->text + u"|" +
                           cells->GetCellAt(2)->text);
        }
        return rows;
    }
    // Calls the window's handler directly with a command notification, with no mouse input or
    // button state involved.
    static void Press(GameWindow& window, std::uint32_t id) { window.OnNotify(id, ui_notify::kCommand, 0); }
    static void Unselect(GameWindow& window, std::uint32_t listId) {
        dynamic_cast<CUiListView*>(window.FindChild(listId))->SetCurSel(-1);
    }
    std::int32_t Mode() { return Session().GetItemWindowState()->Mode(); }
};

TEST_F(ProductPreviewWindowTest, EachMaterialListsItsCandidatesWithTheNeededAndHeldAmounts) {
    auto& window = Preview<ProductPreviewWindow214>(kShells, OreAndCrate());
    EXPECT_EQ(LabelText(window, ProductPreviewWindow::kName), u"Product");
    EXPECT_EQ(Cells(window, 203), (std::vector<std::u16string>{u"Ore A|2|10", u"Ore B|2|3"}));
    EXPECT_EQ(Cells(window, 205), std::vector<std::u16string>{u"Crate|1|1"});
    EXPECT_EQ(window.List1().GetSelectedIndex(), 0) << "shown: row 0 of each list is chosen";
    EXPECT_EQ(window.List2().GetSelectedIndex(), 0);
    // Reset must drop the candidates along with the rows, or a chosen row could be matched with
    // stacks of the previous product.
    window.Reset();
    EXPECT_TRUE(Cells(window, 203).empty()) << "clearing the machine preview empties its lists";
    EXPECT_TRUE(window.Materials().empty());
}

TEST_F(ProductPreviewWindowTest, ProduceSendsOnceEveryListItReadsHasAChosenCandidateAndHidesTheWindow) {
    struct Case {
        const char* name;
        bool weapons;  // 232, else 214
        bool unselectList2;
        bool sends;
    } const cases[] = {
        {"machines, both chosen", false, false, true},
        {"machines, list 2 not chosen", false, true, false},
        {"weapons never read list 2", true, true, true},
    };
    for (const Case& c : cases) {
        const std::size_t before = Requests().size();
        // Every case starts from mode 4, so a sent request shows as 5 and a refused one as an
        // unchanged 4.
        Session().GetItemWindowState()->SetModeFour();
        // The cast gives both branches of the conditional one type, GameWindow, to which the other
        // window converts.
        GameWindow& window =
            c.weapons ? static_cast<GameWindow&>(Preview<ProductPreviewWindow232>(kShells, OreAndCrate()))
                      : Preview<ProductPreviewWindow214>(kShells, OreAndCrate());
        // Done after Preview, because showing the window would choose row 0 again.
        if (c.unselectList2) Unselect(window, 205);
        Press(window, 207);
        EXPECT_EQ(Requests().size() - before, c.sends ? 1u : 0u) << c.name;
        EXPECT_EQ(window.IsShown(), !c.sends) << c.name;
        EXPECT_EQ(Mode(), c.sends ? 5 : 4) << c.name;
        // A refused case leaves its window open, so it is closed before the next one.
        window.Hide();
    }
}

TEST_F(ProductPreviewWindowTest, ProduceDoesNothingWithoutAFreeProductContainerOrAKnownCandidate) {
    auto& window = Preview<ProductPreviewWindow214>(kShells, OreAndCrate());
    // One ore in the container is enough to block production, although both lists have a chosen
    // candidate.
    Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {{kOreA, kOre}}));
    Store(kOreA, ItemBytes(kOreA, kOre, 1));
    Press(window, 207);
    EXPECT_TRUE(Requests().empty()) << "the product container holds something";
    Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {}));
    // The lists still show the stacks, but the candidates are gone.
    window.SetMaterials({});
    Press(window, 207);
    EXPECT_TRUE(Requests().empty()) << "the chosen row is no candidate";
    EXPECT_TRUE(window.IsShown());
    // No Refresh is needed: the rows never changed, so the row still chosen in each list matches a
    // candidate again. The single request at the end also proves that the two earlier presses sent
    // nothing.
    window.SetMaterials(OreAndCrate());
    Press(window, 207);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestProduceItemTcb"});
}

TEST_F(ProductPreviewWindowTest, BackShowsTheSectionsListAndReturnsTheFlowToIt) {
    for (std::int32_t id : {214, 228, 232}) {
        GameWindow& window =
            id == 214   ? static_cast<GameWindow&>(Preview<ProductPreviewWindow214>(kShells, OreAndCrate()))
            : id == 228 ? static_cast<GameWindow&>(Preview<ProductPreviewWindow228>(kShells, OreAndCrate()))
                        : Preview<ProductPreviewWindow232>(kShells, OreAndCrate());
        const std::int32_t list = id - 1;
        // Hidden first, so that finding it shown afterwards can only come from the back button.
        Registry().GetWindow(list)->Hide();
        // Back is the produce id plus one: 217 + 1 in the refining preview, 207 + 1 in the other
        // two.
        Press(window, id == 228 ? 218 : 208);
        EXPECT_FALSE(window.IsShown()) << id;
        EXPECT_TRUE(Registry().GetWindow(list)->IsShown()) << id;
        EXPECT_EQ(Mode(), 3) << id;
        EXPECT_TRUE(Requests().empty()) << id;
    }
}

// The maximum is the smallest of held / needed over the materials, capped by the stack size. For
// 100 ore at 2 and 50 crates at 1 both give 50, and the stack cuts that to 30; 8 ore at 2 gives 4,
// under both the crates' 50 and the stack.
TEST_F(ProductPreviewWindowTest, TheRefiningAmountStopsAtTheCandidatesOrTheStackAndZeroSendsNothing) {
    struct Case {
        std::uint32_t product;
        std::vector<MaterialList> materials;
        std::uint64_t maximum;
    } const cases[] = {
        // Ten ore make five plates, but a plate does not stack.
        {kPlate, {{Candidate(kOreA, kOre, u"Ore", 10, 2)}}, 1},
        // A hundred ore and fifty crates make fifty shells; a stack holds thirty.
        {kShells,
         {{Candidate(kOreA, kOre, u"Ore", 100, 2)}, {Candidate(kCrateA, kCrate, u"Crate", 50, 1)}},
         30},
        // Eight ore and fifty crates make four.
        {kShells, {{Candidate(kOreA, kOre, u"Ore", 8, 2)}, {Candidate(kCrateA, kCrate, u"Crate", 50, 1)}}, 4},
    };
    for (const Case& c : cases) {
        auto& window = Preview<ProductPreviewWindow228>(c.product, c.materials);
        EXPECT_EQ(window.Amount().GetValue(), 1u) << c.product;
        // From 1 this would reach 101, above each case's maximum, so the amount is held at the
        // maximum instead of the step being refused.
        Press(window, ProductPreviewWindow228::kPlusHundred);
        EXPECT_EQ(window.Amount().GetValue(), c.maximum) << c.product;
        Press(window, ProductPreviewWindow228::kPlusOne);
        EXPECT_EQ(window.Amount().GetValue(), c.maximum) << c.product;
        EXPECT_EQ(window.List1().GetSelectedIndex(), 0) << "a new amount keeps the stack chosen";
        // The lowest amount is 0, not the 1 the window opens with, so produce has to turn down 0
        // itself.
        Press(window, ProductPreviewWindow228::kToMinimum);
        EXPECT_EQ(window.Amount().GetValue(), 0u);
        Press(window, 217);
        EXPECT_TRUE(Requests().empty()) << "amount 0";
        EXPECT_TRUE(window.IsShown());
        window.Hide();
    }
}

TEST_F(ProductPreviewWindowTest, ANewRefiningAmountAsksEachStackForThatManyTimesItsNeed) {
    auto& window = Preview<ProductPreviewWindow228>(
        kShells, {{Candidate(kOreA, kOre, u"Ore A", 10, 2), Candidate(kOreB, kOre, u"Ore B", 8, 2)},
                  {Candidate(kCrateA, kCrate, u"Crate", 50, 1)}});
    // Two steps from the opening 1 give 3, so ore needs 3 * 2 = 6 and the crate 3 * 1 = 3. The
    // held amounts do not change.
    Press(window, ProductPreviewWindow228::kPlusOne);
    Press(window, ProductPreviewWindow228::kPlusOne);
    EXPECT_EQ(window.Amount().GetValue(), 3u);
    EXPECT_EQ(Cells(window, 213), (std::vector<std::u16string>{u"Ore A|6|10", u"Ore B|6|8"}));
    EXPECT_EQ(Cells(window, 215), std::vector<std::u16string>{u"Crate|3|50"});
    // The second ore stack holds 8 against the 6 now needed, so it is not marked short.
    EXPECT_EQ(window.Materials()[0][1].shortFlag, 0);
}

TEST_F(ProductPreviewWindowTest, RefiningReadsList2OnlyForAProductOfTwoMaterials) {
    // One material: list 2 stays empty and is not asked for.
    auto& window = Preview<ProductPreviewWindow228>(kPlate, {{Candidate(kOreA, kOre, u"Ore", 10, 2)}});
    EXPECT_TRUE(Cells(window, 215).empty());
    Press(window, 217);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(window.IsShown());
    // Two materials: list 2 must have its candidate chosen.
    auto& two = Preview<ProductPreviewWindow228>(kShells, OreAndCrate());
    // Showing the window chose the crate, so it has to be unselected to test the missing choice.
    Unselect(two, 215);
    Press(two, 217);
    // Still the one request from the plate above; the shells added none.
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(ProductPreviewWindowTest,
       TheClothesPreviewSendsColourZeroForAPlainSecondMaterialAndRefusesAnUnskilledDye) {
    struct Case {
        const char* name;
        MaterialSelection second;
        bool sends;
        bool gridShown;
        std::int32_t colourIndex;
    } const cases[] = {
        {"a crate is no dye", Candidate(kCrateA, kCrate, u"Crate", 1, 1), true, false, 0},
        {"the dye's skill is not met", Candidate(kDyeA, kDye, u"Blue dye", 1, 1), false, true, 2},
    };
    auto& window = Open<ProductPreviewWindow224>();
    for (const Case& c : cases) {
        // Empties the queue so that ShownBox reports only a box raised by this case, not one left
        // from the case before.
        Registry().Queue().Clear();
        const std::size_t before = Requests().size();
        window.Hide();
        window.Reset();
        window.SetProduct(Product(kShells));
        window.SetMaterials({{Candidate(kOreA, kOre, u"Ore A", 10, 2)}, {c.second}});
        window.Show();
        dynamic_cast<CUiListView*>(window.FindChild(205))->SetCurSel(0);
        dynamic_cast<CUiListView*>(window.FindChild(207))->SetCurSel(0);
        // The test tells the window of the new choice itself. The window then decides whether the
        // second material is a dye, shows or hides the grid and sets the colour index.
        window.OnNotify(207, 256, 0);
        const auto* grid =
            dynamic_cast<const CUiGrid*>(window.FindChild(ProductPreviewWindow224::kColourGrid));
        EXPECT_EQ(grid->IsVisible(), c.gridShown) << c.name;
        // Empty even for the dye, because this test loads neither colour values for the shells nor
        // global materials. The index still becomes the dye's first number, 2.
        EXPECT_EQ(grid->GetCount(), 0) << c.name;
        EXPECT_EQ(window.ColourIndex(), c.colourIndex) << "the dye's first colour number" << c.name;
        Press(window, 212);
        EXPECT_EQ(Requests().size() - before, c.sends ? 1u : 0u) << c.name;
        // The refusal is shown to the player: the dye asks for skill 5, and the box says the skill
        // is too low. The crate raises no box and is sent with colour 0.
        EXPECT_EQ(ShownBox(), c.sends ? u"" : u"この染料を使用するにはスキルが足りません") << c.name;
    }
}

TEST_F(ProductPreviewWindowTest, ADyesGridOffersTheColoursThatHaveAGlobalMaterialByItsName) {
    // The dye's colour numbers 2 and 3 of the shells are the colour values 5 and 9; only 5 has a material.
    std::vector<TemplateColorInfo> colours(1);
    colours[0].templateId = kShells;
    std::vector<IdNameRecord> entries(4);
    // A colour number is a position in this list, counted from 0, and the id there is the colour
    // value. The dye's range of 2 up to 4 therefore picks 5 and 9, not the values 2 and 3.
    for (std::size_t n = 0; n < entries.size(); ++n) entries[n].id = std::array{1u, 2u, 5u, 9u}[n];
    colours[0].colours = entries;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadTemplateColorInfo, Session().Registry(), colours));
    testsupport::ScopedMemoryFiles memory;
    // White, value 1, has a material but sits at position 0, outside the dye's range, so it must
    // not appear. Value 9 is in range but has no material, which leaves Navy alone.
    memory.files.AddFile("resource/DATA/DAT_0001/GLOBALMATERIAL.rgm",
                         WriteGlobalMaterialFile({{1, u"White", {}}, {5, u"Navy", {}}}));
    ASSERT_TRUE(
        CQnGlobalMaterial::GetInstance().ReadGlobalMaterial(u"resource/DATA/DAT_0001/GLOBALMATERIAL.rgm"));
    auto& window = Open<ProductPreviewWindow224>();
    window.Hide();
    window.Reset();
    window.SetProduct(Product(kShells));
    window.SetMaterials(
        {{Candidate(kOreA, kOre, u"Ore A", 10, 2)}, {Candidate(kDyeA, kDye, u"Blue dye", 1, 1)}});
    window.Show();
    dynamic_cast<CUiListView*>(window.FindChild(207))->SetCurSel(0);
    window.OnNotify(207, 256, 0);
    const auto& grid = dynamic_cast<const CUiGrid&>(*window.FindChild(ProductPreviewWindow224::kColourGrid));
    ASSERT_EQ(grid.GetCount(), 1);
    CUiGridItem item;
    ASSERT_TRUE(grid.GetItemText(item, 0));
    EXPECT_EQ(item.text, u"Navy");
    EXPECT_EQ(window.FindChild(ProductPreviewWindow224::kColourLabel)->GetText(), u"Navy");
    // The window keeps the position 2, not the colour value 5 found there.
    EXPECT_EQ(window.ColourIndex(), 2) << "the dye's first colour number";
    // The material table is a singleton that would otherwise carry these two materials into later
    // tests.
    CQnGlobalMaterial::GetInstance().Clear();
}

TEST_F(ProductPreviewWindowTest, TheClothesPreviewReadsTheColourTableWhenShownAndEmptiesItWhenHidden) {
    testsupport::ScopedMemoryFiles memory;
    memory.files.AddFile("resource/DATA/DAT_0001/PREVIEWCOLOR.DAT",
                         testsupport::B({1, 0, 7, 0, 0, 0, 0x44, 0x33, 0x22, 0x11}));
    // The file has to be in place before this call, since opening shows the window and showing it
    // loads the table. The entry's bytes 44 33 22 11 read low byte first as 0x11223344.
    auto& window = Open<ProductPreviewWindow224>();
    EXPECT_EQ(preview_colours::ValueAt(7), 0x11223344u);
    window.Hide();
    EXPECT_TRUE(preview_colours::IsEmpty());
    EXPECT_EQ(preview_colours::ValueAt(7), 0u);
}

TEST_F(ProductPreviewWindowTest, TheClothesAvatarWearsTheFixedPartsAndTurnsOnlyWhileDragged) {
    auto& window = Open<ProductPreviewWindow224>();
    const std::vector<LooksPart>& looks = window.Avatar().Looks();
    ASSERT_EQ(looks.size(), 20u);
    for (std::int32_t kind = 0; kind < 20; ++kind) {
        // Kinds 8, 10 and 9 wear 10000, 10001 and 10002 in that order, so the template numbers do
        // not follow the kind numbers. The other 17 kinds hold -1.
        const std::int32_t fixed = kind == 8 ? 10000 : kind == 10 ? 10001 : kind == 9 ? 10002 : -1;
        EXPECT_EQ(looks[static_cast<std::size_t>(kind)].templateId, fixed) << kind;
        // A part's number equals its place in the list, so the order of the twenty parts matters.
        EXPECT_EQ(looks[static_cast<std::size_t>(kind)].partNumber, kind);
    }
    // Starting a drag on the viewport does two things: the avatar begins to turn, and the manager
    // receives a payload naming window 224 and element 203 as the source.
    window.OnNotify(ProductPreviewWindow224::kViewport, ui_notify::kDragBegun, 0);
    EXPECT_TRUE(window.Avatar().IsTurning());
    const auto* drag = dynamic_cast<const PreviewDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->sourceWindowId, 224);
    EXPECT_EQ(drag->sourceElementId, 203);
    // Ending the drag through the manager, not the window, checks that the end is passed on to the
    // preview. Without that the avatar would go on turning after the release.
    Manager().OnDragEnd(0, 0);
    EXPECT_FALSE(window.Avatar().IsTurning()) << "the drag's end reaches the preview";
    EXPECT_EQ(Manager().GetDragObject(), nullptr);
}

}  // namespace
