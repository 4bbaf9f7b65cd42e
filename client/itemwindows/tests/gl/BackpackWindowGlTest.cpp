// The backpack drawn through the OpenGL back end on the window test kit: run under a virtual X server (the
// test registration starts one). Its layout is written and loaded as the client loads it: a dark blue face,
// the item list 202 with rows 20 pixels high and the white money and count labels. The rows are drawn in
// black, so the picture read back shows one band of black ink per row; the count label's ink lies exactly
// where the font puts "3 / 10" in white while the backpack has room, and "10 / 10" in red once it is full.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/ItemListView.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/ui/UiFaceTree.h"
#include "tests/support/WindowKitGl.h"

namespace {

using itemwindowtest::Held;
using itemwindowtest::kBackpack;
using itemwindowtest::kCrate;
using itemwindowtest::kPlate;
using itemwindowtest::kShells;
using testsupport::AddNode;
using testsupport::IsInkOf;

constexpr uint32_t kWidth = 400, kHeight = 340;
// Red and green of the face are those of the black screen, so white and red ink read as they do alone.
constexpr uint32_t kFaceColour = 0xFF0000A0, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr uint32_t kRed = ItemListView::kFullColour;
constexpr uint32_t kFace = 40;

// One 8-pixel cell of the face's colour, every piece of the nine-part frame.
constexpr testsupport::UiCellTexture kFaceCell{u"backpack.dds", 1, 1, 8};

class BackpackWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    BackpackWindowGlTest() : WindowKitGlTest(u"BackpackWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddSprite("backpack.dds", kFaceCell.Write([](uint32_t, uint32_t) { return kFaceColour; }));
        CUiFaceTree tree;
        for (uint32_t piece = 0; piece < 9; ++piece) tree.AddEntry(kFaceCell.Piece(kFace, 3, piece, 0, 0));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& backpack = *layouts.emplace_back(testsupport::Layout(BackpackWindow::kId, 320, 300));
        backpack.spriteSet = kFace;
        AddNode<CUiLabelNode>(backpack, BackpackWindow::kMoneyPicture, 10, 30, 16, 16);
        AddNode<CUiLabelNode>(backpack, BackpackWindow::kMoneyLabel, 30, 30, 200, 16).colour = kWhite;
        AddNode<CUiListBoxNode>(backpack, BackpackWindow::kList, 10, 50, 300, 200).itemHeight = 20;
        AddNode<CUiLabelNode>(backpack, BackpackWindow::kCount, 10, 260, 100, 16).colour = kWhite;
        kit->LoadLayouts(layouts);
        items.emplace(kit->Session());
    }
    void TearDown() override {
        items.reset();
        WindowKitGlTest::TearDown();
    }

    // The count label's ink of the colour as drawn in the frame, and as the same font draws its text alone
    // in that colour at the same place.
    void ExpectCountInk(const QnImage& frame, const CUiControl& label, std::u16string_view text,
                        uint32_t colour) {
        ExpectTextWhereTheFontPutsIt(frame, label.GetScreenRect(), text, label.GetFont(), colour, "the label",
                                     IsInkOf(colour));
    }

    std::optional<itemwindowtest::OwnItems> items;
};

TEST_F(BackpackWindowGlTest, ThreeItemsShowThreeBlackRowsAndTheCountInTheLabelsColour) {
    items->Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 4}, {2003, kCrate}});
    BackpackWindow& window = kit->Open<BackpackWindow>();
    const CUiControl& list = *window.FindChild(BackpackWindow::kList);
    const CUiControl& count = *window.FindChild(BackpackWindow::kCount);
    ASSERT_EQ(count.GetText(), u"3 / 10");

    const QnImage image = DrawFrame();
    EXPECT_EQ(InkBands(image, list.GetScreenRect(), IsInkOf(kBlack)), 3) << "one band of black ink per row";
    ExpectCountInk(image, count, u"3 / 10", kWhite);
    EXPECT_EQ(Inked(InkOf(image, count.GetScreenRect(), IsInkOf(kRed))), 0) << "no red while there is room";
}

TEST_F(BackpackWindowGlTest, TenItemsTurnTheCountRed) {
    std::vector<Held> full;
    for (std::uint64_t i = 0; i < 10; ++i) full.push_back({2100 + i, kPlate});
    items->Fill(kBackpack, full);
    BackpackWindow& window = kit->Open<BackpackWindow>();
    const CUiControl& count = *window.FindChild(BackpackWindow::kCount);
    ASSERT_EQ(count.GetText(), u"10 / 10");

    const QnImage image = DrawFrame();
    ExpectCountInk(image, count, u"10 / 10", kRed);
    EXPECT_EQ(Inked(InkOf(image, count.GetScreenRect(), IsInkOf(kWhite))), 0) << "the normal colour is gone";
}

}  // namespace
