// An item carried by the mouse, drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). The item's picture is a flat orange texture; the drag is started as an item
// window starts it, the system pointer is then warped to points of the window and a frame drawn at each:
// the picture sits centred over the cursor, the label in white just below it, over empty screen or over a
// window alike, and nothing is left where the cursor was before. Last the whole drag is made with the mouse:
// the button pressed, the pointer moved and the button released, the window's messages going to the UI as
// the program's frames pass them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "platform/window/desktop/testing/SystemPointer.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kPicture = 0xFFFF8000, kClear = 0xFF000000;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF;
constexpr uint32_t kFrameFace = 5011;
constexpr int16_t kPictureSize = 32;
constexpr std::u16string_view kLabel = u"Iron ore";

// The picture: one cell of its colour. The window under the cursor: a nine-part frame of 8-pixel cells.
constexpr testsupport::UiCellTexture kCrate{u"crate.dds", 1, 1, uint32_t(kPictureSize)};
constexpr testsupport::UiCellTexture kFrame{u"frame.dds", 3, 3, 8};

struct Cursor {
    int x, y;
};

// The backpack's drag of an ore with the picture, as its row starts it.
void StartOreDrag(int32_t picture) {
    StartItemDrag(KQ_ItemIDPack(9, 530001), std::u16string(kLabel), picture, 242, 200, 0,
                  KQ_ItemIDPack(3, 20001));
}

// The drag-start hook of the mouse test: the UI manager calls it with the point where the drag began.
int32_t g_hookPicture = -1;
Cursor g_dragBegan{-1, -1};
void StartOreDragAt(int16_t x, int16_t y) {
    g_dragBegan = {x, y};
    StartOreDrag(g_hookPicture);
}

class ItemDragGlTest : public testsupport::UiGlScreen {
  protected:
    ItemDragGlTest() : UiGlScreen(u"ItemDragGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        QN::g_pGlobal->pWindow = window.get();
        AddSprite("crate.dds", kCrate.Write([](uint32_t, uint32_t) { return kPicture; }));
        AddSprite("frame.dds", kFrame.Write([](uint32_t column, uint32_t row) {
            return testsupport::UiCellTexture::FrameColour(column, row, kCorner, kEdge, kBody);
        }));
        CUiFaceTree tree;
        kFrame.AddFrame(tree, kFrameFace);
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        picture_ = sprites_->CreateSprite(u"crate.dds", 0, 0, {}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
        ASSERT_NE(picture_, -1);
    }
    void TearDown() override {
        // A test that stopped half-way does not leave the button down for the next.
        if (buttonDown_) platform::PressSystemLeftButton(*window, false);
        CUiManager::DestroyInstance();
        UiGlScreen::TearDown();
    }

    // One frame of the program: the window's messages go to the UI, then everything is drawn.
    QnImage RunFrame() {
        platform::WindowMessage message;
        while (window->Peek(message, true))
            CUiManager::GetInstance().MsgProc(message.message, message.wParam, message.lParam);
        return DrawFrame();
    }

    // Warps the pointer to the cursor, runs a frame and checks the picture and the label there: the label
    // centred on the cursor 4 pixels down, the picture standing on the label's top, the ground colour
    // beside and above the picture. Answers the picture's middle.
    Cursor DrawAndCheckAt(Cursor at, uint32_t ground, const Cursor* before = nullptr) {
        EXPECT_TRUE(platform::MoveSystemCursor(*window, {at.x, at.y}));
        return CheckAt(RunFrame(), at, ground, before);
    }
    Cursor CheckAt(const QnImage& image, Cursor at, uint32_t ground, const Cursor* before = nullptr) {
        SCOPED_TRACE("cursor at " + std::to_string(at.x) + "," + std::to_string(at.y));
        const tagQN_FX2DVECTOR label = CUiManager::GetInstance().MeasureText(kLabel, ItemDragPayload::kFont);
        EXPECT_GT(label.x, 0);
        EXPECT_GT(label.y, 0);
        const UiRect text{int16_t(at.x - label.x / 2), int16_t(at.y - label.y / 2 + 4), label.x, label.y};
        const UiRect pic{int16_t(at.x - kPictureSize / 2), int16_t(text.y - kPictureSize), kPictureSize,
                         kPictureSize};
        const Cursor middle{pic.x + pic.width / 2, pic.y + pic.height / 2};
        const int right = pic.x + pic.width - 1, bottom = pic.y + pic.height - 1;
        Expect(image, middle.x, middle.y, kPicture, "the picture's middle");
        Expect(image, pic.x + 1, pic.y + 1, kPicture, "the picture's top left");
        Expect(image, right - 1, bottom - 1, kPicture, "the picture's bottom right");
        Expect(image, pic.x - 2, middle.y, ground, "left of the picture");
        Expect(image, right + 2, middle.y, ground, "right of the picture");
        Expect(image, middle.x, pic.y - 2, ground, "above the picture");
        EXPECT_GT(Whitish(image, text), 10) << "the label's ink below the picture";
        EXPECT_EQ(Whitish(image, pic), 0) << "no label ink over the picture";
        if (before) Expect(image, before->x, before->y, ground, "where the picture was for the last cursor");
        return middle;
    }

    // The left button pressed or released, as the user would.
    void PressButton(bool down) {
        ASSERT_TRUE(platform::PressSystemLeftButton(*window, down));
        buttonDown_ = down;
    }

    int32_t picture_ = -1;

  private:
    bool buttonDown_ = false;
};

TEST_F(ItemDragGlTest, ACarriedItemsPictureAndLabelFollowTheCursor) {
    StartOreDrag(picture_);
    const auto* carried = dynamic_cast<const ItemDragPayload*>(CUiManager::GetInstance().GetDragObject());
    ASSERT_NE(carried, nullptr);
    EXPECT_STREQ(carried->kindTag.data(), "ITEM");
    EXPECT_EQ(carried->sprite, picture_);
    EXPECT_EQ(carried->label, kLabel);
    EXPECT_EQ(carried->labelFont, ItemDragPayload::kFont);
    EXPECT_EQ(carried->sourceWindowId, 242);
    EXPECT_EQ(carried->sourceElementId, 200);
    EXPECT_EQ(carried->item, KQ_ItemIDPack(9, 530001));
    EXPECT_EQ(carried->sourcePack, KQ_ItemIDPack(3, 20001));

    Cursor last = DrawAndCheckAt({100, 80}, kClear);
    for (const Cursor at : {Cursor{230, 150}, Cursor{60, 170}}) last = DrawAndCheckAt(at, kClear, &last);
}

TEST_F(ItemDragGlTest, ACarriedItemIsDrawnOverTheWindowUnderTheCursorAndBesideIt) {
    // The window's body covers (158, 28) to (301, 171); the drag leaves it to the left.
    auto made = std::make_unique<CUiWindow>();
    ASSERT_TRUE(made->Create(0, 1, kFrameFace, u"", 150, 20, 160, 160));
    made->SetColor(0xFFFFFFFF);
    CUiManager::GetInstance().AddWindow(std::move(made))->Show(true);
    StartOreDrag(picture_);
    const Cursor over = DrawAndCheckAt({230, 110}, kBody);
    DrawAndCheckAt({70, 110}, kClear);
    Expect(DrawFrame(), over.x, over.y, kBody, "the window's body where the picture was");
}

TEST_F(ItemDragGlTest, ADragMadeWithTheMouseBeginsPastFivePixelsFollowsThePointerAndEndsAtTheRelease) {
    g_hookPicture = picture_;
    g_dragBegan = {-1, -1};
    CUiManager::GetInstance().dragHook = StartOreDragAt;
    ASSERT_TRUE(platform::MoveSystemCursor(*window, {80, 100}));
    ASSERT_NO_FATAL_FAILURE(PressButton(true));
    RunFrame();
    ASSERT_TRUE(platform::MoveSystemCursor(*window, {84, 104}));
    RunFrame();
    EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr) << "4 pixels each way start nothing";

    ASSERT_TRUE(platform::MoveSystemCursor(*window, {150, 90}));
    QnImage image = RunFrame();
    ASSERT_NE(CUiManager::GetInstance().GetDragObject(), nullptr) << "moved past 5 pixels";
    EXPECT_EQ(g_dragBegan.x, 80) << "the hook is given where the button went down";
    EXPECT_EQ(g_dragBegan.y, 100);
    const Cursor first = CheckAt(image, {150, 90}, kClear);
    const Cursor second = DrawAndCheckAt({240, 160}, kClear, &first);

    ASSERT_NO_FATAL_FAILURE(PressButton(false));
    image = RunFrame();
    EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr) << "the release ends the drag";
    Expect(image, second.x, second.y, kClear, "where the picture was at the release");
    EXPECT_EQ(Whitish(image, 0, 0, kWidth, kHeight), 0) << "no label left";
}

}  // namespace
