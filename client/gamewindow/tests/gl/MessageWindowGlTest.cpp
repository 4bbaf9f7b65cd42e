// A notice drawn through the OpenGL back end: run under a virtual X server (the test registration starts
// one). Its layout (240) is written and loaded as the client loads layouts: a nine-part frame whose
// corners, edges and body differ in colour, the white text control 200 and the button 201. The box is
// centred on the screen, and the pixels read back show the frame's colours at its edges, the text's ink
// inside control 200, the button's picture at the left edge of the client area and the clear colour
// outside the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "platform/window/desktop/WindowFactory.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "tests/support/GlPixels.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF, kButton = 0xFF606060;
constexpr uint32_t kClear = 0xFF000000;
constexpr uint32_t kFrameFace = 10, kButtonFace = 30;
constexpr int16_t kCell = 8;
constexpr uint32_t kTextureWidth = 32, kTextureHeight = 24;

// The nine frame pieces in the first three 8-pixel columns, the button's grey in the fourth.
std::vector<uint8_t> FrameTexture() {
    QnImage image{kTextureWidth, kTextureHeight, std::vector<uint32_t>(kTextureWidth * kTextureHeight)};
    for (uint32_t y = 0; y < kTextureHeight; ++y) {
        for (uint32_t x = 0; x < kTextureWidth; ++x) {
            const uint32_t column = x / kCell, row = y / kCell;
            const bool corner = column != 1 && row != 1, body = column == 1 && row == 1;
            image.argb[y * kTextureWidth + x] = column == 3 ? kButton
                                                : corner    ? kCorner
                                                : body      ? kBody
                                                            : kEdge;
        }
    }
    return WriteDdsFile(QnDdsFormat::A8R8G8B8, kTextureWidth, kTextureHeight, 1,
                        PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
}

CUiFaceEntry Piece(uint32_t face, uint32_t type, uint32_t piece, int16_t column, int16_t row) {
    CUiFaceEntry e;
    e.faceId = face;
    e.frameType = type;
    e.state = 0;
    e.piece = piece;
    e.texture = u"frame.dds";
    e.textureWidth = int16_t(kTextureWidth);
    e.textureHeight = int16_t(kTextureHeight);
    e.sourceX = int16_t(column * kCell);
    e.sourceY = int16_t(row * kCell);
    e.width = e.height = kCell;
    e.colour = 0xFFFFFFFF;
    return e;
}

bool IsWhitish(uint32_t p) {
    return ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) > 0x80;
}

class MessageWindowGlTest : public testing::Test {
  protected:
    void SetUp() override {
        window_ = platform::CreateAppWindow(true);
        ASSERT_TRUE(window_->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
        ASSERT_TRUE(window_->Create({u"MessageWindowGlTest", 0, testsupport::DefaultProcedure, 0},
                                    u"box test", platform::WS_OVERLAPPEDWINDOW, kWidth, kHeight));
        std::string error;
        auto backEnd = CreateOpenGlBackEnd(window_->CreateGlSurface(), &error);
        ASSERT_NE(backEnd, nullptr) << error;
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files_;
        g.pFile = &file_;
        g.pPath = &paths_;
        paths_.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        files_.AddFile("SPRITE/frame.dds", FrameTexture());
        graphics_ = std::make_unique<CQnGraphics>(std::move(backEnd), kWidth, kHeight);
        g.pGraphics = graphics_.get();
        g.screenWidth = g.backBufferWidth = kWidth;
        g.screenHeight = g.backBufferHeight = kHeight;
        drawer_ = std::make_unique<CQnDraw2D>(*graphics_);
        g.pDraw2D = drawer_.get();
        sprites_ = std::make_unique<tagQN_SPRITESET>(*graphics_, *drawer_);
        g.pSpriteSet = sprites_.get();
        fonts_ = std::make_unique<tagQN_FONTSET>(*graphics_, *drawer_, tagQN_FONTSET::Metrics::Faces);
        ASSERT_EQ(fonts_->ApplyFont(u"common16font.dds", 16), 1);
        g.pFontSet = fonts_.get();

        // Pieces by (column, row) of the texture: 5 3 6 / 1 0 2 / 7 4 8.
        const struct {
            uint32_t piece;
            int16_t column, row;
        } pieces[] = {{5, 0, 0}, {3, 1, 0}, {6, 2, 0}, {1, 0, 1}, {0, 1, 1},
                      {2, 2, 1}, {7, 0, 2}, {4, 1, 2}, {8, 2, 2}};
        CUiFaceTree tree;
        for (const auto& at : pieces) tree.AddEntry(Piece(kFrameFace, 3, at.piece, at.column, at.row));
        tree.AddEntry(Piece(kButtonFace, 0, 0, 3, 0));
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
        files_.AddFile("box.lbd", UiWriteLayoutFile({&notice}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"box.lbd"));
    }
    void TearDown() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        fonts_.reset();
        sprites_.reset();
        drawer_.reset();
        graphics_.reset();
        *QN::g_pGlobal = saved_;
        if (window_) window_->Destroy();
    }

    QnImage DrawFrame() {
        graphics_->ClearScreen(kClear, 3, 0);
        UiResetDrawOrder();
        CUiManager::GetInstance().DrawAll();
        EXPECT_EQ(drawer_->Flush(0), 1);
        QnImage image;
        EXPECT_TRUE(
            graphics_->GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        return image;
    }
    static uint32_t Pixel(const QnImage& image, int x, int y) {
        return image.argb[size_t(y) * image.width + size_t(x)];
    }
    static void Expect(const QnImage& image, int x, int y, uint32_t argb, const char* what) {
        testsupport::ExpectPixelNear(
            Pixel(image, x, y), argb,
            std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    static int Whitish(const QnImage& image, const UiRect& r) {
        int count = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(int(kHeight), r.y + r.height); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(int(kWidth), r.x + r.width); ++x)
                if (IsWhitish(Pixel(image, x, y))) ++count;
        return count;
    }

    std::unique_ptr<platform::AppWindow> window_;
    QnMemoryFileSystem files_;
    CQnFile file_{files_};
    CQnPath paths_;
    std::unique_ptr<CQnGraphics> graphics_;
    std::unique_ptr<CQnDraw2D> drawer_;
    std::unique_ptr<tagQN_SPRITESET> sprites_;
    std::unique_ptr<tagQN_FONTSET> fonts_;
    tagQN_GLOBAL saved_;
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
    EXPECT_EQ(button->GetRect().x, 0) << "the button at the left of the client area";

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
