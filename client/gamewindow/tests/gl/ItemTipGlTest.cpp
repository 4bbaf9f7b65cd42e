// An item tooltip drawn through the OpenGL back end: run under a virtual X server (the test registration
// starts one). The tip's frame (face 5011) is a nine-part frame whose corners, edges and body differ in
// colour, its column background (face 1014) a dark cell. An ore offered in a trade is shown at a point
// near the screen's right edge: the tip records its rows and column widths, keeps inside the screen, and
// the pixels read back show the frame's colours at its edges and text in both columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowTips.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF, kShade = 0xFF202020;
constexpr uint32_t kClear = 0xFF000000;
constexpr uint32_t kFrameFace = 5011, kBackgroundFace = 1014;
constexpr uint32_t kOre = 530001;
constexpr int kCell = 8;

// The nine frame pieces in the first three 8-pixel columns, the column background in the fourth.
constexpr testsupport::UiCellTexture kFaces{u"tip.dds", 4, 3, kCell};

uint32_t FaceColour(uint32_t column, uint32_t row) {
    return column == 3 ? kShade : testsupport::UiCellTexture::FrameColour(column, row, kCorner, kEdge, kBody);
}

class ItemTipGlTest : public testsupport::UiGlScreen {
  protected:
    ItemTipGlTest() : UiGlScreen(u"ItemTipGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        AddSprite("tip.dds", kFaces.Write(FaceColour));
        CUiFaceTree tree;
        kFaces.AddFrame(tree, kFrameFace);
        tree.AddEntry(kFaces.Piece(kBackgroundFace, 0, 0, 3, 0));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        std::vector<ItemTemplate> ores(2);
        ores[1].key = 1;
        ores[1].displayName = u"Iron ore";
        ores[1].weight = 1500;
        ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), ores, 53));
    }
    void TearDown() override {
        CUiManager::GetInstance().toolTip = nullptr;
        GameWindowRegistry::Destroy();
        DestroyClientSession();
        UiGlScreen::TearDown();
    }
};

TEST_F(ItemTipGlTest, ATradeItemsTipShowsItsFrameAndBothColumnsInsideTheScreen) {
    TradeItemEntry entry;
    entry.templateId = static_cast<int32_t>(kOre);
    entry.itemId = 9;
    entry.count = 3;
    ASSERT_EQ(BuildItemTooltip(entry, int16_t(kWidth - 20), 40), 1);
    ItemTip& tip = GameWindowRegistry::GetInstance().GetItemTip();
    ASSERT_EQ(CUiManager::GetInstance().toolTip, &tip);
    ASSERT_EQ(tip.Lines().size(), 2u);
    EXPECT_EQ(tip.Lines()[0].left.text, u"Name");
    EXPECT_EQ(tip.Lines()[0].right.text, u"Iron ore");
    EXPECT_EQ(tip.Lines()[1].left.text, u"Weight");
    EXPECT_EQ(tip.Lines()[1].right.text, u"3 kg");
    const int16_t labelWidth = CUiManager::GetInstance().MeasureText(u"Weight", 6).x;
    const int16_t valueWidth = CUiManager::GetInstance().MeasureText(u"Iron ore", 4).x;
    EXPECT_EQ(tip.GetLeftWidth(), labelWidth) << "the wider label";
    EXPECT_EQ(tip.GetRightWidth(), valueWidth) << "the wider value";

    const QnImage image = DrawFrame([&] { tip.Draw(); });
    const UiRect r = tip.GetRect();
    ASSERT_GT(r.width, 2 * kCell);
    EXPECT_EQ(r.x + r.width, int(kWidth)) << "moved left to stay inside the screen";
    EXPECT_EQ(r.y, 40);
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    Expect(image, r.x + 1, r.y + 1, kCorner, "top-left corner");
    Expect(image, right - 1, bottom - 1, kCorner, "bottom-right corner");
    Expect(image, r.x + 2, r.y + r.height / 2, kEdge, "left edge");
    Expect(image, right - 2, r.y + r.height / 2, kEdge, "right edge");
    Expect(image, r.x + r.width / 2, r.y + 2, kEdge, "top edge");
    Expect(image, r.x - 3, r.y + r.height / 2, kClear, "left of the tip");
    const int split = r.x + kCell + 6 + tip.GetLeftWidth() + tip.GetColumnGap() / 2;
    EXPECT_GT(Whitish(image, r.x + kCell, r.y + kCell, split, bottom - kCell), 10) << "the labels";
    EXPECT_GT(Whitish(image, split, r.y + kCell, right - kCell, bottom - kCell), 10) << "the values";
}

}  // namespace
