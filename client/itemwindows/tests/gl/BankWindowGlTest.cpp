// The bank drawn through the OpenGL back end on the window test kit, under a virtual X server: a dark blue
// face, the two tab buttons, the item list 202 with rows 20 pixels high and the white money label. The
// rows are drawn in black, so the picture shows one band of black ink per row of the checked tab; the
// money label's ink lies exactly where the font puts the grouped sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/ui/UiFaceTree.h"
#include "tests/support/WindowKitGl.h"

namespace {

using itemwindowtest::kBackpack;
using itemwindowtest::kBank;
using itemwindowtest::kCrate;
using itemwindowtest::kPlate;
using itemwindowtest::kShells;
using testsupport::AddNode;
using testsupport::IsInkOf;

constexpr uint32_t kWidth = 400, kHeight = 360;
constexpr uint32_t kFaceColour = 0xFF0000A0, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr uint32_t kFace = 41;
constexpr std::uint64_t kBankPurse = kBackpack + 10;

constexpr testsupport::UiCellTexture kFaceCell{u"bank.dds", 1, 1, 8};

class BankWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    BankWindowGlTest() : WindowKitGlTest(u"BankWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddSprite("bank.dds", kFaceCell.Write([](uint32_t, uint32_t) { return kFaceColour; }));
        CUiFaceTree tree;
        for (uint32_t piece = 0; piece < 9; ++piece) tree.AddEntry(kFaceCell.Piece(kFace, 3, piece, 0, 0));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& bank = *layouts.emplace_back(testsupport::Layout(BankWindow::kId, 320, 320));
        bank.spriteSet = kFace;
        AddNode<CUiLabelNode>(bank, BankWindow::kMoneyLabel, 30, 30, 200, 16).colour = kWhite;
        AddNode<CUiRadioGroupNode>(bank, BankWindow::kTabs, 0, 0, 0, 0);
        for (uint32_t tab : {BankWindow::kBackpackTab, BankWindow::kVehicleTab}) {
            auto& button = AddNode<CUiRadioButtonNode>(
                bank, tab, static_cast<int16_t>(10 + 70 * (tab - BankWindow::kBackpackTab)), 50, 64, 20);
            button.text = tab == BankWindow::kBackpackTab ? u"Pack" : u"Cargo";
            button.colour = kWhite;
            button.groupId = BankWindow::kTabs;
        }
        AddNode<CUiListBoxNode>(bank, BankWindow::kList, 10, 76, 300, 200).itemHeight = 20;
        AddNode<CUiLabelNode>(bank, BankWindow::kCount, 10, 284, 100, 16).colour = kWhite;
        kit->LoadLayouts(layouts);
        items.emplace(kit->Session());
    }
    void TearDown() override {
        items.reset();
        WindowKitGlTest::TearDown();
    }

    std::optional<itemwindowtest::OwnItems> items;
};

TEST_F(BankWindowGlTest, TheTabsTwoRowsAndTheGroupedMoneyAreDrawn) {
    items->Fill(kBank, {{2001, kPlate}, {2002, kShells, 4}, {2003, kCrate}});
    items->Store(kBankPurse, itemwindowtest::ItemBytes(kBankPurse, items->PlaceTemplate(10), 1234567));
    BankWindow& window = kit->Open<BankWindow>();
    window.Refresh();
    const CUiControl& money = *window.FindChild(BankWindow::kMoneyLabel);
    ASSERT_EQ(money.GetText(), u"1,234,567");

    const QnImage image = DrawFrame();
    EXPECT_EQ(InkBands(image, window.FindChild(BankWindow::kList)->GetScreenRect(), IsInkOf(kBlack)), 2)
        << "the backpack tab's plate and shells";
    ExpectTextWhereTheFontPutsIt(image, money.GetScreenRect(), u"1,234,567", money.GetFont(), kWhite,
                                 "the money label", IsInkOf(kWhite));
    for (uint32_t tab : {BankWindow::kBackpackTab, BankWindow::kVehicleTab})
        EXPECT_GT(Inked(InkOf(image, window.FindChild(tab)->GetScreenRect(), IsInkOf(kWhite))), 10)
            << "tab " << tab << " shows its caption";
}

}  // namespace
