// A notice drawn through the OpenGL back end: run under a virtual X server (the test registration starts
// one). Its layout (240) is written and loaded as the client loads layouts: a nine-part frame whose
// corners, edges and body differ in colour, the white text control 200 and the button 201. The box is
// centred on the screen, and the pixels read back show the frame's colours at its edges, the text's ink
// inside control 200, the button's picture at the left edge of the client area and the clear colour
// outside the box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF, kButton = 0xFF606060;
constexpr uint32_t kClear = 0xFF000000;
constexpr uint32_t kFrameFace = 10, kButtonFace = 30;

// The nine frame pieces in the first three 8-pixel columns, the button's grey in the fourth.
constexpr testsupport::UiCellTexture kFrame{u"frame.dds", 4, 3, 8};

uint32_t FrameTextureColour(uint32_t column, uint32_t row) {
    return column == 3 ? kButton
                       : testsupport::UiCellTexture::FrameColour(column, row, kCorner, kEdge, kBody);
}

class MessageWindowGlTest : public testsupport::UiGlScreen {
  protected:
    MessageWindowGlTest() : UiGlScreen(u"MessageWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        AddSprite("frame.dds", kFrame.Write(FrameTextureColour));

        CUiFaceTree tree;
        kFrame.AddFrame(tree, kFrameFace);
        tree.AddEntry(kFrame.Piece(kButtonFace, 0, 0, 3, 0));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());

        CUiLayout notice;
        notice.id = 240;
        notice.style = 1;
        notice.spriteSet = kFrameFace;
        notice.width = 160;
        notice.height = 80;
        auto text = std::make_unique<CUiLabelNode>();
        text->id = MessageWindow::kTextId;
        text->style = 1;
        text->x = 12;
        text->y = 8;
        text->width = 40;
        text->height = 16;
        text->colour = 0xFFFFFFFF;
        notice.children.push_back(std::move(text));
        auto button = std::make_unique<CUiButtonNode>();
        button->id = kBoxAccept;
        button->style = 1;
        button->spriteSet = kButtonFace;
        button->x = 60;
        button->y = 48;
        notice.children.push_back(std::move(button));
        files.AddFile("box.lbd", UiWriteLayoutFile({&notice}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"box.lbd"));
    }
    void TearDown() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        UiGlScreen::TearDown();
    }
};

TEST_F(MessageWindowGlTest, ANoticeShowsItsFrameTextAndButtonCentredOnTheScreen) {
    ShowMessageBox(box_kind::kNotice, nullptr, u"Notice text", nullptr, 0, true, true);
    const MessageWindow* box = GameWindowRegistry::GetInstance().Queue().Shown();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsShown());
    ASSERT_EQ(box->GetSpriteSetId(), kFrameFace);
    ASSERT_NE(box->GetSpriteSet(), nullptr);
    const UiRect w = box->GetScreenRect();
    EXPECT_EQ(w.x, int16_t((int(kWidth) - w.width) / 2)) << "centred";
    EXPECT_EQ(w.y, int16_t((int(kHeight) - w.height) / 2));
    const CUiControl* text = box->FindChild(MessageWindow::kTextId);
    const CUiControl* button = box->FindChild(kBoxAccept);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRect().x, 60) << "the button where its layout puts it";

    const QnImage image = DrawFrame();
    const int right = w.x + w.width - 1, bottom = w.y + w.height - 1;
    Expect(image, w.x + 1, w.y + 1, kCorner, "top-left corner");
    Expect(image, right - 1, bottom - 1, kCorner, "bottom-right corner");
    Expect(image, w.x + 2, w.y + w.height / 2, kEdge, "left edge");
    Expect(image, right - 2, w.y + w.height / 2, kEdge, "right edge");
    Expect(image, w.x + w.width / 2, w.y + 2, kEdge, "top edge");
    Expect(image, w.x + w.width / 2, bottom - 2, kEdge, "bottom edge");
    EXPECT_GT(Whitish(image, text->GetScreenRect()), 10) << "the text's ink inside control 200";
    const UiRect b = button->GetScreenRect();
    Expect(image, b.x + 2, b.y + 2, kButton, "the button");
    Expect(image, w.x - 3, w.y + w.height / 2, kClear, "left of the box");
    Expect(image, 2, 2, kClear, "the screen's corner");
    Expect(image, right + 3, bottom + 3, kClear, "beyond the box");
}

}  // namespace
