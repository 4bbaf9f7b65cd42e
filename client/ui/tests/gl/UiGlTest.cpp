// A framed window through the OpenGL back end: run under a virtual X server (the test registration starts
// one). Its face comes from a written DDS whose corners, edges and body differ in colour, and the pixels
// read back show each colour where its piece lies, the caption's ink inside its measured box, and a child
// that overhangs the client area cut at its edge; its close and see-through buttons at the top right,
// overlapping, and a push button in its normal and its pressed picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "client/ui/widgets/UiButton.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/desktop/WindowFactory.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "tests/support/GlPixels.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kCorner = 0xFFFF0000, kEdge = 0xFF00FF00, kBody = 0xFF0000FF, kChild = 0xFFFFFF00;
constexpr uint32_t kClose = 0xFFFF00FF, kToggle = 0xFF00FFFF, kNormal = 0xFF606060, kPressed = 0xFFFF8000;
constexpr uint32_t kFrameFace = 10, kChildFace = 20, kCloseFace = 2200, kToggleFace = 2350, kButtonFace = 30;
constexpr int16_t kCell = 8;

constexpr uint32_t kTextureWidth = 48;

// A 48 x 24 texture of 8-pixel cells: the nine frame pieces in the first three columns (corners, edges and
// body where they lie in a frame), the child's colour in the fourth, the close button over the see-through
// toggle in the fifth, and the push button's normal over its pressed picture in the sixth.
std::vector<uint8_t> FrameTexture() {
    QnImage image{kTextureWidth, 24, std::vector<uint32_t>(kTextureWidth * 24)};
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < kTextureWidth; ++x) {
            const uint32_t column = x / kCell, row = y / kCell;
            const bool corner = column != 1 && row != 1, body = column == 1 && row == 1;
            uint32_t& pixel = image.argb[y * kTextureWidth + x];
            if (column == 3)
                pixel = kChild;
            else if (column == 4)
                pixel = row == 0 ? kClose : kToggle;
            else if (column == 5)
                pixel = row == 0 ? kNormal : kPressed;
            else
                pixel = corner ? kCorner : body ? kBody : kEdge;
        }
    }
    return WriteDdsFile(QnDdsFormat::A8R8G8B8, kTextureWidth, 24, 1,
                        PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
}

CUiFaceEntry Piece(uint32_t face, uint32_t type, uint32_t piece, int16_t column, int16_t row,
                   uint16_t state = 0) {
    CUiFaceEntry e;
    e.faceId = face;
    e.frameType = type;
    e.state = state;
    e.piece = piece;
    e.texture = u"frame.dds";
    e.textureWidth = int16_t(kTextureWidth);
    e.textureHeight = 24;
    e.sourceX = int16_t(column * kCell);
    e.sourceY = int16_t(row * kCell);
    e.width = e.height = kCell;
    e.colour = 0xFFFFFFFF;
    return e;
}

TEST(UiGlTest, AFramedWindowShowsItsPiecesCaptionAndClippedChild) {
    auto window = platform::CreateAppWindow(true);
    ASSERT_TRUE(window->HasDisplay()) << "no display: run this test under xvfb-run (ctest does)";
    ASSERT_TRUE(window->Create({u"UiGlTest", 0, testsupport::DefaultProcedure, 0}, u"ui test",
                               platform::WS_OVERLAPPEDWINDOW, kWidth, kHeight));
    std::string error;
    auto backEnd = CreateOpenGlBackEnd(window->CreateGlSurface(), &error);
    ASSERT_NE(backEnd, nullptr) << error;
    const tagQN_GLOBAL saved = *QN::g_pGlobal;
    QnMemoryFileSystem files;
    CQnPath paths;
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    g.pFileSystem = &files;
    g.pPath = &paths;
    paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
    files.AddFile("SPRITE/frame.dds", FrameTexture());
    {
        CQnGraphics graphics(std::move(backEnd), kWidth, kHeight);
        g.pGraphics = &graphics;
        g.screenWidth = g.backBufferWidth = kWidth;
        g.screenHeight = g.backBufferHeight = kHeight;
        CQnDraw2D drawer(graphics);
        g.pDraw2D = &drawer;
        tagQN_SPRITESET sprites(graphics, drawer);
        g.pSpriteSet = &sprites;
        tagQN_FONTSET fonts(graphics, drawer, tagQN_FONTSET::Metrics::Faces);
        ASSERT_EQ(fonts.ApplyFont(u"common16font.dds", 16), 1);
        g.pFontSet = &fonts;

        // Pieces by (column, row) of the texture: 5 3 6 / 1 0 2 / 7 4 8.
        const struct {
            uint32_t piece;
            int16_t column, row;
        } layout[] = {{5, 0, 0}, {3, 1, 0}, {6, 2, 0}, {1, 0, 1}, {0, 1, 1},
                      {2, 2, 1}, {7, 0, 2}, {4, 1, 2}, {8, 2, 2}};
        CUiFaceTree tree;
        for (const auto& at : layout) tree.AddEntry(Piece(kFrameFace, 3, at.piece, at.column, at.row));
        tree.AddEntry(Piece(kChildFace, 0, 0, 3, 0));
        tree.AddEntry(Piece(kCloseFace, 0, 0, 4, 0));
        tree.AddEntry(Piece(kToggleFace, 0, 0, 4, 1));
        tree.AddEntry(Piece(kToggleFace, 0, 0, 4, 1, 2));
        tree.AddEntry(Piece(kButtonFace, 0, 0, 5, 0));
        tree.AddEntry(Piece(kButtonFace, 0, 0, 5, 1, 2));
        CUiManager& manager = CUiManager::GetInstance();
        tree.BuildRegistry(manager.GetFaceRegistry());
        manager.SetFrameButtonSpriteSet(0, kCloseFace);
        manager.SetFrameButtonSpriteSet(2, kToggleFace);

        // The window at (20, 30), 160 x 100: its client area is (28, 38, 144, 84). Its frame buttons sit on
        // the top-right corner and edge, 8 x 8 each: the close button at (172, 30), the toggle 6 further left
        // and drawn over it. Two push buttons at (38, 48) and (58, 48).
        auto framed = std::make_unique<CUiWindow>();
        ASSERT_TRUE(framed->Create(ui_style::kCloseButton | ui_style::kSeeThroughButton, 1, kFrameFace,
                                   u"Title", 20, 30, 160, 100));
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
        manager.AddWindow(std::move(framed))->Show(true);
        manager.MsgProc(platform::WM_LBUTTONDOWN, 0, platform::MakeLParam(60, 50));  // presses the second

        graphics.ClearScreen(0xFF000000, 3, 0);
        UiResetDrawOrder();
        manager.DrawAll();
        ASSERT_EQ(drawer.Flush(0), 1);
        QnImage image;
        ASSERT_TRUE(
            graphics.GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        auto expect = [&](int x, int y, uint32_t argb, const char* what) {
            testsupport::ExpectPixelNear(
                image.argb[size_t(y) * image.width + size_t(x)], argb,
                std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
        };
        expect(23, 33, kCorner, "top-left corner");
        expect(23, 125, kCorner, "bottom-left corner");
        expect(176, 125, kCorner, "bottom-right corner");
        expect(23, 90, kEdge, "left edge");
        expect(176, 74, kEdge, "right edge");
        expect(104, 125, kEdge, "bottom edge");
        expect(64, 106, kBody, "body");
        expect(104, 114, kBody, "body");
        expect(160, 88, kChild, "the child inside the client area");
        expect(171, 88, kChild, "the child's last column inside");
        expect(175, 88, kEdge, "the child cut at the client edge: the right edge shows");
        expect(185, 88, 0xFF000000, "the child cut: nothing beyond the window");
        expect(10, 10, 0xFF000000, "outside the window");
        expect(176, 34, kClose, "the close button on the top-right corner");
        expect(174, 34, kClose, "the close button's third column");
        expect(173, 34, kToggle, "the toggle over the close button's first two columns");
        expect(166, 34, kToggle, "the toggle's first column");
        expect(165, 34, kEdge, "the top edge left of the toggle");
        expect(41, 51, kNormal, "the push button in state 0");
        expect(61, 51, kPressed, "the pressed push button in state 2");
        expect(46, 51, kBody, "the body right of the first button");

        // The title lies on the top edge (28, 30, 144, 8); its ink stays inside its measured box.
        tagQN_FX2DVECTOR box;
        {
            fonts.SetExtraFont(2);
            ASSERT_EQ(fonts.GetStringRectSize(u"Title", box), 1);
        }
        auto whitish = [&](int x0, int y0, int x1, int y1) {
            int count = 0;
            for (int y = std::max(0, y0); y < std::min(int(kHeight), y1); ++y) {
                for (int x = std::max(0, x0); x < std::min(int(kWidth), x1); ++x) {
                    const uint32_t p = image.argb[size_t(y) * kWidth + size_t(x)];
                    if (((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) > 0x80) ++count;
                }
            }
            return count;
        };
        EXPECT_GT(whitish(28, 30, 28 + box.x, 30 + box.y), 10) << "caption ink";
        EXPECT_EQ(whitish(0, 0, kWidth, kHeight), whitish(28, 30, 28 + box.x, 30 + box.y))
            << "no ink outside the caption's box";
        CUiManager::DestroyInstance();
    }
    *QN::g_pGlobal = saved;
    window->Destroy();
}

}  // namespace
