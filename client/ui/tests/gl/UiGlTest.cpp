// A framed window through the OpenGL back end: run under a virtual X server (the test registration starts
// one). Its face comes from a written DDS whose corners, edges and body differ in colour, and the pixels
// read back show each colour where its piece lies, the caption's ink inside its measured box, and a child
// that overhangs the client area cut at its edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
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
constexpr uint32_t kFrameFace = 10, kChildFace = 20;
constexpr int16_t kCell = 8;

// A 32 x 24 texture of 8-pixel cells: the nine frame pieces in the first three columns (corners, edges and
// body where they lie in a frame) and the child's colour in the fourth.
std::vector<uint8_t> FrameTexture() {
    QnImage image{32, 24, std::vector<uint32_t>(32 * 24)};
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            const uint32_t column = x / kCell, row = y / kCell;
            const bool corner = column != 1 && row != 1, body = column == 1 && row == 1;
            image.argb[y * 32 + x] = column == 3 ? kChild : corner ? kCorner : body ? kBody : kEdge;
        }
    }
    return WriteDdsFile(QnDdsFormat::A8R8G8B8, 32, 24, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
}

CUiFaceEntry Piece(uint32_t face, uint32_t type, uint32_t piece, int16_t column, int16_t row) {
    CUiFaceEntry e;
    e.faceId = face;
    e.frameType = type;
    e.state = 0;
    e.piece = piece;
    e.texture = u"frame.dds";
    e.textureWidth = 32;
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
        CUiManager& manager = CUiManager::GetInstance();
        tree.BuildRegistry(manager.GetFaceRegistry());

        // The window at (20, 30), 160 x 100: its client area is (28, 38, 144, 84).
        auto framed = std::make_unique<CUiWindow>();
        ASSERT_TRUE(framed->Create(0, 1, kFrameFace, u"Title", 20, 30, 160, 100));
        framed->SetColor(0xFFFFFFFF);
        auto child = std::make_unique<CUiControl>();
        child->Create(framed.get(), 0, 5, kChildFace, u"", 120, 40, 40, 20);
        framed->AddChild(std::move(child));
        manager.AddWindow(std::move(framed))->Show(true);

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
        expect(176, 33, kCorner, "top-right corner");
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
