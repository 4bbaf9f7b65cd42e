// Pop-up elements on the fixed metrics (8 pixels a character, 16 a line): the two-column text panel's size,
// place on screen and cells, and the text element.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/ui/UiTextPanel.h"
#include "client/ui/tests/UiTestFixture.h"

namespace {

using uitest::Entry;

constexpr uint32_t kFrameFace = 40, kBackgroundFace = 41, kPictureFace = 42;

class UiTextPanelTest : public uitest::UiTest {
  protected:
    // Draws the element once and returns copies of the records of one kind that this draw added.
    // The count taken before Draw marks where they begin, so a second call in the same test
    // doesn't return the first call's records again.
    std::vector<QnDraw2DRecord> Drawn(CUiElement& element, QnDraw2DRecord::Kind kind) {
        const size_t from = drawer->Records().size();
        element.Draw();
        std::vector<QnDraw2DRecord> found;
        for (size_t i = from; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == kind) found.push_back(drawer->Records()[i]);
        return found;
    }
};

// The width is both columns plus a 6-pixel margin on either side, and 12 more between the columns
// when both have a width; the height is the sum of the line heights plus 3. Unframed, the two
// lines below make 32 + 12 + 40 + 12 = 96 by 16 + 20 + 3 = 39.
TEST_F(UiTextPanelTest, ThePanelFitsItsColumnsWithTheGapOnlyBetweenTwo) {
    struct Case {
        uint32_t frame;
        int16_t extra;  // the frame's edges on each axis
    };
    // The frame's pieces are 4 pixels thick, so two opposite edges add the 8 of the second case.
    // Register faces before Setup, which fails on a frame face it can't find.
    AddFaces(uitest::NinePart(kFrameFace, 4));
    for (const Case c : {Case{kUiNoSpriteSet, 0}, Case{kFrameFace, 8}}) {
        SCOPED_TRACE(c.frame);
        CUiTextPanel panel("wtip");
        ASSERT_TRUE(panel.Setup(c.frame, kUiNoSpriteSet, nullptr));
        EXPECT_EQ(panel.GetKind(), "wtip");
        panel.AddTextLine(u"Name", u"", 16);
        EXPECT_EQ(panel.GetLeftWidth(), 32);
        EXPECT_EQ(panel.GetRect().width, 32 + 6 + 6 + c.extra) << "only left cells: no gap";
        EXPECT_EQ(panel.GetRect().height, 16 + 1 + 2 + c.extra);
        panel.AddTextLine(u"Id", u"Value", 20);
        EXPECT_EQ(panel.GetRightWidth(), 40);
        EXPECT_EQ(panel.GetRect().width, 32 + 6 + 6 + c.extra + 40 + 12) << "one right cell: Rw + 12 wider";
        EXPECT_EQ(panel.GetRect().height, 36 + 1 + 2 + c.extra);

        // Clearing leaves the rectangle alone until another line is added. That line starts the
        // column widths afresh: the empty left cell gives 0 and the X gives 8, so nothing of the
        // old 32 and 40 remains and no gap is added.
        panel.ClearLines();
        EXPECT_EQ(panel.GetRect().width, 32 + 6 + 6 + c.extra + 40 + 12) << "clearing keeps the size";
        panel.AddTextLine(u"", u"X", 10);
        EXPECT_EQ(panel.GetLeftWidth(), 0);
        EXPECT_EQ(panel.GetRect().width, 8 + 6 + 6 + c.extra) << "sized from the new line alone";
        EXPECT_EQ(panel.GetRect().height, 10 + 1 + 2 + c.extra);
    }
    CUiTextPanel lost("ipst");
    EXPECT_FALSE(lost.Setup(99, kUiNoSpriteSet, nullptr)) << "a frame face the registry lacks";
}

// The other three limits are the screen's own edges, on the right 800 - 44 = 756, but at the
// bottom 24 pixels stay free: 600 - 24 - 19 = 557. The first case sits exactly on that limit and
// stays; the second lies 13 pixels below it and is pulled up.
TEST_F(UiTextPanelTest, APanelStaysOnScreenAndClearOfTheBottomEdge) {
    struct Case {
        int16_t x, y;
        int16_t drawnX, drawnY;
    };
    // 44 x 19 on an 800 x 600 screen.
    for (const Case c : {Case{100, 557, 100, 557}, Case{100, 570, 100, 557}, Case{790, 200, 756, 200},
                         Case{-20, -30, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        CUiTextPanel panel("wtip");
        panel.Setup(kUiNoSpriteSet, kUiNoSpriteSet, nullptr);
        panel.AddTextLine(u"Name", u"", 16);
        panel.SetPosition(c.x, c.y);
        const std::vector<QnDraw2DRecord> strings = Drawn(panel, QnDraw2DRecord::Kind::String);
        EXPECT_EQ(panel.GetRect().x, c.drawnX);
        EXPECT_EQ(panel.GetRect().y, c.drawnY);
        ASSERT_FALSE(strings.empty());
        EXPECT_EQ(strings[0].text, u"Name");
        EXPECT_EQ(strings[0].topLeft.x, c.drawnX + 6) << "the content starts inside the margins";
        EXPECT_EQ(strings[0].topLeft.y, c.drawnY + 1);
    }
}

TEST_F(UiTextPanelTest, CellsAlignInTheirColumnsTheRightOneBeyondTheGap) {
    AddFaces({Entry(kPictureFace, 0, 0, 0, 10, 12)});
    const int32_t sprite = SpriteOf(kPictureFace, 0);
    CUiTextPanel panel("wtip");
    panel.Setup(kUiNoSpriteSet, kUiNoSpriteSet, nullptr);
    panel.SetLeftAlignment(CUiTextPanel::kRight);
    panel.SetRightAlignment(CUiTextPanel::kCentre);
    panel.SetLeftTextColor(0xFF112233);
    // These texts set the column widths and fill them, so alignment can't shift them: 32 - 32 = 0
    // and (40 - 40) / 2 = 0. Only the narrower cells of the next line show it at work.
    panel.AddTextLine(u"Name", u"Value", 16);
    CUiTextPanelCell coloured;
    coloured.text = u"Id";
    coloured.colour = 0xFFFF0000;
    CUiTextPanelCell picture;
    picture.sprite = sprite;
    picture.spriteWidth = 10;
    picture.spriteHeight = 12;
    panel.AddLine(coloured, picture, 20);
    panel.SetPosition(100, 100);
    // The content starts at (106, 101); the left column is 32 wide, the right one 40 from 106 + 32 + 12.
    const std::vector<QnDraw2DRecord> strings = Drawn(panel, QnDraw2DRecord::Kind::String);
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[0].text, u"Name");
    EXPECT_EQ(strings[0].topLeft.x, 106);
    EXPECT_EQ(strings[0].colour, 0xFF112233u);
    EXPECT_EQ(strings[1].text, u"Value");
    EXPECT_EQ(strings[1].topLeft.x, 150);
    EXPECT_EQ(strings[2].text, u"Id");
    EXPECT_EQ(strings[2].topLeft.x, 106 + 32 - 16) << "flush with the column's right end";
    EXPECT_EQ(strings[2].topLeft.y, 101 + 16 + 2) << "centred in the 20-pixel line";
    EXPECT_EQ(strings[2].colour, 0xFFFF0000u);
    const std::vector<QnDraw2DRecord> pictures = SpriteRecords(sprite);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].topLeft.x, 150 + 15) << "centred: (40 - 10) / 2";
    EXPECT_EQ(pictures[0].topLeft.y, 101 + 16 + 4);
    EXPECT_EQ(pictures[0].bottomRight.x, 150 + 15 + 10);
}

// The split lies half the 12-pixel gap beyond the left column: 100 + 6 + 32 + 6 = 144. The widths
// 44 and 52 add up to the panel's full 96, so the backgrounds neither overlap nor leave a strip
// bare.
TEST_F(UiTextPanelTest, ColumnBackgroundsMeetAtHalfTheGap) {
    AddFaces({Entry(kBackgroundFace, 0, 0, 0, 200, 100)});
    CUiTextPanel panel("wtip");
    panel.Setup(kUiNoSpriteSet, kBackgroundFace, nullptr);
    panel.SetPosition(100, 100);
    EXPECT_TRUE(Drawn(panel, QnDraw2DRecord::Kind::Sprite).empty()) << "no lines: no backgrounds";
    panel.AddTextLine(u"Name", u"Value", 16);
    const std::vector<QnDraw2DRecord> tiles = Drawn(panel, QnDraw2DRecord::Kind::Sprite);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].colour, 0xFFCCCCCCu);
    EXPECT_EQ(tiles[0].topLeft.x, 100);
    EXPECT_EQ(tiles[0].clip.width, 32 + 6 + 6) << "left width, left margin, half the gap";
    EXPECT_EQ(tiles[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(tiles[1].clip.x, 100 + 44);
    EXPECT_EQ(tiles[1].clip.width, 40 + 6 + 6);
}

TEST_F(UiTextPanelTest, ATextElementDrawsItsTextInItsClientArea) {
    CUiTextElement element("imel");
    ASSERT_TRUE(element.Create(kUiNoSpriteSet, 30, 40, 100, 50, nullptr));
    // The order is left, top, right, bottom: the text starts at 30 + 2 and 40 + 3, and the area
    // left for it is 100 - 2 - 4 = 94 by 50 - 3 - 5 = 42.
    element.SetMargins(2, 3, 4, 5);
    element.SetText(u"Hello");
    element.SetTextColor(0xFF00FF00);
    element.SetFont(4);
    // The extra font is state of the shared font set, so the element has to restore it after
    // drawing. A value other than the element's own 4 makes a missing restore visible.
    fonts->SetExtraFont(2);
    const std::vector<QnDraw2DRecord> strings = Drawn(element, QnDraw2DRecord::Kind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].topLeft.x, 32);
    EXPECT_EQ(strings[0].topLeft.y, 43);
    EXPECT_EQ(strings[0].font, 4);
    EXPECT_EQ(strings[0].colour, 0xFF00FF00u);
    EXPECT_EQ(strings[0].box.width, 94) << "the string area is the client area";
    EXPECT_EQ(strings[0].box.height, 42);
    EXPECT_EQ(fonts->GetExtraFont(), 2) << "put back";
    element.SetVisible(false);
    EXPECT_TRUE(Drawn(element, QnDraw2DRecord::Kind::String).empty());
}

}  // namespace
