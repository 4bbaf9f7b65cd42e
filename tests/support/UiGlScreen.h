#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiDraw.h"
#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnGraphics.h"
#include "tests/support/GlPixels.h"
#include "tests/support/GlScene.h"

namespace testsupport {

// A texture of square cells, each one colour, written as a DDS file; the UI faces' pieces are its cells.
struct UiCellTexture {
    const char16_t* file;  // its name in the sprite folder
    uint32_t columns, rows, cell;

    uint32_t Width() const { return columns * cell; }
    uint32_t Height() const { return rows * cell; }

    std::vector<uint8_t> Write(const std::function<uint32_t(uint32_t column, uint32_t row)>& colourOf) const {
        QnImage image{Width(), Height(), std::vector<uint32_t>(Width() * Height())};
        for (uint32_t y = 0; y < Height(); ++y)
            for (uint32_t x = 0; x < Width(); ++x) image.argb[y * Width() + x] = colourOf(x / cell, y / cell);
        return WriteDdsFile(QnDdsFormat::A8R8G8B8, Width(), Height(), 1,
                            PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
    }

    // The cell at (column, row) as one piece of a face, drawn untinted.
    CUiFaceEntry Piece(uint32_t face, uint32_t type, uint32_t piece, int16_t column, int16_t row,
                       uint16_t state = 0) const {
        CUiFaceEntry e;
        e.faceId = face;
        e.frameType = type;
        e.state = state;
        e.piece = piece;
        e.texture = file;
        e.textureWidth = int16_t(Width());
        e.textureHeight = int16_t(Height());
        e.sourceX = int16_t(column * int16_t(cell));
        e.sourceY = int16_t(row * int16_t(cell));
        e.width = e.height = int16_t(cell);
        e.colour = 0xFFFFFFFF;
        return e;
    }

    // A nine-part frame (type 3) from the first three columns and rows, its pieces laid out as they lie in
    // the frame: 5 3 6 / 1 0 2 / 7 4 8.
    void AddFrame(CUiFaceTree& tree, uint32_t face) const {
        const struct {
            uint32_t piece;
            int16_t column, row;
        } layout[] = {{5, 0, 0}, {3, 1, 0}, {6, 2, 0}, {1, 0, 1}, {0, 1, 1},
                      {2, 2, 1}, {7, 0, 2}, {4, 1, 2}, {8, 2, 2}};
        for (const auto& at : layout) tree.AddEntry(Piece(face, 3, at.piece, at.column, at.row));
    }
    // The colour of a frame's cell in the first three columns and rows: corners, edges or body.
    static uint32_t FrameColour(uint32_t column, uint32_t row, uint32_t corner, uint32_t edge,
                                uint32_t body) {
        if (column == 1 && row == 1) return body;
        return column != 1 && row != 1 ? corner : edge;
    }
};

// Bright in all three colours: white text's ink.
inline bool IsWhitish(uint32_t p) {
    return ((p >> 16) & 0xFF) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) > 0x80;
}

// Ink of one colour: red, green and blue each within the tolerance of the colour's, so that the glyphs'
// blended edges do not count.
inline std::function<bool(uint32_t)> IsInkOf(uint32_t colour, int tolerance = 0x30) {
    return [colour, tolerance](uint32_t p) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) > tolerance) return false;
        return true;
    };
}

// The engine on a desktop window through OpenGL, for tests of what the UI draws: a memory file system with
// a sprite folder, the graphics, the 2D drawer, the sprite set and the 16-pixel common font in the engine's
// globals (restored afterwards). Run under a virtual X server (the test registration starts one).
class UiGlScreen : public GlScene {
  protected:
    UiGlScreen(const char16_t* name, uint32_t width, uint32_t height)
        : GlScene(name, width, height), width_(width), height_(height) {}

    void SetUp() override {
        GlScene::SetUp();
        if (HasFatalFailure()) return;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        g.screenWidth = width_;
        g.screenHeight = height_;
        drawer_ = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer_.get();
        sprites_ = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer_);
        g.pSpriteSet = sprites_.get();
        fonts_ = std::make_unique<tagQN_FONTSET>(*graphics, *drawer_, tagQN_FONTSET::Metrics::Faces);
        ASSERT_EQ(fonts_->ApplyFont(u"common16font.dds", 16), 1);
        g.pFontSet = fonts_.get();
    }
    void TearDown() override {
        fonts_.reset();
        sprites_.reset();
        drawer_.reset();
        GlScene::TearDown();
    }

    void AddSprite(const std::string& name, std::vector<uint8_t> bytes) {
        files.AddFile("SPRITE/" + name, std::move(bytes));
    }

    // One frame on black of every window, then whatever drawMore adds, read back.
    QnImage DrawFrame(const std::function<void()>& drawMore = {}) {
        graphics->ClearScreen(0xFF000000, 3, 0);
        UiResetDrawOrder();
        CUiManager::GetInstance().DrawAll();
        if (drawMore) drawMore();
        EXPECT_EQ(drawer_->Flush(0), 1);
        QnImage image;
        EXPECT_TRUE(
            graphics->GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        return image;
    }
    static uint32_t Pixel(const QnImage& image, int x, int y) {
        return image.argb[size_t(y) * image.width + size_t(x)];
    }
    static void Expect(const QnImage& image, int x, int y, uint32_t argb, const char* what) {
        ExpectPixelNear(Pixel(image, x, y), argb,
                        std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    // The white pixels in [x0, x1) x [y0, y1) of the screen.
    int Whitish(const QnImage& image, int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min(int(height_), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(int(width_), x1); ++x)
                if (IsWhitish(Pixel(image, x, y))) ++count;
        return count;
    }
    int Whitish(const QnImage& image, const UiRect& r) const {
        return Whitish(image, r.x, r.y, r.x + r.width, r.y + r.height);
    }

    std::unique_ptr<CQnDraw2D> drawer_;
    std::unique_ptr<tagQN_SPRITESET> sprites_;
    std::unique_ptr<tagQN_FONTSET> fonts_;

  private:
    uint32_t width_, height_;
};

}  // namespace testsupport
