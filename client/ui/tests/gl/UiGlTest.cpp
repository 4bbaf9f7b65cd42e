// A framed window through the OpenGL back end: run under a virtual X server (the test registration starts
// one). Its face comes from a written DDS whose corners, edges and body differ in colour, and the pixels
// read back show each colour where its piece lies, the caption's ink inside its measured box, and a child
// that overhangs the client area cut at its edge; its close and see-through buttons at the top right,
// overlapping, and a push button in its normal and its pressed picture. A list box in a nine-part frame
// shows its highlight behind the selected row only, each row's text inside its row, and its scroll bar's
// thumb where the top index puts it in the range. A focused edit box in the framed window shows its text
// inside its client area from the left, and its caret after the last character. A grid shows each item as
// its white cell picture tinted with the item's colour and centred in its cell, and a gauge its bar as
// wide as the picture's share of the widest. The text-entry window written as a layout and built from it
// draws the same picture as the one built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiGrid.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/window/WindowMessages.h"
#include "qn/draw2d/QnFontSet.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF, kChild = 0xFFFFFF00;
constexpr uint32_t kClose = 0xFFFF00FF, kToggle = 0xFF00FFFF, kNormal = 0xFF606060, kPressed = 0xFFFF8000;
constexpr uint32_t kHighlight = 0xFF800080, kThumb = 0xFF008080;
constexpr uint32_t kFrameFace = 10, kChildFace = 20, kCloseFace = 2200, kToggleFace = 2350, kButtonFace = 30;
constexpr uint32_t kHighlightFace = 35, kThumbFace = 36, kWhiteFace = 37, kBarFace = 38;

// A 64 x 24 texture of 8-pixel cells: the nine frame pieces in the first three columns (corners, edges and
// body where they lie in a frame), the child's colour in the fourth, the close button over the see-through
// toggle in the fifth, the push button's normal over its pressed picture in the sixth, the list box's
// highlight over its thumb in the seventh, and white in the eighth.
constexpr testsupport::UiCellTexture kFrame{u"frame.dds", 8, 3, 8};

uint32_t FrameTextureColour(uint32_t column, uint32_t row) {
    if (column == 3) return kChild;
    if (column == 4) return row == 0 ? kClose : kToggle;
    if (column == 5) return row == 0 ? kNormal : kPressed;
    if (column == 6) return row == 0 ? kHighlight : kThumb;
    if (column == 7) return 0xFFFFFFFF;
    return testsupport::UiCellTexture::FrameColour(column, row, kCorner, kEdge, kBody);
}

// The engine on a desktop window through OpenGL, with the texture in the sprite folder and every face of
// the tests in the UI manager's registry.
class UiGlTest : public testsupport::UiGlScreen {
  protected:
    UiGlTest() : UiGlScreen(u"UiGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        AddSprite("frame.dds", kFrame.Write(FrameTextureColour));

        CUiFaceTree tree;
        kFrame.AddFrame(tree, kFrameFace);
        tree.AddEntry(kFrame.Piece(kChildFace, 0, 0, 3, 0));
        tree.AddEntry(kFrame.Piece(kCloseFace, 0, 0, 4, 0));
        tree.AddEntry(kFrame.Piece(kToggleFace, 0, 0, 4, 1));
        tree.AddEntry(kFrame.Piece(kToggleFace, 0, 0, 4, 1, 2));
        tree.AddEntry(kFrame.Piece(kButtonFace, 0, 0, 5, 0));
        tree.AddEntry(kFrame.Piece(kButtonFace, 0, 0, 5, 1, 2));
        tree.AddEntry(kFrame.Piece(kHighlightFace, 0, 0, 6, 0));
        tree.AddEntry(kFrame.Piece(kThumbFace, 0, 0, 6, 1));
        tree.AddEntry(kFrame.Piece(kWhiteFace, 0, 0, 7, 0));
        // The bar pictures: 2, 4, 6 and 8 pixels of white.
        for (uint16_t state = 0; state < 4; ++state) {
            CUiFaceEntry bar = kFrame.Piece(kBarFace, 0, 0, 7, 1, state);
            bar.width = int16_t(2 * (state + 1));
            tree.AddEntry(bar);
        }
        CUiManager& manager = CUiManager::GetInstance();
        tree.BuildRegistry(manager.GetFaceRegistry());
        manager.SetFrameButtonSpriteSet(0, kCloseFace);
        manager.SetFrameButtonSpriteSet(2, kToggleFace);
    }
    void TearDown() override {
        CUiManager::DestroyInstance();
        UiGlScreen::TearDown();
    }
};

TEST_F(UiGlTest, AFramedWindowShowsItsPiecesCaptionAndClippedChild) {
    // The window at (20, 30), 160 x 100: its client area is (28, 38, 144, 84). Its frame buttons sit on
    // the top-right corner and edge, 8 x 8 each: the close button at (172, 30), the toggle 6 further left
    // and drawn over it. Two push buttons at (38, 48) and (58, 48).
    auto framed = std::make_unique<CUiWindow>();
    ASSERT_TRUE(framed->Create(ui_style::kCloseButton | ui_style::kSeeThroughButton, 1, kFrameFace, u"Title",
                               20, 30, 160, 100));
    ASSERT_EQ(framed->FrameButtonCount(), 2);
    framed->SetColor(0xFFFFFFFF);
    auto child = std::make_unique<CUiControl>();
    child->Create(framed.get(), 0, 5, kChildFace, u"", 120, 40, 40, 20);
    framed->AddChild(std::move(child));
    for (const int16_t x : {10, 30}) {
        auto button = std::make_unique<CUiButton>();
        ASSERT_TRUE(button->Setup(framed.get(), 1, uint32_t(40 + x), kButtonFace, u"", x, 10, 0, 0));
        framed->AddChild(std::move(button));
    }
    CUiManager& manager = CUiManager::GetInstance();
    manager.AddWindow(std::move(framed))->Show(true);
    manager.MsgProc(platform::WM_LBUTTONDOWN, 0, platform::MakeLParam(60, 50));  // presses the second

    const QnImage image = DrawFrame();
    Expect(image, 23, 33, kCorner, "top-left corner");
    Expect(image, 23, 125, kCorner, "bottom-left corner");
    Expect(image, 176, 125, kCorner, "bottom-right corner");
    Expect(image, 23, 90, kEdge, "left edge");
    Expect(image, 176, 74, kEdge, "right edge");
    Expect(image, 104, 125, kEdge, "bottom edge");
    Expect(image, 64, 106, kBody, "body");
    Expect(image, 104, 114, kBody, "body");
    Expect(image, 160, 88, kChild, "the child inside the client area");
    Expect(image, 171, 88, kChild, "the child's last column inside");
    Expect(image, 175, 88, kEdge, "the child cut at the client edge: the right edge shows");
    Expect(image, 185, 88, 0xFF000000, "the child cut: nothing beyond the window");
    Expect(image, 10, 10, 0xFF000000, "outside the window");
    Expect(image, 176, 34, kClose, "the close button on the top-right corner");
    Expect(image, 174, 34, kClose, "the close button's third column");
    Expect(image, 173, 34, kToggle, "the toggle over the close button's first two columns");
    Expect(image, 166, 34, kToggle, "the toggle's first column");
    Expect(image, 165, 34, kEdge, "the top edge left of the toggle");
    Expect(image, 41, 51, kNormal, "the push button in state 0");
    Expect(image, 61, 51, kPressed, "the pressed push button in state 2");
    Expect(image, 46, 51, kBody, "the body right of the first button");

    // The title lies on the top edge (28, 30, 144, 8); its ink stays inside its measured box.
    tagQN_FX2DVECTOR box;
    fonts_->SetExtraFont(2);
    ASSERT_EQ(fonts_->GetStringRectSize(u"Title", box), 1);
    EXPECT_GT(Whitish(image, 28, 30, 28 + box.x, 30 + box.y), 10) << "caption ink";
    EXPECT_EQ(Whitish(image, 0, 0, kWidth, kHeight), Whitish(image, 28, 30, 28 + box.x, 30 + box.y))
        << "no ink outside the caption's box";
}

TEST_F(UiGlTest, AListBoxHighlightsItsSelectedRowAndPlacesItsThumb) {
    // A plain window at (20, 20); the box at (10, 10) in it, 128 x 96 in the nine-part frame: its client
    // area is (38, 38, 112, 80), four rows of 20. The arrows and the bar sit in the 8-pixel right edge at
    // x 150: the up arrow at y 38, the down arrow at 110, the bar from 46 to 110.
    auto plain = std::make_unique<CUiWindow>();
    ASSERT_TRUE(plain->Create(0, 1, kUiNoSpriteSet, u"", 20, 20, 200, 150));
    auto made = std::make_unique<CUiListBox>();
    ASSERT_TRUE(made->Create(plain.get(), 1, 70, kFrameFace, u"", 10, 10, 128, 96));
    CUiListBox& box = *made;
    plain->AddChild(std::move(made));
    box.SetColor(0xFFFFFFFF);
    box.SetItemHeight(20);
    box.SetHighlightSpriteSet(kHighlightFace);
    box.CreateScrollBar(kUiNoSpriteSet, kThumbFace, kButtonFace, kButtonFace);
    for (const char16_t* text : {u"Iron", u"Salt", u"Wool", u"Rope", u"Tin", u"Oil"}) box.AddItem(text, 0);
    // Item 4 lands on the second-to-last row: top index 2, the selection on row 2.
    ASSERT_EQ(box.SetCurSel(4), 4);
    ASSERT_EQ(box.GetTopIndex(), 2);
    CUiManager& manager = CUiManager::GetInstance();
    CUiWindow* shown = manager.AddWindow(std::move(plain));
    shown->Show(true);
    manager.ActivateWindow(shown);
    const QnImage image = DrawFrame();

    for (int row = 0; row < 4; ++row) {
        const int top = 38 + row * 20;
        const std::string what = "row " + std::to_string(row);
        // Right of every text: the highlight or the frame's body.
        for (const int y : {top + 1, top + 10, top + 18})
            Expect(image, 140, y, row == 2 ? kHighlight : kBody, what.c_str());
        EXPECT_GT(Whitish(image, 38, top, 150, top + 20), 10) << what << ": its text's ink";
    }
    EXPECT_EQ(Whitish(image, 0, 0, kWidth, kHeight), Whitish(image, 38, 38, 150, 118))
        << "no ink outside the rows";
    // Each row's ink lies in that row: what the rows hold adds up to all of it.
    int inRows = 0;
    for (int row = 0; row < 4; ++row) inRows += Whitish(image, 38, 38 + row * 20, 150, 58 + row * 20);
    EXPECT_EQ(inRows, Whitish(image, 38, 38, 150, 118));

    Expect(image, 153, 41, kNormal, "the up arrow");
    Expect(image, 153, 113, kNormal, "the down arrow");
    // Range 0..3 over a 56-pixel track: top index 2 puts the thumb 37 pixels down the bar, at y 83.
    CUiScrollBar& bar = *box.GetScrollBar();
    ASSERT_EQ(bar.GetMax(), 3);
    ASSERT_EQ(bar.TrackLength(), 56);
    Expect(image, 153, 83, kThumb, "the thumb's first row");
    Expect(image, 153, 90, kThumb, "the thumb's last row");
    Expect(image, 153, 82, kEdge, "the right edge above the thumb");
    Expect(image, 153, 91, kEdge, "the right edge below the thumb");
}

TEST_F(UiGlTest, AFocusedEditBoxShowsItsTextAndCaretInsideItself) {
    // The framed window at (20, 30), 160 x 100, its client area from (28, 38); the box at (10, 40) in it,
    // 100 x 20 without a face: its text area on screen is (38, 78, 100, 20).
    auto framed = std::make_unique<CUiWindow>();
    ASSERT_TRUE(framed->Create(0, 1, kFrameFace, u"", 20, 30, 160, 100));
    auto made = std::make_unique<CUiEditBox>();
    ASSERT_TRUE(made->Create(framed.get(), 1, 80, kUiNoSpriteSet, u"Name42", 10, 40, 100, 20));
    CUiEditBox& box = *made;
    framed->AddChild(std::move(made));
    box.SetColor(0xFFFFFFFF);
    CUiManager& manager = CUiManager::GetInstance();
    CUiWindow* shown = manager.AddWindow(std::move(framed));
    shown->Show(true);
    manager.ActivateWindow(shown);
    box.SetFocus();
    box.SetCaretPos(uint32_t(-1));
    const UiRect area = box.GetTextRect();
    ASSERT_EQ(area.x, 38);
    ASSERT_EQ(area.y, 78);
    const QnImage image = DrawFrame();

    const int inBox = Whitish(image, area.x, area.y, area.x + area.width, area.y + area.height);
    EXPECT_GT(inBox, 20) << "the text's ink";
    EXPECT_EQ(Whitish(image, 0, 0, kWidth, kHeight), inBox) << "nothing of the text outside the box";
    EXPECT_GT(Whitish(image, area.x, area.y, area.x + 4, area.y + area.height), 0) << "left-aligned";

    tagQN_FX2DVECTOR text;
    fonts_->SetExtraFont(box.GetFont());
    ASSERT_EQ(fonts_->GetStringRectSize(u"Name42", text), 1);
    const int end = area.x + text.x;
    EXPECT_GT(Whitish(image, end, area.y, end + 8, area.y + area.height), 3) << "the caret after the text";
    EXPECT_EQ(Whitish(image, end + 8, area.y, area.x + area.width, area.y + area.height), 0)
        << "nothing right of the caret";
}

TEST_F(UiGlTest, TheTextEntryWindowBuiltFromItsLayoutDrawsAsTheOneBuiltInCode) {
    CUiManager& manager = CUiManager::GetInstance();
    auto coded = std::make_unique<CUiWindow>();
    ASSERT_TRUE(coded->Create(0, 1, kFrameFace, u"Text entry", 20, 30, 160, 100));
    auto box = std::make_unique<CUiEditBox>();
    ASSERT_TRUE(box->Create(coded.get(), 1, 80, kUiNoSpriteSet, u"Name42", 10, 40, 100, 20));
    box->SetColor(0xFFFFFFFF);
    coded->AddChild(std::move(box));
    manager.AddWindow(std::move(coded))->Show(true);
    const QnImage inCode = DrawFrame();
    manager.RemoveAllWindows();

    CUiLayout layout;
    layout.id = 1;
    layout.spriteSet = kFrameFace;
    layout.text = u"Text entry";
    layout.x = 20;
    layout.y = 30;
    layout.width = 160;
    layout.height = 100;
    layout.font = manager.GetDefaultFont();
    layout.colour = manager.GetDefaultColor();
    auto edit = std::make_unique<CUiEditBoxNode>();
    edit->style = 1;
    edit->id = 80;
    edit->spriteSet = kUiNoSpriteSet;
    edit->text = u"Name42";
    edit->x = 10;
    edit->y = 40;
    edit->width = 100;
    edit->height = 20;
    edit->colour = 0xFFFFFFFF;
    layout.children.push_back(std::move(edit));
    files.AddFile("entry.lbd", UiWriteLayoutFile({&layout}));
    ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"entry.lbd"));
    auto built = std::make_unique<CUiWindow>();
    CUiLayoutRegistry::GetInstance().BuildWindow(*built, 1);
    manager.AddWindow(std::move(built))->Show(true);
    const QnImage fromLayout = DrawFrame();
    CUiLayoutRegistry::DestroyInstance();

    ASSERT_EQ(fromLayout.argb.size(), inCode.argb.size());
    EXPECT_GT(Whitish(inCode, 0, 0, kWidth, kHeight), 20) << "the text is drawn";
    int differing = 0;
    for (size_t i = 0; i < inCode.argb.size(); ++i) {
        const uint32_t a = inCode.argb[i], b = fromLayout.argb[i];
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) {
                ++differing;
                break;
            }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ";
}

TEST_F(UiGlTest, AGridTintsItsCellsAndAGaugeShowsItsShareOfTheBar) {
    // A plain window at (10, 10); the grid at (10, 10) in it, 48 x 16: three 16 x 16 cells from screen
    // (20, 20), each with the 8 x 8 white picture in its middle. The gauge at (10, 50), 80 x 8.
    auto plain = std::make_unique<CUiWindow>();
    ASSERT_TRUE(plain->Create(0, 3, kUiNoSpriteSet, u"", 10, 10, 200, 100));
    auto grid = std::make_unique<CUiGrid>();
    grid->Create(plain.get(), 1, 4, kUiNoSpriteSet, u"", 10, 10, 48, 16);
    grid->SetCellSpriteSets(kWhiteFace, kUiNoSpriteSet);
    grid->SetCellSize(16, 16);
    for (const uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) grid->AddItem({colour, u""});
    plain->AddChild(std::move(grid));
    auto gauge = std::make_unique<CUiGauge>();
    gauge->Create(plain.get(), 1, 5, kUiNoSpriteSet, u"", 10, 50, 80, 8);
    ASSERT_TRUE(gauge->SetPictureSet(kBarFace));
    gauge->SetRange(0, 3);
    ASSERT_TRUE(gauge->SetValue(1));
    plain->AddChild(std::move(gauge));
    CUiManager::GetInstance().AddWindow(std::move(plain))->Show(true);

    const QnImage image = DrawFrame();
    Expect(image, 28, 28, 0xFFFF0000, "the first cell's picture, tinted red");
    Expect(image, 44, 28, 0xFF00FF00, "the second, green");
    Expect(image, 60, 28, 0xFF0000FF, "the third, blue");
    Expect(image, 22, 22, 0xFF000000, "the cell's corner, outside its centred picture");
    Expect(image, 68, 28, 0xFF000000, "past the last cell");
    // Picture 1 is 4 of the widest 8 pixels: half of the 80-pixel client area.
    Expect(image, 20, 63, 0xFFFFFFFF, "the bar's start");
    Expect(image, 59, 63, 0xFFFFFFFF, "the bar's last column");
    Expect(image, 61, 63, 0xFF000000, "beyond the bar");
}

}  // namespace
