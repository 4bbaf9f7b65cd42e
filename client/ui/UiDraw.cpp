/*
 * Tiling for framed UI pieces, and the stepping of the draw order that all 2D drawing shares
 * through the engine's global drawer.
 */
#include "client/ui/UiDraw.h"

#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

constexpr uint32_t kFarthestOrder = 0xFFFF;

}  // namespace

void UiDrawTiled(int32_t sprite, int32_t x, int32_t y, int32_t areaWidth, int32_t areaHeight,
                 int32_t tileWidth, int32_t tileHeight, uint32_t colour, uint32_t drawFlags,
                 tagQN_STATEBLOCK* block) {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!sprites || tileWidth <= 0 || tileHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return;
    // Rounds up so that a partial tile still covers the edge: area 100 with tile 32 gives (100 +
    // 31) / 32 = 4 columns, 128 wide.
    const int32_t columns = (areaWidth + tileWidth - 1) / tileWidth;
    const int32_t rows = (areaHeight + tileHeight - 1) / tileHeight;
    sprites->Draw2DSpriteTiles(x, y, tileWidth, tileHeight, columns, rows, sprite, colour, drawFlags, block);
}

void UiResetDrawOrder() {
    if (CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D) draw2D->SetDrawOrder(kFarthestOrder);
}

void UiStepDrawOrder() {
    CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D;
    // Without the test for 0 the subtraction would go below the nearest order.
    if (draw2D && draw2D->GetDrawOrder() > 0) draw2D->SetDrawOrder(draw2D->GetDrawOrder() - 1);
}
