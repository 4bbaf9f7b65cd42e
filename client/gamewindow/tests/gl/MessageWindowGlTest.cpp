// Message boxes drawn through the OpenGL back end on the window test kit: run under a virtual X server (the
// test registration starts one). The layouts are written and loaded as the client loads them: a nine-part
// frame whose corners, edges and body differ in colour, the white text control 200 and grey buttons (the
// notice 240 has one, the question 237 has accept and decline with their captions side by side). The
// pictures read back show the frame at the box's edges, the text's ink exactly where the same text drawn
// alone by the same font puts it, both captions, and the clear colour outside the box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/ui/UiFaceTree.h"
#include "tests/support/WindowKitGl.h"

namespace {

using testsupport::AddNode;

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF, kButton = 0xFF606060;
constexpr uint32_t kClear = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr uint32_t kFrameFace = 10, kButtonFace = 30;

// The nine frame pieces in the first three 8-pixel columns, the button's grey in the fourth.
constexpr testsupport::UiCellTexture kFrame{u"frame.dds", 4, 3, 8};

uint32_t FrameTextureColour(uint32_t column, uint32_t row) {
    return column == 3 ? kButton
                       : testsupport::UiCellTexture::FrameColour(column, row, kCorner, kEdge, kBody);
}

class MessageWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    MessageWindowGlTest() : WindowKitGlTest(u"MessageWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddSprite("frame.dds", kFrame.Write(FrameTextureColour));
        CUiFaceTree tree;
        kFrame.AddFrame(tree, kFrameFace);
        tree.AddEntry(kFrame.Piece(kButtonFace, 0, 0, 3, 0));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (uint32_t id : {240u, 237u}) {
            auto& box = *layouts.emplace_back(testsupport::Layout(id, 200, 80));
            box.spriteSet = kFrameFace;
            auto& text = AddNode<CUiLabelNode>(box, MessageWindow::kTextId, 12, 8, 40, 16);
            text.colour = kWhite;
            const bool question = id == 237;
            auto& accept = AddNode<CUiButtonNode>(box, kBoxAccept, question ? 24 : 60, 48, 64, 20);
            accept.spriteSet = kButtonFace;
            accept.colour = kWhite;
            accept.text = question ? u"Yes" : u"";
            if (question) {
                auto& decline = AddNode<CUiButtonNode>(box, kBoxDecline, 112, 48, 64, 20);
                decline.spriteSet = kButtonFace;
                decline.colour = kWhite;
                decline.text = u"No";
            }
        }
        kit->LoadLayouts(layouts);
    }

    const MessageWindow& Shown() { return *kit->Registry().Queue().Shown(); }
    // The ink of the text as drawn in the frame, and as the same font draws it alone at the same place.
    void ExpectTextWhereTheLayoutPutsIt(const QnImage& frame, const CUiControl& control,
                                        std::u16string_view text) {
        ExpectTextWhereTheFontPutsIt(frame, control.GetScreenRect(), text, control.GetFont(), kWhite,
                                     "the text");
    }
};

TEST_F(MessageWindowGlTest, ANoticeShowsItsFrameTextAndButtonCentredOnTheScreen) {
    ShowMessageBox(box_kind::kNotice, nullptr, u"Notice text", nullptr, 0, true, true);
    const MessageWindow& box = Shown();
    ASSERT_TRUE(box.IsShown());
    const UiRect w = box.GetScreenRect();
    EXPECT_EQ(w.x, int16_t((int(kWidth) - w.width) / 2)) << "centred";
    EXPECT_EQ(w.y, int16_t((int(kHeight) - w.height) / 2));
    const CUiControl* text = box.FindChild(MessageWindow::kTextId);
    const CUiControl* button = box.FindChild(kBoxAccept);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);

    EXPECT_EQ(text->GetRect().x, 12) << "the text control where its layout puts it";
    EXPECT_EQ(text->GetRect().y, 8);

    const QnImage image = DrawFrame();
    const int right = w.x + w.width - 1, bottom = w.y + w.height - 1;
    Expect(image, w.x + 1, w.y + 1, kCorner, "top-left corner");
    Expect(image, right - 1, bottom - 1, kCorner, "bottom-right corner");
    Expect(image, w.x + 2, w.y + w.height / 2, kEdge, "left edge");
    Expect(image, right - 2, w.y + w.height / 2, kEdge, "right edge");
    Expect(image, w.x + w.width / 2, w.y + 2, kEdge, "top edge");
    Expect(image, w.x + w.width / 2, bottom - 2, kEdge, "bottom edge");
    ExpectTextWhereTheLayoutPutsIt(image, *text, u"Notice text");
    const UiRect b = button->GetScreenRect();
    Expect(image, b.x + 2, b.y + 2, kButton, "the button");
    Expect(image, w.x - 3, w.y + w.height / 2, kClear, "left of the box");
    Expect(image, 2, 2, kClear, "the screen's corner");
    Expect(image, right + 3, bottom + 3, kClear, "beyond the box");
}

// A question's two buttons keep their places across after the box fits its text: both captions show, the
// decline button does not cover accept.
TEST_F(MessageWindowGlTest, AQuestionShowsBothButtonsWithTheirCaptions) {
    ShowMessageBox(box_kind::kQuestion, nullptr, u"Trade?", nullptr, 0, true, true);
    const MessageWindow& box = Shown();
    const CUiControl* accept = box.FindChild(kBoxAccept);
    const CUiControl* decline = box.FindChild(kBoxDecline);
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(decline, nullptr);
    const UiRect a = accept->GetScreenRect(), d = decline->GetScreenRect();
    EXPECT_LE(a.x + a.width, d.x) << "accept stands left of decline";

    const QnImage image = DrawFrame();
    ExpectTextWhereTheLayoutPutsIt(image, *box.FindChild(MessageWindow::kTextId), u"Trade?");
    for (const auto& [button, caption] : {std::pair{accept, u"Yes"}, {decline, u"No"}}) {
        const UiRect r = button->GetScreenRect();
        EXPECT_GT(Whitish(image, r), 5) << "the caption " << std::string(caption, caption + 1) << " shows";
        Expect(image, r.x + 1, r.y + 1, kButton, "the button's plate");
    }
    EXPECT_NE(InkOf(image, a), InkOf(image, d)) << "two captions, not one drawn over the other";
}

}  // namespace
